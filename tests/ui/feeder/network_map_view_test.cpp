// The network's map as the engineer uses it: pointing at a bus and keying
// from bus to bus read its voltages, a click selects or picks it, the wheel,
// a drag and the keys move the map, and a script without coordinates is
// drawn as a tree. Where a bus should be drawn comes from the map's
// contract worked out here (the coordinates fitted to the area), its
// voltages from the engine's result, formatted here.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <string>

#include "dss_script.h"
#include "network.h"
#include "network_map_view.h"
#include "network_study.h"
#include "skip_reporting.h"
#include "studied_script.h"

using namespace vantrel;
using feeder_window::NetworkMapView;

namespace {

class Scripts : public feeder::testing::DiskScripts {
public:
    // `inMemory` for the one script of that path; the disk for the rest.
    Scripts(std::string path = {}, std::string inMemory = {})
        : m_path(std::move(path)), m_text(std::move(inMemory))
    {
    }
    Text Read(const std::string &path) override
    {
        if (!m_path.empty() && path == m_path) {
            Text text;
            text.text = m_text;
            return text;
        }
        return DiskScripts::Read(path);
    }

private:
    std::string m_path;
    std::string m_text;
};

using Checked = feeder::testing::StudiedScript;

Checked Check(const std::string &path, Scripts files)
{
    return feeder::testing::StudyScript(path, files);
}

Checked Ieee13()
{
    return Check(std::string(VANTREL_SOURCE_DIR) + "/docs/examples/ieee/ieee13.dss", Scripts());
}

// src - a - b - c three-phase, and d off a on phase 2; no BusCoords.
const char *const TreeScript = R"(Clear
New Circuit.tree bus1=src basekv=12.47 pu=1.0 phases=3
New LineCode.c3 nphases=3 units=mi rmatrix=(0.35 | 0.16 0.34 | 0.16 0.15 0.34) xmatrix=(1.02 | 0.50 1.05 | 0.42 0.38 1.03)
New LineCode.c1 nphases=1 units=mi rmatrix=(1.33) xmatrix=(1.35)
New Line.sa bus1=src bus2=a linecode=c3 length=1 units=mi
New Line.ab bus1=a bus2=b linecode=c3 length=1 units=mi
New Line.bc bus1=b bus2=c linecode=c3 length=1 units=mi
New Line.ad bus1=a.2 bus2=d.2 phases=1 linecode=c1 length=0.5 units=mi
New Load.c bus1=c kv=12.47 kw=900 kvar=300
New Load.d bus1=d.2 phases=1 kv=7.2 kw=200 kvar=80
Set VoltageBases=[12.47]
CalcVoltageBases
)";

Checked Tree()
{
    return Check("tree.dss", Scripts("tree.dss", TreeScript));
}

// At the view's own size, 980 x 700, the page is the widget: the IEEE
// 13-node feeder's coordinates span 0..400 both ways, so its 610 x 520
// area (60..670 across, 120..640 down inside the margin) takes 1.3 pixels
// to the foot, centred across: (x, y) -> (105 + 1.3 x, 120 + 1.3 (400 - y)).
QPointF Ieee13Point(double x, double y)
{
    return {105 + 1.3 * x, 120 + 1.3 * (400 - y)};
}

// The tree's places (column, row), 3 columns by 1 row fitted to the same
// area: 203.33 pixels a step, the rows centred down.
QPointF TreePoint(int column, int row)
{
    const double step = 610.0 / 3;
    return {60 + step * column, 120 + (520 - step) / 2 + step * row};
}

// What the readout should say of a bus: each node's voltage of the result
// at `level`, formatted here.
QStringList Expected(const feeder::NetworkResult &result, std::size_t level, const std::string &bus)
{
    QStringList lines{QStringLiteral("Bus ") + QString::fromStdString(bus)};
    for (int node = 1; node <= 9; ++node)
        for (std::size_t i = 0; i < result.nodes.size(); ++i)
            if (result.buses[result.nodes[i].bus].name == bus && result.nodes[i].node == node)
                lines << QStringLiteral("%1 %2: %3 V")
                             .arg(node <= 3 ? QStringLiteral("phase") : QStringLiteral("node"))
                             .arg(node)
                             .arg(result.levels[level].nodeV120[i], 0, 'f', 2);
    return lines;
}

void MovePointer(QWidget &view, QPointF at)
{
    QTest::mouseMove(view.windowHandle(), QPoint(0, 0));
    QTest::mouseMove(view.windowHandle(), at.toPoint());
    QCoreApplication::processEvents();
}

void Wheel(QWidget &view, QPointF at, int notches)
{
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
}

// What a screen reader reads of the view. QWidget::setAccessibleDescription
// sends the change to it too (Qt 6.4 calls QAccessible::updateAccessibility
// there), which only an accessibility bridge would show: none runs here.
QString Description(QWidget &view)
{
    return QAccessible::queryAccessibleInterface(&view)->text(QAccessible::Description);
}

void Near(std::optional<QPointF> actual, QPointF expected, const char *what)
{
    QVERIFY2(actual.has_value(), qPrintable(QStringLiteral("%1 not in view").arg(QString::fromUtf8(what))));
    QVERIFY2(std::abs(actual->x() - expected.x()) < 1e-6 && std::abs(actual->y() - expected.y()) < 1e-6,
             qPrintable(QStringLiteral("%1 at %2,%3, not %4,%5")
                            .arg(QString::fromUtf8(what))
                            .arg(actual->x())
                            .arg(actual->y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

}  // namespace

class NetworkMapViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hoverReadsTheBusUnderThePointer_data();
    void hoverReadsTheBusUnderThePointer();
    void keysWalkTheBusesAndTellAScreenReader();
    void tabLeavesTheMap();
    void aClickSelectsABus();
    void pickingTakesTheBusClickedOrKeyed();
    void theWheelKeepsThePointUnderThePointer();
    void aDragAndCtrlArrowsPanAndFitShowsItAll();
    void aGreyedMapReadsAndTakesNothing();
    void aNewResultKeepsTheViewAndAnotherNetworkStartsAfresh();
    void aScriptWithoutCoordinatesIsDrawnAsATree();

private:
    std::unique_ptr<NetworkMapView> m_view;
};

void NetworkMapViewTest::init()
{
    m_view = std::make_unique<NetworkMapView>();
    m_view->resize(980, 700);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void NetworkMapViewTest::cleanup()
{
    m_view.reset();
}

void NetworkMapViewTest::hoverReadsTheBusUnderThePointer_data()
{
    QTest::addColumn<std::string>("bus");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("level");
    // A few pixels off the bus itself, where the pointer lands in practice.
    QTest::newRow("671, three phases, heaviest")
        << std::string("671") << Ieee13Point(200, 100) + QPointF(3, -4) << 2;
    QTest::newRow("611, one phase") << std::string("611") << Ieee13Point(0, 100) + QPointF(-5, 2) << 2;
    QTest::newRow("684, two phases, lightest") << std::string("684") << Ieee13Point(100, 100) << 0;
    QTest::newRow("the source") << std::string("sourcebus") << Ieee13Point(200, 400) + QPointF(0, 6) << 1;
    QTest::newRow("692 beside 671") << std::string("692") << Ieee13Point(250, 100) + QPointF(-7, 0) << 2;
}

void NetworkMapViewTest::hoverReadsTheBusUnderThePointer()
{
    QFETCH(std::string, bus);
    QFETCH(QPointF, at);
    QFETCH(int, level);
    const Checked checked = Ieee13();
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    m_view->SetLevel(level);
    QCOMPARE(m_view->Level(), level);
    MovePointer(*m_view, at);
    QVERIFY(m_view->ReadoutBus().has_value());
    QCOMPARE(checked.result->buses[*m_view->ReadoutBus()].name, bus);
    QCOMPARE(m_view->ReadoutLines(), Expected(*checked.result, std::size_t(level), bus));
    QVERIFY(m_view->ReadoutLines().size() > 1);

    // Between buses, and off the map, nothing.
    MovePointer(*m_view, Ieee13Point(300, 175));
    QVERIFY(!m_view->ReadoutBus().has_value());
    MovePointer(*m_view, QPointF(900, 650));
    QVERIFY(!m_view->ReadoutBus().has_value());
}

void NetworkMapViewTest::keysWalkTheBusesAndTellAScreenReader()
{
    const Checked checked = Ieee13();
    const feeder::NetworkResult &result = *checked.result;
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    QCOMPARE(QAccessible::queryAccessibleInterface(m_view.get())->text(QAccessible::Name),
             QStringLiteral("Map"));
    m_view->setFocus();
    QVERIFY(m_view->hasFocus());

    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QCOMPARE(m_view->ReadoutBus(), std::optional<std::size_t>(checked.source));
    const QStringList source = Expected(result, 2, "sourcebus");
    QCOMPARE(m_view->ReadoutLines(), source);
    QVERIFY2(Description(*m_view).startsWith(QStringLiteral("Bus sourcebus at load level 1: ") +
                                             source.mid(1).join(QStringLiteral("; ")) + u'.'),
             qPrintable(Description(*m_view)));

    // From the source the only way on is the substation to 650; then every
    // bus once, ending where End goes, and back again to the source.
    QTest::keyClick(m_view.get(), Qt::Key_Right);
    QCOMPARE(result.buses[*m_view->ReadoutBus()].name, std::string("650"));
    QVERIFY(Description(*m_view).startsWith(QStringLiteral("Bus 650 at load level 1: phase 1: ")));
    std::vector<bool> seen(result.buses.size(), false);
    seen[checked.source] = true;
    seen[*m_view->ReadoutBus()] = true;
    for (std::size_t k = 2; k < result.buses.size(); ++k) {
        QTest::keyClick(m_view.get(), Qt::Key_Right);
        QVERIFY(!seen[*m_view->ReadoutBus()]);
        seen[*m_view->ReadoutBus()] = true;
    }
    const std::size_t last = *m_view->ReadoutBus();
    QTest::keyClick(m_view.get(), Qt::Key_Down);
    QCOMPARE(*m_view->ReadoutBus(), last);
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QTest::keyClick(m_view.get(), Qt::Key_End);
    QCOMPARE(*m_view->ReadoutBus(), last);
    for (std::size_t k = 1; k < result.buses.size(); ++k) QTest::keyClick(m_view.get(), Qt::Key_Left);
    QCOMPARE(*m_view->ReadoutBus(), checked.source);
    QTest::keyClick(m_view.get(), Qt::Key_Up);
    QCOMPARE(*m_view->ReadoutBus(), checked.source);
    // Page Down is ten Rights, Page Up ten Lefts, each stopping at the ends.
    for (int k = 0; k < 10; ++k) QTest::keyClick(m_view.get(), Qt::Key_Right);
    const std::size_t tenth = *m_view->ReadoutBus();
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QTest::keyClick(m_view.get(), Qt::Key_PageDown);
    QCOMPARE(*m_view->ReadoutBus(), tenth);
    QTest::keyClick(m_view.get(), Qt::Key_PageDown);
    QCOMPARE(*m_view->ReadoutBus(), last);
    QTest::keyClick(m_view.get(), Qt::Key_PageUp);
    QTest::keyClick(m_view.get(), Qt::Key_PageUp);
    QCOMPARE(*m_view->ReadoutBus(), checked.source);

    // The level chosen is the level read.
    m_view->SetLevel(0);
    QCOMPARE(m_view->ReadoutLines(), Expected(result, 0, "sourcebus"));
    QVERIFY(Description(*m_view).startsWith(QStringLiteral("Bus sourcebus at load level 0.25: ")));

    // Escape puts the readout away, and the description no longer leads with it.
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QVERIFY(!m_view->ReadoutBus().has_value());
    QVERIFY(Description(*m_view).startsWith(QStringLiteral("Map of ieee13.dss: 16 buses")));
}

void NetworkMapViewTest::tabLeavesTheMap()
{
    const Checked checked = Ieee13();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *map = new NetworkMapView(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(map);
    layout->addWidget(after);
    map->SetNetwork("ieee13.dss", checked.result, checked.source);
    window.resize(800, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), map);
    QTest::keyClick(map, Qt::Key_Home);
    QTest::keyClick(map, Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), map);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);
}

void NetworkMapViewTest::aClickSelectsABus()
{
    const Checked checked = Ieee13();
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    QSignalSpy selected(m_view.get(), &NetworkMapView::BusSelected);
    QSignalSpy picked(m_view.get(), &NetworkMapView::BusPicked);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, (Ieee13Point(250, 100) + QPointF(2, 3)).toPoint());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.takeFirst().at(0).toString(), QStringLiteral("692"));
    QCOMPARE(m_view->SelectedBus(), QStringLiteral("692"));
    // Between buses, nothing.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Ieee13Point(300, 175).toPoint());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(m_view->SelectedBus(), QStringLiteral("692"));
    // Return on the keyed bus.
    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.takeFirst().at(0).toString(), QStringLiteral("sourcebus"));
    QCOMPARE(picked.count(), 0);
    // The window's own choice, by name in any case; an unknown one clears it.
    m_view->SetSelectedBus(QStringLiteral("RG60"));
    QCOMPARE(m_view->SelectedBus(), QStringLiteral("rg60"));
    m_view->SetSelectedBus(QStringLiteral("nowhere"));
    QCOMPARE(m_view->SelectedBus(), QString());
    QCOMPARE(selected.count(), 0);
}

void NetworkMapViewTest::pickingTakesTheBusClickedOrKeyed()
{
    const Checked checked = Ieee13();
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    QSignalSpy selected(m_view.get(), &NetworkMapView::BusSelected);
    QSignalSpy picked(m_view.get(), &NetworkMapView::BusPicked);
    QSignalSpy cancelled(m_view.get(), &NetworkMapView::PickingCancelled);
    m_view->SetPicking(true);
    QVERIFY(Description(*m_view).contains(QStringLiteral("Picking the load centre")));
    // A click between buses picks nothing, and the picking goes on.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Ieee13Point(300, 175).toPoint());
    QVERIFY(m_view->IsPicking());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, Ieee13Point(400, 100).toPoint());
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.takeFirst().at(0).toString(), QStringLiteral("675"));
    QVERIFY(!m_view->IsPicking());
    QCOMPARE(selected.count(), 0);

    // A double click (as X delivers it: press, release, double click,
    // release) picks once, and selects nothing after.
    m_view->SetPicking(true);
    const QPoint at652 = Ieee13Point(100, 0).toPoint();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at652);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at652, m_view->mapToGlobal(at652), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &twice);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, at652);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.takeFirst().at(0).toString(), QStringLiteral("652"));
    QCOMPARE(selected.count(), 0);

    m_view->SetPicking(true);
    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QVERIFY(!m_view->IsPicking());
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(picked.count(), 0);

    m_view->SetPicking(true);
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QTest::keyClick(m_view.get(), Qt::Key_Right);
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.takeFirst().at(0).toString(), QStringLiteral("650"));
    QCOMPARE(selected.count(), 0);
    QCOMPARE(cancelled.count(), 1);
}

void NetworkMapViewTest::theWheelKeepsThePointUnderThePointer()
{
    const Checked checked = Ieee13();
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    const QPointF at671 = Ieee13Point(200, 100);
    Near(m_view->BusPoint(QStringLiteral("671")), at671, "671");
    // Two notches in at 671: it stays put, 692 (65 pixels right) moves 1.25^2 as far.
    Wheel(*m_view, at671, 2);
    QCOMPARE(m_view->Zoom(), 1.5625);
    Near(m_view->BusPoint(QStringLiteral("671")), at671, "671 zoomed");
    Near(m_view->BusPoint(QStringLiteral("692")), at671 + QPointF(65 * 1.5625, 0), "692 zoomed");
    // The pointer beside 671 still reads it.
    MovePointer(*m_view, at671 + QPointF(2, 2));
    QCOMPARE(checked.result->buses[*m_view->ReadoutBus()].name, std::string("671"));
    // About a point between buses: that point stays where it is.
    const QPointF between = Ieee13Point(300, 175);
    const QPointF b692 = *m_view->BusPoint(QStringLiteral("692"));
    Wheel(*m_view, between, 1);
    Near(m_view->BusPoint(QStringLiteral("692")), between + (b692 - between) * 1.25, "692 about a point");
    // Out, it stops at the whole network's size.
    Wheel(*m_view, between, -20);
    QCOMPARE(m_view->Zoom(), 1.0);

    // + and - about the keyed bus.
    m_view->Fit();
    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_End);
    const std::size_t keyed = *m_view->ReadoutBus();
    const QString name = QString::fromStdString(checked.result->buses[keyed].name);
    const QPointF before = *m_view->BusPoint(name);
    QTest::keyClick(m_view.get(), Qt::Key_Plus, Qt::ShiftModifier);
    QTest::keyClick(m_view.get(), Qt::Key_Equal);
    QCOMPARE(m_view->Zoom(), 1.5625);
    Near(m_view->BusPoint(name), before, "the keyed bus");
    QTest::keyClick(m_view.get(), Qt::Key_Minus);
    QCOMPARE(m_view->Zoom(), 1.25);
}

void NetworkMapViewTest::aDragAndCtrlArrowsPanAndFitShowsItAll()
{
    const Checked checked = Ieee13();
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    QSignalSpy selected(m_view.get(), &NetworkMapView::BusSelected);
    Wheel(*m_view, Ieee13Point(200, 100), 3);
    const QPointF before = *m_view->BusPoint(QStringLiteral("671"));
    // A drag that starts on a bus pans, and selects nothing.
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, before.toPoint());
    QTest::mouseMove(m_view.get(), (before + QPointF(20, -10)).toPoint());
    QTest::mouseMove(m_view.get(), (before + QPointF(40, -30)).toPoint());
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, (before + QPointF(40, -30)).toPoint());
    Near(m_view->BusPoint(QStringLiteral("671")), before + QPointF(40, -30), "671 dragged");
    QCOMPARE(selected.count(), 0);

    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(m_view.get(), Qt::Key_Up, Qt::ControlModifier);
    Near(m_view->BusPoint(QStringLiteral("671")), before + QPointF(100, 30), "671 panned by keys");

    // Zoomed in, some buses are off the area; 0 and F fit every one in again.
    std::size_t hidden = 0;
    for (const feeder::ResultBus &bus : checked.result->buses)
        hidden += !m_view->BusPoint(QString::fromStdString(bus.name)).has_value();
    QVERIFY(hidden > 0);
    for (const Qt::Key key : {Qt::Key_0, Qt::Key_F}) {
        QTest::keyClick(m_view.get(), key);
        QCOMPARE(m_view->Zoom(), 1.0);
        for (const feeder::ResultBus &bus : checked.result->buses) {
            const std::optional<QPointF> at = m_view->BusPoint(QString::fromStdString(bus.name));
            QVERIFY2(at && m_view->MapArea().contains(*at), bus.name.c_str());
        }
        Near(m_view->BusPoint(QStringLiteral("671")), Ieee13Point(200, 100), "671 fitted");
        Wheel(*m_view, Ieee13Point(0, 0), 4);
    }

    // Keying to a bus off the area brings it into view.
    m_view->Fit();
    Wheel(*m_view, Ieee13Point(400, 250), 8);
    QVERIFY(!m_view->BusPoint(QStringLiteral("sourcebus")).has_value());
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QVERIFY(m_view->BusPoint(QStringLiteral("sourcebus")).has_value());
    // And so does the window's choice of a bus (a row of its tables); one
    // in view leaves the map where it is.
    QVERIFY(!m_view->BusPoint(QStringLiteral("680")).has_value());
    m_view->SetSelectedBus(QStringLiteral("680"));
    QVERIFY(m_view->BusPoint(QStringLiteral("680")).has_value());
    const QPointF at680 = *m_view->BusPoint(QStringLiteral("680"));
    m_view->SetSelectedBus(QString());
    m_view->SetSelectedBus(QStringLiteral("680"));
    QVERIFY(m_view->BusPoint(QStringLiteral("680")).has_value());
    Near(m_view->BusPoint(QStringLiteral("680")), at680, "680 chosen in view");
    QVERIFY(Description(*m_view).contains(QStringLiteral("Selected: bus 680.")));
}

void NetworkMapViewTest::aGreyedMapReadsAndTakesNothing()
{
    const Checked checked = Ieee13();
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    QSignalSpy selected(m_view.get(), &NetworkMapView::BusSelected);
    const QPointF at671 = Ieee13Point(200, 100);
    const QImage current = m_view->grab().toImage();
    m_view->SetStale(true);
    MovePointer(*m_view, at671);
    QVERIFY(!m_view->ReadoutBus().has_value());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at671.toPoint());
    QCOMPARE(selected.count(), 0);
    QVERIFY(Description(*m_view).startsWith(QStringLiteral("Not current: ")));
    // The line from 670 down to 671, drawn in colour, is now grey.
    const QPoint onTheLine = (at671 + QPointF(0, -65)).toPoint();
    const QColor was = current.pixelColor(onTheLine);
    const QColor now = m_view->grab().toImage().pixelColor(onTheLine);
    QVERIFY2(std::abs(was.red() - was.blue()) > 40, qPrintable(was.name()));
    QVERIFY2(std::abs(now.red() - now.blue()) <= 2 && std::abs(now.green() - now.blue()) <= 2,
             qPrintable(now.name()));
    m_view->SetStale(false);
    MovePointer(*m_view, at671);
    QVERIFY(m_view->ReadoutBus().has_value());
}

void NetworkMapViewTest::aNewResultKeepsTheViewAndAnotherNetworkStartsAfresh()
{
    const Checked checked = Ieee13();
    m_view->SetNetwork("ieee13.dss", checked.result, checked.source);
    m_view->SetLevel(1);
    m_view->SetSelectedBus(QStringLiteral("671"));
    Wheel(*m_view, Ieee13Point(200, 100), 2);
    m_view->SetStale(true);
    const Checked again = Ieee13();
    m_view->SetNetwork("ieee13.dss", again.result, again.source);
    QVERIFY(!m_view->IsStale());
    QCOMPARE(m_view->Level(), 1);
    QCOMPARE(m_view->SelectedBus(), QStringLiteral("671"));
    QCOMPARE(m_view->Zoom(), 1.5625);
    const Checked tree = Tree();
    m_view->SetNetwork("tree.dss", tree.result, tree.source);
    QCOMPARE(m_view->Level(), 2);
    QCOMPARE(m_view->SelectedBus(), QString());
    QCOMPARE(m_view->Zoom(), 1.0);
    m_view->ClearNetwork();
    QVERIFY(!m_view->HasNetwork());
    QCOMPARE(m_view->Level(), -1);
    MovePointer(*m_view, QPointF(300, 300));
    QVERIFY(!m_view->ReadoutBus().has_value());
}

void NetworkMapViewTest::aScriptWithoutCoordinatesIsDrawnAsATree()
{
    const Checked tree = Tree();
    m_view->SetNetwork("tree.dss", tree.result, tree.source);
    QVERIFY(Description(*m_view).contains(QStringLiteral("drawn as a tree from the source")));
    const std::vector<std::pair<std::string, QPointF>> places = {{"src", TreePoint(0, 0)},
                                                                 {"a", TreePoint(1, 0)},
                                                                 {"b", TreePoint(2, 0)},
                                                                 {"c", TreePoint(3, 0)},
                                                                 {"d", TreePoint(2, 1)}};
    for (const auto &[bus, at] : places) {
        Near(m_view->BusPoint(QString::fromStdString(bus)), at, bus.c_str());
        MovePointer(*m_view, at + QPointF(4, -3));
        QVERIFY(m_view->ReadoutBus().has_value());
        QCOMPARE(tree.result->buses[*m_view->ReadoutBus()].name, bus);
        QCOMPARE(m_view->ReadoutLines(), Expected(*tree.result, 2, bus));
    }
    QCOMPARE(m_view->ReadoutLines().size(), 2);  // d: phase 2 alone
    // The keys walk the trunk from the source, then the lateral.
    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    QStringList walked{QString::fromStdString(tree.result->buses[*m_view->ReadoutBus()].name)};
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(m_view.get(), Qt::Key_Right);
        walked << QString::fromStdString(tree.result->buses[*m_view->ReadoutBus()].name);
    }
    QCOMPARE(walked, (QStringList{QStringLiteral("src"), QStringLiteral("a"), QStringLiteral("b"),
                                  QStringLiteral("c"), QStringLiteral("d")}));
}

VANTREL_QTEST_MAIN(NetworkMapViewTest)
#include "network_map_view_test.moc"
