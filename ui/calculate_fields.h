#pragma once

#include "calculate_handler.h"

namespace vantrel {

class TVantrelMainForm;

// The Calculate command's view of the window: it reads the fields and
// writes the result labels, the marks and the status line of `form`.
class FormCalculateFields : public CalculateFields {
public:
    explicit FormCalculateFields(TVantrelMainForm &form) : m_form(form) {}

    std::string SpacingABText() override;
    std::string SpacingBCText() override;
    std::string SpacingACText() override;
    int ConductorTypeIndex() override;
    int CopperSizeIndex() override;
    int AcsrSizeIndex() override;
    int FrequencyIndex() override;
    int ConnectionIndex() override;
    std::string VoltPrimaryText() override;
    std::string CtPrimaryText() override;
    std::string VoltSecondaryText() override;
    std::string LineLengthText() override;

    void SetReactanceCaption(const std::string &caption) override;
    void SetResistanceCaption(const std::string &caption) override;
    void SetResistanceAboveShown(bool shown) override;
    void SetReactanceAboveShown(bool shown) override;
    void SetResistanceBelowShown(bool shown) override;
    void SetReactanceBelowShown(bool shown) override;
    void SetStatusText(const std::string &text) override;

private:
    TVantrelMainForm &m_form;
};

}  // namespace vantrel
