// Reads conversion requests on standard input, one per line, fields
// separated by tabs, and answers each with one line on standard output:
//   I <text>                                -> V <value>     or E <message>
//   P <separator> <text>                    -> V <pattern>   or E <message>
//   G <separator> <pattern>                 -> T <text>
//   F <separator> <pattern> <prec> <dec>    -> T <text>
// A pattern is the 80-bit value as 20 hex digits: sign and exponent field
// (4 digits), then the significand with its integer bit (16 digits).
//   "P\t.\t0.1" -> "V\t3FFBCCCCCCCCCCCCCCCD"
// Any other exception is answered "X <what>", so the comparing script sees it.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "extended.h"
#include "number_text.h"
#include "vantrel_error.h"

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

std::string PatternText(vantrel::Extended value)
{
    const vantrel::ExtendedBits bits = vantrel::DecomposeBits(value);
    char text[24];
    std::snprintf(text, sizeof text, "%04X%016llX",
                  static_cast<unsigned>(bits.biasedExponent | (bits.negative ? 0x8000u : 0u)),
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

vantrel::Extended PatternValue(std::string_view text)
{
    const std::string digits(text);
    const auto top = static_cast<std::uint16_t>(std::stoul(digits.substr(0, 4), nullptr, 16));
    vantrel::ExtendedBits bits;
    bits.negative = (top & 0x8000u) != 0;
    bits.biasedExponent = static_cast<std::uint16_t>(top & 0x7FFFu);
    bits.significand = std::stoull(digits.substr(4, 16), nullptr, 16);
    return vantrel::ComposeBits(bits);
}

std::string Answer(const std::vector<std::string_view> &f)
{
    try {
        if (f[0] == "I" && f.size() == 2)
            return "V\t" + std::to_string(vantrel::ParseInteger(f[1]));
        if (f[0] == "P" && f.size() == 3)
            return "V\t" + PatternText(vantrel::ParseFloat(f[2], f[1]));
        if (f[0] == "G" && f.size() == 3)
            return "T\t" + vantrel::FormatGeneral(PatternValue(f[2]), f[1]);
        if (f[0] == "F" && f.size() == 5)
            return "T\t" + vantrel::FormatFixed(PatternValue(f[2]), std::stoi(std::string(f[3])),
                                                std::stoi(std::string(f[4])), f[1]);
        return "X\tunknown request";
    } catch (const vantrel::VantrelError &error) {
        return std::string("E\t") + error.what();
    } catch (const std::exception &error) {
        return std::string("X\t") + error.what();
    }
}

}  // namespace

int main()
{
#ifdef _WIN32
    // The answers end their lines in LF, as the comparing script splits them.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        out += Answer(SplitTabs(line));
        out += '\n';
        if (out.size() > (1u << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    return std::cout ? 0 : 1;
}
