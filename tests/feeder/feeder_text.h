#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::feeder::testing {

// The fields of one JSON object as raw JSON texts, in order, so that a test
// row can change exactly one thing in an otherwise good feeder:
//   DefaultRegulator().With("ct_primary", "\"400\"").Object()
//   DefaultSection().Without("length").Object()
class JsonFields {
public:
    JsonFields() = default;
    JsonFields(std::initializer_list<std::pair<std::string, std::string>> fields) : m_fields(fields) {}

    // Replaces the field's value, or appends the field.
    JsonFields With(const std::string &key, const std::string &rawValue) const;
    JsonFields Without(const std::string &key) const;
    std::string Object() const;

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

// The regulator of docs/examples/two-section-wye.json, every field given.
JsonFields DefaultRegulator();
// {"length": 1, "r_per_mile": 0.3, "x_per_mile": 0.6, "load_kva": 500}
JsonFields DefaultSection();
// {"length": 2, "conductor": "acsr", "size": "336.4 MCM", "spacings": [30, 30, 60], "load_kva": 500}
JsonFields TableSection();
// {"regulator": DefaultRegulator, "power_factor": 0.9, "sections": [DefaultSection]}
JsonFields DefaultFeeder();

// A file's whole text, and docs/examples/NAME.json's.
std::string ReadText(const std::string &path);
std::string ExampleJson(const std::string &name);

std::string WithRegulator(const JsonFields &regulator);
std::string WithSection(const JsonFields &section);
std::string WithSections(const std::vector<JsonFields> &sections);
std::string WithTop(const std::string &key, const std::string &rawValue);

}  // namespace vantrel::feeder::testing
