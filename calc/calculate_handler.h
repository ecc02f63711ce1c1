#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comp_settings.h"

namespace vantrel {

// What the Calculate command reads from and writes to the window. The
// window implements it over its controls; tests implement it with a record
// of every call, so the order of reads and writes can be checked.
class CalculateFields {
public:
    virtual ~CalculateFields() = default;

    virtual std::string SpacingABText() = 0;  // CondAspacingCB
    virtual std::string SpacingBCText() = 0;  // CondBspacingCB
    virtual std::string SpacingACText() = 0;  // CondCspacingCB
    virtual int ConductorTypeIndex() = 0;     // CondTypeRG
    virtual int CopperSizeIndex() = 0;        // CondCuCB
    virtual int AcsrSizeIndex() = 0;          // CondAlCB
    virtual int FrequencyIndex() = 0;         // LineFreqRG
    virtual int ConnectionIndex() = 0;        // SysConnRG
    virtual std::string VoltPrimaryText() = 0;    // VoltPriEd
    virtual std::string CtPrimaryText() = 0;      // CurrPriEd
    virtual std::string VoltSecondaryText() = 0;  // VoltSecEd
    virtual std::string LineLengthText() = 0;     // LineLengthEd

    virtual void SetReactanceCaption(const std::string &caption) = 0;   // ReactLbl
    virtual void SetResistanceCaption(const std::string &caption) = 0;  // ResLbl
    virtual void SetResistanceAboveShown(bool shown) = 0;   // RhiLbl
    virtual void SetReactanceAboveShown(bool shown) = 0;    // XhiLbl
    virtual void SetResistanceBelowShown(bool shown) = 0;   // RloLbl
    virtual void SetReactanceBelowShown(bool shown) = 0;    // XloLbl
    virtual void SetStatusText(const std::string &text) = 0;  // StatusLine
};

// The Calculate command: reads each field where its value is first needed
// and writes the per-mile values, then the marks and the settings, then (in
// the diagnostic mode) the status line, and returns what it computed. A
// failure raises VantrelError at the failing step and leaves what was written
// before it:
//   bad spacing text or spacing <= 0 -> nothing written
//   bad rating or length text, overflow, whole volts out of range
//                                    -> only the per-mile captions written
// When several fields are bad, the first in reading order is reported:
// A, B, C spacing, then primary voltage, CT primary and secondary voltage
// (these two only when the primary voltage is above 1), then line length.
CompSettings RunCalculation(CalculateFields &fields, bool showDetail, std::string_view separator);

}  // namespace vantrel
