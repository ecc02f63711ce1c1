#pragma once

#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace vantrel {

// A hint has a short part (the tooltip) and a long part (the status line),
// separated by its first "|"; a hint without "|" is both:
//   "50 to 1665" -> tooltip "50 to 1665", status "50 to 1665"
//   "Exit|"      -> tooltip "Exit",       status ""
//   "a|b|c"      -> tooltip "a",          status "b|c"
struct HintParts {
    QString shortPart;
    QString longPart;
};
HintParts SplitHint(const QString &hint);

// Gives a control its hint: Qt shows the tooltip and announces the status
// tip whenever the pointer enters or leaves the control, disabled or not.
void SetControlHint(QWidget *control, const QString &hint);
// Gives a menu item its hint; menus show no tooltips, only the long part.
void SetItemHint(QAction *item, const QString &hint);

// The application hint: the long part of the hint of what the pointer is on
// (or of the highlighted menu item), empty elsewhere. Only a change counts:
//   Set("2500 to 19900") -> OnHint runs      Set("2500 to 19900") again -> nothing
class ApplicationHint {
public:
    const QString &Hint() const { return m_hint; }
    void Set(const QString &hint);

    std::function<void()> OnHint;

private:
    QString m_hint;
};

}  // namespace vantrel
