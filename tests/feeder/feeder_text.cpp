#include "feeder_text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vantrel::feeder::testing {

JsonFields JsonFields::With(const std::string &key, const std::string &rawValue) const
{
    JsonFields changed = *this;
    const auto found = std::find_if(changed.m_fields.begin(), changed.m_fields.end(),
                                    [&key](const auto &field) { return field.first == key; });
    if (found == changed.m_fields.end())
        changed.m_fields.emplace_back(key, rawValue);
    else
        found->second = rawValue;
    return changed;
}

JsonFields JsonFields::Without(const std::string &key) const
{
    JsonFields changed = *this;
    std::erase_if(changed.m_fields, [&key](const auto &field) { return field.first == key; });
    return changed;
}

std::string JsonFields::Object() const
{
    std::string text = "{";
    for (const auto &[key, value] : m_fields) {
        if (text.size() > 1)
            text += ", ";
        text += "\"" + key + "\": " + value;
    }
    return text + "}";
}

JsonFields DefaultRegulator()
{
    return {{"connection", "\"wye\""}, {"ct_primary", "400"},     {"volt_primary", "7620"},
            {"volt_secondary", "120"}, {"frequency", "60"},       {"set_voltage", "122"},
            {"bandwidth", "2"},        {"source_voltage", "120"}, {"steps", "16"},
            {"step_percent", "0.625"}};
}

JsonFields DefaultSection()
{
    return {{"length", "1"}, {"r_per_mile", "0.3"}, {"x_per_mile", "0.6"}, {"load_kva", "500"}};
}

JsonFields TableSection()
{
    return {{"length", "2"},
            {"conductor", "\"acsr\""},
            {"size", "\"336.4 MCM\""},
            {"spacings", "[30, 30, 60]"},
            {"load_kva", "500"}};
}

JsonFields DefaultFeeder()
{
    return {{"regulator", DefaultRegulator().Object()},
            {"power_factor", "0.9"},
            {"sections", "[" + DefaultSection().Object() + "]"}};
}

std::string WithRegulator(const JsonFields &regulator)
{
    return DefaultFeeder().With("regulator", regulator.Object()).Object();
}

std::string WithSection(const JsonFields &section)
{
    return WithSections({section});
}

std::string WithSections(const std::vector<JsonFields> &sections)
{
    std::string list = "[";
    for (const JsonFields &section : sections) {
        if (list.size() > 1)
            list += ", ";
        list += section.Object();
    }
    return DefaultFeeder().With("sections", list + "]").Object();
}

std::string WithTop(const std::string &key, const std::string &rawValue)
{
    return DefaultFeeder().With(key, rawValue).Object();
}

std::string ReadText(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ExampleJson(const std::string &name)
{
    return ReadText(VANTREL_SOURCE_DIR "/docs/examples/" + name + ".json");
}

}  // namespace vantrel::feeder::testing
