#pragma once

#include <QString>

#include <functional>
#include <string_view>

class QIODevice;

namespace vantrel::feeder_window {

// Every file the feeder window writes, the feeder and each export, is
// written whole or not at all: the bytes go into a temporary file beside
// `path` (QSaveFile), every write checked, and only once all of them are
// there is it renamed over `path`. A failure anywhere (the temporary file
// not made, a write, the rename) cancels, leaves whatever is at `path` as it
// was (or nothing, where there was nothing), and raises VantrelError:
//   a read-only folder -> "Could not save /a/b.json: Permission denied. Nothing there was changed."
//   a full disk        -> "Could not save /a/b.json: No space left on device. Nothing there was changed."
void SaveBytes(const QString &path, std::string_view bytes);

// SaveBytes of what `write` puts into the device it is handed (a buffer in
// memory: a writer such as QImageWriter or QPdfWriter then has no disk to
// fail on, and the one write to the disk says why it failed). `write`
// returns its own failure's reason, empty when it has none; a failure saves
// nothing and raises VantrelError with that reason as above.
void SaveAtomically(const QString &path, const std::function<QString(QIODevice &device)> &write);

}  // namespace vantrel::feeder_window
