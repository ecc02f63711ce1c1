#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTest>

#include <cmath>
#include <functional>

#include "drawing_painter.h"
#include "profile_drawing.h"

using namespace vantrel::feeder;
using vantrel::feeder_window::DrawingImage;
using vantrel::feeder_window::PaintDrawing;

namespace {

// A white 100 x 60 page with the plot at 20..80 across and 10..50 down.
Drawing Page(std::vector<Shape> shapes)
{
    Drawing drawing;
    drawing.width = 100;
    drawing.height = 60;
    drawing.paper = "#ffffff";
    drawing.ink = "#111111";
    drawing.fontFamilies = "DejaVu Sans, Liberation Sans, sans-serif";
    drawing.plot = {20, 10, 80, 50};
    drawing.shapes = std::move(shapes);
    return drawing;
}

// The colour at a page point, read at the centre of its device pixel.
QColor At(const QImage &image, qreal x, qreal y)
{
    const qreal scale = image.devicePixelRatio();
    return image.pixelColor(int(x * scale), int(y * scale));
}

bool IsPaper(const QColor &colour)
{
    return colour.red() > 250 && colour.green() > 250 && colour.blue() > 250;
}

// Within a few steps of `expected` in every channel: antialiasing leaves
// the middle of a wide stroke alone.
bool Near(const QColor &colour, const QColor &expected, int within = 3)
{
    return std::abs(colour.red() - expected.red()) <= within &&
           std::abs(colour.green() - expected.green()) <= within &&
           std::abs(colour.blue() - expected.blue()) <= within;
}

// The smallest rectangle of device pixels that `matches`.
QRect Where(const QImage &image, const std::function<bool(const QColor &)> &matches)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixelColor(x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

bool IsDark(const QColor &colour)
{
    return colour.lightness() < 128;
}

TextShape Text(double x, double y, TextAnchor anchor, std::string text)
{
    TextShape shape;
    shape.at = {x, y};
    shape.anchor = anchor;
    shape.size = 20;
    shape.text = std::move(text);
    return shape;
}

}  // namespace

class DrawingPainterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineIsDrawnWithItsColourAndWidth();
    void capsAreFlatUnlessRound();
    void dashesAreMeasuredInPageUnits_data();
    void dashesAreMeasuredInPageUnits();
    void longDashedLineKeepsItsDashesThroughout();
    void longLineKeepsANarrowPeak();
    void rectangleIsFilledAndEdged();
    void polygonIsFilledWithItsOpacity();
    void triangleIsFilled();
    void polylineIsCutAtThePlot();
    void textIsPlacedByItsAnchor_data();
    void textIsPlacedByItsAnchor();
    void textTakesItsFillOrTheInk();
    void haloOutlinesTheLettersInWhite();
    void boldTextIsHeavier();
    void rotatedTextReadsUpward();
    void imageIsScaledByItsPixelRatio();
    void painterIsLeftAsItWas();
};

void DrawingPainterTest::lineIsDrawnWithItsColourAndWidth()
{
    const QImage image = DrawingImage(Page({LineShape{{10, 20}, {90, 20}, Pen{"#0000ff", 6, ""}}}), 1);
    QVERIFY(Near(At(image, 50, 20), Qt::blue));
    QVERIFY(Near(At(image, 50, 18), Qt::blue));  // 6 wide: 17..23
    QVERIFY(IsPaper(At(image, 50, 25)));
    QVERIFY(IsPaper(At(image, 50, 15)));
}

// SVG's butt caps end a line at its end point; round caps go half the
// width beyond it.
void DrawingPainterTest::capsAreFlatUnlessRound()
{
    const QImage flat = DrawingImage(Page({LineShape{{10, 20}, {90, 20}, Pen{"#0000ff", 8, ""}}}), 1);
    const QImage round = DrawingImage(Page({LineShape{{10, 20}, {90, 20}, Pen{"#0000ff", 8, "", true}}}), 1);
    QVERIFY(IsPaper(At(flat, 92, 20)));
    QVERIFY(IsPaper(At(flat, 7, 20)));
    QVERIFY(Near(At(round, 92, 20), Qt::blue));
    QVERIFY(Near(At(round, 7, 20), Qt::blue));
}

void DrawingPainterTest::dashesAreMeasuredInPageUnits_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");
    QTest::newRow("thin pen") << 2.0 << 1.0;
    QTest::newRow("wide pen") << 5.0 << 1.0;
    QTest::newRow("thin pen at twice the pixels") << 2.0 << 2.0;
}

// "10 5" from x 0: dashes over 0..10, 15..25, 30..40; gaps between.
void DrawingPainterTest::dashesAreMeasuredInPageUnits()
{
    QFETCH(double, width);
    QFETCH(double, scale);
    const QImage image =
        DrawingImage(Page({LineShape{{0, 30}, {60, 30}, Pen{"#000000", width, "10 5"}}}), scale);
    for (const double dash : {5.0, 20.0, 35.0})
        QVERIFY2(IsDark(At(image, dash, 30)), qPrintable(QString::number(dash)));
    for (const double gap : {12.5, 27.5, 42.5})
        QVERIFY2(IsPaper(At(image, gap, 30)), qPrintable(QString::number(gap)));
}

// 200 points half a unit apart, zigzagging by 0.3 (so that none can be
// left out), round and dashed "10 5": the dashes run on along the whole
// line, wherever the painter breaks it. Each step is 0.5831 units of line
// for 0.5 across, so the dash k covers x from 15k x 0.8575 to
// (15k + 10) x 0.8575.
void DrawingPainterTest::longDashedLineKeepsItsDashesThroughout()
{
    PolylineShape line{{}, Pen{"#000000", 2, "10 5", true}};
    for (int k = 0; k <= 200; ++k) line.points.push_back({k * 0.5, 30 + (k % 2) * 0.3});
    const QImage image = DrawingImage(Page({line}), 1);
    const double across = 0.5 / std::hypot(0.5, 0.3);
    for (double start = 0; (start + 12.5) * across < 99; start += 15) {
        QVERIFY2(IsDark(At(image, (start + 5) * across, 30)), qPrintable(QString::number(start)));
        QVERIFY2(IsPaper(At(image, (start + 12.5) * across, 30)), qPrintable(QString::number(start)));
    }
}

// A peak one point wide among a thousand points on a line still shows.
void DrawingPainterTest::longLineKeepsANarrowPeak()
{
    PolylineShape line{{}, Pen{"#0000ff", 2, "", true}};
    for (int k = 0; k <= 1000; ++k) line.points.push_back({k * 0.1, k == 500 ? 10.0 : 50.0});
    const QImage image = DrawingImage(Page({line}), 1);
    QVERIFY(!IsPaper(At(image, 50, 12)));
    QVERIFY(Near(At(image, 80, 50), Qt::blue));
}

void DrawingPainterTest::rectangleIsFilledAndEdged()
{
    const QImage image = DrawingImage(Page({RectShape{20, 20, 40, 20, "#00ff00", Pen{"#ff0000", 4, ""}}}), 1);
    QVERIFY(Near(At(image, 40, 30), Qt::green));
    QVERIFY(Near(At(image, 20, 30), Qt::red));      // the edge straddles the outline
    QVERIFY(Near(At(image, 18.5, 18.5), Qt::red));  // a sharp (mitred) corner
    QVERIFY(IsPaper(At(image, 16, 30)));
    const QImage unfilled = DrawingImage(Page({RectShape{20, 20, 40, 20, "", Pen{"#ff0000", 2, ""}}}), 1);
    QVERIFY(IsPaper(At(unfilled, 40, 30)));
}

void DrawingPainterTest::polygonIsFilledWithItsOpacity()
{
    const QImage image =
        DrawingImage(Page({PolygonShape{{{10, 10}, {50, 10}, {50, 50}, {10, 50}}, "#000000", 0.5}}), 1);
    const QColor half = At(image, 30, 30);
    QVERIFY2(std::abs(half.red() - 128) <= 2 && half.red() == half.green() && half.green() == half.blue(),
             qPrintable(half.name()));
    QVERIFY(IsPaper(At(image, 70, 30)));
}

void DrawingPainterTest::triangleIsFilled()
{
    const QImage image = DrawingImage(
        Page({TriangleShape{{PagePoint{30, 10}, PagePoint{70, 10}, PagePoint{50, 50}}, "#222222"}}), 1);
    QVERIFY(Near(At(image, 50, 20), QColor(0x22, 0x22, 0x22)));
    QVERIFY(IsPaper(At(image, 32, 45)));  // beside the point, outside
}

// Shapes between the clip marks stop at the plot (20..80 across); others
// do not.
void DrawingPainterTest::polylineIsCutAtThePlot()
{
    const QImage image =
        DrawingImage(Page({ClipShape{true}, PolylineShape{{{0, 30}, {100, 30}}, Pen{"#0000ff", 4, "", true}},
                           ClipShape{false}, LineShape{{0, 5}, {100, 5}, Pen{"#ff0000", 4, ""}}}),
                     1);
    QVERIFY(Near(At(image, 50, 30), Qt::blue));
    QVERIFY(Near(At(image, 21, 30), Qt::blue));
    QVERIFY(IsPaper(At(image, 18, 30)));
    QVERIFY(IsPaper(At(image, 82, 30)));
    QVERIFY(Near(At(image, 5, 5), Qt::red));
    QVERIFY(Near(At(image, 95, 5), Qt::red));
}

void DrawingPainterTest::textIsPlacedByItsAnchor_data()
{
    QTest::addColumn<int>("anchor");
    QTest::newRow("start") << int(TextAnchor::Start);
    QTest::newRow("middle") << int(TextAnchor::Middle);
    QTest::newRow("end") << int(TextAnchor::End);
}

// The letters start, centre or end at x 50 and sit on the baseline y 40.
void DrawingPainterTest::textIsPlacedByItsAnchor()
{
    QFETCH(int, anchor);
    const QImage image = DrawingImage(Page({Text(50, 40, TextAnchor(anchor), "HHHH")}), 1);
    const QRect ink = Where(image, IsDark);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.width() > 40, qPrintable(QString::number(ink.width())));
    // "H" stands on the baseline and has a little side bearing either side.
    QVERIFY2(std::abs(ink.bottom() - 39) <= 1, qPrintable(QString::number(ink.bottom())));
    switch (TextAnchor(anchor)) {
        case TextAnchor::Start:
            QVERIFY2(ink.left() >= 50 && ink.left() <= 54, qPrintable(QString::number(ink.left())));
            break;
        case TextAnchor::Middle:
            QVERIFY2(std::abs((ink.left() + ink.right() + 1) / 2.0 - 50) <= 1.5,
                     qPrintable(QStringLiteral("%1..%2").arg(ink.left()).arg(ink.right())));
            break;
        case TextAnchor::End:
            QVERIFY2(ink.right() <= 49 && ink.right() >= 45, qPrintable(QString::number(ink.right())));
            break;
    }
}

void DrawingPainterTest::textTakesItsFillOrTheInk()
{
    TextShape coloured = Text(10, 40, TextAnchor::Start, "HHHH");
    coloured.fill = "#0000ff";
    const QImage image = DrawingImage(Page({coloured}), 1);
    QVERIFY(!Where(image, [](const QColor &c) { return Near(c, Qt::blue, 8); }).isEmpty());
    QVERIFY(Where(image, [](const QColor &c) { return Near(c, QColor(0x11, 0x11, 0x11), 8); }).isEmpty());
    const QImage plain = DrawingImage(Page({Text(10, 40, TextAnchor::Start, "HHHH")}), 1);
    QVERIFY(!Where(plain, [](const QColor &c) { return Near(c, QColor(0x11, 0x11, 0x11), 8); }).isEmpty());
}

// On a black band, a haloed text shows white around its letters; a plain
// one shows none.
void DrawingPainterTest::haloOutlinesTheLettersInWhite()
{
    const RectShape band{0, 0, 100, 60, "#000000", {}};
    TextShape haloed = Text(10, 40, TextAnchor::Start, "HHHH");
    haloed.fill = "#ff0000";
    haloed.halo = true;
    TextShape plain = haloed;
    plain.halo = false;
    const auto white = [](const QColor &c) { return Near(c, Qt::white, 10); };
    const QImage withHalo = DrawingImage(Page({band, haloed}), 1);
    const QImage without = DrawingImage(Page({band, plain}), 1);
    QVERIFY(Where(without, white).isEmpty());
    const QRect halo = Where(withHalo, white);
    const QRect letters = Where(withHalo, [](const QColor &c) { return Near(c, Qt::red, 10); });
    QVERIFY(!halo.isEmpty());
    QVERIFY(!letters.isEmpty());
    QVERIFY(halo.contains(letters));
    QVERIFY(halo.left() < letters.left());
}

void DrawingPainterTest::boldTextIsHeavier()
{
    TextShape bold = Text(10, 40, TextAnchor::Start, "HHHH");
    bold.bold = true;
    const auto darkPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += IsDark(image.pixelColor(x, y));
        return count;
    };
    const int regular = darkPixels(DrawingImage(Page({Text(10, 40, TextAnchor::Start, "HHHH")}), 1));
    const int heavy = darkPixels(DrawingImage(Page({bold}), 1));
    QVERIFY2(heavy > regular * 5 / 4, qPrintable(QStringLiteral("%1 against %2").arg(heavy).arg(regular)));
}

// -90 degrees about (50, 55): the text climbs from there, its letters
// standing left of x 50.
void DrawingPainterTest::rotatedTextReadsUpward()
{
    TextShape turned = Text(50, 55, TextAnchor::Start, "HHH");
    turned.rotation = -90;
    const QRect ink = Where(DrawingImage(Page({turned}), 1), IsDark);
    QVERIFY(ink.height() > 2 * ink.width());
    QVERIFY2(ink.right() <= 50 && ink.bottom() <= 55,
             qPrintable(QStringLiteral("%1, %2").arg(ink.right()).arg(ink.bottom())));
}

void DrawingPainterTest::imageIsScaledByItsPixelRatio()
{
    const QImage image = DrawingImage(Page({LineShape{{10, 20}, {90, 20}, Pen{"#0000ff", 2, ""}}}), 2);
    QCOMPARE(image.size(), QSize(200, 120));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    // 2 page units are 4 pixels: 38..41 down.
    QVERIFY(Near(image.pixelColor(100, 38), Qt::blue));
    QVERIFY(Near(image.pixelColor(100, 41), Qt::blue));
    QVERIFY(IsPaper(image.pixelColor(100, 43)));
}

// A drawing that opens a clip and never closes it, painted into a larger
// scene: nothing after it is cut, and the painter's pen, brush and
// transform are the caller's again.
void DrawingPainterTest::painterIsLeftAsItWas()
{
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::yellow);
    painter.translate(100, 0);
    PaintDrawing(painter, Page({ClipShape{true}, LineShape{{0, 30}, {100, 30}, Pen{"#0000ff", 4, ""}}}));
    QCOMPARE(painter.pen().color(), QColor(Qt::green));
    QCOMPARE(painter.brush().color(), QColor(Qt::yellow));
    QCOMPARE(painter.transform(), QTransform::fromTranslate(100, 0));
    QVERIFY(!painter.hasClipping());
    painter.resetTransform();
    painter.drawLine(QPointF(0, 55), QPointF(200, 55));
    painter.end();
    QVERIFY(Near(image.pixelColor(150, 30), Qt::blue));
    QVERIFY(IsPaper(image.pixelColor(105, 30)));  // left of the plot
    QVERIFY(Near(image.pixelColor(150, 55), Qt::green));
}

QTEST_MAIN(DrawingPainterTest)
#include "drawing_painter_test.moc"
