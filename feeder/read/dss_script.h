#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "network_input.h"

namespace vantrel::feeder {

// Where a script's files come from: the file system for the program, a
// table of texts for tests and the fuzzer.
class ScriptFiles {
public:
    virtual ~ScriptFiles() = default;
    struct Text {
        std::optional<std::string> text;  // none: not read
        bool missing = false;             // not there at all (another name may be tried)
        std::string error;                // why not: "cannot open: No such file or directory"
    };
    // The whole text of the file at `path`, as the script's folders lead to
    // it ("folder/ieee13.dss").
    virtual Text Read(const std::string &path) = 0;
};

// The most a script may ask for: a wrong or hostile script is refused
// before it fills memory or runs on.
struct ScriptLimits {
    std::size_t deepestRedirect = 64;     // files open inside one another
    std::size_t mostBytes = 256u << 20;   // read in all, a file read twice counted twice
    std::size_t mostElements = 1000000;   // objects of every class together
    std::size_t mostMatrixEntries = 8u << 20;  // of all the line codes' and lines' matrices
    int mostPhases = 16;                  // conductors of one terminal but a neutral
};

// Reads an OpenDSS script and every file it redirects to, as OpenDSS runs
// them (docs/network-check.md, "The script"), into the network's records.
// `path` names the first file as the engineer named it; messages name each
// file as the script's folders lead to it. Raises FeederError at the line
// at fault, "ieee13.dss:12: Line.650632: linecode: the line code \"mtx60\"
// is not defined (New LineCode.mtx60 before this line)", for any command,
// class, property or value it does not read; skipped commands and options
// that the study replaces become notes.
NetworkInput ReadNetworkScript(const std::string &path, ScriptFiles &files, const ScriptLimits &limits = {});

// The folder part of a path, with '/' or '\' between folders, "" for none:
//   "a/b/c.dss" -> "a/b"   "c.dss" -> ""   "a\\c.dss" -> "a"
std::string FolderOf(const std::string &path);

// A path named in a script, taken from `folder` unless it starts at a root
// ("/x", "C:\x", "\\server\x"); '\' becomes '/' (scripts written on Windows):
//   ("lib", "codes.dss") -> "lib/codes.dss"   ("", "x.dss") -> "x.dss"   ("lib", "..\\a.dss") -> "lib/../a.dss"
std::string ScriptPath(const std::string &folder, const std::string &name);

}  // namespace vantrel::feeder
