#pragma once

// Header only: shared by the engine's tests, which link no Qt, and the map
// view's test and preview, which link no test fixture library.

#include <cstddef>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "dss_script.h"
#include "network.h"
#include "network_study.h"

namespace vantrel::feeder::testing {

// The files of the file system; a file not there is missing, "cannot open:
// No such file or directory".
class DiskScripts : public ScriptFiles {
public:
    Text Read(const std::string &path) override
    {
        Text text;
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            text.missing = true;
            text.error = "cannot open: No such file or directory";
            return text;
        }
        std::stringstream content;
        content << file.rdbuf();
        text.text = content.str();
        return text;
    }
};

// A script read from `files` and checked as the network window checks it
// (its profiles too), with the bus of its first source.
struct StudiedScript {
    Network network;
    std::shared_ptr<const NetworkResult> result;
    std::size_t source = 0;
};

inline StudiedScript StudyScript(const std::string &path, ScriptFiles &files)
{
    StudiedScript studied;
    studied.network = PrepareNetwork(ReadNetworkScript(path, files));
    NetworkStudyOptions options;
    options.profiles = true;
    studied.result = std::make_shared<const NetworkResult>(StudyNetwork(studied.network, options));
    studied.source = studied.network.sources.front().bus;
    return studied;
}

}  // namespace vantrel::feeder::testing
