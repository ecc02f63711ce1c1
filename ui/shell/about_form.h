#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QScreen;

namespace vantrel {

class ImageBox;

// The About box. Laid out for an 11-pixel font of text height 13, in the
// main window's font and scaled by the main window's rule (a font of text
// height 14 makes the client 344 x 152; 13 or less keeps 319 x 141). From
// top to bottom it reads the maker's
// line, "Windows 95 ", the copyright, "Version  1.0", the credit line, and
// an "OK" button; the program icon stands at the left.
//   OK (click, Enter or Space)  -> ShowModal returns 1
//   close box or Alt+F4         -> 2
//   Escape                      -> nothing, the box stays open
// Either way the box is only hidden, and the window that was active before
// is active again; the same instance serves every showing.
class TVantrelaboutForm : public QDialog {
public:
    explicit TVantrelaboutForm(QWidget *parent = nullptr);
    ~TVantrelaboutForm() override;

    // Shows the box modally with the focus on Button1 and returns its
    // result. The first showing centres it on the screen of the active
    // window; later ones open it wherever it was last.
    int ShowModal();

    QPushButton *Button1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    ImageBox *ProgramIcon = nullptr;
    QLabel *Label5 = nullptr;

    // The factor the designed positions and sizes were scaled by.
    double Scale() const { return m_scale; }

    static constexpr int CancelResult = 2;
    static constexpr int OkResult = 1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    // Nothing cancels the box but its close box.
    void reject() override {}

private:
    QLabel *CreateLabel(const QString &text, int left, int top);
    void CentreOnScreen();

    double m_scale = 1.0;
    bool m_placed = false;
    QPointer<QScreen> m_screen;
};

// The one About box, built hidden at start-up and kept until the end.
extern TVantrelaboutForm *VantrelaboutForm;

}  // namespace vantrel
