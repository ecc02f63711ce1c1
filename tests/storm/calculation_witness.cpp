/*
 * Recomputes the calculations started by the button and records where the window disagrees. The
 * released signal stores how many boxes had been seen; the clicked signal then runs RunCalculation
 * again, with WitnessFields reading the real controls but catching the output in a copy. That copy
 * is held against the labels, the new boxes and the status line, and a completed run is also
 * compared with PlainFormula. The expected display passes from one calculation to the next in
 * m_expected, so a calculation that went unnoticed here would put the following comparisons out of
 * step.
 */
#include "calculation_witness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <exception>

#include "box_answerer.h"
#include "calculate_handler.h"
#include "conductor_tables.h"
#include "main_form.h"
#include "message_audit.h"
#include "number_text.h"
#include "platform/auto_size_label.h"
#include "platform/combo_box.h"
#include "platform/radio_group.h"
#include "platform/simple_status_bar.h"
#include "vantrel_error.h"

using namespace vantrel;

// Puts the marks in front of the caption they belong to: resistance 24 with the upper mark and
// reactance -3 without any gives R >'24' X '-3'. The four texts go into one arg call, which
// substitutes in a single pass, so a caption that contains something like %1 is left as it is.
QString ShownResults::Describe() const
{
    const auto mark = [](bool above, bool below) {
        return QString(above ? QStringLiteral(">") : QString()) + (below ? QStringLiteral("<") : QString());
    };
    return QStringLiteral("R %1'%2' X %3'%4'")
        .arg(mark(resistanceAbove, resistanceBelow), resistance, mark(reactanceAbove, reactanceBelow),
             reactance);
}

namespace {

int CheckedButton(const RadioGroup *group)
{
    // Read from the buttons themselves, not through the group's own index.
    int checked = -1;
    // Gives the index of the single checked button, -1 for none and -2 for more than one. Once -2
    // is reached it stays, because only -1 is replaced by an index: buttons 0 and 2 checked give 0
    // first, then -2.
    for (int i = 0; i < group->Count(); ++i)
        if (group->Button(i)->isChecked())
            checked = checked == -1 ? i : -2;
    return checked;
}

// The window as the recomputation sees it: every read goes to the control,
// every write goes into a copy of what the result area should show.
class WitnessFields : public CalculateFields {
public:
    // Starts from the display as it stood before the calculation. A run that throws halfway, or
    // doesn't call some setter, then keeps the old caption or mark, as the labels on screen do.
    WitnessFields(TVantrelMainForm &form, ShownResults before) : m_form(form), shown(std::move(before)) {}

    std::string SpacingABText() override { return m_form.CondAspacingCB->currentText().toStdString(); }
    std::string SpacingBCText() override { return m_form.CondBspacingCB->currentText().toStdString(); }
    std::string SpacingACText() override { return m_form.CondCspacingCB->currentText().toStdString(); }
    int ConductorTypeIndex() override { return CheckedButton(m_form.CondTypeRG); }
    int CopperSizeIndex() override { return m_form.CondCuCB->currentIndex(); }
    int AcsrSizeIndex() override { return m_form.CondAlCB->currentIndex(); }
    int FrequencyIndex() override { return CheckedButton(m_form.LineFreqRG); }
    int ConnectionIndex() override { return CheckedButton(m_form.SysConnRG); }
    std::string VoltPrimaryText() override { return m_form.VoltPriEd->text().toStdString(); }
    std::string CtPrimaryText() override { return m_form.CurrPriEd->text().toStdString(); }
    std::string VoltSecondaryText() override { return m_form.VoltSecEd->text().toStdString(); }
    std::string LineLengthText() override { return m_form.LineLengthEd->text().toStdString(); }

    void SetReactanceCaption(const std::string &caption) override
    {
        shown.reactance = QString::fromStdString(caption);
    }
    void SetResistanceCaption(const std::string &caption) override
    {
        shown.resistance = QString::fromStdString(caption);
    }
    void SetResistanceAboveShown(bool on) override { shown.resistanceAbove = on; }
    void SetReactanceAboveShown(bool on) override { shown.reactanceAbove = on; }
    void SetResistanceBelowShown(bool on) override { shown.resistanceBelow = on; }
    void SetReactanceBelowShown(bool on) override { shown.reactanceBelow = on; }
    void SetStatusText(const std::string &text) override { status = QString::fromStdString(text); }

private:
    TVantrelMainForm &m_form;

public:
    ShownResults shown;
    // Empty means that no status text was written at all, which is different from an empty text;
    // Clicked compares this with ShowDetail.
    std::optional<QString> status;
};

ShownResults OnScreen(TVantrelMainForm &form)
{
    ShownResults now;
    now.resistance = form.ResLbl->text();
    now.reactance = form.ReactLbl->text();
    // isHidden tells the label's own state. isVisible would also be false for a label that is
    // switched on inside a window not on screen.
    now.resistanceAbove = !form.RhiLbl->isHidden();
    now.reactanceAbove = !form.XhiLbl->isHidden();
    now.resistanceBelow = !form.RloLbl->isHidden();
    now.reactanceBelow = !form.XloLbl->isHidden();
    return now;
}

// A setting from the plain formula, or nothing where a hair's difference
// in rounding could tip it.
struct PlainSetting {
    // Lies from -24 to 24. The two flags say that the limit was passed, not merely reached.
    std::int64_t value;
    bool above;
    bool below;
};

// Adds a half and takes the floor: 3.4 gives 3 and 3.6 gives 4. The limits apply after rounding,
// so 24.3 becomes 24 without a mark, while 24.7 becomes 25 and is held at 24 with the upper mark;
// -24.7 likewise ends at -24 with the lower one.
std::optional<PlainSetting> PlainWholeVolts(long double volts)
{
    // A NaN would fail both limit comparisons and reach the integer cast, whose result is then
    // undefined.
    if (!std::isfinite(volts))
        return std::nullopt;
    const long double shifted = volts + 0.5L;
    const long double nearest = std::nearbyint(shifted);
    // The tolerance is 1e-9 up to a size of 1 and grows with the value beyond that. An input of
    // exactly 2.5 shifts to 3, sits on the boundary and gives nothing.
    if (std::fabs(shifted - nearest) <= 1e-9L * std::fmax(1.0L, std::fabs(shifted)))
        return std::nullopt;
    const long double whole = std::floor(shifted);
    if (whole > 24)
        return PlainSetting{24, true, false};
    if (whole < -24)
        return PlainSetting{-24, false, true};
    return PlainSetting{static_cast<std::int64_t>(whole), false, false};
}

// The settings by the formula, written out once more without the core's
// calculation: GMD by cube root, table values, the ratios, the rotation of
// the delta connections, whole volts with halves going up, limits of 24.
// Nothing when an input lies within a hair of a boundary.
std::optional<std::pair<PlainSetting, PlainSetting>> PlainFormula(TVantrelMainForm &form,
                                                                  std::string_view separator)
{
    // The parsers throw on a text they can't convert and nothing here catches that; Clicked comes
    // here only after RunCalculation has completed with the same controls. Long double also keeps
    // the product of three large spacings from overflowing an integer.
    const long double a = ParseInteger(form.CondAspacingCB->currentText().toStdString());
    const long double b = ParseInteger(form.CondBspacingCB->currentText().toStdString());
    const long double c = ParseInteger(form.CondCspacingCB->currentText().toStdString());
    const long double gmd = std::cbrt(a * b * c);
    int column = 0;
    // The column is the number of boundaries at or below the GMD, from 0 to 7. Spacings of 30, 30
    // and 60 multiply to 54000, whose cube root of about 37.8 passes 22, 28 and 34, so column 3 is
    // read.
    for (const long double boundary : {22.0L, 28.0L, 34.0L, 40.0L, 46.0L, 52.0L, 58.0L}) {
        if (std::fabs(gmd - boundary) < 1e-9L * boundary)
            return std::nullopt;
        if (gmd >= boundary)
            ++column;
    }
    // Button 0 takes the row from CondCuCB and the Cu tables. Any other answer, including -1 and
    // -2, takes the other list and the Al tables.
    const bool copper = CheckedButton(form.CondTypeRG) == 0;
    const int row = copper ? form.CondCuCB->currentIndex() : form.CondAlCB->currentIndex();
    const long double r = copper ? CuResTable[row] : AlResTable[row];
    long double x = copper ? CuReactTable[row][column] : AlReactTable[row][column];
    // Only the reactance is scaled, as it is proportional to frequency and the resistance is
    // treated as fixed. With x first the arithmetic stays in long double; 5 / 6 by itself would be
    // an integer zero.
    if (CheckedButton(form.LineFreqRG) == 1)
        x = x * 5 / 6;
    const int connection = CheckedButton(form.SysConnRG);
    long double k = connection == 0 ? 2.0L : connection == 1 ? 1.0L : 1.732L;
    const long double voltPrimary = ParseFloat(form.VoltPriEd->text().toStdString(), separator);
    // At 1 or less the ratios are left out and k stays the bare connection factor, which also
    // keeps zero out of the division. Otherwise CT 200, factor 1, secondary 120 and primary 2400
    // give k = 10.
    if (voltPrimary > 1.0L) {
        const long double ct = ParseFloat(form.CurrPriEd->text().toStdString(), separator);
        const long double voltSecondary = ParseFloat(form.VoltSecEd->text().toStdString(), separator);
        k = ct * k * voltSecondary / voltPrimary;
    }
    const long double length = ParseFloat(form.LineLengthEd->text().toStdString(), separator);
    long double resistance = length * k * r;
    long double reactance = length * k * x;
    // A turn by 30 degrees, with 0.866 and 0.5 as cosine and sine. The new resistance waits in a
    // local because the reactance still needs the old one. From 10 and 4, connection 2 gives 6.66
    // and 8.464; connection 3 turns the other way and gives 10.66 and -1.536.
    if (connection == 2) {
        const long double rotated = 0.866L * resistance - 0.5L * reactance;
        reactance = 0.5L * resistance + 0.866L * reactance;
        resistance = rotated;
    } else if (connection == 3) {
        const long double rotated = 0.866L * resistance + 0.5L * reactance;
        reactance = -0.5L * resistance + 0.866L * reactance;
        resistance = rotated;
    }
    const auto res = PlainWholeVolts(resistance);
    const auto react = PlainWholeVolts(reactance);
    if (!res || !react)
        return std::nullopt;
    return std::make_pair(*res, *react);
}

}  // namespace

CalculationWitness::CalculationWitness(TVantrelMainForm &form, BoxAnswerer &boxes)
    : m_form(form), m_boxes(boxes)
{
    // Connected after the window's own handler, so these run right after it.
    connect(form.CalcBtn, &QPushButton::released, this, [this] { Released(); });
    // A button emits released before clicked for the same press, so the box count is stored before
    // a handler of clicked can put up a box.
    connect(form.CalcBtn, &QPushButton::clicked, this, [this] { Clicked(); });
}

QStringList CalculationWitness::TakeViolations()
{
    QStringList violations;
    // The caller gets the list and the member is left empty; the counters and the expected display
    // are untouched.
    violations.swap(m_violations);
    return violations;
}

void CalculationWitness::Released()
{
    m_boxesBefore = static_cast<int>(m_boxes.Seen().size());
}

void CalculationWitness::Clicked()
{
    ++m_calculations;
    const std::string separator = m_form.DecimalSeparator();
    // The stored count serves as a start position: with three boxes seen before, mid(3) leaves
    // those that came up during this calculation.
    const QList<SeenBox> during = m_boxes.Seen().mid(m_boxesBefore);
    WitnessFields fields(m_form, m_expected);
    std::optional<QString> failure;
    CompSettings settings;
    try {
        // If this throws, settings keeps its initial state, so it is read only in the branch
        // without a failure. Captions and marks set before the throw remain in fields.
        settings = RunCalculation(fields, ShowDetail, separator);
    } catch (const VantrelError &error) {
        failure = QString::fromStdString(WithErrorPeriod(error.Message()));
    } catch (const std::exception &error) {
        // The prefix keeps a foreign exception from passing for one of the program's own messages
        // when the boxes are compared.
        failure = QStringLiteral("(not a message of the program) ") + QString::fromUtf8(error.what());
    }

    const QString inputs =
        QStringLiteral("A '%1' B '%2' C '%3' CT '%4' VP '%5' VS '%6' L '%7'")
            .arg(m_form.CondAspacingCB->currentText(), m_form.CondBspacingCB->currentText(),
                 m_form.CondCspacingCB->currentText(), m_form.CurrPriEd->text(), m_form.VoltPriEd->text(),
                 m_form.VoltSecEd->text(), m_form.LineLengthEd->text());
    const ShownResults shown = OnScreen(m_form);
    // Checked after a failure too, since the window must have stopped with the same captions and
    // marks as the recomputation.
    if (!(shown == fields.shown))
        m_violations << QStringLiteral("calculation shows %1, the core gives %2 (%3)")
                            .arg(shown.Describe(), fields.shown.Describe(), inputs);

    QStringList boxTexts;
    for (const SeenBox &box : during) boxTexts << box.title + QStringLiteral(": ") + box.text;
    // A failure calls for exactly one box and a completed run for none. Comparing whole lists also
    // catches a box that came up twice.
    const QStringList expectedBoxes =
        failure ? QStringList{QStringLiteral("Vantrel: ") + *failure} : QStringList{};
    if (boxTexts != expectedBoxes)
        m_violations << QStringLiteral("calculation showed [%1], the core gives [%2] (%3)")
                            .arg(boxTexts.join(QStringLiteral(" | ")),
                                 expectedBoxes.join(QStringLiteral(" | ")), inputs);

    if (failure) {
        // The kind leaves out the quoted input, so the same failure with different texts adds to
        // one count.
        ++m_failures[MessageKind(*failure)];
    } else {
        ++m_completed;
        if (ShowDetail != fields.status.has_value())
            m_violations << QStringLiteral("diagnostic mode %1 but the core %2 a diagnostic line")
                                .arg(ShowDetail ? QStringLiteral("on") : QStringLiteral("off"),
                                     fields.status ? QStringLiteral("wrote") : QStringLiteral("wrote no"));
        if (fields.status) {
            m_lastDiagnostic = *fields.status;
            if (m_form.StatusLine->SimpleText() != *fields.status)
                m_violations << QStringLiteral("diagnostic line '%1', the core gives '%2'")
                                    .arg(m_form.StatusLine->SimpleText(), *fields.status);
        }
        // No result means too close to a boundary to judge. Such a run is neither a violation nor
        // counted in m_formulaChecks.
        if (const auto plain = PlainFormula(m_form, separator)) {
            ++m_formulaChecks;
            const auto &[res, react] = *plain;
            const bool agrees =
                settings.ResistanceSetting == res.value && settings.ReactanceSetting == react.value &&
                settings.ResistanceAbove == res.above && settings.ResistanceBelow == res.below &&
                settings.ReactanceAbove == react.above && settings.ReactanceBelow == react.below;
            if (!agrees)
                m_violations << QStringLiteral("settings %1/%2, the plain formula gives %3/%4 (%5)")
                                    .arg(settings.ResistanceSetting)
                                    .arg(settings.ReactanceSetting)
                                    .arg(res.value)
                                    .arg(react.value)
                                    .arg(inputs);
        }
    }
    // The recomputed display is carried on, not the one on screen, so a wrong caption doesn't
    // become the base of the next comparison.
    m_expected = fields.shown;
}
