/*
 * Sorts the command line into one of three requests and answers the two that need only text.
 * RequestOf picks the request; AnswerRequest builds the text for Help or Version, writes it and
 * returns an exit status. No state is kept between calls.
 */
#include "program_options.h"

#include <cstdio>
#include <string_view>

#include "program_identity.h"

namespace vantrel {

ProgramRequest RequestOf(int argc, const char *const *argv)
{
    ProgramRequest request = ProgramRequest::Window;
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer, so a null entry counts as empty.
        const std::string_view argument = argv[i] ? argv[i] : "";
        // Help wins over the version, as it says more.
        if (argument == "--help" || argument == "-h")
            return ProgramRequest::Help;
        // The scan goes on after this match, so that a later help still wins: {"--version", "-h"}
        // gives Help.
        if (argument == "--version")
            request = ProgramRequest::Version;
    }
    return request;
}

std::string ProgramUsage()
{
    return "Usage: vantrel [--feeder [FILE]] [Qt options]\n"
           "\n"
           "The line-drop compensator calculator for step voltage regulators: the R and\n"
           "X settings, in whole volts, from the regulator's ratings, the connection and\n"
           "the line's conductor. With --feeder, the feeder check window: a feeder of\n"
           "several sections, typed or opened, checked as it is typed.\n"
           "\n"
           "Options:\n"
           "  --feeder [FILE]  open the feeder check window, with FILE (a feeder's JSON,\n"
           "                   as vantrel-feeder reads it) or a new feeder\n"
           "  -h, --help       print this help and exit\n"
           "  --version        print the version and exit\n"
           "\n"
           "Qt's own options, such as -geometry WIDTHxHEIGHT+X+Y or -platform NAME, are\n"
           "taken as Qt takes them. The window needs a display; vantrel-calc and\n"
           "vantrel-feeder do the same work on the command line without one.\n";
}

std::string ProgramVersionLine()
{
    return std::string("vantrel ") + ProgramVersion + "\n";
}

int AnswerRequest(ProgramRequest request)
{
    // Any request but Help gets the version line, so Window must be handled before this call.
    const std::string text = request == ProgramRequest::Help ? ProgramUsage() : ProgramVersionLine();
    std::fputs(text.c_str(), stdout);
    // stdout may be buffered, so a write can fail as late as this flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace vantrel
