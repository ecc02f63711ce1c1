#pragma once

#include <functional>
#include <string>

class QWidget;

namespace vantrel {

// Every event handler of the window runs through here. An error that
// escapes the handler stops it at the failing step and is shown in the
// application's error box: modal, captioned "Vantrel", the stop icon, one
// "OK" button and the message with the period rule
//   VantrelError "Floating point overflow"       -> "Floating point overflow."
//   VantrelError "'' is not a valid integer value" -> unchanged
// Any other exception is shown the same way with its own text, so that no
// exception ever reaches Qt's event loop. Returns false when an error was shown.
bool RunGuarded(QWidget *owner, const std::function<void()> &handler);

// The same as a callable to hand to a signal, a router or a control:
//   connect(button, &QPushButton::clicked, form, Guarded(form, [form] { form->CalcBtnClick(); }));
std::function<void()> Guarded(QWidget *owner, std::function<void()> handler);

// Shows the error box itself (used by RunGuarded).
void ShowErrorBox(QWidget *owner, const std::string &message);

}  // namespace vantrel
