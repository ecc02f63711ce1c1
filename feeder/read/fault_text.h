#pragma once

#include <string>

#include "feeder_error.h"

namespace vantrel::feeder {

// A fault of the engine as a front end shows it, the place before the
// sentence:
//   a script's     -> "ieee13.dss:12: Line.650632: linecode: the line code \"mtx60\" is not defined ..."
//                     "ieee13.dss: cannot open: No such file or directory" (the file as a whole)
//                     "ieee13.dss:40: the command \"Dump\" ..." (a command's, no element)
//   a JSON field's -> "load_levels[1]: must be a number"   "regulators.reg9: ..."
//   nowhere        -> the sentence alone
std::string FaultText(const FeederError &error);

// Whether the text names its file itself (a script's fault), so that a
// front end does not name it a second time.
bool FaultNamesFile(const FeederError &error);

}  // namespace vantrel::feeder
