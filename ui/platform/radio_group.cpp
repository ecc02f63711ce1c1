#include "radio_group.h"

#include <QEvent>
#include <QRadioButton>

namespace vantrel {

namespace {

// A radio button answers a click anywhere on its row, not only on its
// circle and caption, as the buttons of the original window did.
class RowRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

}  // namespace

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : FramedGroup(caption, parent)
{
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new RowRadioButton(items[i], this);
        button->installEventFilter(this);
        m_buttons.addButton(button, i);
    }
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            MakeTabStop(id);
    });
    // Qt reports a click also for the button already selected (a second
    // click, Space); only a change of selection is the group's click.
    connect(&m_buttons, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == m_lastIndex)
            return;
        m_lastIndex = id;
        if (OnClick)
            OnClick();
    });
    SetItemIndex(0);
}

void RadioGroup::SetItemIndex(int index)
{
    QAbstractButton *button = m_buttons.button(index);
    if (!button)
        return;
    m_lastIndex = index;
    button->setChecked(true);
}

QRadioButton *RadioGroup::Button(int index) const
{
    return static_cast<QRadioButton *>(m_buttons.button(index));
}

void RadioGroup::MakeTabStop(int index)
{
    for (QAbstractButton *button : m_buttons.buttons())
        button->setFocusPolicy(m_buttons.id(button) == index ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Qt moves the group's tab stop to whichever button last had the focus,
    // which need not be the selected one (a press dragged off a button
    // focuses it without selecting it). Leaving a button puts it back.
    if (event->type() == QEvent::FocusOut)
        MakeTabStop(ItemIndex());
    return FramedGroup::eventFilter(watched, event);
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    FramedGroup::resizeEvent(event);
    ArrangeButtons();
}

void RadioGroup::ArrangeButtons()
{
    // The buttons share the room below the caption evenly, one column wide.
    const QList<QAbstractButton *> buttons = m_buttons.buttons();
    if (buttons.isEmpty())
        return;
    const int textHeight = fontMetrics().height();
    const int room = height() - textHeight - 5;
    const int count = static_cast<int>(buttons.size());
    const int rowHeight = room / count;
    const int top = textHeight + 1 + (room % count) / 2;
    for (QAbstractButton *button : buttons)
        button->setGeometry(8, top + m_buttons.id(button) * rowHeight, width() - 16, rowHeight);
}

}  // namespace vantrel
