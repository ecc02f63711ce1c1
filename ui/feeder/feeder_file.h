#pragma once

#include <QString>

#include "feeder_draft.h"

namespace vantrel::feeder_window {

// Reads a feeder file as the window's draft (DraftFromJson), faults and
// all, so that saving it again keeps what every value means. Raises
// VantrelError naming the file and what is wrong:
//   a file that cannot be read -> "Could not open /a/b.json: No such file or directory."
//   not JSON, or a shape the draft cannot hold
//     -> "Could not open /a/b.json: line 3, column 14: ..." (the engine's own message)
//   over 64 MiB, which no feeder is -> "Could not open /a/b.json: larger than 64 MiB, which no feeder is."
feeder::FeederDraft ReadFeederFile(const QString &path);

// Writes the draft as the feeder's JSON (DraftJson), whole or not at all
// (SaveAtomically: a temporary file beside the target, flushed, checked and
// renamed into place). A failure raises VantrelError and leaves any file
// there as it was:
//   "Could not save /a/b.json: Permission denied. Nothing there was changed."
//   "Could not save /a/b.json: No space left on device. Nothing there was changed."
void WriteFeederFile(const QString &path, const feeder::FeederDraft &draft);

}  // namespace vantrel::feeder_window
