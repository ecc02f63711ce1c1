/*
 * Builds the modal boxes that ask about unsaved changes and for a file name, and returns the
 * answer without saving anything itself.
 */
#include "file_questions.h"

#include <QFileDialog>

namespace vantrel::feeder_window {

QMessageBox::StandardButton AskAboutUnsavedChanges(QWidget *parent, const QString &title,
                                                   const QString &question)
{
    QMessageBox box(QMessageBox::Warning, title, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // The question contains a file name, which plain text shows literally even where it looks like
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.standardButton(box.clickedButton());
}

QString AskSaveFileName(QWidget *parent, const AskFileName &ask, const QString &caption,
                        const QString &suggested, const QString &filters)
{
    // A supplied function replaces the dialog entirely, and its answer is returned unchecked, an
    // empty one meaning cancel.
    if (ask)
        return ask(parent, caption, suggested, filters);
    QFileDialog dialog(parent, caption, suggested, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace vantrel::feeder_window
