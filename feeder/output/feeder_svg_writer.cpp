#include "feeder_svg_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "feeder_number_text.h"
#include "plot_axis.h"
#include "setting_mark.h"
#include "text_escaping.h"

namespace vantrel::feeder {

namespace {

constexpr double Width = 980;
constexpr double MinimumHeight = 600;
constexpr double PlotLeft = 86;
constexpr double PlotRight = 690;
constexpr double PlotTop = 100;
constexpr double PlotBottom = 520;
constexpr double LegendLeft = 716;
constexpr double LegendRowHeight = 24;
// Beyond this many sections full-height boundary lines would grey the plot
// over; the boundaries are then marked by ticks along the top edge alone.
constexpr std::size_t MostBoundaryLines = 40;
constexpr double MinimumTickGap = 4;

// Okabe and Ito's palette, which readers with any common colour-vision
// deficiency can tell apart and which prints on white; its yellow is left
// out as too faint on paper. Dash patterns cycle with a different period,
// so that no two of the first thirty lines look the same.
constexpr std::array<const char *, 6> LineColours = {"#0072B2", "#D55E00", "#009E73",
                                                     "#CC79A7", "#E69F00", "#56B4E9"};
constexpr std::array<const char *, 5> LineDashes = {"", "10 5", "3 4", "12 4 3 4", "6 3"};

constexpr const char *BandFill = "#e4f1e4";
constexpr const char *BandEdge = "#2f6f2f";
constexpr const char *CentreColour = "#222222";
constexpr const char *CentreDashes = "9 3 2 3";
constexpr const char *BoundaryColour = "#777777";
constexpr const char *BoundaryDashes = "2 4";
constexpr const char *Halo = "stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"";

// Coordinates to a hundredth of a pixel, without trailing zeros. A point
// that lies far off the page (which the plot's clipping hides) is brought
// to within a million pixels, so every coordinate is a short number.
std::string Coord(double value)
{
    constexpr double FarOff = 1e6;
    std::string text = FixedText(std::isnan(value) ? 0.0 : std::clamp(value, -FarOff, FarOff), 2);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

class Canvas {
public:
    std::string &Out() { return m_out; }

    void Line(double x1, double y1, double x2, double y2, std::string_view style)
    {
        m_out += "<line x1=\"" + Coord(x1) + "\" y1=\"" + Coord(y1) + "\" x2=\"" + Coord(x2) + "\" y2=\"" +
                 Coord(y2) + "\" ";
        m_out += style;
        m_out += "/>\n";
    }

    // `anchor` is start, middle or end; `extra` further attributes.
    void Text(double x, double y, std::string_view anchor, int size, std::string_view text,
              std::string_view extra = "")
    {
        m_out += "<text x=\"" + Coord(x) + "\" y=\"" + Coord(y) + "\" font-size=\"" + std::to_string(size) +
                 "\" text-anchor=\"";
        m_out += anchor;
        m_out += '"';
        if (!extra.empty()) {
            m_out += ' ';
            m_out += extra;
        }
        m_out += '>';
        AppendXmlText(m_out, text);
        m_out += "</text>\n";
    }

private:
    std::string m_out;
};

std::string StrokeStyle(std::string_view colour, double width, std::string_view dashes)
{
    std::string style = "stroke=\"" + std::string(colour) + "\" stroke-width=\"" + Coord(width) + "\"";
    if (!dashes.empty())
        style += " stroke-dasharray=\"" + std::string(dashes) + "\"";
    return style;
}

std::string LevelStyle(std::size_t index)
{
    return StrokeStyle(LineColours[index % LineColours.size()], 2.5, LineDashes[index % LineDashes.size()]) +
           " fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
}

// 10000 -> "10,000"
std::string GroupedCount(std::size_t count)
{
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string SettingText(std::int32_t setting, bool above, bool below)
{
    return std::string(SettingMark(above, below)) + std::to_string(setting) + " V";
}

class ProfilePlot {
public:
    ProfilePlot(std::string_view name, const FeederInput &input, const FeederResult &result)
        : m_name(name), m_input(input), m_result(result)
    {
        // The feeder fills the width from the regulator to its far end.
        m_length = result.length_mi > 0 ? result.length_mi : 1;
        double low = input.lowLimit_V;
        double high = input.highLimit_V;
        for (const LevelResult &level : result.levels) {
            low = std::min(low, level.set.lowest_V);
            high = std::max(high, level.set.highest_V);
            for (const ProfilePoint &point : level.setProfile) {
                if (!std::isfinite(point.voltage_V))
                    continue;
                low = std::min(low, point.voltage_V);
                high = std::max(high, point.voltage_V);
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
            PlotTop + LegendRowHeight * (static_cast<double>(result.levels.size()) + 7);
        m_height = std::max(MinimumHeight, legendBottom + 20);
    }

    std::string Draw()
    {
        std::string &out = m_canvas.Out();
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Coord(Width) + "\" height=\"" +
               Coord(m_height) + "\" viewBox=\"0 0 " + Coord(Width) + " " + Coord(m_height) +
               "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, Helvetica, sans-serif\" "
               "fill=\"#111111\">\n";
        out += "<title>";
        AppendXmlText(out, "Voltage profile: " + std::string(m_name));
        out += "</title>\n";
        out += "<rect x=\"0\" y=\"0\" width=\"" + Coord(Width) + "\" height=\"" + Coord(m_height) +
               "\" fill=\"#ffffff\"/>\n";
        out += "<defs><clipPath id=\"plot\"><rect x=\"" + Coord(PlotLeft) + "\" y=\"" + Coord(PlotTop) +
               "\" width=\"" + Coord(PlotRight - PlotLeft) + "\" height=\"" + Coord(PlotBottom - PlotTop) +
               "\"/></clipPath></defs>\n";
        DrawHeading();
        DrawBand();
        DrawGrid();
        DrawLimits();
        DrawSections();
        DrawLoadCentre();
        DrawProfiles();
        DrawFrameAndAxes();
        DrawLegend();
        out += "</svg>\n";
        return std::move(out);
    }

private:
    double X(double miles) const { return PlotLeft + miles / m_length * (PlotRight - PlotLeft); }
    double Y(double volts) const
    {
        return PlotBottom - (volts - m_volts.low) / (m_volts.high - m_volts.low) * (PlotBottom - PlotTop);
    }

    void DrawHeading()
    {
        const CompSettings &settings = m_result.settings;
        m_canvas.Text(Width / 2, 34, "middle", 20, "Voltage profile: " + std::string(m_name),
                      "font-weight=\"bold\"");
        m_canvas.Text(
            Width / 2, 60, "middle", 14,
            "Whole-volt settings R " +
                SettingText(settings.ResistanceSetting, settings.ResistanceAbove, settings.ResistanceBelow) +
                ", X " +
                SettingText(settings.ReactanceSetting, settings.ReactanceAbove, settings.ReactanceBelow) +
                " with the regulator's taps; set voltage " + InputText(m_input.regulator.setVoltage_V) +
                " V, bandwidth " + InputText(m_input.regulator.bandwidth_V) + " V");
    }

    void DrawBand()
    {
        const double top = Y(m_input.highLimit_V);
        const double bottom = Y(m_input.lowLimit_V);
        m_canvas.Out() += "<rect x=\"" + Coord(PlotLeft) + "\" y=\"" + Coord(top) + "\" width=\"" +
                          Coord(PlotRight - PlotLeft) + "\" height=\"" + Coord(bottom - top) + "\" fill=\"" +
                          BandFill + "\"/>\n";
    }

    // The band's edges and their labels, over the grid.
    void DrawLimits()
    {
        const double top = Y(m_input.highLimit_V);
        const double bottom = Y(m_input.lowLimit_V);
        m_canvas.Line(PlotLeft, top, PlotRight, top, StrokeStyle(BandEdge, 1.5, ""));
        m_canvas.Line(PlotLeft, bottom, PlotRight, bottom, StrokeStyle(BandEdge, 1.5, ""));
        // Profiles fall from the regulator outward, so the upper label goes
        // where they are lowest (the far end) and the lower label where they
        // are highest (near the regulator); a white halo keeps a crossing
        // line from hiding either.
        const std::string style = std::string("fill=\"") + BandEdge + "\" " + Halo;
        m_canvas.Text(PlotRight - 6, top + 15, "end", 12,
                      "upper limit " + InputText(m_input.highLimit_V) + " V", style);
        m_canvas.Text(PlotLeft + 6, bottom - 6, "start", 12,
                      "lower limit " + InputText(m_input.lowLimit_V) + " V", style);
    }

    void DrawGrid()
    {
        const std::string grid = StrokeStyle("#d4d4d4", 1, "");
        for (const double volts : m_volts.ticks.values)
            m_canvas.Line(PlotLeft, Y(volts), PlotRight, Y(volts), grid);
        m_miles = TicksWithin(0, m_length, 8);
        for (const double miles : m_miles.values)
            m_canvas.Line(X(miles), PlotTop, X(miles), PlotBottom, grid);
    }

    void DrawSections()
    {
        const std::vector<double> &ends = m_result.sectionEnds_mi;
        const bool fullLines = ends.size() <= MostBoundaryLines;
        const std::string style = StrokeStyle(BoundaryColour, 1.2, fullLines ? BoundaryDashes : "");
        // Every boundary but the far end, which is the plot's right edge.
        // Ticks closer than a few pixels would run into a grey bar, so a
        // tick that close to the last one drawn is left out.
        double lastTick = -1e9;
        for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
            const double x = X(ends[i]);
            if (!fullLines && x - lastTick < MinimumTickGap)
                continue;
            lastTick = x;
            m_canvas.Line(x, fullLines ? PlotBottom : PlotTop, x, PlotTop - 26, style);
        }
        double start = 0;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const double width = X(ends[i]) - X(start);
            const std::string number = std::to_string(i + 1);
            const std::string label = width >= 80 ? "section " + number
                                      : width >= 8.0 * static_cast<double>(number.size()) + 6 ? number
                                                                                              : "";
            if (!label.empty())
                m_canvas.Text((X(start) + X(ends[i])) / 2, PlotTop - 14, "middle", 12, label,
                              std::string("fill=\"") + BoundaryColour + "\"");
            start = ends[i];
        }
    }

    // A line across the plot, and a marker on the top edge that stays in
    // sight where the line runs along the frame (a load centre at the end).
    void DrawLoadCentre()
    {
        const double x = X(m_result.loadCentre_mi);
        m_canvas.Line(x, PlotTop, x, PlotBottom, StrokeStyle(CentreColour, 1.6, CentreDashes));
        Marker(x, PlotTop);
    }

    // A triangle pointing down at (x, y).
    void Marker(double x, double y)
    {
        m_canvas.Out() += "<path d=\"M" + Coord(x - 6) + "," + Coord(y - 10) + " L" + Coord(x + 6) + "," +
                          Coord(y - 10) + " L" + Coord(x) + "," + Coord(y) + " Z\" fill=\"" + CentreColour +
                          "\"/>\n";
    }

    void DrawProfiles()
    {
        std::string &out = m_canvas.Out();
        out += "<g clip-path=\"url(#plot)\">\n";
        for (std::size_t i = 0; i < m_result.levels.size(); ++i) {
            const std::vector<Point> points = Thinned(m_result.levels[i].setProfile);
            if (points.empty())
                continue;
            out += "<polyline " + LevelStyle(i) + " points=\"";
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (k > 0)
                    out += ' ';
                out += Coord(points[k].x) + "," + Coord(points[k].y);
            }
            out += "\"/>\n";
        }
        out += "</g>\n";
    }

    struct Point {
        double x = 0;
        double y = 0;
    };

    // The profile's points on the page, at most four in each half pixel
    // across: the first and last there, and the lowest and highest in
    // between, in their order. A long feeder's thousands of points to the
    // pixel would otherwise make a file of megabytes that draws the same
    // line (and that some SVG readers refuse); every extreme still shows.
    std::vector<Point> Thinned(const std::vector<ProfilePoint> &profile) const
    {
        std::vector<Point> kept;
        std::vector<Point> column;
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
            std::vector<std::size_t> chosen = {0, low, high, column.size() - 1};
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            for (const std::size_t k : chosen) kept.push_back(column[k]);
            column.clear();
        };
        for (const ProfilePoint &point : profile) {
            if (!std::isfinite(point.voltage_V) || !std::isfinite(point.at_mi))
                continue;
            const Point page{X(point.at_mi), Y(point.voltage_V)};
            const double index = std::floor(page.x * 2);
            if (!column.empty() && index != columnIndex)
                flush();
            columnIndex = index;
            column.push_back(page);
        }
        flush();
        return kept;
    }

    void DrawFrameAndAxes()
    {
        std::string &out = m_canvas.Out();
        out += "<rect x=\"" + Coord(PlotLeft) + "\" y=\"" + Coord(PlotTop) + "\" width=\"" +
               Coord(PlotRight - PlotLeft) + "\" height=\"" + Coord(PlotBottom - PlotTop) +
               "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1.2\"/>\n";
        const std::string tick = StrokeStyle("#333333", 1.2, "");
        for (const double volts : m_volts.ticks.values) {
            m_canvas.Line(PlotLeft - 5, Y(volts), PlotLeft, Y(volts), tick);
            m_canvas.Text(PlotLeft - 9, Y(volts) + 4.5, "end", 13, FixedText(volts, m_volts.ticks.decimals));
        }
        for (const double miles : m_miles.values) {
            m_canvas.Line(X(miles), PlotBottom, X(miles), PlotBottom + 5, tick);
            m_canvas.Text(X(miles), PlotBottom + 21, "middle", 13, FixedText(miles, m_miles.decimals));
        }
        m_canvas.Text((PlotLeft + PlotRight) / 2, PlotBottom + 48, "middle", 15,
                      "Distance from the regulator (miles)");
        const double middle = (PlotTop + PlotBottom) / 2;
        m_canvas.Text(26, middle, "middle", 15,
                      "Voltage (V on the " + InputText(m_input.regulator.voltSecondary_V) + " V base)",
                      "transform=\"rotate(-90 26 " + Coord(middle) + ")\"");
    }

    void DrawLegend()
    {
        double y = PlotTop + 4;
        m_canvas.Text(LegendLeft, y, "start", 14, "Load level (tap)", "font-weight=\"bold\"");
        for (std::size_t i = 0; i < m_result.levels.size(); ++i) {
            const LevelResult &level = m_result.levels[i];
            y += LegendRowHeight;
            m_canvas.Line(LegendLeft, y - 4.5, LegendLeft + 44, y - 4.5, LevelStyle(i));
            m_canvas.Text(
                LegendLeft + 54, y, "start", 13,
                InputText(level.level) + (level.set.tap ? " (tap " + TapText(*level.set.tap) + ")" : ""));
        }
        y += LegendRowHeight * 1.5;
        m_canvas.Out() += "<rect x=\"" + Coord(LegendLeft) + "\" y=\"" + Coord(y - 13) +
                          "\" width=\"44\" height=\"14\" fill=\"" + BandFill + "\" stroke=\"" + BandEdge +
                          "\" stroke-width=\"1.5\"/>\n";
        m_canvas.Text(
            LegendLeft + 54, y, "start", 13,
            "limits " + InputText(m_input.lowLimit_V) + " V to " + InputText(m_input.highLimit_V) + " V");
        y += LegendRowHeight;
        m_canvas.Line(LegendLeft, y - 4.5, LegendLeft + 34, y - 4.5,
                      StrokeStyle(CentreColour, 1.6, CentreDashes));
        Marker(LegendLeft + 42, y + 0.5);
        m_canvas.Text(LegendLeft + 54, y, "start", 13,
                      "load centre, " + FixedText(m_result.loadCentre_mi, 3) + " mi");
        y += LegendRowHeight;
        if (m_result.sectionEnds_mi.size() <= MostBoundaryLines) {
            m_canvas.Line(LegendLeft, y - 4.5, LegendLeft + 44, y - 4.5,
                          StrokeStyle(BoundaryColour, 1.2, BoundaryDashes));
            m_canvas.Text(LegendLeft + 54, y, "start", 13, "section boundary");
        } else {
            for (int i = 0; i < 5; ++i)
                m_canvas.Line(LegendLeft + 4 + 9 * i, y - 11, LegendLeft + 4 + 9 * i, y + 2,
                              StrokeStyle(BoundaryColour, 1.2, ""));
            m_canvas.Text(LegendLeft + 54, y, "start", 13,
                          "ends of " + GroupedCount(m_result.sectionEnds_mi.size()) + " sections");
        }
    }

    std::string_view m_name;
    const FeederInput &m_input;
    const FeederResult &m_result;
    double m_length = 1;
    double m_height = MinimumHeight;
    AxisRange m_volts;
    AxisTicks m_miles;
    Canvas m_canvas;
};

}  // namespace

std::string FeederProfileSvg(std::string_view name, const FeederInput &input, const FeederResult &result)
{
    return ProfilePlot(name, input, result).Draw();
}

}  // namespace vantrel::feeder
