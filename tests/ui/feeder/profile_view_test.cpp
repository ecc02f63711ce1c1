#include <QAccessible>
#include <QImage>
#include <QTest>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "feeder_records.h"
#include "profile_readout.h"
#include "profile_view.h"

using namespace vantrel;
using feeder::ProfilePoint;
using feeder_window::ProfileView;

Q_DECLARE_METATYPE(std::vector<ProfilePoint>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The hand-made two-section feeder (feeder_records.h): 3.5 mi, level 0.25
// through 122.0, 121.4, 121.0, 120.9 V and level 1 through 126.5, 121.0,
// 115.1, 113.2 V at 0, 1.25, 2.5 and 3.5 mi.
void ShowTwoSections(ProfileView &view)
{
    view.SetProfile("f.json", feeder::records::TwoSectionInput(), feeder::records::TwoSectionResult());
}

// At the view's own size, 980 x 600, the page is the SVG's: plot 86..690
// across and 100..520 down, 3.5 mi over 604 pixels.
constexpr int PlotLeft = 86;
constexpr int PlotRight = 690;
constexpr int PlotTop = 100;
constexpr int PlotBottom = 520;

int XOfMiles(double miles)
{
    return int(std::lround(PlotLeft + miles / 3.5 * (PlotRight - PlotLeft)));
}

// Qt drops a move to where the pointer already is, and the pointer stays
// where the last test left it: the pointer first goes to the corner.
void MovePointer(ProfileView &view, QPoint at)
{
    QTest::mouseMove(view.windowHandle(), QPoint(0, 0));
    QTest::mouseMove(view.windowHandle(), at);
    QCoreApplication::processEvents();
}

// Inside the limits band, away from the lines, grid and labels: 2.75 mi,
// at the height of 117.3 V.
QPoint InTheBand(ProfileView &view)
{
    const feeder::ProfilePicture &picture = *view.Picture();
    const double y = PlotBottom - (117.3 - picture.voltsLow) / (picture.voltsHigh - picture.voltsLow) *
                                      (PlotBottom - PlotTop);
    return {XOfMiles(2.75), int(std::lround(y))};
}

bool IsGrey(const QColor &colour)
{
    return std::abs(colour.red() - colour.green()) <= 2 && std::abs(colour.green() - colour.blue()) <= 2;
}

}  // namespace

class ProfileViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void profileIsReadBetweenItsPoints_data();
    void profileIsReadBetweenItsPoints();
    void readoutLinesShowMilesAndVolts();

    void hoverReadsTheProfileUnderThePointer();
    void hoverShowsNothingOffThePlot_data();
    void hoverShowsNothingOffThePlot();
    void hoverEndsWhenThePointerLeaves();
    void keyboardMovesTheReadoutAndASreenReaderHearsIt();
    void keyboardReadoutWaitsForACurrentProfile();
    void staleProfileIsGreyedWithoutHoverUntilCurrentAgain();
    void emptyViewSaysThereIsNoProfile();
    void aScreenReaderHearsTheVerdictWhereverTheControlRests();
    void layoutIsKeptUntilTheSizeOrTheResultChanges();
    void smallViewShrinksThePictureAndStillReads();

private:
    std::unique_ptr<ProfileView> m_view;
};

void ProfileViewTest::init()
{
    m_view = std::make_unique<ProfileView>();
    m_view->resize(980, 600);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void ProfileViewTest::cleanup()
{
    m_view.reset();
}

void ProfileViewTest::profileIsReadBetweenItsPoints_data()
{
    QTest::addColumn<std::vector<ProfilePoint>>("profile");
    QTest::addColumn<double>("miles");
    QTest::addColumn<std::optional<double>>("volts");
    const std::vector<ProfilePoint> falling = {{0, 122.0}, {1.25, 121.4}, {2.5, 121.0}};
    QTest::newRow("between two points") << falling << 1.75 << std::optional(121.24);
    QTest::newRow("on a point") << falling << 1.25 << std::optional(121.4);
    QTest::newRow("at the regulator") << falling << 0.0 << std::optional(122.0);
    QTest::newRow("at the far end") << falling << 2.5 << std::optional(121.0);
    QTest::newRow("before the first point") << falling << -0.1 << std::optional<double>();
    QTest::newRow("beyond the last point") << falling << 2.6 << std::optional<double>();
    QTest::newRow("no profile") << std::vector<ProfilePoint>{} << 1.0 << std::optional<double>();
    QTest::newRow("two points at one place, then on")
        << std::vector<ProfilePoint>{{0, 120}, {1, 119}, {1, 119}, {2, 117}} << 1.5 << std::optional(118.0);
    QTest::newRow("next to a point that is not finite")
        << std::vector<ProfilePoint>{{0, 120}, {1, NAN}, {2, 117}} << 0.5 << std::optional<double>();
}

void ProfileViewTest::profileIsReadBetweenItsPoints()
{
    QFETCH(std::vector<ProfilePoint>, profile);
    QFETCH(double, miles);
    QFETCH(std::optional<double>, volts);
    const std::optional<double> read = feeder_window::ProfileVoltageAt(profile, miles);
    QCOMPARE(read.has_value(), volts.has_value());
    if (volts)
        QVERIFY2(std::abs(*read - *volts) < 1e-12, qPrintable(QString::number(*read, 'g', 17)));
}

void ProfileViewTest::readoutLinesShowMilesAndVolts()
{
    feeder::FeederResult result = feeder::records::TwoSectionResult();
    feeder::LevelResult unprofiled = result.levels[0];
    unprofiled.multiplier = 0.5;
    unprofiled.setProfile.clear();
    result.levels.insert(result.levels.begin() + 1, unprofiled);
    const std::vector<std::string> lines =
        feeder_window::ReadoutLines(result, feeder_window::ReadProfile(result, 1.75));
    QCOMPARE(lines,
             (std::vector<std::string>{"1.750 mi", "0.25: 121.24 V", "0.5: no profile", "1: 118.64 V"}));
}

// 1.75 mi is x 388. Level 0.25: 121.4 + 0.4 x (121.0 - 121.4) = 121.24 V;
// level 1: 121.0 + 0.4 x (115.1 - 121.0) = 118.64 V.
void ProfileViewTest::hoverReadsTheProfileUnderThePointer()
{
    ShowTwoSections(*m_view);
    MovePointer(*m_view, QPoint(388, 300));
    QVERIFY(m_view->Readout().has_value());
    const feeder_window::ProfileReadout &readout = *m_view->Readout();
    QCOMPARE(readout.at_mi, 1.75);
    QCOMPARE(readout.volts_V.size(), std::size_t(2));
    QVERIFY(std::abs(*readout.volts_V[0] - 121.24) < 1e-12);
    QVERIFY(std::abs(*readout.volts_V[1] - 118.64) < 1e-12);
    QCOMPARE(m_view->ReadoutX(), std::optional<qreal>(388));

    // The vertical line is drawn there, dark over the pale band.
    const QPoint band = InTheBand(*m_view);
    const QImage shown = m_view->grab().toImage();
    QVERIFY(shown.pixelColor(388, band.y()).lightness() < 120);
    QVERIFY(shown.pixelColor(band).lightness() > 200);
}

void ProfileViewTest::hoverShowsNothingOffThePlot_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::newRow("left of the plot, on the volts") << QPoint(PlotLeft - 20, 300);
    QTest::newRow("above the plot, in the heading") << QPoint(388, PlotTop - 30);
    QTest::newRow("below the plot, on the miles") << QPoint(388, PlotBottom + 20);
    QTest::newRow("right of the plot, on the legend") << QPoint(PlotRight + 40, 150);
}

void ProfileViewTest::hoverShowsNothingOffThePlot()
{
    QFETCH(QPoint, pointer);
    ShowTwoSections(*m_view);
    MovePointer(*m_view, QPoint(388, 300));
    QVERIFY(m_view->Readout().has_value());
    MovePointer(*m_view, pointer);
    QVERIFY(!m_view->Readout().has_value());
    QVERIFY(!m_view->ReadoutX().has_value());
}

void ProfileViewTest::hoverEndsWhenThePointerLeaves()
{
    ShowTwoSections(*m_view);
    MovePointer(*m_view, QPoint(388, 300));
    QVERIFY(m_view->Readout().has_value());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_view.get(), &leave);
    QVERIFY(!m_view->Readout().has_value());
}

// 3.5 mi: Right and Left move by 0.035 mi, Page Down and Page Up by
// 0.35 mi; the first key reads at the regulator. The readout leads the
// accessible description while the keyboard holds it.
void ProfileViewTest::keyboardMovesTheReadoutAndASreenReaderHearsIt()
{
    ShowTwoSections(*m_view);
    QCOMPARE(m_view->focusPolicy(), Qt::StrongFocus);
    m_view->setFocus();
    const QString summary = m_view->accessibleDescription();
    const auto readAt = [this]() { return m_view->Readout() ? m_view->Readout()->at_mi : -1.0; };

    QTest::keyClick(m_view.get(), Qt::Key_Right);
    QCOMPARE(readAt(), 0.0);
    QCOMPARE(m_view->ReadoutX(), std::optional<qreal>(PlotLeft));
    QCOMPARE(m_view->accessibleDescription(),
             QStringLiteral("Reading 0.000 mi; 0.25: 122.00 V; 1: 126.50 V. ") + summary);
    QTest::keyClick(m_view.get(), Qt::Key_Right);
    QVERIFY(std::abs(readAt() - 0.035) < 1e-12);
    QTest::keyClick(m_view.get(), Qt::Key_PageDown);
    QVERIFY(std::abs(readAt() - 0.385) < 1e-12);
    QTest::keyClick(m_view.get(), Qt::Key_PageUp);
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    QCOMPARE(readAt(), 0.0);  // held at the regulator
    QTest::keyClick(m_view.get(), Qt::Key_End);
    QCOMPARE(readAt(), 3.5);
    QCOMPARE(m_view->accessibleDescription(),
             QStringLiteral("Reading 3.500 mi; 0.25: 120.90 V; 1: 113.20 V. ") + summary);
    QTest::keyClick(m_view.get(), Qt::Key_Right);
    QCOMPARE(readAt(), 3.5);  // and at the far end

    // It stays where it is through a new result, and Escape puts it away.
    ShowTwoSections(*m_view);
    QCOMPARE(readAt(), 3.5);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QVERIFY(!m_view->Readout().has_value());
    QCOMPARE(m_view->accessibleDescription(), summary);

    // Leaving the view puts it away too; the pointer takes it over.
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QVERIFY(m_view->Readout().has_value());
    MovePointer(*m_view, QPoint(388, 300));
    QCOMPARE(readAt(), 1.75);
    QCOMPARE(m_view->accessibleDescription(), summary);
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(m_view.get(), &out);
    QVERIFY(!m_view->Readout().has_value());
    QCOMPARE(m_view->accessibleDescription(), summary);
}

void ProfileViewTest::keyboardReadoutWaitsForACurrentProfile()
{
    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QVERIFY(!m_view->Readout().has_value());
    ShowTwoSections(*m_view);
    m_view->SetStale(true);
    QTest::keyClick(m_view.get(), Qt::Key_End);
    QVERIFY(!m_view->Readout().has_value());
    m_view->SetStale(false);
    QTest::keyClick(m_view.get(), Qt::Key_End);
    QCOMPARE(m_view->Readout()->at_mi, 3.5);
    // Greyed again, it reads nothing until current, and then where it was.
    m_view->SetStale(true);
    QVERIFY(!m_view->Readout().has_value());
    QVERIFY(!m_view->accessibleDescription().contains(QStringLiteral("Reading")));
    m_view->SetStale(false);
    QCOMPARE(m_view->Readout()->at_mi, 3.5);
    QVERIFY(m_view->accessibleDescription().startsWith(QStringLiteral("Reading 3.500 mi")));
    m_view->ClearProfile();
    QVERIFY(!m_view->Readout().has_value());
    QVERIFY(m_view->accessibleDescription().startsWith(QStringLiteral("No voltage profile yet")));
}

void ProfileViewTest::staleProfileIsGreyedWithoutHoverUntilCurrentAgain()
{
    ShowTwoSections(*m_view);
    const QPoint band = InTheBand(*m_view);
    const QColor current = m_view->grab().toImage().pixelColor(band);
    QVERIFY2(current.green() - current.red() > 8, qPrintable(current.name()));  // the band's pale green

    m_view->SetStale(true);
    QVERIFY(m_view->IsStale());
    QVERIFY(IsGrey(m_view->grab().toImage().pixelColor(band)));
    QVERIFY(m_view->accessibleDescription().startsWith(QStringLiteral("Not current")));
    MovePointer(*m_view, QPoint(388, 300));
    QVERIFY(!m_view->Readout().has_value());

    m_view->SetStale(false);
    QCOMPARE(m_view->grab().toImage().pixelColor(band), current);
    QVERIFY(!m_view->accessibleDescription().startsWith(QStringLiteral("Not current")));
    MovePointer(*m_view, QPoint(389, 300));
    QVERIFY(m_view->Readout().has_value());

    // A new result is current.
    m_view->SetStale(true);
    ShowTwoSections(*m_view);
    QVERIFY(!m_view->IsStale());
}

// The description reads the resting taps' extremes, as the verdict judges
// them (at peak tap +16 alone, the nearest), and the verdict itself; not
// the set case's alone.
void ProfileViewTest::aScreenReaderHearsTheVerdictWhereverTheControlRests()
{
    ShowTwoSections(*m_view);
    QCOMPARE(m_view->accessibleDescription(),
             QStringLiteral(
                 "Voltage along the feeder f.json from the regulator to 3.500 mi at 2 load levels; limits "
                 "114 V to 126 V. Wherever the control rests: lowest 113.20 V at load level 1, 3.500 mi; "
                 "highest 126.50 V at load level 1, 0.000 mi. Verdict: the settings do not hold every "
                 "voltage within 114 V to 126 V wherever the control rests in its band: at load level 1 "
                 "on tap +16 (the nearest; none is inside the band) 113.20 V at 3.500 mi, below 114 V."));
}

void ProfileViewTest::emptyViewSaysThereIsNoProfile()
{
    QCOMPARE(m_view->accessibleName(), QStringLiteral("Voltage profile"));
    QVERIFY(!m_view->HasProfile());
    QVERIFY(m_view->accessibleDescription().startsWith(QStringLiteral("No voltage profile yet")));
    QVERIFY(m_view->Picture() == nullptr);
    MovePointer(*m_view, QPoint(388, 300));
    QVERIFY(!m_view->Readout().has_value());

    ShowTwoSections(*m_view);
    // The description in full: aScreenReaderHearsTheVerdictWhereverTheControlRests.
    QVERIFY(m_view->accessibleDescription().startsWith(QStringLiteral("Voltage along the feeder f.json")));
    m_view->ClearProfile();
    QVERIFY(!m_view->HasProfile());
    QVERIFY(m_view->accessibleDescription().startsWith(QStringLiteral("No voltage profile yet")));
}

// Hovering and repainting reuse the laid-out picture; a new size or a new
// result lays it out again.
void ProfileViewTest::layoutIsKeptUntilTheSizeOrTheResultChanges()
{
    ShowTwoSections(*m_view);
    const feeder::ProfilePicture *first = m_view->Picture();
    QVERIFY(first != nullptr);
    const std::size_t shapes = first->drawing.shapes.size();
    MovePointer(*m_view, QPoint(388, 300));
    m_view->repaint();
    QCOMPARE(m_view->Picture(), first);
    QCOMPARE(first->drawing.shapes.size(), shapes);

    m_view->resize(1200, 700);
    QCoreApplication::processEvents();
    QCOMPARE(m_view->Picture()->drawing.width, 1200.0);
    QCOMPARE(m_view->Picture()->drawing.plot.right, 1200.0 - 290);

    feeder::FeederResult longer = feeder::records::TwoSectionResult();
    longer.levels.pop_back();
    // The verdict of the records is the peak's, which is gone.
    longer.verdict = {};
    m_view->SetProfile("f.json", feeder::records::TwoSectionInput(), longer);
    QCOMPARE(m_view->Picture()->drawing.width, 1200.0);
    std::size_t lines = 0;
    for (const feeder::Shape &shape : m_view->Picture()->drawing.shapes)
        lines += std::holds_alternative<feeder::PolylineShape>(shape);
    QCOMPARE(lines, std::size_t(1));
}

// Below the least page (560 x 360) the picture is shrunk to fit, and the
// pointer is read through the shrinking: at 280 x 180, half size, the plot
// is 86..270 page units across (3.5 mi over 184), and the view's x 89 is
// the page's 178, 1.75 mi.
void ProfileViewTest::smallViewShrinksThePictureAndStillReads()
{
    ShowTwoSections(*m_view);
    m_view->resize(280, 180);
    QCoreApplication::processEvents();
    QCOMPARE(m_view->Picture()->drawing.width, 560.0);
    QCOMPARE(m_view->Picture()->drawing.plot.right, 270.0);
    MovePointer(*m_view, QPoint(89, 60));
    QVERIFY(m_view->Readout().has_value());
    QCOMPARE(m_view->Readout()->at_mi, 1.75);
    QCOMPARE(m_view->ReadoutX(), std::optional<qreal>(89));
    MovePointer(*m_view, QPoint(140, 60));  // page 280: right of the plot
    QVERIFY(!m_view->Readout().has_value());
}

QTEST_MAIN(ProfileViewTest)
#include "profile_view_test.moc"
