#pragma once

#include <string>

#include "feeder_error.h"

namespace vantrel::feeder {

// A fault's place as a message names it:
//   the top level                       -> "top level"
//   regulator, ct_primary               -> "regulator.ct_primary"
//   sections, 1, size                   -> "sections[1].size"
//   a key that is not a plain name      -> "regulator[\"colour 2\"]" (field_path.h)
//   line 3, column 14                   -> "line 3, column 14"
//   feeder.dss, line 12, Line.650632    -> "feeder.dss:12: Line.650632"
//   feeder.dss, line 12, no element     -> "feeder.dss:12"
//   feeder.dss, line 0 (the whole file) -> "feeder.dss"
//   no file, Line.650632                -> "Line.650632"
//   no file, no element                 -> ""
std::string PlaceText(const FaultPlace &place);

// The message a front end shows for a fault: "<place>: <what>", or the
// sentence alone for a script's fault that names neither file nor element.
//   sections[1].size, "\"4/0\" is not a size of acsr"
//     -> "sections[1].size: \"4/0\" is not a size of acsr"
//   ieee13.dss, line 12, Line.650632, "linecode: ..." -> "ieee13.dss:12: Line.650632: linecode: ..."
std::string FaultMessage(const FeederError &error);

// Whether the message names its file itself (a script's fault), so that a
// front end does not name the file a second time.
bool FaultNamesFile(const FeederError &error);

}  // namespace vantrel::feeder
