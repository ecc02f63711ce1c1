#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "feeder_draft.h"
#include "feeder_input.h"

namespace vantrel::feeder {

// Reads a draft as ReadFeeder(DraftJson(draft)) does, with the same result
// and the same messages, for a window that checks the feeder after every
// edit: most edits change one field, and reading a thousand unchanged
// sections again from their text costs more than the check itself.
//
// It keeps what it read of each section row, with the row's draft and the
// regulator's frequency then. The next Read writes and reads only the rest
// of the feeder and the rows whose draft (or the frequency) changed, and
// takes the others as kept. Should anything in that fail, the whole text is
// read as ReadFeeder reads it, so that every message is exactly its own
// (a section read alone would name itself without its place in the list).
//   sections 1 to 1000 read; row 17's length edited -> the head and row 17 read
class DraftReader {
public:
    // Raises ReadFeeder's FeederError for a draft it refuses.
    FeederInput Read(const FeederDraft &draft);

    // How many section rows the last Read read from their text, for tests.
    std::size_t SectionsReadLast() const { return m_sectionsRead; }

private:
    std::vector<SectionInput> ReadSections(const std::vector<SectionDraft> &drafts, LineFrequency frequency);

    struct KeptRow {
        SectionDraft draft;
        SectionInput input;
    };
    std::vector<std::optional<KeptRow>> m_kept;  // by row
    LineFrequency m_frequency = LineFrequency::Hz60;
    std::size_t m_sectionsRead = 0;
};

}  // namespace vantrel::feeder
