#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "feeder_draft.h"
#include "json_document.h"

namespace vantrel::feeder {

// How an opened file's values become a draft's fields, for every draft the
// window edits, faults and all (feeder_draft.h):
//   NumberField 400 -> "400";  "abc" -> "abc";  "400", "" and true -> kept as JSON
//   TextField   "wye" -> "wye";  "" and 7 -> kept as JSON
DraftField NumberField(const FeederJson &value);
DraftField TextField(const FeederJson &value);

template <std::size_t N>
std::array<DraftField, N> NumberFields(const FeederJson &list)
{
    std::array<DraftField, N> fields;
    for (std::size_t i = 0; i < N; ++i) fields[i] = NumberField(list[i]);
    return fields;
}

// The fields of one object, each key handed to the first reader that knows
// it and every other key kept.
class DraftFieldReader {
public:
    explicit DraftFieldReader(const FeederJson &object) : m_object(object) {}

    void Number(std::string_view key, DraftField &field);
    void Text(std::string_view key, DraftField &field);
    const FeederJson *Take(std::string_view key);
    // Every key no reader took, in the document's order.
    KeptFields Rest() const;

private:
    const FeederJson &m_object;
    std::vector<std::string> m_taken;
};

}  // namespace vantrel::feeder
