#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class BoxAnswerer;

namespace vantrel {
class TVantrelMainForm;
}

// What the result area should show: the two captions and the four marks.
struct ShownResults {
    QString resistance = QStringLiteral(" ");
    QString reactance = QStringLiteral(" ");
    bool resistanceAbove = false;
    bool reactanceAbove = false;
    bool resistanceBelow = false;
    bool reactanceBelow = false;

    bool operator==(const ShownResults &) const = default;
    QString Describe() const;
};

// Watches every calculation the window runs, however it was started (a
// click, Space on the focused button), and computes it again through the
// core from the texts and choices the window held at that moment, reading
// the controls on its own. Right after the window's handler it compares:
// captions, marks, the diagnostic line and the error box (if any) must be
// exactly what the recomputation gives. A plain recomputation of the
// formula (cube root, table values, ratios, rotation, rounding) checks the
// settings themselves wherever they are not within a hair of a rounding or
// spacing boundary.
class CalculationWitness : public QObject {
public:
    CalculationWitness(vantrel::TVantrelMainForm &form, BoxAnswerer &boxes);

    // What the result area must show now.
    const ShownResults &Expected() const { return m_expected; }
    // The diagnostic line of the last calculation that wrote one (empty
    // before any).
    const QString &LastDiagnosticLine() const { return m_lastDiagnostic; }
    // Disagreements seen since the last call; forgets them.
    QStringList TakeViolations();

    int Calculations() const { return m_calculations; }
    int Completed() const { return m_completed; }
    int CheckedAgainstFormula() const { return m_formulaChecks; }
    // Failed calculations, by message.
    const QMap<QString, int> &Failures() const { return m_failures; }

private:
    void Released();
    void Clicked();

    vantrel::TVantrelMainForm &m_form;
    BoxAnswerer &m_boxes;
    ShownResults m_expected;
    QString m_lastDiagnostic;
    QStringList m_violations;
    int m_boxesBefore = 0;
    int m_calculations = 0;
    int m_completed = 0;
    int m_formulaChecks = 0;
    QMap<QString, int> m_failures;
};
