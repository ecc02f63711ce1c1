#include "draft_reader.h"

#include "draft_json.h"
#include "feeder_reader.h"
#include "json_document.h"
#include "section_reader.h"

namespace vantrel::feeder {

std::vector<SectionInput> DraftReader::ReadSections(const std::vector<SectionDraft> &drafts,
                                                    LineFrequency frequency)
{
    if (frequency != m_frequency) {
        m_kept.clear();
        m_frequency = frequency;
    }
    m_kept.resize(drafts.size());
    std::vector<SectionInput> sections;
    sections.reserve(drafts.size());
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        std::optional<KeptRow> &kept = m_kept[i];
        if (!kept || !(kept->draft == drafts[i])) {
            // Kept only once read: a row refused is read again next time.
            kept.reset();
            const SectionInput input = ReadSection(ParseJsonDocument(SectionJson(drafts[i])),
                                                   FieldPlace::Of("sections").Index(i), frequency);
            kept = KeptRow{drafts[i], input};
            ++m_sectionsRead;
        }
        sections.push_back(kept->input);
    }
    return sections;
}

FeederInput DraftReader::Read(const FeederDraft &draft)
{
    m_sectionsRead = 0;
    // An empty list, or one too long, has a message of its own.
    if (!draft.sections.empty() && draft.sections.size() <= MostSections) {
        try {
            return ReadFeederWithSections(DraftHeadJson(draft), [this, &draft](LineFrequency frequency) {
                return ReadSections(draft.sections, frequency);
            });
        } catch (const FeederError &) {
            // The whole text's own message, below.
        }
    }
    m_sectionsRead = draft.sections.size();
    return ReadFeeder(DraftJson(draft));
}

}  // namespace vantrel::feeder
