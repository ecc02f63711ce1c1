#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "box_answerer.h"
#include "draft_place.h"
#include "feeder_window.h"

// A feeder window under test, with its recent files kept in a folder of
// its own, driven as a person would: clicks, typing, Tab, the keyboard in
// lists and tables. Every modal box it opens is answered by Boxes(); after
// an action that showed one the window is made active again.
class FeederWindowDriver {
public:
    // `startFile`: the file the window is started with, as the program does.
    explicit FeederWindowDriver(const QString &startFile = QString());
    ~FeederWindowDriver();

    vantrel::feeder_window::FeederWindow &Window() { return *m_window; }
    vantrel::feeder_window::FeederWindow *operator->() { return m_window.get(); }
    BoxAnswerer &Boxes() { return m_boxes; }
    // A folder for the test's files, removed afterwards.
    QString PathOf(const QString &name) const { return m_folder.filePath(name); }
    QString SettingsFile() const { return m_folder.filePath(QStringLiteral("settings.ini")); }

    // The control whose accessible name is `name`, shown: on a page of the
    // window not shown, its page is chosen first, as a person would click
    // its button. Nothing when there is no such control, or it is hidden
    // on its page (a row the form shows only at times).
    template <class Control>
    Control *Find(const QString &name)
    {
        for (Control *control : m_window->findChildren<Control *>())
            if (control->accessibleName() == name && Reveal(control))
                return control;
        return nullptr;
    }
    QLineEdit *Edit(const QString &label) { return Find<QLineEdit>(label); }

    void Click(QWidget *widget);
    // Clicks into the edit, replaces its text by typing, and leaves it with Tab.
    void TypeInto(QLineEdit *edit, const QString &text);
    // Chooses the item with the keyboard: focus, open the list, move, Return.
    void ChooseItem(QComboBox *box, const QString &item);
    // A cell of the sections table: go to it, type the text over it, Return.
    void TypeIntoCell(int row, vantrel::feeder::SectionColumn column, const QString &text);
    // A cell with a list: go to it, F2 opens the list, move to the item, Return.
    void ChooseInCell(int row, vantrel::feeder::SectionColumn column, const QString &item);
    // Keys sent to whatever has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Trigger(const QString &action);
    void Settle();

    // The user's decimal separator, and a text with "." written as it.
    QString Dec(const QString &text) const;

    QStringList TakeTrouble();

    // Shows the page that holds `widget`, clicking its button; whether the widget is then shown.
    bool Reveal(QWidget *widget);

private:
    void GoToCell(int row, vantrel::feeder::SectionColumn column);

    QTemporaryDir m_folder;
    BoxAnswerer m_boxes;
    std::unique_ptr<vantrel::feeder_window::FeederWindow> m_window;
    QStringList m_trouble;
};

#define VERIFY_FEEDER_DRIVER_ENDED_CLEANLY(driver)                                      \
    do {                                                                                \
        QVERIFY2((driver).Boxes().Empty(),                                              \
                 qPrintable((driver).Boxes().TakeTexts().join(QStringLiteral(" | ")))); \
        QVERIFY2((driver).TakeTrouble().isEmpty(), "the driver ran into trouble");      \
    } while (false)
