#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "box_answerer.h"

class QLineEdit;

namespace vantrel {
class TVantrelMainForm;
}

// A message with the quoted text left out, for counting:
//   "'abc' is not a valid integer value." -> "'...' is not a valid integer value."
QString MessageKind(const QString &message);

// Checks every box the window showed against the program's own messages.
// While a box is up (BoxUp, called from the answerer) it notes what the
// fields hold, and it follows every change of the four edit fields' texts,
// so that afterwards it can tell, for each box:
//  - a range warning: title "Warning", warning icon, one of the eight
//    messages, the field named by it really out of that range while the box
//    was up, and the field's text set to the replacement right after it;
//  - an error: title "Vantrel", stop icon, "Invalid floating point
//    operation.", "Floating point overflow.", "Conductor spacing must be
//    greater than zero." or a conversion message quoting exactly the text of
//    a field that does not convert;
//  - any box: plain text, one "OK" button that is default and escape button.
class MessageAudit : public QObject {
public:
    explicit MessageAudit(vantrel::TVantrelMainForm &form);

    void BoxUp();
    // Checks `boxes` (all seen since the last call, oldest first) and forgets
    // what was noted. Dialogs other than message boxes are allowed only when
    // `dialogsAllowed` (the Help commands may open them).
    QStringList Audit(const QList<SeenBox> &boxes, bool dialogsAllowed);

    // How many of each message were shown, for the closing figures.
    const QMap<QString, int> &Counts() const { return m_counts; }

private:
    struct Snapshot {
        QString ctPrimary, voltPrimary, voltSecondary, lineLength, spacingA, spacingB, spacingC;
    };
    struct Event {
        int box = -1;                // a box came up, or
        QLineEdit *field = nullptr;  // a field's text changed
        QString text;
    };

    QString CheckWarning(const SeenBox &box, const Snapshot &snapshot, int index) const;
    QString CheckError(const SeenBox &box, const Snapshot &snapshot) const;

    vantrel::TVantrelMainForm &m_form;
    QList<Snapshot> m_snapshots;
    QList<Event> m_journal;
    QMap<QString, int> m_counts;
};
