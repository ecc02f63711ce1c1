/*
 * Builds a form row whose caption and field belong together, so the caption's access key focuses
 * the field and screen readers name it.
 */
#include "labelled_row.h"

#include <QFormLayout>
#include <QLabel>
#include <QString>

namespace vantrel::feeder_window {

void AddLabelledRow(QWidget *parent, QFormLayout *form, const QString &label, QWidget *field)
{
    auto *caption = new QLabel(label, parent);
    caption->setBuddy(field);
    field->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    form->addRow(caption, field);
}

}  // namespace vantrel::feeder_window
