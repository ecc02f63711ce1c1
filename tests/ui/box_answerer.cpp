#include "box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

BoxAnswerer::BoxAnswerer() : m_key(Qt::Key_Return)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    m_timer.start();
}

QList<SeenBox> BoxAnswerer::Take()
{
    QList<SeenBox> seen;
    seen.swap(m_seen);
    return seen;
}

QStringList BoxAnswerer::TakeTexts()
{
    QStringList texts;
    for (const SeenBox &box : Take()) texts << box.title + QStringLiteral(": ") + box.text;
    return texts;
}

void BoxAnswerer::Poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A box answered before it is active would change the focus sequence.
    if (!modal || !modal->isVisible() || !modal->isActiveWindow())
        return;
    SeenBox seen;
    seen.kind = QString::fromUtf8(modal->metaObject()->className());
    seen.title = modal->windowTitle();
    seen.centre = modal->frameGeometry().center();
    if (modal->screen())
        seen.screenCentre = modal->screen()->geometry().center();
    ++m_answered;
    if (WhileUp)
        WhileUp();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen.kind = QStringLiteral("QMessageBox");
        seen.text = box->text();
        seen.icon = box->icon();
        seen.plainText = box->textFormat() == Qt::PlainText;
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text().remove(QLatin1Char('&'));
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        seen.okIsDefault = ok && static_cast<QAbstractButton *>(box->defaultButton()) == ok;
        seen.okIsEscape = ok && box->escapeButton() == ok;
        m_seen << seen;
        if (QAbstractButton *button =
                m_button ? box->button(QMessageBox::StandardButton(m_button)) : nullptr) {
            button->click();
            return;
        }
        QTest::keyClick(box, static_cast<Qt::Key>(m_key));
        return;
    }
    m_seen << seen;
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        dialog->reject();
        // A dialog that cannot be cancelled (the About box) is closed as
        // with its close box.
        if (dialog->isVisible())
            dialog->close();
    } else {
        modal->close();
    }
}
