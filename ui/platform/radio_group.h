#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <functional>

#include "framed_group.h"

class QRadioButton;

namespace vantrel {

// A framed group of radio buttons in one column, selected by a 0-based
// ItemIndex. OnClick runs only when the user selects another button (with
// the mouse, or with the arrow keys inside the group); choosing the button
// already selected, and SetItemIndex from code, run nothing. Only the
// selected button is a tab stop, so Tab enters the group on it.
//   RadioGroup g(" Frequency ", {"60 Hz", "50 Hz"});   g.ItemIndex() == 0
//   g.SetItemIndex(1)      -> ItemIndex() == 1, no OnClick
//   user clicks "60 Hz"    -> ItemIndex() == 0, OnClick
//   user clicks "60 Hz" again -> nothing
class RadioGroup : public FramedGroup {
    Q_OBJECT

public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    int ItemIndex() const { return m_buttons.checkedId(); }
    void SetItemIndex(int index);
    QRadioButton *Button(int index) const;
    int Count() const { return static_cast<int>(m_buttons.buttons().size()); }

    std::function<void()> OnClick;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ArrangeButtons();
    void MakeTabStop(int index);

    QButtonGroup m_buttons;
    int m_lastIndex = -1;
};

}  // namespace vantrel
