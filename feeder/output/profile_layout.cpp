#include "profile_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "drawing_palette.h"
#include "feeder_number_text.h"
#include "number_text.h"
#include "plot_axis.h"
#include "setting_mark.h"

namespace vantrel::feeder {

namespace {

constexpr double MinimumWidth = 560;
constexpr double MinimumHeight = 360;
constexpr double PlotLeft = 86;
constexpr double PlotTop = 100;
// The load model's line under the subtitle moves the plot down by this, so
// that it keeps clear of the section labels over the plot.
constexpr double ModelNoteRoom = 20;
// Room right of the plot for the legend, and below it for the axis.
constexpr double RightMargin = 290;
constexpr double BottomMargin = 80;
constexpr double LegendGap = 26;
constexpr double LegendRowHeight = 24;
// Beyond this many sections full-height boundary lines would grey the plot
// over; the boundaries are then marked by ticks along the top edge alone.
constexpr std::size_t MostBoundaryLines = 40;
constexpr double MinimumTickGap = 4;

// The lines' dash patterns cycle with another period than their colours
// (drawing_palette.h), so that no two of the first thirty lines look the
// same.
constexpr std::array<Dashes, 5> LineDashes = {"", "10 5", "3 4", "12 4 3 4", "6 3"};

constexpr Colour CentreColour = "#222222";
constexpr Dashes CentreDashes = "9 3 2 3";
constexpr Colour BoundaryColour = MutedColour;
constexpr Dashes BoundaryDashes = "2 4";

// One load level as the picture draws it: a line, or a shaded range
// between two lines, and its legend entry; and a range shaded behind the
// line whose edges are not drawn.
struct DrawnLevel {
    std::string label;
    const std::vector<ProfilePoint> *line = nullptr;
    const std::vector<ProfilePoint> *otherLine = nullptr;  // the range's other edge, or none
    const std::vector<ProfilePoint> *shadeLow = nullptr;   // a range shaded alone, or none
    const std::vector<ProfilePoint> *shadeHigh = nullptr;
    double lowest_V = 0;
    double highest_V = 0;
};

// What a picture shows besides the feeder itself.
struct PictureContent {
    std::string subtitle;
    std::string modelNote;  // a line under the subtitle; empty for the linear model
    std::string legendHeading;
    std::vector<DrawnLevel> levels;
};

// A band's fill: the level's colour, light enough for the lines and the
// limits to show through.
constexpr double RangeOpacity = 0.2;

class ProfileLayout {
public:
    ProfileLayout(std::string_view name, const FeederInput &input, const FeederResult &result,
                  PictureContent content, PageSize page)
        : m_name(name), m_input(input), m_result(result), m_content(std::move(content))
    {
        m_width = std::max(page.width, MinimumWidth);
        m_plotTop = m_content.modelNote.empty() ? PlotTop : PlotTop + ModelNoteRoom;
        m_plotRight = m_width - RightMargin;
        m_plotBottom = std::max(page.height, MinimumHeight) - BottomMargin;
        m_legendLeft = m_plotRight + LegendGap;

        // The feeder fills the width from the regulator to its far end.
        m_length = result.length_mi > 0 ? result.length_mi : 1;
        double low = input.lowLimit_V;
        double high = input.highLimit_V;
        for (const DrawnLevel &level : m_content.levels) {
            low = std::min(low, level.lowest_V);
            high = std::max(high, level.highest_V);
            for (const std::vector<ProfilePoint> *line :
                 {level.line, level.otherLine, level.shadeLow, level.shadeHigh}) {
                if (line == nullptr)
                    continue;
                for (const ProfilePoint &point : *line) {
                    if (!std::isfinite(point.voltage_V))
                        continue;
                    low = std::min(low, point.voltage_V);
                    high = std::max(high, point.voltage_V);
                }
            }
        }
        // Voltages too far apart to subtract are not drawn to scale: the
        // limits alone set the scale, and the lines run off it.
        if (!std::isfinite(high - low)) {
            low = input.lowLimit_V;
            high = input.highLimit_V;
        }
        // A little room above and below, so that no line runs along the frame.
        const double margin = (high - low) * 0.04;
        m_volts = RoundedRange(low - margin, high + margin, 7);
        const double legendBottom =
            m_plotTop + LegendRowHeight * (static_cast<double>(m_content.levels.size()) + 7);
        m_height = std::max(std::max(page.height, MinimumHeight), legendBottom + 20);
    }

    ProfilePicture LayOut()
    {
        ProfilePicture picture;
        Drawing &drawing = picture.drawing;
        drawing.width = m_width;
        drawing.height = m_height;
        drawing.paper = Paper;
        drawing.ink = Ink;
        drawing.fontFamilies = Fonts;
        drawing.title = "Voltage profile: " + std::string(m_name);
        drawing.plot = {PlotLeft, m_plotTop, m_plotRight, m_plotBottom};
        LayOutHeading();
        LayOutBand();
        LayOutGrid();
        LayOutLimits();
        LayOutSections();
        LayOutLoadCentre();
        LayOutProfiles();
        LayOutFrameAndAxes();
        LayOutLegend();
        drawing.shapes = std::move(m_shapes);
        picture.length_mi = m_length;
        picture.voltsLow = m_volts.low;
        picture.voltsHigh = m_volts.high;
        return picture;
    }

private:
    double X(double miles) const { return PlotLeft + miles / m_length * (m_plotRight - PlotLeft); }
    double Y(double volts) const
    {
        return m_plotBottom -
               (volts - m_volts.low) / (m_volts.high - m_volts.low) * (m_plotBottom - m_plotTop);
    }

    void Line(double x1, double y1, double x2, double y2, Pen pen)
    {
        m_shapes.push_back(LineShape{{x1, y1}, {x2, y2}, pen});
    }

    void Text(double x, double y, TextAnchor anchor, int size, std::string text, bool bold = false,
              Colour fill = {}, bool halo = false, double rotation = 0)
    {
        m_shapes.push_back(TextShape{{x, y}, anchor, size, std::move(text), bold, fill, halo, rotation});
    }

    // A triangle pointing down at (x, y).
    void Marker(double x, double y)
    {
        m_shapes.push_back(TriangleShape{{PagePoint{x - 6, y - 10}, {x + 6, y - 10}, {x, y}}, CentreColour});
    }

    void LayOutHeading()
    {
        Text(m_width / 2, 34, TextAnchor::Middle, 20, "Voltage profile: " + std::string(m_name), true);
        Text(m_width / 2, 60, TextAnchor::Middle, 14, m_content.subtitle);
        if (!m_content.modelNote.empty())
            Text(m_width / 2, 80, TextAnchor::Middle, 13, m_content.modelNote);
    }

    void LayOutBand()
    {
        const double top = Y(m_input.highLimit_V);
        const double bottom = Y(m_input.lowLimit_V);
        m_shapes.push_back(RectShape{PlotLeft, top, m_plotRight - PlotLeft, bottom - top, BandFill, {}});
    }

    // The band's edges and their labels, over the grid.
    void LayOutLimits()
    {
        const double top = Y(m_input.highLimit_V);
        const double bottom = Y(m_input.lowLimit_V);
        Line(PlotLeft, top, m_plotRight, top, {BandEdge, 1.5, ""});
        Line(PlotLeft, bottom, m_plotRight, bottom, {BandEdge, 1.5, ""});
        // Profiles fall from the regulator outward, so the upper label goes
        // where they are lowest (the far end) and the lower label where they
        // are highest (near the regulator); a halo keeps a crossing line
        // from hiding either.
        Text(m_plotRight - 6, top + 15, TextAnchor::End, 12,
             "upper limit " + InputText(m_input.highLimit_V) + " V", false, BandEdge, true);
        Text(PlotLeft + 6, bottom - 6, TextAnchor::Start, 12,
             "lower limit " + InputText(m_input.lowLimit_V) + " V", false, BandEdge, true);
    }

    void LayOutGrid()
    {
        const Pen grid{GridColour, 1, ""};
        for (const double volts : m_volts.ticks.values) Line(PlotLeft, Y(volts), m_plotRight, Y(volts), grid);
        m_miles = TicksWithin(0, m_length, 8);
        for (const double miles : m_miles.values) Line(X(miles), m_plotTop, X(miles), m_plotBottom, grid);
    }

    void LayOutSections()
    {
        const std::vector<double> &ends = m_result.sectionEnds_mi;
        const bool fullLines = ends.size() <= MostBoundaryLines;
        const Pen pen{BoundaryColour, 1.2, fullLines ? BoundaryDashes : ""};
        // Every boundary but the far end, which is the plot's right edge.
        // Ticks closer than a few pixels would run into a grey bar, so a
        // tick that close to the last one drawn is left out.
        double lastTick = -1e9;
        for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
            const double x = X(ends[i]);
            if (!fullLines && x - lastTick < MinimumTickGap)
                continue;
            lastTick = x;
            Line(x, fullLines ? m_plotBottom : m_plotTop, x, m_plotTop - 26, pen);
        }
        double start = 0;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const double width = X(ends[i]) - X(start);
            const std::string number = std::to_string(i + 1);
            std::string label = width >= 80                                             ? "section " + number
                                : width >= 8.0 * static_cast<double>(number.size()) + 6 ? number
                                                                                        : "";
            if (!label.empty())
                Text((X(start) + X(ends[i])) / 2, m_plotTop - 14, TextAnchor::Middle, 12, std::move(label),
                     false, BoundaryColour);
            start = ends[i];
        }
    }

    // A line across the plot, and a marker on the top edge that stays in
    // sight where the line runs along the frame (a load centre at the end).
    void LayOutLoadCentre()
    {
        const double x = X(m_result.loadCentre_mi);
        Line(x, m_plotTop, x, m_plotBottom, {CentreColour, 1.6, CentreDashes});
        Marker(x, m_plotTop);
    }

    void LayOutProfiles()
    {
        m_shapes.push_back(ClipShape{true});
        // Every range under every line, so that no shading dims a line.
        for (std::size_t i = 0; i < m_content.levels.size(); ++i) {
            const DrawnLevel &level = m_content.levels[i];
            const std::vector<ProfilePoint> *low = level.shadeLow != nullptr ? level.shadeLow : level.line;
            const std::vector<ProfilePoint> *high =
                level.shadeLow != nullptr ? level.shadeHigh : level.otherLine;
            if (low == nullptr || high == nullptr)
                continue;
            std::vector<PagePoint> outline = Thinned(*low);
            const std::vector<PagePoint> other = Thinned(*high);
            outline.insert(outline.end(), other.rbegin(), other.rend());
            if (outline.size() >= 3)
                m_shapes.push_back(PolygonShape{std::move(outline), LevelPen(i).colour, RangeOpacity});
        }
        for (std::size_t i = 0; i < m_content.levels.size(); ++i) {
            const DrawnLevel &level = m_content.levels[i];
            for (const std::vector<ProfilePoint> *line : {level.line, level.otherLine}) {
                if (line == nullptr)
                    continue;
                std::vector<PagePoint> points = Thinned(*line);
                if (points.empty())
                    continue;
                m_shapes.push_back(PolylineShape{std::move(points), LevelPen(i)});
            }
        }
        m_shapes.push_back(ClipShape{false});
    }

    // The profile's points on the page, at most four in each half pixel
    // across: the first and last there, and the lowest and highest in
    // between, in their order. A long feeder's thousands of points to the
    // pixel would otherwise make a file of megabytes that draws the same
    // line (and that some SVG readers refuse); every extreme still shows.
    std::vector<PagePoint> Thinned(const std::vector<ProfilePoint> &profile) const
    {
        std::vector<PagePoint> kept;
        std::vector<PagePoint> column;
        double columnIndex = 0;
        const auto flush = [&] {
            if (column.empty())
                return;
            std::size_t low = 0;
            std::size_t high = 0;
            for (std::size_t k = 1; k < column.size(); ++k) {
                // Page y grows downward: the lowest voltage has the largest y.
                if (column[k].y > column[low].y)
                    low = k;
                if (column[k].y < column[high].y)
                    high = k;
            }
            std::array<std::size_t, 4> chosen = {0, low, high, column.size() - 1};
            std::sort(chosen.begin(), chosen.end());
            const auto end = std::unique(chosen.begin(), chosen.end());
            for (auto k = chosen.begin(); k != end; ++k) kept.push_back(column[*k]);
            column.clear();
        };
        for (const ProfilePoint &point : profile) {
            if (!std::isfinite(point.voltage_V) || !std::isfinite(point.at_mi))
                continue;
            const PagePoint page{X(point.at_mi), Y(point.voltage_V)};
            const double index = std::floor(page.x * 2);
            if (!column.empty() && index != columnIndex)
                flush();
            columnIndex = index;
            column.push_back(page);
        }
        flush();
        return kept;
    }

    void LayOutFrameAndAxes()
    {
        m_shapes.push_back(RectShape{PlotLeft, m_plotTop, m_plotRight - PlotLeft, m_plotBottom - m_plotTop,
                                     "", Pen{FrameColour, 1.2, ""}});
        const Pen tick{FrameColour, 1.2, ""};
        for (const double volts : m_volts.ticks.values) {
            Line(PlotLeft - 5, Y(volts), PlotLeft, Y(volts), tick);
            Text(PlotLeft - 9, Y(volts) + 4.5, TextAnchor::End, 13, FixedText(volts, m_volts.ticks.decimals));
        }
        for (const double miles : m_miles.values) {
            Line(X(miles), m_plotBottom, X(miles), m_plotBottom + 5, tick);
            Text(X(miles), m_plotBottom + 21, TextAnchor::Middle, 13, FixedText(miles, m_miles.decimals));
        }
        Text((PlotLeft + m_plotRight) / 2, m_plotBottom + 48, TextAnchor::Middle, 15,
             "Distance from the regulator (miles)");
        const double middle = (m_plotTop + m_plotBottom) / 2;
        Text(26, middle, TextAnchor::Middle, 15,
             "Voltage (V on the " + InputText(m_input.regulator.voltSecondary_V) + " V base)", false, {},
             false, -90);
    }

    void LayOutLegend()
    {
        const double left = m_legendLeft;
        double y = m_plotTop + 4;
        Text(left, y, TextAnchor::Start, 14, m_content.legendHeading, true);
        for (std::size_t i = 0; i < m_content.levels.size(); ++i) {
            const DrawnLevel &level = m_content.levels[i];
            y += LegendRowHeight;
            if (level.otherLine != nullptr || level.shadeLow != nullptr)
                m_shapes.push_back(
                    PolygonShape{{{left, y - 11}, {left + 44, y - 11}, {left + 44, y + 2}, {left, y + 2}},
                                 LevelPen(i).colour,
                                 RangeOpacity});
            Line(left, y - 4.5, left + 44, y - 4.5, LevelPen(i));
            Text(left + 54, y, TextAnchor::Start, 13, level.label);
        }
        y += LegendRowHeight * 1.5;
        m_shapes.push_back(RectShape{left, y - 13, 44, 14, BandFill, Pen{BandEdge, 1.5, ""}});
        Text(left + 54, y, TextAnchor::Start, 13,
             "limits " + InputText(m_input.lowLimit_V) + " V to " + InputText(m_input.highLimit_V) + " V");
        y += LegendRowHeight;
        Line(left, y - 4.5, left + 34, y - 4.5, {CentreColour, 1.6, CentreDashes});
        Marker(left + 42, y + 0.5);
        Text(left + 54, y, TextAnchor::Start, 13,
             "load centre, " + FixedText(m_result.loadCentre_mi, 3) + " mi");
        y += LegendRowHeight;
        if (m_result.sectionEnds_mi.size() <= MostBoundaryLines) {
            Line(left, y - 4.5, left + 44, y - 4.5, {BoundaryColour, 1.2, BoundaryDashes});
            Text(left + 54, y, TextAnchor::Start, 13, "section boundary");
        } else {
            for (int i = 0; i < 5; ++i)
                Line(left + 4 + 9 * i, y - 11, left + 4 + 9 * i, y + 2, {BoundaryColour, 1.2, ""});
            Text(left + 54, y, TextAnchor::Start, 13,
                 "ends of " + GroupedCount(m_result.sectionEnds_mi.size()) + " sections");
        }
    }

    std::string_view m_name;
    const FeederInput &m_input;
    const FeederResult &m_result;
    PictureContent m_content;
    double m_width = 0;
    double m_height = 0;
    double m_plotRight = 0;
    double m_plotTop = PlotTop;
    double m_plotBottom = 0;
    double m_legendLeft = 0;
    double m_length = 1;
    AxisRange m_volts;
    AxisTicks m_miles;
    std::vector<Shape> m_shapes;
};

}  // namespace

namespace {

// "Loads: load model constant power, each spread load in 20 lumps", or
// nothing for the linear model.
std::string ModelNote(const FeederInput &input)
{
    const std::string caption = LoadModelCaption(input.loadModel, input.spreadLumps, SomeLoadSpread(input));
    return caption.empty() ? "" : "Loads: " + caption;
}

}  // namespace

Pen LevelPen(std::size_t index)
{
    return {LineColours[index % LineColours.size()], 2.5, LineDashes[index % LineDashes.size()], true};
}

ProfilePicture LayOutProfile(std::string_view name, const FeederInput &input, const FeederResult &result,
                             PageSize page)
{
    PictureContent content;
    const CompSettings &settings = result.settings;
    const SettingsInUse &checked = result.settingsInUse;
    const std::string settingsText =
        checked.given
            ? "Settings on the control R " + std::to_string(checked.resistance_V) + " V, X " +
                  std::to_string(checked.reactance_V) + " V"
            : "Whole-volt settings R " +
                  SettingText(settings.ResistanceSetting, settings.ResistanceAbove,
                              settings.ResistanceBelow) +
                  ", X " +
                  SettingText(settings.ReactanceSetting, settings.ReactanceAbove, settings.ReactanceBelow);
    content.subtitle = settingsText + " with the regulator's taps; set voltage " +
                       InputText(input.regulator.setVoltage_V) + " V, bandwidth " +
                       InputText(input.regulator.bandwidth_V) + " V";
    content.modelNote = ModelNote(input);
    content.legendHeading =
        result.namesPowerFactors ? "Load level, power factor (tap)" : "Load level (tap; resting taps)";
    for (const LevelResult &level : result.levels) {
        const RestingLevel &resting = level.resting;
        const bool range = resting.tapLow != resting.tapHigh && !resting.lowTapProfile.empty();
        // With its power factor too the label would run off the legend: the
        // resting taps are then the shading's alone (and the report's).
        std::string label = InputText(level.multiplier);
        if (result.namesPowerFactors)
            label += " at pf " + InputText(level.powerFactor) +
                     (level.set.tap ? " (tap " + TapText(*level.set.tap) + ")" : "");
        else if (level.set.tap)
            label += " (tap " + TapText(*level.set.tap) + "; " + (resting.inBand ? "" : "nearest ") +
                     TapsText(resting.taps) + ")";
        content.levels.push_back(
            {std::move(label), &level.setProfile, nullptr, range ? &resting.lowTapProfile : nullptr,
             range ? &resting.highTapProfile : nullptr, std::min(level.set.lowest_V, resting.lowest_V),
             std::max(level.set.highest_V, resting.highest_V)});
    }
    return ProfileLayout(name, input, result, std::move(content), page).LayOut();
}

ProfilePicture LayOutRecommendedProfile(std::string_view name, const FeederInput &input,
                                        const FeederResult &result, const Recommendation &recommendation,
                                        PageSize page)
{
    const SettingsMargin &best = recommendation.recommended;
    const bool namesPowerFactors = result.namesPowerFactors;
    PictureContent content;
    content.subtitle = "Recommended settings R " + std::to_string(best.resistance_V) + " V, X " +
                       std::to_string(best.reactance_V) + " V, set voltage " + InputText(best.setVoltage_V) +
                       " V, bandwidth " + InputText(input.regulator.bandwidth_V) +
                       " V; shaded: every tap the control may rest on";
    content.modelNote = ModelNote(input);
    content.legendHeading = "Load level (resting taps)";
    for (const RestingLevel &level : best.levels) {
        const bool range = level.tapLow != level.tapHigh;
        const std::string taps = (level.taps.size() > 1 ? "taps " : "tap ") + TapsText(level.taps);
        std::string label = InputText(level.multiplier);
        if (namesPowerFactors)
            label += " at pf " + InputText(level.powerFactor) + " (" + TapsText(level.taps) +
                     (level.inBand ? "" : ", nearest") + ")";
        else
            label += " (" + taps + (level.inBand ? "" : ", nearest") + ")";
        content.levels.push_back({label, &level.highTapProfile, range ? &level.lowTapProfile : nullptr,
                                  nullptr, nullptr, level.lowest_V, level.highest_V});
    }
    return ProfileLayout(name, input, result, std::move(content), page).LayOut();
}

}  // namespace vantrel::feeder
