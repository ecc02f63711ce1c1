/*
 * Writes report blocks one after another as plain text, appending to what the string already
 * holds.
 */
#include "report_blocks.h"

namespace vantrel::feeder {

void AppendBlocks(std::string &out, const ReportBlocks &blocks)
{
    for (const ReportBlock &block : blocks) {
        switch (block.kind) {
            case ReportBlock::Kind::Heading:
                out += block.text + '\n';
                break;
            case ReportBlock::Kind::Line:
                out += block.indent + block.text + '\n';
                break;
            case ReportBlock::Kind::Table:
                // The optional is read unchecked, so a Table block must carry a table, as TableOf
                // ensures.
                block.table->AppendTo(out, block.indent);
                break;
            case ReportBlock::Kind::Gap:
                out += '\n';
                break;
        }
    }
}

}  // namespace vantrel::feeder
