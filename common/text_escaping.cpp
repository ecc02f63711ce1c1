/*
 * Appends text to a caller's string in the form that CSV, JSON or XML needs, leaving what the
 * string already holds. The JSON and XML string writers share AppendCharacters, which walks the
 * input by UTF-8 sequences and puts U+FFFD for broken bytes; each passes in its own rules for
 * ASCII bytes and for valid sequences. The CSV writer copies bytes as they are, without a UTF-8
 * check. Quotes around the result come from the CSV and JSON writers themselves, but the XML
 * writer adds none.
 */
#include "text_escaping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace vantrel {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the start of `text`, 0 if there is
// none (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t ValidSequenceLength(std::string_view text)
{
    // char may be signed, and then 0xC3 would be negative and pass as ASCII below. `text` must not
    // be empty, as byte 0 is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // The size test comes first, so a sequence cut off by the end of the text counts as invalid
    // and nothing past it is read.
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0, as do stray
    // continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if (lead == 0xE0 && byte(1) < 0xA0)
            return 0;  // overlong
        if (lead == 0xED && byte(1) >= 0xA0)
            return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if (lead == 0xF0 && byte(1) < 0x90)
            return 0;  // overlong
        if (lead == 0xF4 && byte(1) >= 0x90)
            return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

// Appends `text` a character at a time: a valid UTF-8 sequence of two or
// more bytes that `keep` accepts goes out as it is, any other byte above
// 0x7F as U+FFFD, and each ASCII byte through `ascii`, which escapes it.
template <typename KeepSequence, typename AsciiByte>
void AppendCharacters(std::string &out, std::string_view text, KeepSequence keep, AsciiByte ascii)
{
    while (!text.empty()) {
        const auto c = static_cast<std::uint8_t>(text.front());
        if (c < 0x80) {
            ascii(c);
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = ValidSequenceLength(text);
        if (length != 0 && keep(text.substr(0, length)))
            out += text.substr(0, length);
        else
            out += ReplacementCharacter;
        // After a broken start only one byte goes, so that a good character behind it survives:
        // 0xE2 'A' gives U+FFFD and then 'A'. A valid sequence that `keep` refused goes whole, for
        // a single U+FFFD.
        text.remove_prefix(length == 0 ? 1 : length);
    }
}

}  // namespace

void AppendCsvField(std::string &out, std::string_view field)
{
    const bool quote = std::any_of(field.begin(), field.end(),
                                   [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    // A quote inside is doubled: a"b becomes "a""b". An empty field gets no quotes and adds
    // nothing.
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendJsonString(std::string &out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    // Most texts (every number, every diagnostic line) are plain ASCII with
    // nothing to escape: they go out in one piece.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // 0x7F counts as plain, in step with the switch below, which also lets it through
        // unescaped.
        const auto byte = static_cast<std::uint8_t>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += text;
        out += '"';
        return;
    }
    AppendCharacters(
        out, text, [](std::string_view) { return true; },
        [&out](std::uint8_t c) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += Hex[c >> 4];
                        out += Hex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
        });
    out += '"';
}

void AppendXmlText(std::string &out, std::string_view text)
{
    // U+FFFE and U+FFFF are valid UTF-8 but not XML characters.
    const auto isXmlCharacter = [](std::string_view sequence) {
        // In UTF-8 the two are EF BF BE and EF BF BF, hence the test for a third byte from 0xBE
        // up.
        return !(sequence.size() == 3 && static_cast<std::uint8_t>(sequence[0]) == 0xEF &&
                 static_cast<std::uint8_t>(sequence[1]) == 0xBF &&
                 static_cast<std::uint8_t>(sequence[2]) >= 0xBE);
    };
    AppendCharacters(out, text, isXmlCharacter, [&out](std::uint8_t c) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // As references these three survive a parser, which would turn a raw carriage return
            // into a line feed and, in an attribute value, raw tabs and line ends into spaces.
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                // XML 1.0 forbids the other control characters even as references, so they are
                // replaced.
                if (c < 0x20)
                    out += ReplacementCharacter;
                else
                    out += static_cast<char>(c);
        }
    });
}

void AppendJsonNumber(std::string &out, double value)
{
    // Thrown before anything is appended, so `out` is unchanged.
    if (!std::isfinite(value))
        throw std::invalid_argument("JSON has no infinities or NaNs");
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // and ignores the locale, so the decimal point is always '.'. It adds no terminator;
    // written.ptr marks the end.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

}  // namespace vantrel
