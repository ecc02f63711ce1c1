#include "window_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <optional>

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

QStringList WindowFontFamilies()
{
    const QString design = QStringLiteral("MS Sans Serif");
    const QString closest = QStringLiteral("Liberation Sans");
    const QString alias = QStringLiteral("Arial");
    // Qt looks for a family that is not installed through fontconfig's
    // substitutes before it takes the next family asked for, once for every
    // style the window uses; where the next one is installed, it is the font
    // either way, so ask for it alone. Arial would only come in for
    // characters Liberation Sans lacks, and fontconfig takes Arial to
    // Liberation Sans; naming it makes Qt list every fallback font up front
    // instead of when a character is missing, with the same result.
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(design, Qt::CaseInsensitive) && installed.contains(closest, Qt::CaseInsensitive))
        return {closest};
    return {design, closest, alias};
}

QFont BaseWindowFont()
{
    QFont font;
    font.setFamilies(WindowFontFamilies());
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
    // Both forms and the status line take this font; the captions are
    // measured for the first of them only, as the fonts Qt knows of stay the
    // same while the program runs.
    static const std::optional<double> spacingPercent = []() -> std::optional<double> {
        const double ratio = CaptionWidthRatio(BaseWindowFont());
        if (ratio > 1.0)
            return std::max(TightestSpacingPercent, 100.0 / ratio);
        return std::nullopt;
    }();
    QFont font = BaseWindowFont();
    if (spacingPercent)
        font.setLetterSpacing(QFont::PercentageSpacing, *spacingPercent);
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
