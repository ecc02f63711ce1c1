/*
 * Writes a laid-out drawing as SVG by appending text to one string. DrawingSvg puts down the root
 * element, title, paper and clip path, then hands the shapes in order to SvgPainter, which appends
 * markup for each, so later shapes cover earlier ones. Shape coordinates go through Coord, and
 * titles and labels through AppendXmlText. The root's font and ink fill are inherited by shapes
 * that set none of their own, so an absent fill means ink, not transparent. The two profile
 * functions lay out a picture and pass its drawing on.
 */
#include "feeder_svg_writer.h"

#include <algorithm>
#include <cmath>

#include "feeder_number_text.h"
#include "profile_layout.h"
#include "text_escaping.h"

namespace vantrel::feeder {

namespace {

// Coordinates to a hundredth of a pixel, without trailing zeros. A point
// that lies far off the page (which the plot's clipping hides) is brought
// to within a million pixels, so every coordinate is a short number.
std::string Coord(double value)
{
    constexpr double FarOff = 1e6;
    // NaN fails both comparisons inside std::clamp and would come out unchanged, so it is turned
    // into 0 first. Infinities clamp to a million either way.
    std::string text = FixedText(std::isnan(value) ? 0.0 : std::clamp(value, -FarOff, FarOff), 2);
    // Zeros may be cut only behind a decimal point, or "100" would shrink to "1". Here "1.50"
    // becomes "1.5", and "86.00" becomes "86." and then "86".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// The leading space lets calls be chained straight after an element name or another attribute. The
// value is escaped but the name is written as it stands.
std::string Attribute(std::string_view name, std::string_view value)
{
    std::string text = " ";
    text += name;
    text += "=\"";
    AppendXmlText(text, value);
    text += '"';
    return text;
}

std::string StrokeAttributes(const Pen &pen)
{
    std::string style = Attribute("stroke", pen.colour.Hex()) + Attribute("stroke-width", Coord(pen.width));
    if (!pen.dashes.empty())
        style += Attribute("stroke-dasharray", pen.dashes.Svg());
    // A round pen also switches the fill off, because an open polyline would otherwise be filled
    // with the ink inherited from the root. A rectangle writes its own fill, so its edge needs a
    // pen that is not round: a repeated attribute is not well-formed XML.
    if (pen.round)
        style += " fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    return style;
}

std::string_view AnchorName(TextAnchor anchor)
{
    switch (anchor) {
        case TextAnchor::Start:
            return "start";
        case TextAnchor::Middle:
            return "middle";
        case TextAnchor::End:
            return "end";
    }
    // Reached only by a value outside the enumerators.
    return "start";
}

// Two points (1, 2) and (3.5, 4) give "1,2 3.5,4"; no points give an empty list.
std::string Points(const std::vector<PagePoint> &points)
{
    std::string text;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0)
            text += ' ';
        text += Coord(points[k].x) + "," + Coord(points[k].y);
    }
    return text;
}

// The visitor for std::visit, which needs an overload for each alternative of Shape to compile. It
// keeps a reference, so the string must outlive it.
class SvgPainter {
public:
    explicit SvgPainter(std::string &out) : m_out(out) {}

    void operator()(const LineShape &line)
    {
        m_out += "<line x1=\"" + Coord(line.from.x) + "\" y1=\"" + Coord(line.from.y) + "\" x2=\"" +
                 Coord(line.to.x) + "\" y2=\"" + Coord(line.to.y) + "\"" + StrokeAttributes(line.pen) +
                 "/>\n";
    }

    void operator()(const RectShape &rect)
    {
        // An empty fill is spelled out as "none", since leaving it off would paint the rectangle
        // in the root's ink.
        m_out += "<rect x=\"" + Coord(rect.x) + "\" y=\"" + Coord(rect.y) + "\" width=\"" +
                 Coord(rect.width) + "\" height=\"" + Coord(rect.height) + "\"" +
                 Attribute("fill", rect.fill.empty() ? std::string_view("none") : rect.fill.Hex());
        if (rect.edge)
            m_out += StrokeAttributes(*rect.edge);
        m_out += "/>\n";
    }

    void operator()(const PolylineShape &line)
    {
        m_out += "<polyline" + StrokeAttributes(line.pen) + " points=\"" + Points(line.points) + "\"/>\n";
    }

    void operator()(const PolygonShape &polygon)
    {
        m_out += "<polygon points=\"" + Points(polygon.points) + "\"" + Attribute("fill", polygon.fill.Hex());
        if (polygon.opacity < 1)
            m_out += Attribute("fill-opacity", Coord(polygon.opacity));
        m_out += "/>\n";
    }

    void operator()(const TriangleShape &triangle)
    {
        const auto &c = triangle.corners;
        m_out += "<path d=\"M" + Coord(c[0].x) + "," + Coord(c[0].y) + " L" + Coord(c[1].x) + "," +
                 Coord(c[1].y) + " L" + Coord(c[2].x) + "," + Coord(c[2].y) + " Z\"" +
                 Attribute("fill", triangle.fill.Hex()) + "/>\n";
    }

    void operator()(const TextShape &text)
    {
        m_out += "<text x=\"" + Coord(text.at.x) + "\" y=\"" + Coord(text.at.y) + "\" font-size=\"" +
                 std::to_string(text.size) + "\"" + Attribute("text-anchor", AnchorName(text.anchor));
        if (text.bold)
            m_out += " font-weight=\"bold\"";
        if (!text.fill.empty())
            m_out += Attribute("fill", text.fill.Hex());
        if (text.halo)
            m_out += " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"";
        // The turn is about the text's own anchor point, so the label stays where it was placed.
        // SVG angles run clockwise, so -90 reads upward.
        if (text.rotation != 0)
            m_out += " transform=\"rotate(" + Coord(text.rotation) + " " + Coord(text.at.x) + " " +
                     Coord(text.at.y) + ")\"";
        m_out += '>';
        AppendXmlText(m_out, text.text);
        m_out += "</text>\n";
    }

    void operator()(const ClipShape &clip)
    {
        // A beginning opens a group and an end closes it, so the two must come in pairs and in
        // that order, or the tags no longer balance. The clip path's id is the one DrawingSvg
        // defines.
        m_out += clip.begin ? "<g clip-path=\"url(#plot)\">\n" : "</g>\n";
    }

private:
    std::string &m_out;
};

}  // namespace

std::string DrawingSvg(const Drawing &drawing)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string width = Coord(drawing.width);
    const std::string height = Coord(drawing.height);
    // The view box repeats the page size, so one drawing unit is one pixel at the natural size.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height + "\"" +
           Attribute("font-family", drawing.fontFamilies) + Attribute("fill", drawing.ink.Hex()) + ">\n";
    out += "<title>";
    AppendXmlText(out, drawing.title);
    out += "</title>\n";
    // The paper goes in before the shapes because SVG paints in document order.
    out += "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\"" +
           Attribute("fill", drawing.paper.Hex()) + "/>\n";
    const PageRect &plot = drawing.plot;
    out += "<defs><clipPath id=\"plot\"><rect x=\"" + Coord(plot.left) + "\" y=\"" + Coord(plot.top) +
           "\" width=\"" + Coord(plot.right - plot.left) + "\" height=\"" + Coord(plot.bottom - plot.top) +
           "\"/></clipPath></defs>\n";
    SvgPainter painter(out);
    for (const Shape &shape : drawing.shapes) std::visit(painter, shape);
    out += "</svg>\n";
    return out;
}

std::string FeederProfileSvg(std::string_view name, const FeederInput &input, const FeederResult &result)
{
    return DrawingSvg(LayOutProfile(name, input, result).drawing);
}

std::string RecommendedProfileSvg(std::string_view name, const FeederInput &input, const FeederResult &result,
                                  const Recommendation &recommendation)
{
    return DrawingSvg(LayOutRecommendedProfile(name, input, result, recommendation).drawing);
}

}  // namespace vantrel::feeder
