#pragma once

#include <cstddef>
#include <string>

#include "feeder_error.h"

namespace vantrel::feeder {

// What a fault of a network's study points at in the network window, from
// its place: a field of the study, a bank's row and column, or the study
// as a whole (a script's fault, a text that is not JSON, a field the
// window has no place for):
//   load_levels[1]               -> LoadLevel 1
//   limits[0]                    -> Limit 0 (the low limit)
//   regulators.reg1.resistance   -> BankOption "reg1" Resistance
//   regulators.reg1.colour       -> Bank "reg1" (its row)
//   regulators.reg9              -> Bank "reg9"
//   colour, or ieee13.dss:12     -> Study
enum class StudyField {
    Study,
    Network,
    LoadLevels,
    LoadLevel,
    Limits,
    Limit,
    Voltages,
    Controls,
    Regulators,
    Bank,
    BankOption
};
enum class BankOption { LoadCentre, PerUnitSettings, Resistance, Reactance, SetVoltage, Bandwidth };

struct StudyPlace {
    StudyField field = StudyField::Study;
    std::size_t index = 0;  // LoadLevel, Limit
    std::string bank;       // Bank, BankOption: the key, as the study spells it
    BankOption option = BankOption::LoadCentre;
    friend bool operator==(const StudyPlace &, const StudyPlace &) = default;
};

StudyPlace StudyPlaceOf(const FaultPlace &place);

}  // namespace vantrel::feeder
