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
std::string PlaceText(const FaultPlace &place);

// The message a front end shows for a fault: "<place>: <what>".
//   sections[1].size, "\"4/0\" is not a size of acsr"
//     -> "sections[1].size: \"4/0\" is not a size of acsr"
std::string FaultMessage(const FeederError &error);

}  // namespace vantrel::feeder
