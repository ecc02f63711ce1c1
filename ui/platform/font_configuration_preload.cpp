#include "font_configuration_preload.h"

#include <system_error>

#ifdef VANTREL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace vantrel {

FontConfigurationPreload::FontConfigurationPreload()
{
#ifdef VANTREL_HAVE_FONTCONFIG
    // fontconfig builds its configuration once per process, safely from any
    // thread; when Qt asks for it later it gets the one built here.
    try {
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: Qt reads the configuration itself when needed.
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
