/*
 * Turns JSON values into a draft's fields: text the engineer can edit where the value suits the
 * field, its JSON text kept otherwise. DraftFieldReader notes each key it finds, so Rest, called
 * after the last Take, returns just the others.
 */
#include "draft_field_reader.h"

#include <algorithm>

#include "draft_numbers.h"
#include "json_text.h"

namespace vantrel::feeder {

DraftField NumberField(const FeederJson &value)
{
    if (value.is_number())
        return DraftField(NumberJsonText(value));
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        // DraftJson would write these as a number or leave them out.
        if (!text.empty() && !IsJsonNumber(text))
            return DraftField(text);
    }
    return DraftField::Kept(JsonText(value));
}

DraftField TextField(const FeederJson &value)
{
    if (value.is_string() && !value.get_ref<const std::string &>().empty())
        return DraftField(value.get_ref<const std::string &>());
    return DraftField::Kept(JsonText(value));
}

void DraftFieldReader::Number(std::string_view key, DraftField &field)
{
    if (const FeederJson *value = Take(key))
        field = NumberField(*value);
}

void DraftFieldReader::Text(std::string_view key, DraftField &field)
{
    if (const FeederJson *value = Take(key))
        field = TextField(*value);
}

const FeederJson *DraftFieldReader::Take(std::string_view key)
{
    const auto found = m_object.find(key);
    if (found == m_object.end())
        return nullptr;
    // Marked as soon as it is found, whatever its value; an absent key leaves the caller's field
    // untouched.
    m_taken.emplace_back(key);
    // Points into the object the reader refers to, so it is good only while that object lives
    // unchanged.
    return &*found;
}

KeptFields DraftFieldReader::Rest() const
{
    KeptFields kept;
    for (const auto &[key, value] : m_object.items()) {
        if (std::find(m_taken.begin(), m_taken.end(), key) == m_taken.end())
            kept.push_back({key, JsonText(value)});
    }
    return kept;
}

}  // namespace vantrel::feeder
