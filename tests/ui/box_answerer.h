#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

// Answers every modal window the program opens, as a user would, and keeps
// what it saw. A message box is closed with Return (its default button) or
// the key set by AnswerWith; any other modal dialog is cancelled (or closed
// with its close box when it cannot be cancelled). Tests take
// the boxes after each action and compare them; boxes nobody took fail the
// test in cleanup, so an unexpected box never goes unnoticed or hangs a run.
struct SeenBox {
    QString kind;  // "QMessageBox" or the dialog's class
    QString title;
    QString text;
    int icon = 0;  // QMessageBox::Icon
    bool plainText = false;
    QStringList buttons;
    bool okIsDefault = false;
    bool okIsEscape = false;
    QPoint centre;        // of the box's frame, when it was answered
    QPoint screenCentre;  // of the screen it was on
};

class BoxAnswerer : public QObject {
public:
    BoxAnswerer();

    // Boxes seen since the last call, oldest first; forgets them.
    QList<SeenBox> Take();
    // "Warning: Minimum current rating is 50A." style lines of Take().
    QStringList TakeTexts();
    // Boxes seen since the last Take, without forgetting them.
    const QList<SeenBox> &Seen() const { return m_seen; }
    bool Empty() const { return m_seen.isEmpty(); }
    int Answered() const { return m_answered; }
    void AnswerWith(int key) { m_key = key; }
    // Answers a message box with its button of this role (Save, Discard,
    // Cancel...) instead of a key; NoButton goes back to the key.
    void AnswerWithButton(int standardButton) { m_button = standardButton; }
    // How often to look for a box, in milliseconds (10 unless set); long
    // runs answer faster with 1.
    void SetPollInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    // Runs while a box is up, just before it is answered.
    std::function<void()> WhileUp;

private:
    void Poll();

    QTimer m_timer;
    QList<SeenBox> m_seen;
    int m_key;
    int m_button = 0;
    int m_answered = 0;
};
