#pragma once

#include <QGroupBox>

namespace vantrel {

// A group box drawn the way the window was designed: the frame line runs
// through the middle of the caption's text height and the caption, blanks
// included (" Conductor Size "), is set into the line on the window's
// colour, so its blanks keep the line clear of the letters. Children are
// placed by hand in the box's own coordinates.
class FramedGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit FramedGroup(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vantrel
