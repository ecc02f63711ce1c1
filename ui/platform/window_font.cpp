#include "window_font.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace vantrel {

namespace {

constexpr int DesignTextHeight = 13;
constexpr int CharacterHeightPx = 11;
// Tighter than this, letters of a much wider font would touch.
constexpr double TightestSpacingPercent = 90.0;

struct DesignedCaption {
    const char *text;
    int width;  // pixels, in the design font
};

// The labels' captions with the widths the layout gives them.
constexpr DesignedCaption DesignedCaptions[] = {
    {"Current Transformer Primary", 130},
    {"Voltage - Primary (V)", 95},
    {"Voltage - Secondary (V)", 112},
    {"A to B", 29},
    {"B to C", 29},
    {"A to C", 29},
    {"Resistance:", 56},
    {"Reactance:", 56},
    {"Copper", 34},
    {"Aluminum", 45},
};

QFont BaseWindowFont()
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(CharacterHeightPx);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

}  // namespace

double CaptionWidthRatio(const QFont &font)
{
    const QFontMetricsF metrics(font);
    double measured = 0;
    double designed = 0;
    for (const DesignedCaption &caption : DesignedCaptions) {
        measured += metrics.horizontalAdvance(QString::fromUtf8(caption.text));
        designed += caption.width;
    }
    return measured / designed;
}

QFont WindowFont()
{
    QFont font = BaseWindowFont();
    const double ratio = CaptionWidthRatio(font);
    if (ratio > 1.0)
        font.setLetterSpacing(QFont::PercentageSpacing, std::max(TightestSpacingPercent, 100.0 / ratio));
    return font;
}

double LayoutScaleForTextHeight(int textHeight)
{
    return std::max(1.0, static_cast<double>(textHeight) / DesignTextHeight);
}

double LayoutScale(const QFont &font)
{
    return LayoutScaleForTextHeight(QFontMetrics(font).height());
}

}  // namespace vantrel
