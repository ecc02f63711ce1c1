#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Appends one CSV field, quoted as RFC 4180 asks only when it has to be:
//   "0.0685"          -> 0.0685
//   "'1,5' is not..." -> "'1,5' is not..."
//   "say \"hi\""      -> "say ""hi"""
// A field holding a comma, a quote, CR or LF is quoted; other bytes pass
// through unchanged.
void AppendCsvField(std::string &out, std::string_view field);

// Appends a JSON string literal, quotes included. Quote, backslash and
// control characters are escaped; valid UTF-8 passes through; each byte
// that is not part of a valid UTF-8 sequence becomes U+FFFD, so the output
// is always valid JSON in UTF-8:
//   "a\"b"       -> "a\"b"
//   "tab\there"  -> "tab\there"
//   "\x01"       -> "\u0001"
//   "caf\xC3\xA9" -> "café"
//   "caf\xE9"    -> "caf\uFFFD" written as its UTF-8 bytes EF BF BD
void AppendJsonString(std::string &out, std::string_view text);

// Appends text for an XML (or SVG) document, fit for both element content
// and attribute values in quotes: & < > " ' become entity references; tab,
// LF and CR become character references, so attribute values keep them;
// valid UTF-8 passes through; every byte that is not part of a valid UTF-8
// sequence, and every character XML 1.0 forbids (other control characters,
// U+FFFE, U+FFFF), becomes U+FFFD:
//   "R & X <24>"  -> "R &amp; X &lt;24&gt;"
//   "say \"hi\""  -> "say &quot;hi&quot;"
//   "a\tb"        -> "a&#9;b"
//   "\x01"        -> U+FFFD as its UTF-8 bytes EF BF BD
//   "caf\xE9"     -> "caf" and U+FFFD
void AppendXmlText(std::string &out, std::string_view text);

// Appends a finite double in its shortest form that reads back to the same
// double (JSON has no infinities or NaNs; those raise std::invalid_argument):
//   0.1 -> 0.1   122.0 -> 122   -0.0 -> -0   1e-7 -> 1e-07   1/3.0 -> 0.3333333333333333
void AppendJsonNumber(std::string &out, double value);

}  // namespace vantrel
