/*
 * Lays out two pictures of a checked network as lists of shapes: voltage against distance from the
 * source, and a map whose lines are coloured by their lowest voltage. Shapes are appended in
 * painting order, so what comes later lies on top, and a pair of ClipShapes keeps the contents of
 * the plot inside its rectangle. The functions that return a picture do the work and also hand
 * back the scales or bus places they used; the shorter ones keep just the drawing. Indices of
 * levels, buses, nodes and zones all refer to the one NetworkResult passed in.
 */
#include "network_pictures.h"

#include "drawing_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "feeder_number_text.h"
#include "network_report_writer.h"
#include "plot_axis.h"
#include "voltage_scale.h"

namespace vantrel::feeder {

namespace {

// The feeder profile's own look (drawing_palette.h): one of its colours per
// phase.
constexpr Colour OtherPhase = MutedColour;
constexpr Colour RegulatorColour = FrameColour;
constexpr Colour MarkColour = Ink;
// Used for both the lightest level's lines and their key in the legend, so the two stay alike: 6
// px drawn, 3 px left open.
constexpr Dashes LightDashes = "6 3";
constexpr Dashes RegulatorDashes = "4 4";
// A level's resting range: its phase's colour, light enough for the lines
// and the limits to show through, as the feeder's profile shades its ranges.
constexpr double RestingOpacity = 0.2;

// Nodes count from 1 and the colours from 0, so node 2 takes LineColours[1]. Anything outside 1 to
// 3, including 0, falls back to the muted colour.
Colour PhaseColour(int node)
{
    return node >= 1 && node <= 3 ? LineColours[static_cast<std::size_t>(node - 1)] : OtherPhase;
}

// Returns a position, not a load level: 0.25, 1, 0.5 gives 1. The strict comparison keeps the
// first of equal levels. An empty list also gives 0, so a caller must check for levels before
// using it as an index.
std::size_t Heaviest(const NetworkResult &result)
{
    std::size_t heaviest = 0;
    for (std::size_t i = 1; i < result.levels.size(); ++i)
        if (result.levels[i].level > result.levels[heaviest].level)
            heaviest = i;
    return heaviest;
}

// With one level, or with all levels equal, this and Heaviest both return 0, which is how the
// profile knows to draw a single set of lines.
std::size_t Lightest(const NetworkResult &result)
{
    std::size_t lightest = 0;
    for (std::size_t i = 1; i < result.levels.size(); ++i)
        if (result.levels[i].level < result.levels[lightest].level)
            lightest = i;
    return lightest;
}

// The point is the text's baseline at its anchor. Fill, halo and rotation are left at their
// defaults; labels that need one of them build a TextShape of their own.
void Text(Drawing &drawing, double x, double y, std::string text, int size = 12,
          TextAnchor anchor = TextAnchor::Start, bool bold = false)
{
    TextShape shape;
    shape.at = {x, y};
    shape.text = std::move(text);
    shape.size = size;
    shape.anchor = anchor;
    shape.bold = bold;
    drawing.shapes.push_back(std::move(shape));
}

// A circle as a polygon of 16 corners, fine enough at a mark's size.
std::vector<PagePoint> CirclePoints(PagePoint centre, double radius)
{
    // cos and sin of k 22.5 degrees, written out so that every platform draws the same points.
    static constexpr std::array<std::pair<double, double>, 16> Turns = {{
        {1, 0},
        {0.92387953251128674, 0.38268343236508978},
        {0.70710678118654757, 0.70710678118654757},
        {0.38268343236508978, 0.92387953251128674},
        {0, 1},
        {-0.38268343236508978, 0.92387953251128674},
        {-0.70710678118654757, 0.70710678118654757},
        {-0.92387953251128674, 0.38268343236508978},
        {-1, 0},
        {-0.92387953251128674, -0.38268343236508978},
        {-0.70710678118654757, -0.70710678118654757},
        {-0.38268343236508978, -0.92387953251128674},
        {0, -1},
        {0.38268343236508978, -0.92387953251128674},
        {0.70710678118654757, -0.70710678118654757},
        {0.92387953251128674, -0.38268343236508978},
    }};
    std::vector<PagePoint> points;
    points.reserve(Turns.size());
    // The first corner lies to the right of the centre and the rest follow clockwise on the page,
    // where y grows downward. The first is not repeated at the end, so a caller drawing an open
    // line must close it.
    for (const auto &[c, s] : Turns) points.push_back({centre.x + radius * c, centre.y + radius * s});
    return points;
}

// The profile calls this after its clipping has ended, because half of the line's width lies
// outside the plot's rectangle and would be cut off. The empty fill leaves the contents visible.
void Frame(Drawing &drawing, const PageRect &plot)
{
    drawing.shapes.push_back(RectShape{plot.left,
                                       plot.top,
                                       plot.right - plot.left,
                                       plot.bottom - plot.top,
                                       {},
                                       Pen{FrameColour, 1, {}, false}});
}

std::string VerdictLine(const NetworkResult &result)
{
    const NetworkVerdict &verdict = result.verdict;
    // This test must come first: the level is dereferenced below without a check of its own, on
    // the rule that a verdict with a voltage also has a level.
    if (!verdict.at)
        return "Nothing to check";
    const std::string level = InputText(result.levels[*verdict.level].level);
    if (verdict.holds)
        return "Every voltage checked within " + InputText(result.low_V) + " V to " +
               InputText(result.high_V) + " V";
    return "Not within the limits: " + FixedText(verdict.at->v120, 2) + " V at " +
           CheckedPlaceText(result, *verdict.at) + ", level " + level;
}

// Two winding circles across the branch at `at`, along the way from `from` to `to`.
void TransformerMark(Drawing &drawing, PagePoint at, PagePoint from, PagePoint to)
{
    // The centres lie 6 px apart and the circles are 9 px across, so they overlap by 3 px.
    constexpr double Radius = 4.5;
    constexpr double Apart = 3;
    const double length = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
    // Where both ends fall on one point there is no direction to divide out, and the circles are
    // set side by side horizontally.
    const double ux = length > 0 ? (to.x - from.x) / length : 1;
    const double uy = length > 0 ? (to.y - from.y) / length : 0;
    for (const double side : {-1.0, 1.0}) {
        const PagePoint middle{at.x + side * Apart * ux, at.y + side * Apart * uy};
        // The disc in the paper's colour hides the branch beneath before the outline is drawn. The
        // second disc also covers the part of the first outline that falls inside it.
        drawing.shapes.push_back(PolygonShape{CirclePoints(middle, Radius), Paper, 1});
        std::vector<PagePoint> edge = CirclePoints(middle, Radius);
        // A polyline stays open, so the first corner is added again to close the ring, making 17
        // points.
        edge.push_back(edge.front());
        drawing.shapes.push_back(PolylineShape{std::move(edge), Pen{Ink, 1.2, {}, true}});
    }
}

// A black diamond with a white rim, bigger than the other marks.
void SourceMark(Drawing &drawing, PagePoint at)
{
    // The larger diamond goes first, so 2 px of it remain at each tip as the rim.
    drawing.shapes.push_back(
        PolygonShape{{{at.x, at.y - 9}, {at.x + 9, at.y}, {at.x, at.y + 9}, {at.x - 9, at.y}}, Paper, 1});
    drawing.shapes.push_back(
        PolygonShape{{{at.x, at.y - 7}, {at.x + 7, at.y}, {at.x, at.y + 7}, {at.x - 7, at.y}}, Ink, 1});
}

// The continuous scale's legend from its title's baseline at (lx, ly): a
// colour bar, the limits marked above it, round volts below; returns the
// baseline of its last line.
double ScaleLegend(Drawing &drawing, double lx, double ly, double low_V, double high_V)
{
    constexpr double BarWidth = 220;
    constexpr double BarHeight = 14;
    constexpr int Slices = 110;
    const VoltageScaleLegend legend = LayOutVoltageScaleLegend(low_V, high_V);
    // A legend without width would divide by zero in the lambda below, so its span is taken as 1
    // V.
    const double span = legend.to_V > legend.from_V ? legend.to_V - legend.from_V : 1;
    const auto x = [&](double v) { return lx + BarWidth * (v - legend.from_V) / span; };
    Text(drawing, lx, ly, "Lowest voltage of a line (V)", 12, TextAnchor::Start, true);
    // From a title at y 100, the limits' names stand at 120, the bar runs from 128 to 142, the
    // round volts stand at 158 and the closing line at 174, which is the value returned.
    ly += 20;
    const double top = ly + 8;
    const double bottom = top + BarHeight;
    // Each slice coloured at its middle and reaching to the bar's end under
    // the slices after it: a slice edge that falls inside a pixel then
    // blends with its neighbour's colour, never with the paper.
    constexpr double Slice = BarWidth / Slices;
    for (int k = 0; k < Slices; ++k) {
        const double left = lx + Slice * k;
        // The half step takes the voltage at the middle of the slice: slice 0 is coloured for
        // 1/220 of the span, not for its very start.
        const double v = legend.from_V + span * (k + 0.5) / Slices;
        drawing.shapes.push_back(RectShape{left, top, BarWidth - Slice * k, BarHeight,
                                           VoltageScaleColour(v, low_V, high_V), std::nullopt});
    }
    drawing.shapes.push_back(RectShape{lx, top, BarWidth, BarHeight, {}, Pen{FrameColour, 1, {}, false}});
    // The limits across the bar and named above it.
    for (const auto &[limit, word] : {std::pair{low_V, "low "}, std::pair{high_V, "high "}}) {
        drawing.shapes.push_back(
            LineShape{{x(limit), top - 5}, {x(limit), bottom + 2}, Pen{Ink, 1.5, {}, false}});
        Text(drawing, x(limit), ly, word + InputText(limit), 11, TextAnchor::Middle);
    }
    // Round volts below it.
    for (const double v : legend.ticks) {
        drawing.shapes.push_back(
            LineShape{{x(v), bottom}, {x(v), bottom + 4}, Pen{FrameColour, 1, {}, false}});
        Text(drawing, x(v), bottom + 16, FixedText(v, legend.decimals), 11, TextAnchor::Middle);
    }
    ly = bottom + 32;
    Text(drawing, lx, ly,
         "colours held beyond " + InputText(legend.from_V) + " V and " + InputText(legend.to_V) + " V", 11);
    return ly;
}

}  // namespace

// True as soon as one bus has a coordinate, and false for an empty list. It does not look at the
// values, whereas the map treats a coordinate that is not finite as missing.
bool HasCoordinates(const NetworkResult &result)
{
    return std::any_of(result.coordinates.begin(), result.coordinates.end(),
                       [](const std::optional<BusCoordinate> &coordinate) { return coordinate.has_value(); });
}

Drawing LayOutNetworkProfile(std::string_view name, const NetworkResult &result)
{
    return LayOutNetworkProfilePicture(name, result).drawing;
}

// Needs at least one load level, since the heaviest is read without a check; the map, in contrast,
// returns early when there is none.
NetworkProfilePicture LayOutNetworkProfilePicture(std::string_view name, const NetworkResult &result)
{
    NetworkProfilePicture picture;
    Drawing &drawing = picture.drawing;
    drawing.width = 980;
    drawing.height = 600;
    drawing.paper = Paper;
    drawing.ink = Ink;
    drawing.fontFamilies = Fonts;
    drawing.title = "Voltage profile: " + std::string(name);
    const PageRect plot{86, 100, 690, 520};
    drawing.plot = plot;
    const std::size_t heavy = Heaviest(result);
    const std::size_t light = Lightest(result);
    // The heaviest level stands first. Position 0 therefore means solid lines throughout this
    // function, and the drawing loops run backwards to put it on top.
    const std::vector<std::size_t> drawn =
        heavy == light ? std::vector<std::size_t>{heavy} : std::vector<std::size_t>{heavy, light};

    double length = 0;
    for (const ResultBus &bus : result.buses) length = std::max(length, bus.distance_mi);
    // With no buses, or with all of them at mile 0, the length would be a zero divisor in the
    // horizontal scale.
    if (!(length > 0))
        length = 1;
    // Starting from the limits keeps the whole band in view even when the voltages lie well inside
    // it. If the lowest voltage is 112 V and the limits are 114 V and 126 V, the span is 14 V, the
    // margin 0.56 V, and the range asked for runs from 111.44 V to 126.56 V.
    double low = result.low_V;
    double high = result.high_V;
    for (const std::size_t level : drawn)
        for (const double v : result.levels[level].nodeV120)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    // The checked extremes count at all levels, including those not drawn. The shaded resting
    // ranges are not measured here, so where they reach past the axis the clipping cuts them.
    for (const LevelCheck &level : result.levels) {
        if (level.lowest)
            low = std::min(low, level.lowest->v120);
        if (level.highest)
            high = std::max(high, level.highest->v120);
    }
    const double margin = (high - low) * 0.04;
    const AxisRange volts = RoundedRange(low - margin, high + margin, 7);
    const AxisTicks miles = TicksWithin(0, length, 8);
    // Together with the plot's rectangle, these are what is needed to turn a page point back into
    // miles and volts. The volts are those of the axis, not the raw range.
    picture.length_mi = length;
    picture.voltsLow = volts.low;
    picture.voltsHigh = volts.high;
    picture.levels = drawn;
    // Over a length of 10 miles, mile 5 falls at 86 + 604 / 2 = 388.
    const auto x = [&](double mi) { return plot.left + (plot.right - plot.left) * mi / length; };
    // The page's y grows downward, so volts are measured up from the bottom edge: on an axis from
    // 110 V to 130 V, 120 V falls at 520 - 420 / 2 = 310.
    const auto y = [&](double v) {
        return plot.bottom - (plot.bottom - plot.top) * (v - volts.low) / (volts.high - volts.low);
    };

    Text(drawing, plot.left, 36, drawing.title, 18, TextAnchor::Start, true);
    std::string levels = "load level " + InputText(result.levels[heavy].level) + " solid";
    if (drawn.size() > 1)
        levels += ", " + InputText(result.levels[light].level) + " dashed";
    // Judged by the heaviest level alone, so the subtitle mentions shading only if that level has
    // ranges.
    const bool shaded = !result.levels[heavy].nodeLowV120.empty();
    Text(drawing, plot.left, 60,
         "Every node at the set state, " + levels + "; volts on the 120 V base" +
             (shaded ? "; shaded: every state the controls may rest in" : ""));
    Text(drawing, plot.left, 80, VerdictLine(result));

    // The limits as a band, the grid, the frame.
    drawing.shapes.push_back(RectShape{plot.left, y(result.high_V), plot.right - plot.left,
                                       y(result.low_V) - y(result.high_V), BandFill, std::nullopt});
    for (const double v : volts.ticks.values) {
        drawing.shapes.push_back(
            LineShape{{plot.left, y(v)}, {plot.right, y(v)}, Pen{GridColour, 1, {}, false}});
        Text(drawing, plot.left - 8, y(v) + 4, FixedText(v, volts.ticks.decimals), 12, TextAnchor::End);
    }
    for (const double mi : miles.values) {
        drawing.shapes.push_back(
            LineShape{{x(mi), plot.top}, {x(mi), plot.bottom}, Pen{GridColour, 1, {}, false}});
        Text(drawing, x(mi), plot.bottom + 18, FixedText(mi, miles.decimals), 12, TextAnchor::Middle);
    }
    // The limits come after the grid, so where a round volt equals a limit the heavier line is the
    // one seen.
    for (const double limit : {result.low_V, result.high_V})
        drawing.shapes.push_back(
            LineShape{{plot.left, y(limit)}, {plot.right, y(limit)}, Pen{BandEdge, 1.5, {}, false}});
    Text(drawing, (plot.left + plot.right) / 2, plot.bottom + 42, "Distance from the source (mi)", 13,
         TextAnchor::Middle);
    TextShape vertical;
    vertical.at = {plot.left - 52, (plot.top + plot.bottom) / 2};
    vertical.text = "Volts on the 120 V base";
    vertical.size = 13;
    vertical.anchor = TextAnchor::Middle;
    vertical.rotation = -90;
    drawing.shapes.push_back(std::move(vertical));

    // From here to the matching end, shapes are cut at the plot's edges. The axis labels above lie
    // outside the plot and so had to be placed before this.
    drawing.shapes.push_back(ClipShape{true});
    // The regulators where they stand.
    std::vector<std::size_t> marked;
    for (const ResultControl &control : result.controls) {
        // Several controls can share a zone, and one line marks the whole bank, placed at its
        // first control. The zones collected here are reused below for the names, which keeps
        // their order the same.
        if (std::find(marked.begin(), marked.end(), control.zone) != marked.end())
            continue;
        marked.push_back(control.zone);
        const double at = x(result.buses[control.bus].distance_mi);
        drawing.shapes.push_back(
            LineShape{{at, plot.top}, {at, plot.bottom}, Pen{RegulatorColour, 1, RegulatorDashes, false}});
    }
    // Each level's range over the states the controls may rest in, under
    // every line: one band per conductor of each branch.
    for (std::size_t k = drawn.size(); k-- > 0;) {
        const LevelCheck &level = result.levels[drawn[k]];
        // The conductors' node indices are used on both lists below, so a level without ranges, or
        // with lists of another length, is passed over.
        if (level.nodeLowV120.size() != result.nodes.size() ||
            level.nodeHighV120.size() != result.nodes.size())
            continue;
        for (const ResultBranch &branch : result.branches) {
            const double x1 = x(result.buses[branch.fromBus].distance_mi);
            const double x2 = x(result.buses[branch.toBus].distance_mi);
            // A branch whose ends are equally far from the source would give a shape without
            // width. The line loop further down still draws it, as a vertical step.
            if (x1 == x2)
                continue;
            for (const auto &[from, to] : branch.conductors) {
                // The corners go along the low side and back along the high side. Swapping the
                // last two would make the outline cross itself like a bow tie.
                const double values[4] = {level.nodeLowV120[from], level.nodeLowV120[to],
                                          level.nodeHighV120[to], level.nodeHighV120[from]};
                // One corner without a finite voltage is enough to drop the shape, since it would
                // have no place on the axis.
                if (!std::all_of(std::begin(values), std::end(values),
                                 [](double v) { return std::isfinite(v); }))
                    continue;
                drawing.shapes.push_back(PolygonShape{
                    {{x1, y(values[0])}, {x2, y(values[1])}, {x2, y(values[2])}, {x1, y(values[3])}},
                    PhaseColour(result.nodes[from].node),
                    RestingOpacity});
            }
        }
    }
    // Each level's lines through the branches, then the loads' voltages.
    for (std::size_t k = drawn.size(); k-- > 0;) {
        const LevelCheck &level = result.levels[drawn[k]];
        if (level.nodeV120.size() != result.nodes.size())
            continue;
        // Here k is the place in the drawn list, not the level's index in the result.
        const Dashes dashes = k == 0 ? Dashes() : LightDashes;
        for (const ResultBranch &branch : result.branches)
            for (const auto &[from, to] : branch.conductors) {
                const double v1 = level.nodeV120[from];
                const double v2 = level.nodeV120[to];
                // Only this conductor is skipped; the others of the same branch are still drawn.
                if (!std::isfinite(v1) || !std::isfinite(v2))
                    continue;
                drawing.shapes.push_back(
                    LineShape{{x(result.buses[branch.fromBus].distance_mi), y(v1)},
                              {x(result.buses[branch.toBus].distance_mi), y(v2)},
                              Pen{PhaseColour(result.nodes[from].node), k == 0 ? 1.6 : 1.2, dashes, true}});
            }
    }
    const LevelCheck &heaviest = result.levels[heavy];
    for (const LoadVoltages &load : heaviest.loads) {
        const double at = x(result.buses[result.loads[load.load].bus].distance_mi);
        for (std::size_t p = 0; p < load.v120.size(); ++p) {
            // The conversion stops at the first character that is not a digit, so a load between
            // phases "1-2" takes the colour of phase 1. Text without a leading number gives 0 and
            // thus the muted colour.
            const int node = std::atoi(load.phases[p].c_str());
            drawing.shapes.push_back(
                RectShape{at - 2.5, y(load.v120[p]) - 2.5, 5, 5, PhaseColour(node), std::nullopt});
        }
    }
    // The extremes checked at the heaviest level, wherever the controls rest.
    const auto mark = [&](const std::optional<CheckedVoltage> &voltage, bool lowest) {
        if (!voltage)
            return;
        const double mx = x(result.buses[voltage->bus].distance_mi);
        const double my = y(voltage->v120);
        // The sign puts the triangle on the outer side of the voltage. For the lowest, the tip
        // lies 1.8 px below the point and the base 10.8 px below; for the highest, the same
        // distances are taken upward.
        const double d = lowest ? 9 : -9;
        drawing.shapes.push_back(TriangleShape{
            {PagePoint{mx, my + d * 0.2}, PagePoint{mx - 6, my + d * 1.2}, PagePoint{mx + 6, my + d * 1.2}},
            MarkColour});
    };
    mark(heaviest.lowest, true);
    mark(heaviest.highest, false);
    drawing.shapes.push_back(ClipShape{false});
    Frame(drawing, plot);
    // Each bank's name at the top of its line, a row lower where it would
    // run into a name already there (about 6.5 px a character at 11 px).
    std::vector<std::vector<std::pair<double, double>>> rows;
    for (const std::size_t zone : marked) {
        for (const ResultControl &control : result.controls)
            if (control.zone == zone) {
                const double at = x(result.buses[control.bus].distance_mi);
                const double from = at + 3;
                // The width is only estimated from the character count: a name of four characters
                // is given 26 px and 4 px of gap.
                const double to = from + 6.5 * static_cast<double>(result.zones[zone].name.size()) + 4;
                std::size_t row = 0;
                // Takes the first row with nothing in the way, so names move down no further than
                // they must.
                for (; row < rows.size(); ++row) {
                    bool free = true;
                    for (const auto &[start, end] : rows[row])
                        if (from < end && start < to)
                            free = false;
                    if (free)
                        break;
                }
                // No row had space, so a new one is opened, which also serves the first name of
                // all.
                if (row == rows.size())
                    rows.emplace_back();
                rows[row].emplace_back(from, to);
                TextShape label;
                label.at = {from, plot.top + 14 + 14 * static_cast<double>(row)};
                label.text = result.zones[zone].name;
                label.size = 11;
                label.halo = true;
                drawing.shapes.push_back(std::move(label));
                // The first control of the zone is enough: it is the one whose bus set the bank's
                // line above.
                break;
            }
    }

    // The legend.
    double ly = plot.top + 6;
    const double lx = plot.right + 24;
    Text(drawing, lx, ly, "Phases (nodes)", 12, TextAnchor::Start, true);
    // Node 4 stands for every node outside 1 to 3, because PhaseColour gives them all one colour.
    for (int node = 1; node <= 4; ++node) {
        ly += 20;
        drawing.shapes.push_back(
            LineShape{{lx, ly - 4}, {lx + 28, ly - 4}, Pen{PhaseColour(node), 2, {}, true}});
        Text(drawing, lx + 36, ly, node <= 3 ? std::to_string(node) : "other nodes");
    }
    ly += 30;
    Text(drawing, lx, ly, "Load levels", 12, TextAnchor::Start, true);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        ly += 20;
        drawing.shapes.push_back(
            LineShape{{lx, ly - 4}, {lx + 28, ly - 4}, Pen{Ink, 1.6, k == 0 ? Dashes() : LightDashes, true}});
        Text(drawing, lx + 36, ly,
             InputText(result.levels[drawn[k]].level) + (k == 0 ? " (heaviest)" : " (lightest)"));
    }
    ly += 30;
    Text(drawing, lx, ly, "Marks", 12, TextAnchor::Start, true);
    ly += 20;
    drawing.shapes.push_back(RectShape{lx + 11.5, ly - 6.5, 5, 5, OtherPhase, std::nullopt});
    Text(drawing, lx + 36, ly, result.nodeVoltages ? "a node checked" : "a load's voltage");
    ly += 20;
    drawing.shapes.push_back(TriangleShape{
        {PagePoint{lx + 14, ly - 10}, PagePoint{lx + 8, ly}, PagePoint{lx + 20, ly}}, MarkColour});
    Text(drawing, lx + 36, ly, "lowest, highest checked");
    ly += 20;
    drawing.shapes.push_back(
        LineShape{{lx + 14, ly - 12}, {lx + 14, ly + 2}, Pen{RegulatorColour, 1, RegulatorDashes, false}});
    Text(drawing, lx + 36, ly, "a regulator bank");
    ly += 20;
    drawing.shapes.push_back(RectShape{lx, ly - 10, 28, 10, BandFill, Pen{BandEdge, 1, {}, false}});
    Text(drawing, lx + 36, ly, InputText(result.low_V) + " V to " + InputText(result.high_V) + " V");
    // Only the lowest voltage is tested, although the highest is read as well, so this block
    // relies on a level having both or neither.
    if (heaviest.lowest) {
        ly += 30;
        Text(drawing, lx, ly, "At level " + InputText(heaviest.level), 12, TextAnchor::Start, true);
        ly += 20;
        Text(drawing, lx, ly, "lowest " + FixedText(heaviest.lowest->v120, 2) + " V", 11);
        ly += 16;
        Text(drawing, lx + 8, ly, CheckedPlaceText(result, *heaviest.lowest), 11);
        ly += 20;
        Text(drawing, lx, ly, "highest " + FixedText(heaviest.highest->v120, 2) + " V", 11);
        ly += 16;
        Text(drawing, lx + 8, ly, CheckedPlaceText(result, *heaviest.highest), 11);
    }
    return picture;
}

// An empty choice gives the default map: heaviest level, given coordinates and the whole network
// in view, as far as NetworkMapChoice sets nothing else.
Drawing LayOutNetworkMap(std::string_view name, const NetworkResult &result)
{
    return LayOutNetworkMapPicture(name, result, NetworkMapChoice{}).drawing;
}

// Lets a caller find the level that the map falls back to when none is chosen. The result must
// have at least one level for the index to be usable.
std::size_t HeaviestLevel(const NetworkResult &result)
{
    return Heaviest(result);
}

NetworkMapPicture LayOutNetworkMapPicture(std::string_view name, const NetworkResult &result,
                                          const NetworkMapChoice &choice)
{
    NetworkMapPicture picture;
    Drawing &drawing = picture.drawing;
    drawing.width = 980;
    drawing.height = 700;
    drawing.paper = Paper;
    drawing.ink = Ink;
    drawing.fontFamilies = Fonts;
    drawing.title = "Map: " + std::string(name);
    const PageRect area{40, 100, 690, 660};
    drawing.plot = area;
    const std::size_t heavy = Heaviest(result);
    // A chosen level past the end is not an error but falls back to the heaviest: with three
    // levels, index 3 does so.
    const std::size_t chosen = choice.level && *choice.level < result.levels.size() ? *choice.level : heavy;
    picture.level = chosen;
    const bool tree = !choice.places.empty();
    Text(drawing, area.left, 36, drawing.title, 18, TextAnchor::Start, true);
    // Leaves before the first access to a level. The picture then holds just the title, and its
    // list of bus places is empty.
    if (result.levels.empty())
        return picture;
    const LevelCheck &level = result.levels[chosen];
    Text(drawing, area.left, 60,
         "Each line coloured by its lowest voltage at load level " + InputText(level.level) +
             (chosen == heavy ? " (the heaviest)" : "") + ", set state, on the 120 V base");
    Text(drawing, area.left, 80, VerdictLine(result));

    // The coordinates fitted to the area, north up, the scale the same both
    // ways; a tree's places as they are, y downward.
    const auto given = [&](std::size_t bus) -> std::optional<PagePoint> {
        if (tree) {
            // A list of places shorter than the list of buses leaves the remaining buses without a
            // place, and their branches are counted as not drawn.
            if (bus >= choice.places.size())
                return std::nullopt;
            // The fitting below flips y to put north at the top. A tree's y already runs downward,
            // so it is negated here and the two flips cancel out.
            return PagePoint{choice.places[bus].x, -choice.places[bus].y};
        }
        const std::optional<BusCoordinate> &c = result.coordinates[bus];
        // A value that is not finite counts as no coordinate, since a single infinity would ruin
        // the extent for all the other buses.
        if (!c || !std::isfinite(c->x) || !std::isfinite(c->y))
            return std::nullopt;
        return PagePoint{c->x, c->y};
    };
    // The bounds start inside out, so the first place found sets all four. If none is found they
    // stay infinite, which is what the test after the loop looks for.
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (std::size_t bus = 0; bus < result.buses.size(); ++bus)
        if (const std::optional<PagePoint> c = given(bus)) {
            minX = std::min(minX, c->x);
            maxX = std::max(maxX, c->x);
            minY = std::min(minY, c->y);
            maxY = std::max(maxY, c->y);
        }
    const bool any = std::isfinite(minX);
    // A single bus, or buses in a straight row, have no extent in one direction; 1 stands in to
    // keep the scale from dividing by zero.
    const double spanX = any && maxX > minX ? maxX - minX : 1;
    const double spanY = any && maxY > minY ? maxY - minY : 1;
    const double inner = 20;
    // The tighter direction sets the scale. Inside its margins the area is 610 by 520 px, so an
    // extent of 1000 by 2000 gives 0.61 and 0.26, and 0.26 is used. The width then takes 260 px
    // and is centred, starting at x 235.
    const double scale =
        std::min((area.right - area.left - 2 * inner) / spanX, (area.bottom - area.top - 2 * inner) / spanY);
    const double offsetX = area.left + inner + ((area.right - area.left - 2 * inner) - spanX * scale) / 2;
    const double offsetY = area.top + inner + ((area.bottom - area.top - 2 * inner) - spanY * scale) / 2;
    const PagePoint centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const PagePoint focus = choice.focus.value_or(centre);
    // A focus counts even at zoom 1, because it still shifts the map.
    const bool zoomed = choice.zoom != 1 || choice.focus;
    const auto place = [&](std::size_t bus) -> std::optional<PagePoint> {
        const std::optional<PagePoint> c = given(bus);
        if (!c)
            return std::nullopt;
        const PagePoint fitted{offsetX + (c->x - minX) * scale, offsetY + (maxY - c->y) * scale};
        if (!zoomed)
            return fitted;
        // The focus is a point of the fitted page, not a bus coordinate, and lands in the middle
        // of the area. At zoom 2, a bus 10 px right of it appears 20 px right of the middle.
        // Marks, names and line widths keep their size.
        return PagePoint{centre.x + choice.zoom * (fitted.x - focus.x),
                         centre.y + choice.zoom * (fitted.y - focus.y)};
    };
    // One entry per bus, empty where it has no place. When zoomed, a place may lie outside the
    // area, so a user of the list must allow for that.
    picture.busPlaces.resize(result.buses.size());
    for (std::size_t bus = 0; bus < result.buses.size(); ++bus) picture.busPlaces[bus] = place(bus);

    struct Bin {
        Colour colour;
        std::string label;
    };
    // The order is tied to the numbers that binOf returns, and the legend lists the bins in this
    // order too.
    const std::array<Bin, 5> bins = {{{"#B2182B", "below " + InputText(result.low_V) + " V"},
                                      {"#E69F00", "within 2 V above " + InputText(result.low_V) + " V"},
                                      {"#0072B2", "between"},
                                      {"#CC79A7", "within 2 V below " + InputText(result.high_V) + " V"},
                                      {"#6A3D9A", "above " + InputText(result.high_V) + " V"}}};
    // The limits themselves count as within. For 114 V to 126 V, 113.9 gives bin 0, 114 gives 1,
    // 116 and 124 give 2, 124.1 and 126 give 3, and 126.1 gives 4.
    const auto binOf = [&](double v) -> std::size_t {
        if (v < result.low_V)
            return 0;
        if (v < result.low_V + 2)
            return 1;
        if (v > result.high_V)
            return 4;
        if (v > result.high_V - 2)
            return 3;
        return 2;
    };
    std::size_t leftOut = 0;
    drawing.shapes.push_back(ClipShape{true});
    for (const ResultBranch &branch : result.branches) {
        const std::optional<PagePoint> from = place(branch.fromBus);
        const std::optional<PagePoint> to = place(branch.toBus);
        if (!from || !to) {
            ++leftOut;
            continue;
        }
        // Lines and switches are coloured by voltage; other kinds of branch stay muted and thin.
        const bool line =
            branch.kind == ResultBranch::Kind::Line || branch.kind == ResultBranch::Kind::Switch;
        // The minimum is taken over both ends of all conductors. It stays infinite when the level
        // has no matching node voltages or the branch has no conductors, and the branch is then
        // drawn muted.
        double lowest = std::numeric_limits<double>::infinity();
        if (level.nodeV120.size() == result.nodes.size())
            for (const auto &[a, b] : branch.conductors)
                lowest = std::min({lowest, level.nodeV120[a], level.nodeV120[b]});
        const Colour colour = !line || !std::isfinite(lowest)
                                  ? MutedColour
                                  : (choice.scale ? VoltageScaleColour(lowest, result.low_V, result.high_V)
                                                  : bins[binOf(lowest)].colour);
        const double width = line ? (branch.conductors.size() >= 3 ? 3.0 : 1.8) : 1.2;
        const Pen pen{colour, width, branch.kind == ResultBranch::Kind::Switch ? Dashes("3 2") : Dashes(),
                      true};
        // A tree's lateral: down from the bus it leaves (the one to the
        // left), then across.
        if (tree && from->y != to->y && from->x != to->x) {
            // The end further left is taken as the parent, whichever way the branch is stored.
            // From (100, 50) to (140, 90) the corner is (100, 90): down first, then across.
            const PagePoint &left = from->x < to->x ? *from : *to;
            const PagePoint &right = from->x < to->x ? *to : *from;
            const PagePoint corner{left.x, right.y};
            drawing.shapes.push_back(LineShape{left, corner, pen});
            drawing.shapes.push_back(LineShape{corner, right, pen});
            continue;
        }
        drawing.shapes.push_back(LineShape{*from, *to, pen});
    }
    // The buses with room for their names, for a view that asks.
    if (choice.busNames) {
        // A bus is named only if no other bus lies closer than 36 px, so two close neighbours both
        // go without. Distances are measured after zooming, which is why zooming in brings out
        // more names.
        constexpr double Room = 36;
        for (std::size_t bus = 0; bus < result.buses.size(); ++bus) {
            const std::optional<PagePoint> &at = picture.busPlaces[bus];
            if (!at || at->x < area.left || at->x > area.right || at->y < area.top || at->y > area.bottom)
                continue;
            bool room = true;
            // Stops at the first neighbour that is too close. Squares are compared to spare the
            // root.
            for (std::size_t other = 0; other < result.buses.size() && room; ++other) {
                const std::optional<PagePoint> &near = picture.busPlaces[other];
                room = other == bus || !near ||
                       (near->x - at->x) * (near->x - at->x) + (near->y - at->y) * (near->y - at->y) >=
                           Room * Room;
            }
            if (!room)
                continue;
            drawing.shapes.push_back(PolygonShape{CirclePoints(*at, 2.5), Ink, 1});
            TextShape label;
            // Left of a bus at the area's right edge, where it would be cut off.
            const double reach = 6.0 * static_cast<double>(result.buses[bus].name.size()) + 5;
            if (at->x + reach > area.right) {
                label.at = {at->x - 5, at->y + 14};
                label.anchor = TextAnchor::End;
            } else {
                label.at = {at->x + 5, at->y + 14};
            }
            label.text = result.buses[bus].name;
            label.size = 10;
            label.fill = MutedColour;
            label.halo = true;
            drawing.shapes.push_back(std::move(label));
        }
    }
    // The source, the transformers (for a view that asks), the regulators
    // and the capacitors marked.
    if (choice.source) {
        // The source's presence also switches on the transformer marks, placed halfway along the
        // branch and over the lines drawn earlier.
        for (const ResultBranch &branch : result.branches) {
            if (branch.kind != ResultBranch::Kind::Transformer)
                continue;
            const std::optional<PagePoint> from = place(branch.fromBus);
            const std::optional<PagePoint> to = place(branch.toBus);
            if (from && to)
                TransformerMark(drawing, {(from->x + to->x) / 2, (from->y + to->y) / 2}, *from, *to);
        }
        if (const std::optional<PagePoint> at = place(*choice.source))
            SourceMark(drawing, *at);
    }
    for (const std::size_t capacitor : result.capacitorBuses)
        if (const std::optional<PagePoint> at = place(capacitor))
            drawing.shapes.push_back(
                RectShape{at->x - 4, at->y - 4, 8, 8, "#ffffff", Pen{Ink, 1.5, {}, false}});
    std::vector<std::size_t> marked;
    for (const ResultControl &control : result.controls) {
        if (std::find(marked.begin(), marked.end(), control.zone) != marked.end())
            continue;
        // The zone is noted before its place is looked up, so a bank whose first control has no
        // place stays unmarked even if another of its controls has one.
        marked.push_back(control.zone);
        if (const std::optional<PagePoint> at = place(control.bus)) {
            drawing.shapes.push_back(
                TriangleShape{{PagePoint{at->x, at->y - 8}, PagePoint{at->x - 7, at->y + 5},
                               PagePoint{at->x + 7, at->y + 5}},
                              RegulatorColour});
            TextShape label;
            label.at = {at->x + 9, at->y - 6};
            label.text = result.zones[control.zone].name;
            label.size = 11;
            label.halo = true;
            drawing.shapes.push_back(std::move(label));
        }
    }
    // The clipping must end here, because the legend lies to the right of the area and would
    // otherwise be cut away entirely.
    drawing.shapes.push_back(ClipShape{false});

    double ly = area.top + 6;
    const double lx = area.right + 24;
    // The legend follows the same choice that coloured the lines, so the key matches the map.
    if (choice.scale) {
        ly = ScaleLegend(drawing, lx, ly, result.low_V, result.high_V);
    } else {
        Text(drawing, lx, ly, "Lowest voltage of a line", 12, TextAnchor::Start, true);
        for (const Bin &bin : bins) {
            ly += 20;
            drawing.shapes.push_back(
                LineShape{{lx, ly - 4}, {lx + 28, ly - 4}, Pen{bin.colour, 3, {}, true}});
            Text(drawing, lx + 36, ly, bin.label);
        }
    }
    ly += 20;
    drawing.shapes.push_back(LineShape{{lx, ly - 4}, {lx + 28, ly - 4}, Pen{"#777777", 1.2, {}, true}});
    Text(drawing, lx + 36, ly, "a transformer");
    ly += 20;
    // The colour is just a sample: on the map a switch takes the colour of its own lowest voltage,
    // and the dashes are what set it apart.
    drawing.shapes.push_back(
        LineShape{{lx, ly - 4},
                  {lx + 28, ly - 4},
                  Pen{choice.scale ? Colour("#009E73") : Colour("#0072B2"), 1.8, "3 2", true}});
    Text(drawing, lx + 36, ly, "a switch");
    ly += 30;
    Text(drawing, lx, ly, "Marks", 12, TextAnchor::Start, true);
    ly += 22;
    drawing.shapes.push_back(TriangleShape{
        {PagePoint{lx + 14, ly - 13}, PagePoint{lx + 7, ly}, PagePoint{lx + 21, ly}}, RegulatorColour});
    Text(drawing, lx + 36, ly, "a regulator bank");
    ly += 20;
    drawing.shapes.push_back(RectShape{lx + 10, ly - 9, 8, 8, "#ffffff", Pen{Ink, 1.5, {}, false}});
    Text(drawing, lx + 36, ly, "a capacitor");
    // These two marks appear on the map only when a source is chosen, so their keys depend on the
    // same condition.
    if (choice.source) {
        ly += 20;
        // The two end points serve only to give the circles a horizontal direction; no branch is
        // drawn between them.
        TransformerMark(drawing, {lx + 14, ly - 5}, {lx, ly - 5}, {lx + 28, ly - 5});
        Text(drawing, lx + 36, ly, "a transformer's windings");
        ly += 20;
        SourceMark(drawing, {lx + 14, ly - 5});
        Text(drawing, lx + 36, ly, "the source");
    }
    ly += 30;
    Text(drawing, lx, ly, "Lines are thick for three phases,", 11);
    ly += 16;
    Text(drawing, lx, ly, "thin for one or two.", 11);
    // Counts branches, not buses: one bus without a place that joins three branches reports three.
    if (leftOut > 0) {
        ly += 24;
        Text(drawing, lx, ly,
             std::to_string(leftOut) + (leftOut == 1 ? " branch" : " branches") + " not drawn:", 11);
        ly += 16;
        Text(drawing, lx, ly, "a bus without coordinates", 11);
    }
    if (tree) {
        ly += 24;
        Text(drawing, lx, ly, "No bus coordinates in the script:", 11);
        ly += 16;
        Text(drawing, lx, ly, "drawn as a tree from the source.", 11);
    }
    return picture;
}

}  // namespace vantrel::feeder
