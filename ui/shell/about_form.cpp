#include "about_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "dialog_metrics.h"
#include "image_box.h"
#include "platform/window_font.h"
#include "program_identity.h"

namespace vantrel {

TVantrelaboutForm *VantrelaboutForm = nullptr;

namespace {

constexpr int DesignedClientWidth = 319;
constexpr int DesignedClientHeight = 141;

}  // namespace

TVantrelaboutForm::TVantrelaboutForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("VantrelaboutForm"));
    setWindowTitle(QStringLiteral("About Vantrel"));
    // The main window's font and scaling rule, so both forms look alike.
    setFont(WindowFont());
    m_scale = LayoutScale(font());
    setFixedSize(ScaleLength(DesignedClientWidth, m_scale), ScaleLength(DesignedClientHeight, m_scale));

    // Created in the form's stored order, which is also the drawing order.
    Label1 = CreateLabel(QStringLiteral("Vantrel line-drop compensation calculator"), 56, 16);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = CreateLabel(QStringLiteral("Windows 95 "), 56, 32);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = CreateLabel(QStringLiteral("Copyright (c) 2026 The Vantrel developers"), 56, 48);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = CreateLabel(QStringLiteral("Written by the Vantrel developers"), 56, 80);
    Label4->setObjectName(QStringLiteral("Label4"));

    ProgramIcon = new ImageBox(IconPicture(ProgramIconPixmap()), this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(ScaleRect(QRect(8, 16, 33, 33), m_scale));

    Label5 = CreateLabel(QStringLiteral("Version  1.0"), 56, 64);
    Label5->setObjectName(QStringLiteral("Label5"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(ScaleRect(QRect(111, 112, 75, 25), m_scale));
    connect(Button1, &QPushButton::clicked, this, [this] { done(OkResult); });
    setFocusProxy(Button1);
}

TVantrelaboutForm::~TVantrelaboutForm()
{
    if (VantrelaboutForm == this)
        VantrelaboutForm = nullptr;
}

QLabel *TVantrelaboutForm::CreateLabel(const QString &text, int left, int top)
{
    auto *label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    label->move(ScaleLength(left, m_scale), ScaleLength(top, m_scale));
    label->adjustSize();
    return label;
}

int TVantrelaboutForm::ShowModal()
{
    QWidget *previous = QApplication::activeWindow();
    if (!m_placed) {
        m_screen = previous ? previous->screen() : QGuiApplication::primaryScreen();
        CentreOnScreen();
    }
    // Without a parent the box still belongs to the window that opened it,
    // so window managers keep it above that window.
    if (!parentWidget() && previous && previous != this) {
        winId();
        if (windowHandle() && previous->windowHandle())
            windowHandle()->setTransientParent(previous->windowHandle());
    }
    Button1->setFocus(Qt::OtherFocusReason);
    QPointer<QWidget> activeBefore = previous;
    const int result = exec();
    // Without a window manager nothing gives the activation back to the
    // window the box came from, and the user's next key would go nowhere.
    // The box's own deactivation is still on its way, so ask once it is in,
    // and only if nothing else took the activation meanwhile.
    if (activeBefore && activeBefore != this) {
        QTimer::singleShot(0, activeBefore, [activeBefore] {
            if (activeBefore && activeBefore->isVisible() && !QApplication::activeWindow() &&
                !QApplication::activeModalWidget())
                activeBefore->activateWindow();
        });
    }
    return result;
}

void TVantrelaboutForm::CentreOnScreen()
{
    QScreen *screen = m_screen ? m_screen.data() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    const int left = std::max(0, (area.width() - outer.width()) / 2);
    const int top = std::max(0, (area.height() - outer.height()) / 2);
    move(area.x() + left, area.y() + top);
}

void TVantrelaboutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // The frame's size is known only once the window is on screen; centre
    // again with it if it differs from the estimate used before showing.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && frameGeometry().size() != size())
            CentreOnScreen();
    });
}

void TVantrelaboutForm::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TVantrelaboutForm::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        done(CancelResult);
    event->accept();
}

}  // namespace vantrel
