#pragma once

#include <map>
#include <string>
#include <vector>

#include "dss_script.h"
#include "network.h"
#include "network_study.h"
#include "studied_script.h"

namespace vantrel::feeder::testing {

// A script's files from a table of texts, by the paths the script's
// folders lead to.
class MemoryScripts : public ScriptFiles {
public:
    explicit MemoryScripts(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
    Text Read(const std::string &path) override;
    int reads = 0;

private:
    std::map<std::string, std::string> m_files;
};

// The records of one script, "test.dss", with the files it redirects to.
NetworkInput ReadScript(const std::string &text, std::map<std::string, std::string> others = {});
// The network of such a script, its voltage bases set.
Network NetworkOf(const std::string &text);

// The message of the fault reading or building a script raises, as the
// program prints it ("test.dss:3: Line.a: ..."); "" when there is none.
std::string FaultOf(const std::string &text, std::map<std::string, std::string> others = {});

// The network of a script of the repository, read from the disk with the
// files it names: "docs/examples/ieee/ieee13.dss".
Network RepositoryNetwork(const std::string &path);

// A file of the repository by its path from the top ("docs/examples/ieee/ieee13.dss").
std::string RepositoryPath(const std::string &path);

// The rows of a CSV file of plain fields, the header first.
std::vector<std::vector<std::string>> ReadCsv(const std::string &path);

// A figure for a test's record, to four significant digits: 2.47e-07.
std::string Figure(double value);

// A node's voltage of a solution: the unknown of bus.node.
std::size_t UnknownOf(const Network &network, const std::string &bus, int node);

}  // namespace vantrel::feeder::testing
