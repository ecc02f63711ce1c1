/*
 * Offers a help command to at most one handler, then passes it to the viewer unless the handler
 * kept it or no help file is set. Quitting skips the handlers and goes straight to the viewer.
 */
#include "help_router.h"

#include <QApplication>

namespace vantrel {

void HelpRouter::SetFormOnHelp(QWidget *form, HelpHandler handler)
{
    for (auto &[registered, existing] : m_formHandlers) {
        if (registered == form) {
            existing = std::move(handler);
            return;
        }
    }
    m_formHandlers.emplace_back(form, std::move(handler));
}

const HelpHandler *HelpRouter::FormHandler(const QWidget *form) const
{
    if (!form)
        return nullptr;
    for (const auto &[registered, handler] : m_formHandlers) {
        // A destroyed form's entry reads as null and is passed over, as is an empty handler.
        if (registered && registered == form && handler)
            return &handler;
    }
    return nullptr;
}

bool HelpRouter::HelpCommand(HelpCommandId command, const HelpData &data)
{
    QWidget *active = m_activeForm ? m_activeForm() : QApplication::activeWindow();
    const HelpHandler *handler = FormHandler(active);
    if (!handler && m_onHelp)
        handler = &m_onHelp;

    bool result = false;
    bool callHelp = true;
    if (handler)
        result = (*handler)(command, data, callHelp);
    if (!callHelp || m_helpFile.isEmpty())
        return result;
    // The viewer's answer replaces the handler's, which counts only when the viewer is not called.
    return m_viewer.Execute(m_mainForm.data(), m_helpFile, command, data);
}

void HelpRouter::QuitHelp()
{
    if (m_quitSent || m_helpFile.isEmpty())
        return;
    m_quitSent = true;
    m_viewer.Execute(nullptr, m_helpFile, HelpCommandId::Quit, HelpData{0u});
}

}  // namespace vantrel
