#include "message_dlg.h"

#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace vantrel {

namespace {

// Qt centres a box over its parent; the warning belongs in the middle of
// the screen. The box keeps its parent so that it stays application-modal
// and on top of the window.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        CentreBy(geometry().size());
        // Only once the window manager has framed the box is its outer size
        // known; centre again by that.
        QTimer::singleShot(0, this, [this] { CentreBy(frameGeometry().size()); });
    }

private:
    void CentreBy(const QSize &outer)
    {
        if (QScreen *where = screen()) {
            const QPoint centre = where->geometry().center();
            move(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
        }
    }
};

}  // namespace

void MessageDlg(QWidget *owner, const QString &message)
{
    ScreenCentredBox box(QMessageBox::Warning, QStringLiteral("Warning"), message, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace vantrel
