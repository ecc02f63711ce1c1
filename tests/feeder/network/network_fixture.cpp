/*
 * Turns script text or repository files into networks, and gives tests helpers for reading
 * reference tables and locating node voltages. In-memory scripts and disk scripts go through the
 * same reader and then PrepareNetwork, so both get the same checks. FaultOf runs the in-memory
 * path and returns the fault's message instead of letting it escape.
 */
#include "network_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dss_lexer.h"
#include "fault_message.h"

namespace vantrel::feeder::testing {

ScriptFiles::Text MemoryScripts::Read(const std::string &path)
{
    // Failed lookups count too.
    ++reads;
    Text text;
    const auto found = m_files.find(path);
    if (found == m_files.end()) {
        text.missing = true;
        text.error = "cannot open: No such file or directory";
        return text;
    }
    text.text = found->second;
    return text;
}

NetworkInput ReadScript(const std::string &text, std::map<std::string, std::string> others)
{
    // Replaces any "test.dss" entry in others; the map was taken by value, so the caller's copy is
    // untouched.
    others["test.dss"] = text;
    MemoryScripts files(std::move(others));
    return ReadNetworkScript("test.dss", files);
}

Network NetworkOf(const std::string &text)
{
    return PrepareNetwork(ReadScript(text));
}

std::string FaultOf(const std::string &text, std::map<std::string, std::string> others)
{
    try {
        PrepareNetwork(ReadScript(text, std::move(others)));
    } catch (const FeederError &error) {
        // Exceptions of other types pass through and fail the test.
        return FaultMessage(error);
    }
    return "";
}

std::string RepositoryPath(const std::string &path)
{
    return std::string(VANTREL_SOURCE_DIR) + "/" + path;
}

Network RepositoryNetwork(const std::string &path)
{
    DiskScripts files;
    return PrepareNetwork(ReadNetworkScript(RepositoryPath(path), files));
}

std::vector<std::vector<std::string>> ReadCsv(const std::string &path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        // Without this, CRLF files would leave a carriage return in the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A trailing empty field is dropped: "a,b," gives two fields, and an empty line gives an
        // empty row.
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, ',')) fields.push_back(field);
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::size_t UnknownOf(const Network &network, const std::string &bus, int node)
{
    // An unknown bus throws std::out_of_range here; nodes and unknowns run in parallel, so one
    // index serves both.
    const NetworkBus &found = network.buses.at(network.busIndex.at(LowerCase(bus)));
    for (std::size_t k = 0; k < found.nodes.size(); ++k)
        if (found.nodes[k] == node)
            return found.unknowns[k];
    throw std::runtime_error("no node " + bus + "." + std::to_string(node));
}

}  // namespace vantrel::feeder::testing
