#include <gtest/gtest.h>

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
    [](const testing::TestParamInfo<PageCase> &info) { return std::string(info.param.name); });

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

}  // namespace
}  // namespace vantrel::feeder
