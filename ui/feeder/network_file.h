#pragma once

#include <QString>

#include <memory>

#include "network_basis.h"
#include "study_draft.h"

namespace vantrel::feeder_window {

// Whether the file at `path` is a network, for the network window rather
// than the feeder window: an OpenDSS script (*.dss, of any case) or a
// study file (a JSON object with "network"), as vantrel-feeder tells them
// (IsNetworkInput). A file that cannot be read is not one: the feeder
// window says why it cannot be opened.
bool IsNetworkFile(const QString &path);

// A network opened in the window: the study (a script alone: a new study
// of it, with the defaults) and what its script gives.
struct OpenedNetwork {
    feeder::StudyDraft draft;
    QString scriptPath;  // absolute
    QString studyPath;   // absolute; empty for a script opened alone
    std::shared_ptr<const NetworkBasis> basis;
};

// Reads a script, or a study file and the script it names, with every file
// the script redirects to, from the folder of the file that names it, as
// vantrel-feeder reads them run in the folder of `path`: a script's fault
// names the file as the script's folders lead to it from there. Raises
// VantrelError naming the file and what is wrong:
//   "Could not open /a/broken.dss: broken.dss:3: Line.b: linecode: the line code \"mtx60\" is not defined
//   (...)." "Could not open /a/study.json: network: must name the network's OpenDSS script." "Could not open
//   /a/study.json: regulators.reg1: must be an object." "Could not open /a/gone.dss: No such file or
//   directory."
OpenedNetwork ReadNetworkFile(const QString &path);

// The study as its file (StudyDraftJson), whole or not at all
// (SaveBytes); never the script. Raises VantrelError as SaveBytes does.
void WriteStudyFile(const QString &path, const feeder::StudyDraft &draft);

// The script as a study file at `studyPath` names it: from the study's
// folder, with '/' between folders:
//   ("/a/b/s.feeder.json", "/a/b/ieee13.dss") -> "ieee13.dss"
//   ("/a/c/s.feeder.json", "/a/b/ieee13.dss") -> "../b/ieee13.dss"
QString ScriptFromStudy(const QString &studyPath, const QString &scriptPath);

}  // namespace vantrel::feeder_window
