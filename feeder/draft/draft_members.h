#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "feeder_draft.h"

namespace vantrel::feeder {

// How a draft's fields are written into its JSON, for every draft the
// window edits (a feeder's, a network study's), as feeder_draft.h says:
//   AppendNumber "0.625" -> 0.625;  "abc" -> "abc";  kept "true" -> true
//   AppendText   "wye" -> "wye";  kept "7" -> 7
//   NumberList   {"1", "", "abc"} -> [1, null, "abc"] (an item cannot be left out: an
//                empty one is null, which the engine names by its place)
void AppendNumber(std::string &out, const DraftField &field);
void AppendText(std::string &out, const DraftField &field);
void AppendNumberItem(std::string &out, const DraftField &field);

template <typename Fields>
std::string NumberList(const Fields &fields)
{
    std::string list = "[";
    bool first = true;
    for (const DraftField &field : fields) {
        if (!first)
            list += ", ";
        first = false;
        AppendNumberItem(list, field);
    }
    return list + "]";
}

// The members of one JSON object, each as "key": value; an empty field is
// left out:
//   Number("length", "2.5"); Text("load", ""); Raw("spacings", "[30, 30, 60]")
//     -> OneLine() "{\"length\": 2.5, \"spacings\": [30, 30, 60]}"
class DraftMembers {
public:
    void Number(std::string_view key, const DraftField &field);
    void Text(std::string_view key, const DraftField &field);
    void Raw(std::string_view key, std::string_view json);
    void Kept(const KeptFields &kept);

    const std::vector<std::string> &List() const { return m_members; }
    bool Empty() const { return m_members.empty(); }
    std::string OneLine() const;
    // The object starting at `column`, its members wrapped before
    // `wrapColumn` and continued under the first member.
    std::string Wrapped(std::size_t column, std::size_t wrapColumn) const;
    // The members one a line under the object's opening, each indented by
    // `indent`: "{\n  \"a\": 1,\n  \"b\": 2\n}".
    std::string Lines(std::string_view indent) const;

private:
    std::string &Add(std::string_view key);

    std::vector<std::string> m_members;
};

}  // namespace vantrel::feeder
