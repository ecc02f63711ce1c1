#include "program_front.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

namespace vantrel::cli {

namespace {

#ifdef _WIN32
// The arguments as UTF-8, as every path and name inside the programs is: the
// C run-time hands them over in the ANSI code page, which has no letter for
// most of the characters a file name may hold.
std::vector<std::string> Utf8Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 0; i < count; ++i) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), bytes, nullptr, nullptr);
        argument.resize(argument.size() - 1);
        arguments.push_back(std::move(argument));
    }
    LocalFree(wide);
    return arguments;
}
#endif

}  // namespace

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
    // On Windows CLI11 would take "/name" for an option: it is a path, as everywhere.
    app.allow_windows_style_options(false);
    app.failure_message([program = m_program](const CLI::App *, const CLI::Error &error) {
        return program + ": " + error.what() + "\nRun with --help for more information.\n";
    });
}

std::optional<int> ProgramFront::Parse(CLI::App &app, int argc, char **argv) const
{
    // Before anything is written: --help and a usage error write too.
    UseBinaryStandardStreams();
#ifdef _WIN32
    const std::vector<std::string> arguments = Utf8Arguments();
    std::vector<const char *> pointers;
    for (const std::string &argument : arguments) pointers.push_back(argument.c_str());
    if (!pointers.empty()) {
        argc = static_cast<int>(pointers.size());
        argv = const_cast<char **>(pointers.data());
    }
#endif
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
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace vantrel::cli
