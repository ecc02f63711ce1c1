/*
 * Splits hint texts at the first bar into Qt's tooltip and status tip, and holds a current hint
 * that calls back only when its text changes.
 */
#include "application_hint.h"

#include <QAction>
#include <QWidget>

namespace vantrel {

HintParts SplitHint(const QString &hint)
{
    const auto bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

void SetControlHint(QWidget *control, const QString &hint)
{
    const HintParts parts = SplitHint(hint);
    control->setToolTip(parts.shortPart);
    control->setStatusTip(parts.longPart);
}

void SetItemHint(QAction *item, const QString &hint)
{
    item->setStatusTip(SplitHint(hint).longPart);
}

void ApplicationHint::Set(const QString &hint)
{
    if (hint == m_hint)
        return;
    // Stored before the callback, so OnHint already sees the new text through Hint().
    m_hint = hint;
    if (OnHint)
        OnHint();
}

}  // namespace vantrel
