/*
 * Splits one line of an OpenDSS script into parameters, and an array value into its items.
 * SplitDssLine moves a single cursor, `at`, along the line; SkipBlanks and ReadToken advance it by
 * reference, so each step starts where the last one stopped. Errors come back as text in the
 * result, and nothing here throws errors of its own or keeps state between calls.
 */
#include "dss_lexer.h"

#include <cstddef>

#include "field_path.h"

namespace vantrel::feeder {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Needs at < line.size(), which its callers test first. A lone '/' is no comment, so "a/b" stays
// one token.
bool CommentAt(std::string_view line, std::size_t at)
{
    return line[at] == '!' || (line[at] == '/' && at + 1 < line.size() && line[at + 1] == '/');
}

// Reads a token at `at`: quoted, or up to a delimiter.
struct Token {
    std::string text;
    bool quoted = false;
    std::optional<std::string> error;
};

// Leaves `at` just past the closer of a quoted token, or on the delimiter that ended a bare one.
// Quotes count only at the token's start: "a(b c)" reads as "a(b" and stops at the blank.
Token ReadToken(std::string_view line, std::size_t &at)
{
    Token token;
    if (at < line.size() && OpensQuote(line[at])) {
        const char opener = line[at];
        const std::size_t close = line.find(QuoteCloser(opener), at + 1);
        if (close == std::string_view::npos) {
            token.error = std::string("the ") + opener + " before " + QuotedText(line.substr(at + 1)) +
                          " is not closed";
            at = line.size();
            return token;
        }
        token.text = std::string(line.substr(at + 1, close - at - 1));
        token.quoted = true;
        at = close + 1;
        return token;
    }
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at]) && line[at] != ',' && line[at] != '=' && !CommentAt(line, at))
        ++at;
    token.text = std::string(line.substr(start, at - start));
    return token;
}

void SkipBlanks(std::string_view line, std::size_t &at)
{
    while (at < line.size() && IsBlank(line[at])) ++at;
}

}  // namespace

bool OpensQuote(char c)
{
    return c == '(' || c == '"' || c == '\'' || c == '[' || c == '{';
}

char QuoteCloser(char opener)
{
    switch (opener) {
        case '(':
            return ')';
        case '[':
            return ']';
        case '{':
            return '}';
        default:
            return opener;
    }
}

DssSplit SplitDssLine(std::string_view line)
{
    DssSplit split;
    std::size_t at = 0;
    while (true) {
        SkipBlanks(line, at);
        if (at >= line.size() || CommentAt(line, at))
            break;
        // Commas are passed one by one, so "a,,b" gives two parameters and no empty one between
        // them.
        if (line[at] == ',') {
            ++at;
            continue;
        }
        DssParameter parameter;
        if (line[at] == '=') {
            // "=value" with nothing before it: a value without a name.
            ++at;
        } else {
            Token first = ReadToken(line, at);
            if (first.error) {
                split.error = first.error;
                return split;
            }
            // Looks ahead on a copy, so `at` moves past the blanks and '=' only when the token
            // proves to be a name.
            std::size_t after = at;
            SkipBlanks(line, after);
            // A quoted token is not taken as a name: "(a)=5" gives the value "a", then the
            // nameless value "5".
            if (after < line.size() && line[after] == '=' && !first.quoted) {
                at = after + 1;
                parameter.name = std::move(first.text);
            } else {
                parameter.value = std::move(first.text);
                parameter.quoted = first.quoted;
                split.parameters.push_back(std::move(parameter));
                continue;
            }
        }
        // The value may be missing: "kV=" or "kV= !note" yields an empty value with quoted false,
        // which differs from "kV=()", where quoted is true.
        SkipBlanks(line, at);
        if (at < line.size() && !CommentAt(line, at) && line[at] != ',') {
            Token value = ReadToken(line, at);
            if (value.error) {
                split.error = value.error;
                return split;
            }
            parameter.value = std::move(value.text);
            parameter.quoted = value.quoted;
        }
        split.parameters.push_back(std::move(parameter));
    }
    return split;
}

// '=', '!' and "//" are ordinary characters here. An opener without its closer takes the rest of
// the text as one item.
std::vector<std::string> SplitDssItems(std::string_view value)
{
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at < value.size()) {
        if (IsBlank(value[at]) || value[at] == ',') {
            ++at;
            continue;
        }
        if (OpensQuote(value[at])) {
            const std::size_t close = value.find(QuoteCloser(value[at]), at + 1);
            const std::size_t end = close == std::string_view::npos ? value.size() : close;
            items.emplace_back(value.substr(at + 1, end - at - 1));
            at = end == value.size() ? end : end + 1;
            continue;
        }
        const std::size_t start = at;
        while (at < value.size() && !IsBlank(value[at]) && value[at] != ',') ++at;
        items.emplace_back(value.substr(start, at - start));
    }
    return items;
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace vantrel::feeder
