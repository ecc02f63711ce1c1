/*
 * Builds JSON objects from draft fields: DraftMembers stores each member as finished "key": value
 * text, and OneLine, Wrapped and Lines only differ in how they join those texts. Add escapes the
 * key and starts the member, and the caller appends the value to it. Kept JSON passes through
 * verbatim, so it must already be well formed.
 */
#include "draft_members.h"

#include "draft_numbers.h"
#include "text_escaping.h"

namespace vantrel::feeder {

// Kept JSON is tested first, so a kept "400" with its quotes stays a string, while typed 400
// becomes a number and typed +5 the string "+5".
void AppendNumber(std::string &out, const DraftField &field)
{
    if (field.keptJson || IsJsonNumber(field.text))
        out += field.text;
    else
        AppendJsonString(out, field.text);
}

// Number-like text is still quoted here: a size typed as 400 gives "400", not 400.
void AppendText(std::string &out, const DraftField &field)
{
    if (field.keptJson)
        out += field.text;
    else
        AppendJsonString(out, field.text);
}

void AppendNumberItem(std::string &out, const DraftField &field)
{
    if (field.Empty())
        out += "null";
    else
        AppendNumber(out, field);
}

void DraftMembers::Number(std::string_view key, const DraftField &field)
{
    if (!field.Empty())
        AppendNumber(Add(key), field);
}

void DraftMembers::Text(std::string_view key, const DraftField &field)
{
    if (!field.Empty())
        AppendText(Add(key), field);
}

void DraftMembers::Raw(std::string_view key, std::string_view json)
{
    Add(key).append(json);
}

void DraftMembers::Kept(const KeptFields &kept)
{
    for (const KeptField &field : kept) Raw(field.key, field.json);
}

std::string DraftMembers::OneLine() const
{
    std::string object = "{";
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            object += ", ";
        object += m_members[i];
    }
    return object + "}";
}

std::string DraftMembers::Wrapped(std::size_t column, std::size_t wrapColumn) const
{
    const std::string indent(column + 1, ' ');
    std::string object = "{";
    std::size_t lineLength = column + 1;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        // Sizes count bytes, not characters, so a member with non-ASCII text may wrap earlier than
        // its width needs.
        const std::string &member = m_members[i];
        // The member and the ',' or '}' after it.
        const std::size_t needed = (i > 0 ? 2 : 0) + member.size() + 1;
        // The first member never wraps, however long. With the line at 90 and a limit of 100, a
        // member of 7 still fits (90 + 2 + 7 + 1 = 100), and one of 8 moves to the next line.
        if (i > 0 && lineLength + needed > wrapColumn) {
            object += ",\n" + indent;
            lineLength = indent.size();
        } else if (i > 0) {
            object += ", ";
            lineLength += 2;
        }
        object += member;
        lineLength += member.size();
    }
    return object + "}";
}

std::string DraftMembers::Lines(std::string_view indent) const
{
    std::string json = "{";
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        json += i > 0 ? ",\n" : "\n";
        json += indent;
        json += m_members[i];
    }
    return json + (m_members.empty() ? "}" : "\n}");
}

// The reference points into m_members and holds only until the next Add, so the value must be
// appended at once.
std::string &DraftMembers::Add(std::string_view key)
{
    std::string member;
    AppendJsonString(member, key);
    member += ": ";
    m_members.push_back(std::move(member));
    return m_members.back();
}

}  // namespace vantrel::feeder
