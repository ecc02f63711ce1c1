#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <optional>
#include <string>

#include "draft_fields.h"
#include "draft_numbers.h"
#include "feeder_document.h"
#include "feeder_form.h"
#include "field_binder.h"
#include "place_labels.h"

namespace vantrel::feeder_window {

namespace {

using feeder::DraftField;
using feeder::DraftPlace;
using feeder::DraftPlaceKind;
using feeder::LoadModelDraft;
using Shares = std::array<DraftField, 3>;

// The combo box's items, in its order; an item after them shows a name
// from a file that none of them is.
enum class ModelChoice { Linear, ConstantCurrent, ConstantPower, ConstantImpedance, Zip, Other };
constexpr int NamedChoices = 5;

// The engine's names of the three named models, by their choice.
const char *EngineName(ModelChoice choice)
{
    switch (choice) {
        case ModelChoice::ConstantCurrent:
            return "constant-current";
        case ModelChoice::ConstantPower:
            return "constant-power";
        case ModelChoice::ConstantImpedance:
            return "constant-impedance";
        default:
            return "";
    }
}

ModelChoice ChoiceOf(const LoadModelDraft &model)
{
    if (model.zip)
        return ModelChoice::Zip;
    if (model.name.keptJson)
        return ModelChoice::Other;
    if (model.name.text.empty() || model.name.text == "linear")
        return ModelChoice::Linear;
    for (const ModelChoice choice :
         {ModelChoice::ConstantCurrent, ModelChoice::ConstantPower, ModelChoice::ConstantImpedance})
        if (model.name.text == EngineName(choice))
            return choice;
    return ModelChoice::Other;
}

// A named model as ZIP shares (z, i, p), so that switching to ZIP keeps the
// results until a share is changed; linear is no mix of the three, and its
// shares are left for the engineer to type.
Shares SharesOf(ModelChoice choice)
{
    switch (choice) {
        case ModelChoice::ConstantImpedance:
            return {"1", "0", "0"};
        case ModelChoice::ConstantCurrent:
            return {"0", "1", "0"};
        case ModelChoice::ConstantPower:
            return {"0", "0", "1"};
        default:
            return {};
    }
}

// What choosing `choice` makes of `now`: linear is the engine's default and
// writes no load_model; choosing what the feeder already has changes nothing.
LoadModelDraft Chosen(const LoadModelDraft &now, ModelChoice choice)
{
    const ModelChoice current = ChoiceOf(now);
    if (choice == current)
        return now;
    LoadModelDraft model;
    if (choice == ModelChoice::Zip)
        model.zip = SharesOf(current);
    else
        model.name = DraftField(EngineName(choice));
    return model;
}

}  // namespace

void FeederForm::AddLoadModelRows(QFormLayout *form)
{
    const DraftPlace place = feeder::PlaceOf(DraftPlaceKind::LoadModel);
    const QString modelLabel = LoadModelLabel();
    auto *box = new QComboBox;
    box->setAccessibleName(modelLabel);
    box->setStatusTip(
        tr("How each load's current follows the voltage at its place; linear (the default): fixed by the "
           "regulator's output"));
    box->addItems(
        {tr("linear"), tr("constant current"), tr("constant power"), tr("constant impedance"), tr("ZIP")});
    form->addRow(modelLabel, box);
    QLabel *modelMessage = AddMessageRow(form);

    const QString sharesLabel = tr("ZIP shares");
    auto *shares = new QWidget;
    shares->setAccessibleName(sharesLabel);
    auto *row = new QHBoxLayout(shares);
    row->setContentsMargins(0, 0, 0, 0);
    std::array<QLineEdit *, 3> edits{};
    const std::array<QString, 3> shareLabels{tr("Z"), tr("I"), tr("P")};
    const std::array<QString, 3> shareTips{tr("The share of constant impedance, from 0 to 1"),
                                           tr("The share of constant current, from 0 to 1"),
                                           tr("The share of constant power, from 0 to 1")};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        auto *label = new QLabel(shareLabels[i]);
        edits[i] = new QLineEdit;
        edits[i]->setAccessibleName(shareLabels[i]);
        edits[i]->setStatusTip(shareTips[i] + tr("; the three sum to 1"));
        label->setBuddy(edits[i]);
        row->addWidget(label);
        row->addWidget(edits[i], 1);
    }
    form->addRow(sharesLabel, shares);
    QLabel *sharesMessage = AddMessageRow(form);

    const auto refresh = [this, form, box, shares, edits] {
        const LoadModelDraft &model = m_document.Draft().loadModel;
        const ModelChoice choice = ChoiceOf(model);
        int at = int(choice);
        if (choice == ModelChoice::Other) {
            // The file's own name, which none of the choices is.
            const QString text = QString::fromStdString(model.name.text);
            if (box->count() == NamedChoices)
                box->addItem(text);
            else
                box->setItemText(NamedChoices, text);
        } else if (box->count() > NamedChoices) {
            box->removeItem(NamedChoices);
        }
        if (box->currentIndex() != at)
            box->setCurrentIndex(at);
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const QString text = model.zip ? QString::fromStdString((*model.zip)[i].text) : QString();
            if (edits[i]->text() != text)
                edits[i]->setText(text);
        }
        form->setRowVisible(shares, model.zip.has_value());
    };
    connect(box, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < NamedChoices)
            m_document.SetLoadModel(Chosen(m_document.Draft().loadModel, ModelChoice(index)));
    });
    const auto commitShares = [this, edits] {
        LoadModelDraft model = m_document.Draft().loadModel;
        if (!model.zip)
            return;
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const std::string typed = edits[i]->text().toStdString();
            const std::optional<std::string> number =
                feeder::NumberText(typed, m_document.DecimalSeparator());
            (*model.zip)[i] = DraftField(number ? *number : typed);
        }
        m_document.SetLoadModel(std::move(model));
    };
    for (QLineEdit *edit : edits) connect(edit, &QLineEdit::editingFinished, this, commitShares);

    // A bad name is marked at the list, a bad share at the shares: the
    // engine names either as the load model.
    const auto isZip = [this] { return m_document.Draft().loadModel.zip.has_value(); };
    m_binder->BindOther(
        box, [place, isZip](const DraftPlace &other) { return other == place && !isZip(); }, modelMessage,
        refresh);
    m_binder->BindOther(
        shares, [place, isZip](const DraftPlace &other) { return other == place && isZip(); }, sharesMessage,
        refresh, commitShares);
}

}  // namespace vantrel::feeder_window
