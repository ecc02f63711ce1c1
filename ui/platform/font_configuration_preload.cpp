#include "font_configuration_preload.h"

#include <system_error>

#ifdef VANTREL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <stdlib.h>

#include <string>
#endif

namespace vantrel {

#ifdef VANTREL_HAVE_FONTCONFIG
namespace {

// While fontconfig reads its configuration it looks up environment
// variables (HOME, XDG_CONFIG_HOME, FONTCONFIG_FILE...) and converts numbers
// by the locale; meanwhile Qt, starting up, sets the locale from the
// environment and removes the launcher's start-up notification variable
// (DESKTOP_STARTUP_ID on X11, XDG_ACTIVATION_TOKEN on Wayland). Removing a
// variable moves every variable after it one place up, under the feet of a
// lookup that may then miss one of them. So, before the reader starts, those
// variables move to the end of the environment with their values unchanged,
// where removing them moves nothing else; and the reader converts numbers by
// a locale object of its own, made from the environment just as Qt's.
void MoveToEnd(const char *name)
{
    const char *value = getenv(name);
    if (!value)
        return;
    const std::string kept(value);
    unsetenv(name);
    setenv(name, kept.c_str(), 1);
}

}  // namespace
#endif

FontConfigurationPreload::FontConfigurationPreload()
{
#ifdef VANTREL_HAVE_FONTCONFIG
    MoveToEnd("DESKTOP_STARTUP_ID");
    MoveToEnd("XDG_ACTIVATION_TOKEN");
    locale_t locale = newlocale(LC_ALL_MASK, "", locale_t(nullptr));
    if (!locale)  // an unknown locale leaves Qt, too, with the C locale
        locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (!locale)
        return;
    // fontconfig builds its configuration once per process, safely from any
    // thread; when Qt asks for it later it gets the one built here.
    try {
        m_reader = std::thread([locale] {
            uselocale(locale);
            FcInit();
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(locale);
        });
    } catch (const std::system_error &) {
        // No thread to spare: Qt reads the configuration itself when needed.
        freelocale(locale);
    }
#endif
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    Wait();
}

void FontConfigurationPreload::Wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

}  // namespace vantrel
