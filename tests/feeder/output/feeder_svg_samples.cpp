// Writes the voltage-profile SVG of hand-built feeder records into a
// folder, one file per sample, for check_svg.py to parse back and check.
//   feeder_svg_samples <folder>
// Each sample's file name says what it tries; the name given to the writer
// (and so the title) is written beside it in <sample>.name, and the number
// of drawn profiles in <sample>.lines.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "feeder_records.h"
#include "feeder_svg_writer.h"

namespace {

using vantrel::feeder::records::TwoSectionInput;
using vantrel::feeder::records::TwoSectionResult;
namespace feeder = vantrel::feeder;

void Write(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void Sample(const std::string &folder, const std::string &sample, const std::string &name,
            const feeder::FeederInput &input, const feeder::FeederResult &result)
{
    int lines = 0;
    for (const feeder::LevelResult &level : result.levels) lines += level.setProfile.empty() ? 0 : 1;
    Write(folder + "/" + sample + ".svg", vantrel::feeder::FeederProfileSvg(name, input, result));
    Write(folder + "/" + sample + ".name", name);
    Write(folder + "/" + sample + ".lines", std::to_string(lines));
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: feeder_svg_samples <folder>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];

    Sample(folder, "two-sections", "two-section.json", TwoSectionInput(), TwoSectionResult());

    // The recommended settings: a range of three taps and one of two taps
    // not next to each other, each drawn as two lines and a shaded range.
    Write(folder + "/recommended.svg",
          vantrel::feeder::RecommendedProfileSvg("recommended.json", TwoSectionInput(), TwoSectionResult(),
                                                 vantrel::feeder::records::TwoSectionRecommendation()));
    Write(folder + "/recommended.name", "recommended.json");
    Write(folder + "/recommended.lines", "4");

    // A title with markup, quotes, a control character and a byte that is
    // not UTF-8: the document must still parse, and read back as written
    // with U+FFFD in place of what XML cannot hold.
    Sample(folder, "hostile-name", "<svg> & \"quotes\" 'too'\x01 caf\xE9.json", TwoSectionInput(),
           TwoSectionResult());

    // Twelve load levels: more than the palette's colours and the dash
    // patterns, and a legend taller than the plot.
    {
        feeder::FeederInput input = TwoSectionInput();
        feeder::FeederResult result = TwoSectionResult();
        input.loadLevels.clear();
        const feeder::LevelResult model = result.levels[0];
        result.levels.clear();
        for (int i = 1; i <= 12; ++i) {
            feeder::LevelResult level = model;
            level.multiplier = 0.1 * i;
            for (feeder::ProfilePoint &point : level.setProfile) point.voltage_V -= 0.4 * i * point.at_mi;
            input.loadLevels.push_back(level.multiplier);
            result.levels.push_back(level);
        }
        Sample(folder, "twelve-levels", "twelve-levels.json", input, result);
    }

    // 120 short sections with a curved profile: boundaries become ticks.
    {
        feeder::FeederInput input = TwoSectionInput();
        feeder::FeederResult result = TwoSectionResult();
        input.sections.assign(120, input.sections[1]);
        result.sectionEnds_mi.clear();
        for (int i = 1; i <= 120; ++i) result.sectionEnds_mi.push_back(0.05 * i);
        result.length_mi = 6;
        result.loadCentre_mi = 4.2;
        for (feeder::LevelResult &level : result.levels) {
            level.setProfile.clear();
            for (int i = 0; i <= 600; ++i) {
                const double at = 0.01 * i;
                level.setProfile.push_back({at, level.set.regulatorOutput_V - 2.2 * at + 0.18 * at * at});
            }
        }
        Sample(folder, "many-sections", "many-sections.json", input, result);
    }

    // 100,000 points to each line, far more than the pixels across: the
    // drawn line is thinned, its extremes kept.
    {
        feeder::FeederResult result = TwoSectionResult();
        for (feeder::LevelResult &level : result.levels) {
            level.setProfile.clear();
            for (int i = 0; i <= 100000; ++i) {
                const double at = 3.5 * i / 100000;
                level.setProfile.push_back(
                    {at, level.set.regulatorOutput_V - 1.5 * at + 0.3 * std::sin(at * 300)});
            }
        }
        Sample(folder, "dense-profile", "dense-profile.json", TwoSectionInput(), result);
    }

    // Profiles not asked for: axes, band and legend, no lines.
    {
        feeder::FeederResult result = TwoSectionResult();
        for (feeder::LevelResult &level : result.levels) level.setProfile.clear();
        Sample(folder, "no-profiles", "no-profiles.json", TwoSectionInput(), result);
    }

    // Voltages far beyond the limits, limited settings, a tiny feeder.
    {
        feeder::FeederInput input = TwoSectionInput();
        feeder::FeederResult result = TwoSectionResult();
        result.settings.ResistanceSetting = 24;
        result.settings.ResistanceAbove = true;
        result.length_mi = 0.012;
        result.sectionEnds_mi = {0.004, 0.012};
        result.loadCentre_mi = 0.012;
        result.levels[1].setProfile = {{0, 140.5}, {0.004, 101.25}, {0.012, 88.0}};
        result.levels[1].set.lowest_V = 88.0;
        result.levels[1].set.highest_V = 140.5;
        result.levels[0].setProfile = {{0, 122.0}, {0.004, 121.9}, {0.012, 121.8}};
        Sample(folder, "far-beyond-limits", "far-beyond-limits.json", input, result);
    }
    return 0;
}
