#pragma once

#include <array>
#include <cstddef>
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
// Colours and dash patterns are typed: each is written as a literal
// ("#0072B2", "10 5") and read at compile time into the numbers a painter
// needs, keeping its text for the SVG. Every string_view names a constant
// that lives as long as the program; a colour keeps its own text.

// A colour: "#rrggbb", or empty for none. A literal that is not of that
// form does not compile; a colour worked out while drawing (a scale's)
// comes from its channels, written in capitals.
//   "#0072B2"              -> red 0x00, green 0x72, blue 0xB2, written "#0072B2"
//   FromChannels(0, 114, 178) -> the same colour, written "#0072B2"
class Colour {
public:
    constexpr Colour() = default;
    consteval Colour(const char *text)
    {
        const std::string_view hex(text);
        if (hex.empty())
            return;
        if (hex.size() != 7 || hex[0] != '#')
            throw "a colour is #rrggbb";
        for (std::size_t i = 0; i < hex.size(); ++i) m_text[i] = hex[i];
        m_size = hex.size();
        m_red = Digit(hex[1]) * 16 + Digit(hex[2]);
        m_green = Digit(hex[3]) * 16 + Digit(hex[4]);
        m_blue = Digit(hex[5]) * 16 + Digit(hex[6]);
    }
    // Each channel 0 to 255; a larger one is taken as 255.
    static constexpr Colour FromChannels(unsigned red, unsigned green, unsigned blue)
    {
        constexpr std::string_view Digits = "0123456789ABCDEF";
        Colour colour;
        colour.m_red = red > 255 ? 255 : red;
        colour.m_green = green > 255 ? 255 : green;
        colour.m_blue = blue > 255 ? 255 : blue;
        colour.m_text[0] = '#';
        const unsigned channels[3] = {colour.m_red, colour.m_green, colour.m_blue};
        for (std::size_t i = 0; i < 3; ++i) {
            colour.m_text[1 + 2 * i] = Digits[channels[i] / 16];
            colour.m_text[2 + 2 * i] = Digits[channels[i] % 16];
        }
        colour.m_size = 7;
        return colour;
    }

    constexpr bool empty() const { return m_size == 0; }
    // Lives as long as the colour.
    constexpr std::string_view Hex() const { return std::string_view(m_text.data(), m_size); }
    constexpr unsigned Red() const { return m_red; }
    constexpr unsigned Green() const { return m_green; }
    constexpr unsigned Blue() const { return m_blue; }
    friend constexpr bool operator==(const Colour &a, const Colour &b) { return a.Hex() == b.Hex(); }

private:
    static consteval unsigned Digit(char c)
    {
        if (c >= '0' && c <= '9')
            return static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<unsigned>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<unsigned>(c - 'A' + 10);
        throw "a colour's digits are hexadecimal";
    }

    // The text and a NUL: eight bytes, so that no padding comes before the
    // size. With padding there, clang 14 built a literal colour inside an
    // aggregate (a legend row) one field off: a size of garbage, the red
    // channel taken from the green (the fuzzers' ASan run caught it).
    std::array<char, 8> m_text{};
    std::size_t m_size = 0;
    unsigned m_red = 0;
    unsigned m_green = 0;
    unsigned m_blue = 0;
};

// A dash pattern: the SVG dash list in page units, up to six lengths,
// empty for a solid line.
//   "12 4 3 4" -> {12, 4, 3, 4}, written "12 4 3 4"
class Dashes {
public:
    static constexpr std::size_t MostLengths = 6;

    constexpr Dashes() = default;
    consteval Dashes(const char *text) : m_svg(text)
    {
        std::size_t at = 0;
        while (at < m_svg.size()) {
            if (m_svg[at] == ' ') {
                ++at;
                continue;
            }
            if (m_count == MostLengths)
                throw "at most six dash lengths";
            double length = 0;
            bool digits = false;
            while (at < m_svg.size() && m_svg[at] >= '0' && m_svg[at] <= '9') {
                length = length * 10 + (m_svg[at++] - '0');
                digits = true;
            }
            if (!digits)
                throw "dash lengths are whole numbers";
            m_lengths[m_count++] = length;
        }
    }

    constexpr bool empty() const { return m_count == 0; }
    constexpr std::string_view Svg() const { return m_svg; }
    constexpr std::size_t Count() const { return m_count; }
    constexpr double Length(std::size_t i) const { return m_lengths[i]; }

private:
    std::string_view m_svg;
    std::array<double, MostLengths> m_lengths{};
    std::size_t m_count = 0;
};

struct PagePoint {
    double x = 0;
    double y = 0;
};

struct Pen {
    Colour colour;
    double width = 1;
    Dashes dashes;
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
    Colour fill;  // empty: not filled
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
    Colour fill;
    double opacity = 1;
};

struct TriangleShape {
    std::array<PagePoint, 3> corners;
    Colour fill;
};

enum class TextAnchor { Start, Middle, End };

// Text whose baseline starts, centres or ends at `at`, `size` pixels high.
struct TextShape {
    PagePoint at;
    TextAnchor anchor = TextAnchor::Start;
    int size = 12;
    std::string text;  // UTF-8
    bool bold = false;
    Colour fill;          // empty: the drawing's ink
    bool halo = false;    // a white outline under the letters, so a crossing line cannot hide them
    double rotation = 0;  // degrees about `at`, clockwise on the page as in SVG: -90 reads upward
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
    Colour paper;                   // the background
    Colour ink;                     // text without a fill of its own
    std::string_view fontFamilies;  // a CSS font-family list, best first
    std::string title;              // what the picture is, for its file's title
    PageRect plot;                  // the clipping rectangle
    std::vector<Shape> shapes;
};

}  // namespace vantrel::feeder
