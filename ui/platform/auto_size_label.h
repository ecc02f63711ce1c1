#pragma once

#include <QLabel>

namespace vantrel {

// A label that sizes itself to its text, as placed labels did in the
// original layout: a longer result widens it to the right, up to the edge of
// its group, where it is cut off.
//   AutoSizeLabel l(" ", group); l.SetCaption("0.0685");  // l.width() grows to the text
class AutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    explicit AutoSizeLabel(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);

protected:
    void changeEvent(QEvent *event) override;
};

}  // namespace vantrel
