#include "deciding_text.h"

#include <charconv>
#include <system_error>

#include "feeder_number_text.h"

namespace vantrel::feeder {

namespace {

// Past this many decimals every double of everyday size shows its own side.
constexpr int MostDecimals = 20;

}  // namespace

std::string DecidingText(double value, double limit, int decimals)
{
    if (!(value != limit))
        return FixedText(value, decimals);
    for (int d = decimals; d <= MostDecimals; ++d) {
        const std::string text = FixedText(value, d);
        double shown = 0;
        const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), shown);
        if (read.ec == std::errc() && (value < limit ? shown < limit : shown > limit))
            return text;
    }
    // The shortest text that reads back as the value, which then decides.
    char shortest[32];
    const std::to_chars_result written = std::to_chars(shortest, shortest + sizeof shortest, value);
    return std::string(shortest, written.ptr);
}

}  // namespace vantrel::feeder
