#pragma once

#include <string>

namespace vantrel {

// What `vantrel` is asked to do before any window is made, from its
// arguments (argv[0] aside):
//   {}                           -> Window (the calculator)
//   {"--feeder", "a.json"}       -> Window (the feeder window, FeederWindowRequest)
//   {"--help"}, {"-h"}           -> Help: ProgramUsage() on standard output, status 0
//   {"--feeder", "--help"}       -> Help (wherever it stands)
//   {"--version"}                -> Version: "vantrel 1.0.0.0" on standard output, status 0
// Any other argument is left to Qt (-geometry, -platform) and the windows.
enum class ProgramRequest { Window, Help, Version };
ProgramRequest RequestOf(int argc, const char *const *argv);

// The usage text, each line ending in "\n":
//   "Usage: vantrel [--feeder [FILE]] [Qt options]\n" ...
std::string ProgramUsage();
// "vantrel 1.0.0.0\n"
std::string ProgramVersionLine();

// Answers a Help or Version request on standard output and returns the
// exit status: 0, or 1 when the text could not be written.
int AnswerRequest(ProgramRequest request);

}  // namespace vantrel
