#include "combo_box.h"

#include <QLineEdit>

namespace vantrel {

ComboBox::ComboBox(Style style, const QStringList &items, QWidget *parent) : QComboBox(parent)
{
    if (style == Style::Editable) {
        // What setEditable(true) does, except that it also builds the
        // drop-down list's view at once; Qt builds it, set up the same way,
        // when the list first drops down.
        auto *edit = new QLineEdit(this);
        edit->setPalette(palette());
        setLineEdit(edit);
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        // Qt would otherwise complete "3" to "30" and append typed values to
        // the list; the box takes what the user types, nothing else.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
    }
    setMaxVisibleItems(8);
    addItems(items);
    // As built, before the window's creation step selects the first item.
    setCurrentIndex(-1);
    m_knownIndex = -1;
    // Qt reports the user's picks with `activated`, also a pick of the row
    // already selected; only a change is the box's click.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == m_knownIndex)
            return;
        m_knownIndex = index;
        if (OnClick)
            OnClick();
    });
}

void ComboBox::SelectIndex(int index)
{
    // Qt rewrites an edited text even when the index stays; selecting the
    // item already selected must leave the text alone.
    if (index == currentIndex())
        return;
    m_knownIndex = index;
    setCurrentIndex(index);
}

void ComboBox::SetText(const QString &text)
{
    if (!isEditable() || text == currentText())
        return;
    setEditText(text);
}

}  // namespace vantrel
