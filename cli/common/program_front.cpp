#include "program_front.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace vantrel::cli {

ProgramFront::ProgramFront(std::string program) : m_program(std::move(program)) {}

void ProgramFront::Complain(std::string_view name, std::string_view message) const
{
    std::string line = m_program;
    line += ": ";
    if (!name.empty()) {
        line += name;
        line += ": ";
    }
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void ProgramFront::Configure(CLI::App &app) const
{
    app.set_version_flag("--version", m_program + " " + VANTREL_VERSION);
    app.failure_message([program = m_program](const CLI::App *, const CLI::Error &error) {
        return program + ": " + error.what() + "\nRun with --help for more information.\n";
    });
}

std::optional<int> ProgramFront::Parse(CLI::App &app, int argc, char **argv) const
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        // --help and --version end here with status 0 and their text on
        // standard output; a usage error with its message on standard error.
        if (app.exit(error) != 0)
            return StatusBadInput;
        std::cout.flush();
        if (!std::cout) {
            Complain("", std::string("cannot write the results: ") + std::strerror(errno));
            return StatusBadInput;
        }
        return StatusAllDone;
    }
    return std::nullopt;
}

void ProgramFront::UseBinaryStandardStreams()
{
#ifdef _WIN32
    // CR LF is the readers' business, and the output's line ends are LF.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace vantrel::cli
