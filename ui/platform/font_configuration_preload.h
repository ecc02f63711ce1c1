#pragma once

#include <thread>

namespace vantrel {

// Reads the system's font configuration on a thread of its own while the
// caller goes on, typically while Qt connects to the display; the first text
// Qt measures then finds it ready instead of reading it then. Where fonts are
// not configured through fontconfig this does nothing.
//   FontConfigurationPreload fonts;      // starts reading
//   QApplication application(argc, argv);
//   fonts.Wait();                        // done before any text is measured
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload &) = delete;
    FontConfigurationPreload &operator=(const FontConfigurationPreload &) = delete;

    // Returns once the configuration is read (at once if it never started).
    void Wait();

private:
    std::thread m_reader;
};

}  // namespace vantrel
