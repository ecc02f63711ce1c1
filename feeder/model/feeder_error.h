#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::feeder {

// Where in the engineer's input a fault lies, as data: the engine names the
// place and says what is wrong; only the readers and the front ends turn a
// place into text (a JSON path such as "sections[1].size", or
// "FILE:LINE: Class.name"), and the window marks the field from the place,
// never from the text.

// One step of a path into a JSON input: a key, or an index into a list.
//   sections[1].size -> {key "sections"}, {index 1}, {key "size"}
struct PathStep {
    std::string key;                   // empty for an index
    std::optional<std::size_t> index;  // set for an index
    friend bool operator==(const PathStep &, const PathStep &) = default;
};

// A place in a JSON input (the feeder, or a study file): the steps from the
// top. No steps: the input's top level.
struct FieldPlace {
    std::vector<PathStep> steps;

    //   Of("regulator").Key("ct_primary")  -> regulator.ct_primary
    //   Of("sections").Index(1)            -> sections[1]
    static FieldPlace Top() { return {}; }
    static FieldPlace Of(std::string_view key) { return Top().Key(key); }
    FieldPlace Key(std::string_view key) const
    {
        FieldPlace place = *this;
        place.steps.push_back({std::string(key), std::nullopt});
        return place;
    }
    FieldPlace Index(std::size_t index) const
    {
        FieldPlace place = *this;
        place.steps.push_back({{}, index});
        return place;
    }
    friend bool operator==(const FieldPlace &, const FieldPlace &) = default;
};

// A place in a text by line and column (both from 1; the column counts
// characters, not bytes): where a JSON text stops being JSON.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
    friend bool operator==(const TextPlace &, const TextPlace &) = default;
};

// A place in a script: the file as the engineer named it, the line (from 1;
// 0 when the fault is the file's as a whole) and the element ("Line.650632",
// empty when the fault is a command's).
struct ScriptPlace {
    std::string file;
    std::size_t line = 0;
    std::string element;
    friend bool operator==(const ScriptPlace &, const ScriptPlace &) = default;
};

using FaultPlace = std::variant<FieldPlace, TextPlace, ScriptPlace>;

// The one error the feeder engine raises: where, and what is wrong there
// (a sentence without the place: "must be greater than zero"). what()
// carries only the sentence; a front end forms the message from both.
class FeederError : public std::runtime_error {
public:
    FeederError(FaultPlace place, std::string what)
        : std::runtime_error(what), m_place(std::move(place)), m_what(std::move(what))
    {
    }
    const FaultPlace &Place() const noexcept { return m_place; }
    const std::string &What() const noexcept { return m_what; }

private:
    FaultPlace m_place;
    std::string m_what;
};

// Raises the fault at `place`.
[[noreturn]] inline void Reject(FaultPlace place, std::string what)
{
    throw FeederError(std::move(place), std::move(what));
}

}  // namespace vantrel::feeder
