/*
 * Turns the text of a script value into a number, a whole number, a yes or no, or a symmetric
 * matrix. DssNumber tries a plain decimal first and falls back on reverse-Polish arithmetic;
 * DssWhole and ParseDssMatrix go through it, so arithmetic is accepted for whole numbers and
 * matrix entries too. Text that cannot be read gives an empty optional, or an error text for a
 * matrix, and the caller decides how to report it.
 */
#include "dss_numbers.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "dss_lexer.h"
#include "exact_math.h"
#include "field_path.h"

namespace vantrel::feeder {

namespace {

// Returns a view into the caller's text, so the result must not outlive that text.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number, the whole text: digits with an optional sign, point and
// exponent (no "inf", "nan" or hexadecimal).
std::optional<double> PlainNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // std::from_chars takes a leading '-' but not a leading '+', so the plus is removed by hand. A
    // lone "+" leaves nothing and is no number, which lets Rpn read it as an operator.
    std::string_view digits = text;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    // Without this filter std::from_chars would accept "inf" and "nan".
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::general);
    // The error test catches overflow such as "1e999"; the end test catches leftovers, as in
    // "1.2.3", where reading stops after "1.2".
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

constexpr double Pi = 3.141592653589793;

// Evaluates left to right on a stack: "0.00625 5 * 1 +" pushes 0.00625 and 5, multiplies them to
// 0.03125, pushes 1 and ends at 1.03125. Values left under the top are ignored, so "2 3" gives 3.
// An unknown word or too few operands gives no number.
std::optional<double> Rpn(std::string_view text)
{
    std::vector<double> stack;
    const auto top = [&stack]() -> double & { return stack.back(); };
    for (const std::string &item : SplitDssItems(text)) {
        // Numbers are tried before operators, so "-1" is pushed while "-" alone subtracts.
        if (const std::optional<double> number = PlainNumber(item)) {
            stack.push_back(*number);
            continue;
        }
        const std::string op = LowerCase(item);
        if (op == "pi") {
            stack.push_back(Pi);
            continue;
        }
        if (op == "+" || op == "-" || op == "*" || op == "/" || op == "^" || op == "atan2" || op == "swap") {
            if (stack.size() < 2)
                return std::nullopt;
            // The last value pushed is the right-hand operand: "8 2 -" has x = 2 and y = 8 and
            // gives 6. The result overwrites y in place, so two values become one.
            const double x = stack.back();
            stack.pop_back();
            double &y = top();
            if (op == "+")
                y = y + x;
            else if (op == "-")
                y = y - x;
            else if (op == "*")
                y = y * x;
            else if (op == "/")
                y = y / x;
            else if (op == "^")
                y = Pow(y, x);
            else if (op == "atan2")
                y = AngleDeg(x, y);
            else {
                // For swap, y goes on top and x takes the slot below, so "1 2 swap" leaves 2 under
                // 1. The slot is found by index after the push, because push_back may invalidate
                // references such as y.
                stack.push_back(y);
                stack[stack.size() - 2] = x;
            }
            continue;
        }
        if (op == "rollup" || op == "rolldn") {
            if (stack.size() < 3)
                return std::nullopt;
            // Only the top three values move. "1 2 3 rollup" becomes 3 1 2, the top going to the
            // bottom of the three; "1 2 3 rolldn" becomes 2 3 1.
            const std::size_t n = stack.size();
            if (op == "rollup") {
                const double x = stack[n - 1];
                stack[n - 1] = stack[n - 2];
                stack[n - 2] = stack[n - 3];
                stack[n - 3] = x;
            } else {
                const double z = stack[n - 3];
                stack[n - 3] = stack[n - 2];
                stack[n - 2] = stack[n - 1];
                stack[n - 1] = z;
            }
            continue;
        }
        if (stack.empty())
            return std::nullopt;
        // One-operand functions overwrite the top. For asin and acos, (1 - x)(1 + x) keeps more
        // precision near x = 1 than 1 - x * x, and an operand beyond 1 in size yields NaN, which
        // the finite test at the end refuses when it is still on top.
        double &x = top();
        if (op == "sqr")
            x = x * x;
        else if (op == "sqrt")
            x = std::sqrt(x);
        else if (op == "inv")
            x = 1.0 / x;
        else if (op == "ln")
            x = Log(x);
        else if (op == "exp")
            x = Exp(x);
        else if (op == "log10")
            x = Log(x) / 2.302585092994046;
        else if (op == "sin")
            x = SinDeg(x);
        else if (op == "cos")
            x = CosDeg(x);
        else if (op == "tan")
            x = SinDeg(x) / CosDeg(x);
        else if (op == "asin")
            x = std::fabs(x) > 1 ? NAN : AngleDeg(std::sqrt((1.0 - x) * (1.0 + x)), x);
        else if (op == "acos")
            x = std::fabs(x) > 1 ? NAN : AngleDeg(x, std::sqrt((1.0 - x) * (1.0 + x)));
        else if (op == "atan")
            x = AngleDeg(1.0, x);
        else
            return std::nullopt;
    }
    // Division by zero and roots of negative numbers are not stopped on the way; an infinity or
    // NaN left on top is refused here.
    if (stack.empty() || !std::isfinite(stack.back()))
        return std::nullopt;
    return stack.back();
}

}  // namespace

std::optional<double> DssNumber(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    if (const std::optional<double> plain = PlainNumber(trimmed))
        return plain;
    return Rpn(trimmed);
}

std::optional<int> DssWhole(std::string_view text)
{
    const std::optional<double> number = DssNumber(text);
    // The range is tested before the cast, because converting a double outside the range of int is
    // undefined. The test is symmetric, so -2147483648 is refused as well.
    if (!number || std::nearbyint(*number) != *number || std::fabs(*number) > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<bool> DssYesNo(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return std::nullopt;
    switch (trimmed.front()) {
        case 'y':
        case 'Y':
        case 't':
        case 'T':
            return true;
        case 'n':
        case 'N':
        case 'f':
        case 'F':
            return false;
        default:
            return std::nullopt;
    }
}

DssMatrix ParseDssMatrix(std::string_view text, int order)
{
    DssMatrix matrix;
    const auto n = static_cast<std::size_t>(order);
    std::vector<std::string_view> rows;
    std::size_t start = 0;
    while (true) {
        // A text always has at least one row, even when empty, and a '|' at the end adds an empty
        // one: "1 | 2 3 |" has three rows.
        const std::size_t bar = text.find('|', start);
        rows.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    // Tested before the values are allocated, so n * n entries are set aside only when the text
    // really has n rows.
    if (rows.size() != n) {
        matrix.error = "has " + std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows") +
                       " where " + std::to_string(n) + (n == 1 ? " is" : " are") + " needed (one per phase)";
        return matrix;
    }
    matrix.values.assign(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<std::string> items = SplitDssItems(rows[i]);
        // Each row chooses its form by itself. In a matrix of order 3 the first row may hold 1 or
        // 3 numbers, but not 2.
        if (items.size() != i + 1 && items.size() != n) {
            matrix.error = "row " + std::to_string(i + 1) + " has " + std::to_string(items.size()) +
                           (items.size() == 1 ? " number" : " numbers") + " where " + std::to_string(i + 1) +
                           " (the lower triangle) or " + std::to_string(n) + " (the whole row) are needed";
            // Emptied so that a matrix with an error carries no half-filled values; an empty error
            // text means success.
            matrix.values.clear();
            return matrix;
        }
        // With order 2, "1 9 | 2 3" first puts 9 in both off-diagonal cells, then the second row
        // replaces both with 2, giving {1, 2, 2, 3}.
        for (std::size_t j = 0; j < items.size(); ++j) {
            const std::optional<double> value = DssNumber(items[j]);
            if (!value) {
                matrix.error = "row " + std::to_string(i + 1) + ": " + QuotedText(items[j]) + " is not a number";
                matrix.values.clear();
                return matrix;
            }
            // Every value mirrored, so a later row overwrites an earlier
            // row's upper values, as OpenDSS reads them.
            matrix.values[i * n + j] = *value;
            matrix.values[j * n + i] = *value;
        }
    }
    return matrix;
}

}  // namespace vantrel::feeder
