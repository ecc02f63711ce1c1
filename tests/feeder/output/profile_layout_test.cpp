#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "feeder_records.h"
#include "profile_layout.h"

namespace vantrel::feeder {
namespace {

using records::TwoSectionInput;
using records::TwoSectionResult;

struct PageCase {
    const char *name;
    PageSize page;
    PageRect plot;
    double width;
    double height;
};

class ProfileLayoutOnPage : public testing::TestWithParam<PageCase> {};

// The plot grows with the page; heading, legend and labels keep their room.
TEST_P(ProfileLayoutOnPage, PlotFillsThePageBesideTheLegend)
{
    const PageCase &row = GetParam();
    const Drawing drawing = LayOutProfile("f.json", TwoSectionInput(), TwoSectionResult(), row.page).drawing;
    EXPECT_EQ(drawing.width, row.width);
    EXPECT_EQ(drawing.height, row.height);
    EXPECT_EQ(drawing.plot.left, row.plot.left);
    EXPECT_EQ(drawing.plot.top, row.plot.top);
    EXPECT_EQ(drawing.plot.right, row.plot.right);
    EXPECT_EQ(drawing.plot.bottom, row.plot.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ProfileLayoutOnPage,
    testing::Values(PageCase{"svg_page", {980, 600}, {86, 100, 690, 520}, 980, 600},
                    PageCase{"large_window", {1400, 900}, {86, 100, 1110, 820}, 1400, 900},
                    PageCase{"smaller_than_the_least", {300, 200}, {86, 100, 270, 280}, 560, 360}),
    [](const testing::TestParamInfo<PageCase> &row) { return std::string(row.param.name); });

// A painter that maps the pointer back (the window's hover) relies on the
// picture's scales: every drawn point of a profile, mapped back through
// them, is a point of that profile.
TEST(ProfileLayout, DrawnPointsMapBackToTheProfileThroughTheScales)
{
    const FeederResult result = TwoSectionResult();
    for (const PageSize page : {PageSize{980, 600}, PageSize{1333, 777}}) {
        const ProfilePicture picture = LayOutProfile("f.json", TwoSectionInput(), result, page);
        const PageRect &plot = picture.drawing.plot;
        std::size_t level = 0;
        for (const Shape &shape : picture.drawing.shapes) {
            const auto *line = std::get_if<PolylineShape>(&shape);
            if (line == nullptr)
                continue;
            const std::vector<ProfilePoint> &profile = result.levels.at(level++).setProfile;
            ASSERT_EQ(line->points.size(), profile.size());
            for (std::size_t k = 0; k < profile.size(); ++k) {
                const double miles =
                    (line->points[k].x - plot.left) / (plot.right - plot.left) * picture.length_mi;
                const double volts = picture.voltsLow + (plot.bottom - line->points[k].y) /
                                                            (plot.bottom - plot.top) *
                                                            (picture.voltsHigh - picture.voltsLow);
                EXPECT_NEAR(miles, profile[k].at_mi, 1e-9);
                EXPECT_NEAR(volts, profile[k].voltage_V, 1e-9);
            }
        }
        EXPECT_EQ(level, result.levels.size());
    }
}

// The heading's lines (the title, the settings and, for a load model, the
// model's line) keep above everything drawn over the plot: the section
// labels, their boundary lines and the load centre's marker. A text's box
// is taken from a size above its baseline to a quarter of its size below.
TEST(ProfileLayout, HeadingKeepsClearOfTheLabelsOverThePlot)
{
    for (const LoadModelKind kind : {LoadModelKind::Linear, LoadModelKind::ConstantPower}) {
        FeederInput input = TwoSectionInput();
        input.loadModel = kind == LoadModelKind::Linear ? LoadModel{} : LoadModel{kind, {0, 0, 1}};
        const Drawing drawing = LayOutProfile("f.json", input, TwoSectionResult(), {980, 600}).drawing;
        const std::size_t headingLines = kind == LoadModelKind::Linear ? 2 : 3;
        double headingBottom = 0;
        double overPlotTop = drawing.plot.top;
        for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
            const Shape &shape = drawing.shapes[i];
            if (i < headingLines) {
                const auto *text = std::get_if<TextShape>(&shape);
                ASSERT_NE(text, nullptr);
                headingBottom = std::max(headingBottom, text->at.y + text->size / 4.0);
            } else if (const auto *text = std::get_if<TextShape>(&shape)) {
                if (text->rotation == 0)
                    overPlotTop = std::min(overPlotTop, text->at.y - text->size);
            } else if (const auto *line = std::get_if<LineShape>(&shape)) {
                overPlotTop = std::min({overPlotTop, line->from.y, line->to.y});
            } else if (const auto *marker = std::get_if<TriangleShape>(&shape)) {
                for (const PagePoint &corner : marker->corners) overPlotTop = std::min(overPlotTop, corner.y);
            }
        }
        if (headingLines == 3) {
            const auto &note = std::get<TextShape>(drawing.shapes[2]);
            EXPECT_EQ(note.text, "Loads: load model constant power, each spread load in 20 lumps");
        }
        EXPECT_LT(headingBottom, overPlotTop) << (headingLines == 3 ? "with a load model" : "linear");
    }
}

}  // namespace
}  // namespace vantrel::feeder
