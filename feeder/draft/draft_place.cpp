#include "draft_place.h"

#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::feeder {

namespace {

// One step of a path: a key or a list index.
using PathStep = std::variant<std::string, std::size_t>;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A key quoted as QuotedText writes it, from its opening quote; the text
// after the closing quote is left in `rest`. Only the escapes QuotedText
// writes are read back; a key cut after 60 characters keeps its "...".
std::optional<std::string> QuotedKey(std::string_view &rest)
{
    if (rest.empty() || rest.front() != '"')
        return std::nullopt;
    std::string key;
    std::size_t at = 1;
    while (at < rest.size() && rest[at] != '"') {
        if (rest[at] != '\\') {
            key += rest[at++];
            continue;
        }
        if (at + 1 >= rest.size())
            return std::nullopt;
        const char escaped = rest[at + 1];
        at += 2;
        switch (escaped) {
            case 'n':
                key += '\n';
                break;
            case 'r':
                key += '\r';
                break;
            case 't':
                key += '\t';
                break;
            case 'u': {
                if (at + 4 > rest.size())
                    return std::nullopt;
                int code = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    const int digit = HexValue(rest[at + i]);
                    if (digit < 0)
                        return std::nullopt;
                    code = code * 16 + digit;
                }
                // QuotedText escapes only control characters this way.
                key += static_cast<char>(code);
                at += 4;
                break;
            }
            default:
                key += escaped;
                break;
        }
    }
    if (at >= rest.size())
        return std::nullopt;
    rest.remove_prefix(at + 1);
    return key;
}

// The steps of the path at the front of a message, up to its ": ", or
// nothing when the message does not start with one.
std::optional<std::vector<PathStep>> PathOf(std::string_view message)
{
    std::vector<PathStep> steps;
    std::string_view rest = message;
    while (!rest.starts_with(": ")) {
        if (rest.empty())
            return std::nullopt;
        const bool first = steps.empty();
        if (rest.front() == '[') {
            rest.remove_prefix(1);
            if (!rest.empty() && IsDigit(rest.front())) {
                std::size_t index = 0;
                while (!rest.empty() && IsDigit(rest.front())) {
                    index = index * 10 + static_cast<std::size_t>(rest.front() - '0');
                    rest.remove_prefix(1);
                }
                steps.emplace_back(index);
            } else {
                std::optional<std::string> key = QuotedKey(rest);
                if (!key)
                    return std::nullopt;
                steps.emplace_back(std::move(*key));
            }
            if (rest.empty() || rest.front() != ']')
                return std::nullopt;
            rest.remove_prefix(1);
            continue;
        }
        if (!first) {
            if (rest.front() != '.')
                return std::nullopt;
            rest.remove_prefix(1);
        }
        std::size_t length = 0;
        while (length < rest.size() && IsNameCharacter(rest[length])) ++length;
        if (length == 0)
            return std::nullopt;
        steps.emplace_back(std::string(rest.substr(0, length)));
        rest.remove_prefix(length);
    }
    return steps;
}

const std::string *KeyAt(const std::vector<PathStep> &steps, std::size_t i)
{
    return i < steps.size() ? std::get_if<std::string>(&steps[i]) : nullptr;
}

const std::size_t *IndexAt(const std::vector<PathStep> &steps, std::size_t i)
{
    return i < steps.size() ? std::get_if<std::size_t>(&steps[i]) : nullptr;
}

template <typename Enum, std::size_t N>
std::optional<Enum> Lookup(const std::array<std::pair<std::string_view, Enum>, N> &table,
                           std::string_view key)
{
    for (const auto &[name, value] : table)
        if (name == key)
            return value;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, RegulatorField>, 11> RegulatorKeys = {{
    {"connection", RegulatorField::Connection},
    {"ct_primary", RegulatorField::CtPrimary},
    {"volt_primary", RegulatorField::VoltPrimary},
    {"volt_secondary", RegulatorField::VoltSecondary},
    {"frequency", RegulatorField::Frequency},
    {"set_voltage", RegulatorField::SetVoltage},
    {"bandwidth", RegulatorField::Bandwidth},
    {"source_voltage", RegulatorField::SourceVoltage},
    {"steps", RegulatorField::Steps},
    {"step_percent", RegulatorField::StepPercent},
    {"compensator", RegulatorField::Compensator},
}};

constexpr std::array<std::pair<std::string_view, RegulatorField>, 2> CompensatorKeys = {{
    {"resistance", RegulatorField::CompensatorResistance},
    {"reactance", RegulatorField::CompensatorReactance},
}};

constexpr std::array<std::pair<std::string_view, SectionColumn>, 7> SectionKeys = {{
    {"length", SectionColumn::Length},
    {"conductor", SectionColumn::Conductor},
    {"size", SectionColumn::Size},
    {"r_per_mile", SectionColumn::RPerMile},
    {"x_per_mile", SectionColumn::XPerMile},
    {"load_kva", SectionColumn::LoadKva},
    {"load", SectionColumn::LoadKind},
}};

constexpr std::array<std::pair<std::string_view, DraftPlaceKind>, 7> TopKeys = {{
    {"regulator", DraftPlaceKind::Regulator},
    {"power_factor", DraftPlaceKind::PowerFactor},
    {"load_levels", DraftPlaceKind::LoadLevels},
    {"limits", DraftPlaceKind::Limits},
    {"load_centre", DraftPlaceKind::LoadCentre},
    {"load_model", DraftPlaceKind::LoadModel},
    {"spread_lumps", DraftPlaceKind::SpreadLumps},
}};

DraftPlace Place(DraftPlaceKind kind)
{
    DraftPlace place;
    place.kind = kind;
    return place;
}

DraftPlace RegulatorPlace(const std::vector<PathStep> &steps)
{
    DraftPlace place = Place(DraftPlaceKind::Regulator);
    const std::string *key = KeyAt(steps, 1);
    if (key == nullptr)
        return place;
    const std::optional<RegulatorField> field = Lookup(RegulatorKeys, *key);
    if (!field) {
        place.key = *key;
        return place;
    }
    place.kind = DraftPlaceKind::RegulatorField;
    place.regulatorField = *field;
    const std::string *inner = KeyAt(steps, 2);
    if (*field != RegulatorField::Compensator || inner == nullptr)
        return place;
    if (const std::optional<RegulatorField> share = Lookup(CompensatorKeys, *inner))
        place.regulatorField = *share;
    else
        place.key = *inner;
    return place;
}

DraftPlace SectionsPlace(const std::vector<PathStep> &steps)
{
    const std::size_t *row = IndexAt(steps, 1);
    if (row == nullptr)
        return Place(DraftPlaceKind::Sections);
    DraftPlace place = Place(DraftPlaceKind::SectionRow);
    place.row = *row;
    const std::string *key = KeyAt(steps, 2);
    if (key == nullptr)
        return place;
    if (*key == "spacings") {
        place.kind = DraftPlaceKind::SectionSpacings;
        if (const std::size_t *spacing = IndexAt(steps, 3); spacing != nullptr && *spacing < 3) {
            place.kind = DraftPlaceKind::SectionCell;
            place.column =
                static_cast<SectionColumn>(static_cast<std::size_t>(SectionColumn::SpacingAB) + *spacing);
        }
        return place;
    }
    if (const std::optional<SectionColumn> column = Lookup(SectionKeys, *key)) {
        place.kind = DraftPlaceKind::SectionCell;
        place.column = *column;
    } else {
        place.key = *key;
    }
    return place;
}

}  // namespace

DraftPlace PlaceOfMessage(std::string_view message)
{
    const std::optional<std::vector<PathStep>> steps = PathOf(message);
    if (!steps || steps->empty())
        return {};
    const std::string *top = KeyAt(*steps, 0);
    if (top == nullptr)
        return {};
    if (*top == "sections")
        return SectionsPlace(*steps);
    const std::optional<DraftPlaceKind> kind = Lookup(TopKeys, *top);
    if (!kind) {
        DraftPlace place = Place(DraftPlaceKind::Feeder);
        place.key = *top;
        return place;
    }
    if (*kind == DraftPlaceKind::Regulator)
        return RegulatorPlace(*steps);
    DraftPlace place = Place(*kind);
    const std::size_t *index = IndexAt(*steps, 1);
    if (*kind == DraftPlaceKind::LoadLevels && index != nullptr) {
        place.kind = DraftPlaceKind::LoadLevel;
        place.index = *index;
    } else if (*kind == DraftPlaceKind::Limits && index != nullptr && *index < 2) {
        place.limit = *index == 0 ? LimitEnd::Low : LimitEnd::High;
    }
    return place;
}

}  // namespace vantrel::feeder
