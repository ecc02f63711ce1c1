/*
 * Looks up a load model by its input name and writes the wording used for it in reports.
 * LoadModelCaption builds on LoadModelText, so the two name a model alike.
 */
#include "load_model.h"

#include "number_text.h"

namespace vantrel::feeder {

std::optional<LoadModel> FindLoadModel(std::string_view name)
{
    // The positions in LoadModelNames are tied to the kinds by hand here, so reordering that array
    // without changing these tests would give a name the wrong model.
    if (name == LoadModelNames[0])
        return LoadModel{};
    if (name == LoadModelNames[1])
        return LoadModel{LoadModelKind::ConstantCurrent, {0, 1, 0}};
    if (name == LoadModelNames[2])
        return LoadModel{LoadModelKind::ConstantPower, {0, 0, 1}};
    if (name == LoadModelNames[3])
        return LoadModel{LoadModelKind::ConstantImpedance, {1, 0, 0}};
    return std::nullopt;
}

std::string LoadModelText(const LoadModel &model)
{
    switch (model.kind) {
        case LoadModelKind::Linear:
            return "linear";
        case LoadModelKind::ConstantCurrent:
            return "constant current";
        case LoadModelKind::ConstantPower:
            return "constant power";
        case LoadModelKind::ConstantImpedance:
            return "constant impedance";
        // Zip has no fixed wording: it leaves the switch and its text is built from the three
        // shares, in the order impedance, current, power.
        case LoadModelKind::Zip:
            break;
    }
    const auto share = [](double value) { return FormatGeneral(value, PointSeparator); };
    return "ZIP (" + share(model.shares[0]) + " constant impedance, " + share(model.shares[1]) +
           " constant current, " + share(model.shares[2]) + " constant power)";
}

std::string LoadModelCaption(const LoadModel &model, int spreadLumps, bool someLoadSpread)
{
    if (!model.FollowsVoltage())
        return "";
    std::string caption = "load model " + LoadModelText(model);
    if (someLoadSpread)
        caption +=
            ", each spread load in " + std::to_string(spreadLumps) + (spreadLumps == 1 ? " lump" : " lumps");
    return caption;
}

}  // namespace vantrel::feeder
