#include "error_guard.h"

#include <QMessageBox>
#include <QString>
#include <exception>
#include <string>

#include "vantrel_error.h"

namespace vantrel {

namespace {

// The title the application carries; the error box is captioned with it.
const char *const ApplicationTitle = "Vantrel";

}  // namespace

void ShowErrorBox(QWidget *owner, const std::string &message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle),
                    QString::fromStdString(WithErrorPeriod(message)), QMessageBox::Ok, owner);
    // A message quotes the user's own text, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool RunGuarded(QWidget *owner, const std::function<void()> &handler)
{
    std::string message;
    try {
        handler();
        return true;
    } catch (const VantrelError &error) {
        message = error.Message();
    } catch (const std::exception &error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    // The box runs outside the catch block so that nothing thrown while it
    // is up could meet a half-finished exception.
    ShowErrorBox(owner, message);
    return false;
}

std::function<void()> Guarded(QWidget *owner, std::function<void()> handler)
{
    return [owner, handler = std::move(handler)] { RunGuarded(owner, handler); };
}

}  // namespace vantrel
