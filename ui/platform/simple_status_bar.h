#pragma once

#include <QStatusBar>
#include <functional>

class QLabel;

namespace vantrel {

// The status line in simple mode: one text over the whole width, settable
// from code, with a size grip. The text is a plain label, so a screen reader
// reads whatever the line shows.
class SimpleStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit SimpleStatusBar(QWidget *parent = nullptr);

    QString SimpleText() const;
    void SetSimpleText(const QString &text);

    std::function<void()> OnDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_text;
};

}  // namespace vantrel
