#include "study_place.h"

#include <array>
#include <string_view>
#include <utility>

#include "input_fields.h"

namespace vantrel::feeder {

namespace {

constexpr std::array<std::pair<std::string_view, BankOption>, 6> BankKeys = {{
    {fields::BankLoadCentre.key, BankOption::LoadCentre},
    {fields::PerUnitSettings.key, BankOption::PerUnitSettings},
    {fields::Resistance.key, BankOption::Resistance},
    {fields::Reactance.key, BankOption::Reactance},
    {fields::SetVoltage.key, BankOption::SetVoltage},
    {fields::Bandwidth.key, BankOption::Bandwidth},
}};

StudyPlace Whole(StudyField field)
{
    StudyPlace place;
    place.field = field;
    return place;
}

StudyPlace Item(StudyField list, StudyField item, const FieldPlace &place)
{
    if (place.steps.size() >= 2 && place.steps[1].index) {
        StudyPlace at = Whole(item);
        at.index = *place.steps[1].index;
        return at;
    }
    return Whole(list);
}

}  // namespace

StudyPlace StudyPlaceOf(const FaultPlace &fault)
{
    const FieldPlace *place = std::get_if<FieldPlace>(&fault);
    if (!place || place->steps.empty() || place->steps[0].index)
        return Whole(StudyField::Study);
    const std::string &key = place->steps[0].key;
    if (key == fields::Network.key)
        return Whole(StudyField::Network);
    if (key == fields::LoadLevels.key)
        return Item(StudyField::LoadLevels, StudyField::LoadLevel, *place);
    if (key == fields::Limits.key)
        return Item(StudyField::Limits, StudyField::Limit, *place);
    if (key == fields::Voltages.key)
        return Whole(StudyField::Voltages);
    if (key == fields::Controls.key)
        return Whole(StudyField::Controls);
    if (key != fields::Regulators.key)
        return Whole(StudyField::Study);
    if (place->steps.size() < 2 || place->steps[1].index)
        return Whole(StudyField::Regulators);
    StudyPlace bank = Whole(StudyField::Bank);
    bank.bank = place->steps[1].key;
    if (place->steps.size() >= 3 && !place->steps[2].index)
        for (const auto &[optionKey, option] : BankKeys)
            if (place->steps[2].key == optionKey) {
                bank.field = StudyField::BankOption;
                bank.option = option;
            }
    return bank;
}

}  // namespace vantrel::feeder
