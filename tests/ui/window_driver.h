#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "box_answerer.h"
#include "main_form.h"

class QLineEdit;
class QWidget;

namespace vantrel {
class ComboBox;
class RadioGroup;
}  // namespace vantrel

// A window under test, driven as a person would drive it: mouse clicks,
// typing, Tab. Every modal box it opens is answered by `boxes`; after an
// action that showed one, the window is made active again (the offscreen
// platform does not do that by itself).
class WindowDriver {
public:
    explicit WindowDriver(vantrel::TVantrelMainForm::SeparatorSource separator = {});
    ~WindowDriver();

    vantrel::TVantrelMainForm &Form() { return *m_form; }
    vantrel::TVantrelMainForm *operator->() { return m_form.get(); }
    BoxAnswerer &Boxes() { return m_boxes; }
    bool Shown() const { return m_shown; }

    // The user's separator as the window reads it, and a text with each "."
    // written as that separator: Dec("0.100") -> "0,100" under a comma locale.
    QString Separator() const;
    QString Dec(const QString &text) const;

    void Click(QWidget *widget);
    void TypeInto(QLineEdit *edit, const QString &text);
    void TypeInto(vantrel::ComboBox *editable, const QString &text);
    void ChooseItem(vantrel::ComboBox *box, int index);
    void ChooseRadio(vantrel::RadioGroup *group, int index);
    void Calculate();
    void Tab();
    void BackTab();
    // Brings the window back to the front after a box and lets queued
    // events run.
    void Settle();

    // The object name of the control that has the focus (of the enclosing
    // radio group for a radio button, of the combo box for its text).
    QString FocusName() const;

    // What went wrong while driving (a list that did not open, a window that
    // would not come back); tests fail on it in cleanup.
    QStringList TakeTrouble();

private:
    std::unique_ptr<vantrel::TVantrelMainForm> m_form;
    BoxAnswerer m_boxes;
    bool m_shown = false;
    QStringList m_trouble;
};

// In a test's cleanup: fails it when a box it opened was never taken up by
// the test, or when the driver ran into trouble. A macro, because QVERIFY
// returns from the function it stands in.
#define VERIFY_DRIVER_ENDED_CLEANLY(driver)                                             \
    do {                                                                                \
        QVERIFY2((driver).Boxes().Empty(),                                              \
                 qPrintable((driver).Boxes().TakeTexts().join(QStringLiteral(" | ")))); \
        QVERIFY2((driver).TakeTrouble().isEmpty(), "the driver ran into trouble");      \
    } while (false)
