#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace vantrel::feeder_window {

// What the feeder and network windows ask alike before a file changes.

// The question before unsaved changes are set aside, in a warning box over
// `parent` titled `title`: Save (the default), Discard or Cancel (also
// Escape). Returns the button pressed, Cancel where the box is closed:
//   ("Unsaved Changes", "The feeder a.feeder.json has changes that are not saved. Save them?")
QMessageBox::StandardButton AskAboutUnsavedChanges(QWidget *parent, const QString &title,
                                                   const QString &question);

// A file to save to, `suggested` chosen at first: `ask`'s answer where a
// test gives one, else the desktop's save dialog. Empty is a cancel.
using AskFileName = std::function<QString(QWidget *parent, const QString &caption, const QString &suggested,
                                          const QString &filters)>;
QString AskSaveFileName(QWidget *parent, const AskFileName &ask, const QString &caption,
                        const QString &suggested, const QString &filters);

}  // namespace vantrel::feeder_window
