#include "feeder_number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "exact_math.h"
#include "number_text.h"

namespace vantrel::feeder {

namespace {

// Beyond this many characters a fixed text says nothing a reader can use.
constexpr int LongestFixedText = 390;

}  // namespace

std::string FixedText(double value, int decimals)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // Rounded from the shortest decimal that reads back as the value, halves
    // going up, as the calculator judges on its decimal digits: 118 V x
    // 1.0375 is 122.425 V and shows as 122.43, whatever binary value lies a
    // hair below it.
    char shortest[32];
    const std::to_chars_result written =
        std::to_chars(shortest, shortest + sizeof shortest, std::fabs(value), std::chars_format::scientific);
    const std::string_view form(shortest, static_cast<std::size_t>(written.ptr - shortest));
    const std::size_t e = form.find('e');
    std::string digits;  // the significant digits, d1 d2 ... with value = 0.d1d2... x 10^point
    for (const char c : form.substr(0, e))
        if (c != '.')
            digits += c;
    int point = 1;
    std::from_chars(form.data() + e + 1 + (form[e + 1] == '+'), form.data() + form.size(), point);
    point += 1;
    if (digits == "0")
        point = 1;
    if (point + decimals > LongestFixedText) {
        const std::to_chars_result exact = std::to_chars(shortest, shortest + sizeof shortest, value);
        return std::string(shortest, exact.ptr);
    }

    // Keep the digits up to the last decimal asked for, rounding half up.
    const int kept = point + decimals;
    if (kept < 0) {
        digits.clear();
    } else if (kept < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(kept)] >= '5';
        digits.resize(static_cast<std::size_t>(kept));
        if (up) {
            int i = kept - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    const auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    };

    std::string text;
    if (point <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < point; ++i) text += digitAt(i);
    }
    if (decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i) text += digitAt(point + i);
    }
    // "-0.00" would say the value is below zero, which its shown digits deny.
    if (value < 0 && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

std::string FixedTextAtMost(double value, int decimals)
{
    std::string text = FixedText(value, decimals);
    double shown = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), shown);
    if (read.ec != std::errc() || !(shown > value))
        return text;
    // Rounded up: one unit of the last decimal less is below the value.
    return FixedText(shown - PowerOfTen(-decimals), decimals);
}

std::string InputText(Extended value)
{
    return FormatGeneral(value, PointSeparator);
}

std::string InputText(double value)
{
    return FormatGeneral(static_cast<Extended>(value), PointSeparator);
}

std::string TapText(int tap)
{
    return tap > 0 ? "+" + std::to_string(tap) : std::to_string(tap);
}

std::string TapsText(const std::vector<int> &taps)
{
    std::string text;
    std::size_t i = 0;
    while (i < taps.size()) {
        std::size_t end = i;
        while (end + 1 < taps.size() && taps[end + 1] == taps[end] + 1) ++end;
        const auto add = [&text](const std::string &part) { text += (text.empty() ? "" : ", ") + part; };
        if (end - i >= 2) {
            add(TapText(taps[i]) + " to " + TapText(taps[end]));
        } else {
            for (std::size_t k = i; k <= end; ++k) add(TapText(taps[k]));
        }
        i = end + 1;
    }
    return text;
}

}  // namespace vantrel::feeder
