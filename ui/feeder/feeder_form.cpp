#include "feeder_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

#include "choice_names.h"
#include "draft_check.h"
#include "draft_fields.h"
#include "fault_look.h"
#include "feeder_document.h"
#include "feeder_input.h"
#include "feeder_number_text.h"
#include "field_binder.h"
#include "input_fields.h"
#include "item_lists.h"
#include "list_editor.h"
#include "page_switcher.h"
#include "place_labels.h"

namespace vantrel::feeder_window {

namespace {

using feeder::DraftPlace;
using feeder::DraftPlaceKind;
using feeder::RegulatorField;

// The engine's defaults, which the empty fields stand for.
const feeder::FeederInput &Defaults()
{
    static const feeder::FeederInput defaults;
    return defaults;
}

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A page of the form: its rows in a form layout, scrolled on its own
// should a page grow taller than the window leaves it.
QFormLayout *AddPage(PageSwitcher *pages, const QString &title)
{
    auto *rows = new QWidget;
    auto *form = new QFormLayout(rows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    pages->AddPage(scroll, title);
    return form;
}

bool CoversPowerFactors(const DraftPlace &place)
{
    return place.kind == DraftPlaceKind::PowerFactor || place.kind == DraftPlaceKind::PowerFactorItem;
}

bool CoversLoadLevels(const DraftPlace &place)
{
    return place.kind == DraftPlaceKind::LoadLevels || place.kind == DraftPlaceKind::LoadLevel ||
           place.kind == DraftPlaceKind::LoadLevelPowerFactor;
}

QLabel *MessageLabel()
{
    auto *label = new QLabel;
    StyleFaultLine(label);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Whether the form has a control of its own for the place.
bool FormShows(const DraftPlace &place)
{
    switch (place.kind) {
        case DraftPlaceKind::RegulatorField:
            // The compensator as a whole (an unknown field in it) is said above the groups.
            return place.regulatorField != RegulatorField::Compensator;
        case DraftPlaceKind::PowerFactor:
        case DraftPlaceKind::PowerFactorItem:
        case DraftPlaceKind::LoadLevels:
        case DraftPlaceKind::LoadLevel:
        case DraftPlaceKind::LoadLevelPowerFactor:
        case DraftPlaceKind::ReportField:
        case DraftPlaceKind::Limits:
        case DraftPlaceKind::LoadCentre:
        case DraftPlaceKind::LoadModel:
        case DraftPlaceKind::SpreadLumps:
        case DraftPlaceKind::Sections:
        case DraftPlaceKind::SectionRow:
        case DraftPlaceKind::SectionCell:
        case DraftPlaceKind::SectionSpacings:
            return true;
        default:
            return false;
    }
}

}  // namespace

FeederForm::FeederForm(FeederDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document), m_feederFault(MessageLabel())
{
    m_binder = new FieldBinder(
        document,
        [](QLabel *label, bool shown) {
            // A form's hidden row takes no room of its own.
            for (QWidget *up = label->parentWidget(); up; up = up->parentWidget())
                if (auto *form = qobject_cast<QFormLayout *>(up->layout())) {
                    if (form->indexOf(label) >= 0) {
                        form->setRowVisible(label, shown);
                        return;
                    }
                }
            label->setVisible(shown);
        },
        this);
    // Named by its text, which a screen reader then reads and is told of when it changes.
    m_feederFault->setAccessibleDescription(tr("Fault of the feeder"));
    m_feederFault->hide();

    m_pages = new PageSwitcher;
    BuildRegulatorPage();
    BuildLoadsPage();
    BuildReportPage();

    // A page scrolls only should it grow taller than the window (a fault's
    // line under each of many fields); across, each is as wide as its rows.
    for (int page = 0; page < m_pages->Count(); ++page) {
        auto *scroll = static_cast<QScrollArea *>(m_pages->Page(page));
        scroll->setMinimumWidth(scroll->widget()->minimumSizeHint().width() +
                                scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_feederFault);
    layout->addWidget(m_pages, 1);

    connect(&document, &FeederDocument::DraftReset, this, [this] { m_opened = true; });
    connect(&document, &FeederDocument::CheckChanged, this, [this] {
        ShowFeederFault();
        MarkPages();
    });
    m_binder->ShowFault(document.Check());
    ShowFeederFault();
    MarkPages();
}

QLabel *FeederForm::AddMessageRow(QFormLayout *form)
{
    QLabel *message = MessageLabel();
    form->addRow(message);
    return message;
}

QLineEdit *FeederForm::AddEditRow(QFormLayout *form, const QString &label, const DraftPlace &place,
                                  const QString &placeholder, const QString &tip)
{
    auto *edit = new QLineEdit;
    edit->setAccessibleName(label);
    edit->setPlaceholderText(placeholder);
    edit->setStatusTip(tip);
    form->addRow(label, edit);
    m_binder->BindEdit(edit, place, AddMessageRow(form));
    return edit;
}

void FeederForm::AddListRow(QFormLayout *form, ListEditor *editor, const QString &label,
                            bool (*covers)(const DraftPlace &place))
{
    editor->setAccessibleName(label);
    form->addRow(label, editor);
    m_binder->BindOther(editor, covers, AddMessageRow(form), [] {});
}

QWidget *FeederForm::BuildRegulatorPage()
{
    QFormLayout *form = AddPage(m_pages, tr("Regulator"));

    auto *connection = new QComboBox;
    m_firstField = connection;
    const QString connectionLabel = RegulatorFieldLabel(RegulatorField::Connection);
    connection->setAccessibleName(connectionLabel);
    connection->setStatusTip(
        tr("How the regulator is connected: single-phase, wye, delta-lag or delta-lead"));
    form->addRow(connectionLabel, connection);
    m_binder->BindChoice(connection, feeder::RegulatorPlace(RegulatorField::Connection),
                         {ConnectionNames.begin(), ConnectionNames.end()}, AddMessageRow(form));

    const auto add = [&](RegulatorField field, const QString &placeholder, const QString &tip) {
        AddEditRow(form, RegulatorFieldLabel(field), feeder::RegulatorPlace(field), placeholder, tip);
    };
    add(RegulatorField::CtPrimary, QString(), tr("The current transformer's primary rating in amperes"));
    add(RegulatorField::VoltPrimary, QString(),
        tr("The primary voltage: phase to neutral for wye, line to line for delta"));
    add(RegulatorField::VoltSecondary, QString(), tr("The voltage transformer's secondary voltage"));
    const QString frequency = Text(FrequencyNames[static_cast<std::size_t>(Defaults().regulator.frequency)]);
    add(RegulatorField::Frequency, frequency, tr("60 or 50; empty: %1").arg(frequency));
    add(RegulatorField::SetVoltage, QString(),
        tr("The voltage the control holds at the relay, on the 120 V base"));
    add(RegulatorField::Bandwidth, QString(),
        tr("The whole band: the set voltage plus and minus half of it"));
    add(RegulatorField::SourceVoltage, QString(), tr("The regulator's input voltage on the 120 V base"));
    const QString steps = QString::number(Defaults().regulator.steps);
    add(RegulatorField::Steps, steps, tr("Taps from minus to plus this many; empty: %1").arg(steps));
    const QString stepPercent = Text(feeder::InputText(Defaults().regulator.stepPercent));
    add(RegulatorField::StepPercent, stepPercent,
        tr("The change of the output per tap; empty: %1 %").arg(stepPercent));

    auto *tapLaw = new QComboBox;
    const QString tapLawLabel = RegulatorFieldLabel(RegulatorField::TapLaw);
    tapLaw->setAccessibleName(tapLawLabel);
    tapLaw->setStatusTip(
        tr("How a tap changes the output: in proportion to the source (the default), or as "
           "the IEEE C57.15 Type B connection most line regulators use"));
    form->addRow(tapLawLabel, tapLaw);
    m_binder->BindChoice(tapLaw, feeder::RegulatorPlace(RegulatorField::TapLaw),
                         {feeder::TapLawNames.begin(), feeder::TapLawNames.end()}, AddMessageRow(form),
                         {tr("proportional"), tr("Type B")}, int(Defaults().regulator.tapLaw));

    add(RegulatorField::CompensatorResistance, tr("none"),
        tr("The R setting already on the control, whole volts from -%1 to %1; empty: none, and the check "
           "uses the load centre's")
            .arg(DialLimit_V));
    add(RegulatorField::CompensatorReactance, tr("none"),
        tr("The X setting already on the control, whole volts from -%1 to %1; empty: none, and the check "
           "uses the load centre's")
            .arg(DialLimit_V));

    m_recommend = new QPushButton(tr("Recommend"));
    m_recommend->setAccessibleName(m_recommend->text());
    m_recommend->setStatusTip(
        tr("Search the whole-volt R and X and the set voltage that keep every voltage furthest inside the "
           "limits"));
    auto *recommendRow = new QHBoxLayout;
    recommendRow->addWidget(m_recommend);
    recommendRow->addStretch();
    form->addRow(recommendRow);
    return form->parentWidget();
}

QWidget *FeederForm::BuildLoadsPage()
{
    QFormLayout *form = AddPage(m_pages, tr("Loads and limits"));

    m_powerFactors = PowerFactorsEditor(m_document);
    AddListRow(form, m_powerFactors, PowerFactorsLabel(), CoversPowerFactors);
    m_loadLevels = LoadLevelsEditor(m_document);
    AddListRow(form, m_loadLevels, LoadLevelsLabel(), CoversLoadLevels);

    AddLoadModelRows(form);
    const QString lumps = QString::number(Defaults().spreadLumps);
    AddEditRow(form, SpreadLumpsLabel(), feeder::PlaceOf(DraftPlaceKind::SpreadLumps), lumps,
               tr("The equal lumps a load spread along a section is taken as under a load model but linear, "
                  "from 1 to %1; empty: %2")
                   .arg(feeder::MostSpreadLumps)
                   .arg(lumps));

    const QString low = Text(feeder::InputText(Defaults().lowLimit_V));
    const QString high = Text(feeder::InputText(Defaults().highLimit_V));
    AddEditRow(form, LimitLabel(feeder::LimitEnd::Low), feeder::LimitPlace(feeder::LimitEnd::Low), low,
               tr("The lowest voltage allowed on the 120 V base; empty: %1").arg(low));
    AddEditRow(form, LimitLabel(feeder::LimitEnd::High), feeder::LimitPlace(feeder::LimitEnd::High), high,
               tr("The highest voltage allowed on the 120 V base; empty: %1").arg(high));
    AddLoadCentreRows(form);
    return form->parentWidget();
}

QWidget *FeederForm::BuildReportPage()
{
    QFormLayout *form = AddPage(m_pages, tr("Report"));
    const auto add = [&](feeder::ReportField field, const QString &tip) {
        AddEditRow(form, ReportFieldLabel(field), feeder::ReportPlace(field), tr("optional"), tip);
    };
    add(feeder::ReportField::Title, tr("The printed report's title, such as the feeder's name and the work"));
    add(feeder::ReportField::Regulator, tr("The regulator's name or number, as the printed report heads it"));
    add(feeder::ReportField::PreparedBy, tr("Who prepared the settings, as the printed report heads it"));
    auto *note =
        new QLabel(tr("These head the printed report and the PDF, with the date it is printed; "
                      "no result depends on them."));
    note->setWordWrap(true);
    form->addRow(note);
    return form->parentWidget();
}

void FeederForm::AddLoadCentreRows(QFormLayout *form)
{
    const DraftPlace place = feeder::PlaceOf(DraftPlaceKind::LoadCentre);
    auto *choice = new QWidget;
    choice->setAccessibleName(LoadCentreLabel());
    auto *atEnd = new QRadioButton(tr("The far end"));
    auto *atDistance = new QRadioButton(tr("A distance"));
    for (QRadioButton *button : {atEnd, atDistance}) {
        button->setAccessibleName(button->text());
        button->setStatusTip(tr(
            "Where the compensator settings are formed for: the far end, or a distance from the regulator"));
    }
    auto *buttons = new QButtonGroup(choice);
    buttons->addButton(atEnd, 0);
    buttons->addButton(atDistance, 1);
    auto *row = new QHBoxLayout(choice);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(atEnd);
    row->addWidget(atDistance);
    row->addStretch();
    form->addRow(LoadCentreLabel(), choice);

    auto *distance = new QLineEdit;
    const QString distanceLabel = tr("Distance (mi)");
    distance->setAccessibleName(distanceLabel);
    distance->setStatusTip(tr("The load centre's distance from the regulator in miles"));
    form->addRow(distanceLabel, distance);
    QLabel *message = AddMessageRow(form);

    const auto refresh = [this, atEnd, atDistance, distance] {
        const feeder::DraftField &field = m_document.Draft().loadCentre_mi;
        const bool end = !field.keptJson && (field.text.empty() || field.text == feeder::EndWord);
        (end ? atEnd : atDistance)->setChecked(true);
        // The pair's one Tab stop is the checked button; Qt's is the one
        // last focused, or before any the last going back, unchecked.
        for (QRadioButton *button : {atEnd, atDistance})
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        const QString text = end ? QString() : QString::fromStdString(field.text);
        if (distance->text() != text)
            distance->setText(text);
        distance->setEnabled(!end);
    };
    connect(buttons, &QButtonGroup::idClicked, this,
            [this](int id) { m_document.SetLoadCentreAtEnd(id == 0); });
    const auto commit = [this, distance, place] {
        // Emptied, the field stands for the far end, which the buttons say.
        m_document.EditField(place,
                             distance->text().trimmed().isEmpty() ? Text(feeder::EndWord) : distance->text());
    };
    connect(distance, &QLineEdit::editingFinished, this, commit);
    m_binder->BindOther(
        distance, [place](const DraftPlace &other) { return other == place; }, message, refresh, commit);
}

void FeederForm::CommitTyping()
{
    m_binder->CommitFocused();
}

void FeederForm::ShowPageOf(QWidget *control)
{
    m_pages->SetCurrentIndex(m_pages->IndexOf(control));
}

void FeederForm::MarkPages()
{
    QWidget *marked = m_binder->MarkedControl();
    const int markedPage = marked ? m_pages->IndexOf(marked) : -1;
    for (int page = 0; page < m_pages->Count(); ++page)
        m_pages->SetMarked(page, page == markedPage,
                           page == markedPage ? QString::fromStdString(m_document.Check().text) : QString());
    // A feeder just opened shows where its fault is.
    if (std::exchange(m_opened, false) && marked)
        ShowPageOf(marked);
}

void FeederForm::ShowFeederFault()
{
    const DraftCheck &check = m_document.Check();
    const bool shown = !check.current && !FormShows(check.place);
    const QString text = shown ? QString::fromStdString(check.text) : QString();
    if (m_feederFault->text() != text)
        m_feederFault->setText(text);
    m_feederFault->setVisible(shown);
}

}  // namespace vantrel::feeder_window
