#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace vantrel::cli {

// The exit statuses every Vantrel command-line program shares.
inline constexpr int StatusAllDone = 0;
inline constexpr int StatusSomeFailed = 1;  // each failure reported, everything else done
inline constexpr int StatusBadInput = 2;    // usage error, or nothing could be done at all

// What a command-line program says about itself, the same way in every
// program: its name before every complaint, its version, its usage errors.
class ProgramFront {
public:
    // `program` as it names itself: "vantrel-calc".
    explicit ProgramFront(std::string program);

    const std::string &Name() const { return m_program; }

    // One line on standard error, naming the program and, when given, the
    // file or thing the message is about:
    //   ("data.csv", "cannot open: No such file or directory")
    //     -> "vantrel-calc: data.csv: cannot open: No such file or directory"
    //   ("", "cannot write the results: No space left on device")
    //     -> "vantrel-calc: cannot write the results: No space left on device"
    void Complain(std::string_view name, std::string_view message) const;

    // Adds --version ("vantrel-calc 1.0.0.0") and the usage-error text
    // ("vantrel-calc: <what was wrong>" and a pointer to --help).
    void Configure(CLI::App &app) const;

    // Sets the standard streams to binary (UseBinaryStandardStreams), then
    // parses the arguments (on Windows as UTF-8, from the wide command line).
    // Returns the exit status when the run ends here:
    // 0 after --help or --version (text on standard output, checked to be
    // written), StatusBadInput after a usage error (text on standard error).
    // Returns nothing when the program is to go on.
    std::optional<int> Parse(CLI::App &app, int argc, char **argv) const;

    // Sets standard input, output and error to binary on systems that
    // translate line ends, so that every line ends in LF; a no-op elsewhere.
    static void UseBinaryStandardStreams();

private:
    std::string m_program;
};

}  // namespace vantrel::cli
