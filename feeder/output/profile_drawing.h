#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel::feeder {

// A picture as plain data: shapes in page units (pixels at 96 dpi, x to the
// right, y downward), in painting order, that any painter draws the same
// way. The SVG writer turns it into a document and the feeder window paints
// it with QPainter, so the file, the screen and the print show one picture.
// Colours are "#rrggbb"; dash patterns are SVG dash lists in page units
// ("10 5"), empty for a solid line. Every string_view names a constant that
// lives as long as the program.

struct PagePoint {
    double x = 0;
    double y = 0;
};

struct Pen {
    std::string_view colour;
    double width = 1;
    std::string_view dashes;
    bool round = false;  // round joins and caps, and nothing filled: the profile lines
};

struct LineShape {
    PagePoint from;
    PagePoint to;
    Pen pen;
};

struct RectShape {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::string_view fill;  // empty: not filled
    std::optional<Pen> edge;
};

// Drawn inside the plot area only (see ClipShape).
struct PolylineShape {
    std::vector<PagePoint> points;
    Pen pen;
};

// A filled area, for a band between two profile lines.
struct PolygonShape {
    std::vector<PagePoint> points;
    std::string_view fill;
    double opacity = 1;
};

struct TriangleShape {
    std::array<PagePoint, 3> corners;
    std::string_view fill;
};

enum class TextAnchor { Start, Middle, End };

// Text whose baseline starts, centres or ends at `at`, `size` pixels high.
struct TextShape {
    PagePoint at;
    TextAnchor anchor = TextAnchor::Start;
    int size = 12;
    std::string text;  // UTF-8
    bool bold = false;
    std::string_view fill;  // empty: the drawing's ink
    bool halo = false;      // a white outline under the letters, so a crossing line cannot hide them
    double rotation = 0;    // degrees about `at`, clockwise on the page as in SVG: -90 reads upward
};

// Shapes between a begin and an end are clipped to the plot area.
struct ClipShape {
    bool begin = true;
};

using Shape =
    std::variant<LineShape, RectShape, PolylineShape, PolygonShape, TriangleShape, TextShape, ClipShape>;

struct PageRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct Drawing {
    double width = 0;
    double height = 0;
    std::string_view paper;         // the background
    std::string_view ink;           // text without a fill of its own
    std::string_view fontFamilies;  // a CSS font-family list, best first
    std::string title;              // what the picture is, for its file's title
    PageRect plot;                  // the clipping rectangle
    std::vector<Shape> shapes;
};

}  // namespace vantrel::feeder
