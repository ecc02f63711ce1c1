"""Exact model of Vantrel's number texts, on Python integers only.

Nothing here comes from the program: the rules are those of the number
texts (reading integers and decimal texts, the 18-digit string, the general
format and the fixed format), computed with exact rational arithmetic.

An 80-bit value is handled as its fields: (negative, field, significand),
where field is the 15-bit biased exponent and significand holds the
explicit integer bit 63. A finite pattern's value is
significand * 2^(max(field, 1) - 16446).
"""

import re
import sys
from functools import lru_cache

# Midpoints near the ends of the range have thousands of digits.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

FIELD_MAX = 0x7FFF
LARGEST_FIELD = 0x7FFE
INTEGER_BIT = 1 << 63
TINIEST_ULP = -16445  # the smallest denormal is 2^-16445
OFFSET = 16446


@lru_cache(maxsize=None)
def pow10(k):
    return 10 ** k


# ---------------------------------------------------------------- patterns

def pattern_hex(negative, field, significand):
    return "%04X%016X" % ((0x8000 if negative else 0) | field, significand)


def parse_pattern_hex(text):
    top = int(text[:4], 16)
    return (top & 0x8000) != 0, top & 0x7FFF, int(text[4:], 16)


def pattern_value(field, significand):
    """(numerator, denominator) of a finite pattern's magnitude."""
    shift = max(field, 1) - OFFSET
    if shift >= 0:
        return significand << shift, 1
    return significand, 1 << -shift


def nearest_pattern(num, den, negative=False):
    """The extended value nearest to num/den (> 0), ties to even:
    (negative, field, significand), or None beyond the largest finite."""
    e = num.bit_length() - den.bit_length()  # 2^(e-1) < x < 2^(e+1)
    if (num << max(0, -e)) < (den << max(0, e)):
        e -= 1
    # now 2^e <= x < 2^(e+1)
    q = max(e - 63, TINIEST_ULP)
    if q >= 0:
        n, d = num, den << q
    else:
        n, d = num << -q, den
    m, r = divmod(n, d)
    if 2 * r > d or (2 * r == d and m & 1):
        m += 1
    if m == 1 << 64:
        m >>= 1
        q += 1
    if m == 0:
        return (negative, 0, 0)
    if m >= INTEGER_BIT:
        field = q + 63 + 16383  # value = m * 2^q, integer bit at 2^(q+63)
        if field > LARGEST_FIELD:
            return None
        return (negative, field, m)
    return (negative, 0, m)


# ---------------------------------------------------------------- reading

INTEGER_MESSAGE = "'%s' is not a valid integer value"
FLOAT_MESSAGE = "'%s' is not a valid floating point value"


def parse_integer(text):
    """('V', value) or ('E', message)."""
    rest = text.lstrip(" ")
    hexed = re.fullmatch(r"(?:\$|x|X|0x|0X)([0-9A-Fa-f]+)", rest)
    if hexed:
        pattern = int(hexed.group(1), 16)
        if pattern <= 0xFFFFFFFF:
            return ("V", pattern - (1 << 32) if pattern >= 1 << 31 else pattern)
        return ("E", INTEGER_MESSAGE % text)
    dec = re.fullmatch(r"([+-]?)([0-9]+)", rest)
    if dec:
        value = int(dec.group(2)) * (-1 if dec.group(1) == "-" else 1)
        if -2 ** 31 <= value < 2 ** 31:
            return ("V", value)
    return ("E", INTEGER_MESSAGE % text)


def parse_float(text, separator):
    """('V', pattern) or ('E', message): the nearest extended value."""
    sep = re.escape(separator)
    form = re.fullmatch(r" *([+-]?)([0-9]*)(%s[0-9]*)?(?:[eE]([+-]?)([0-9]*))? *" % sep, text)
    if not form or (form.group(2) == "" and form.group(3) is None):
        return ("E", FLOAT_MESSAGE % text)
    negative = form.group(1) == "-"
    whole = form.group(2)
    fraction = form.group(3)[len(separator):] if form.group(3) is not None else ""
    exponent = int(form.group(5) or "0") * (-1 if form.group(4) == "-" else 1)
    digits = (whole + fraction).lstrip("0")
    if not digits:
        return ("V", (negative, 0, 0))
    significant = digits.rstrip("0")
    exponent += len(digits) - len(significant) - len(fraction)
    # value = significant * 10^exponent; its leading digit sits at 10^lead
    lead = len(significant) - 1 + exponent
    if lead >= 4933:
        return ("E", FLOAT_MESSAGE % text)
    if lead <= -4953:
        return ("V", (negative, 0, 0))
    n = int(significant)
    if exponent >= 0:
        result = nearest_pattern(n * pow10(exponent), 1, negative)
    else:
        result = nearest_pattern(n, pow10(-exponent), negative)
    if result is None:
        return ("E", FLOAT_MESSAGE % text)
    return ("V", result)


# ---------------------------------------------------------------- writing

def decimal_string(num, den, count=18):
    """|x| = 0.d1..d_count x 10^E, rounded to nearest with ties to even:
    (digit string, E)."""
    e = int((num.bit_length() - den.bit_length()) * 0.30102999566398120) + 1
    while True:  # 10^(e-1) <= x < 10^e
        if e >= 0:
            above = num >= den * pow10(e)
        else:
            above = num * pow10(-e) >= den
        if above:
            e += 1
            continue
        if e - 1 >= 0:
            below = num < den * pow10(e - 1)
        else:
            below = num * pow10(1 - e) < den
        if below:
            e -= 1
            continue
        break
    k = count - e
    if k >= 0:
        n, d = num * pow10(k), den
    else:
        n, d = num, den * pow10(-k)
    m, r = divmod(n, d)
    if 2 * r > d or (2 * r == d and m & 1):
        m += 1
    if m == pow10(count):
        m //= 10
        e += 1
    return str(m), e


def classify(field, significand):
    if field == FIELD_MAX:
        return "inf" if significand == INTEGER_BIT else "nan"
    return "zero" if significand == 0 else "finite"


def not_finite(kind, negative):
    if kind == "inf":
        return "-INF" if negative else "INF"
    return "NAN"


def add_one(digits, e):
    """The digit string plus one in its last place; a carry out of the
    first digit gives "1" with E + 1."""
    if not digits:
        return "1", e + 1
    value = str(int(digits) + 1)
    if len(value) > len(digits):
        return "1", e + 1
    return value, e


def format_general(negative, field, significand, sep):
    kind = classify(field, significand)
    if kind == "zero":
        return "0"
    if kind != "finite":
        return not_finite(kind, negative)
    digits, e = decimal_string(*pattern_value(field, significand))
    head = digits[:15]
    if digits[15] >= "5":  # half up, judged on the 18 digits
        head, e = add_one(head, e)
    head = head.rstrip("0")
    sign = "-" if negative else ""
    if -3 <= e <= 15:
        if e >= 1:
            text = head[:e].ljust(e, "0")
            if len(head) > e:
                text += sep + head[e:]
        else:
            text = "0" + sep + "0" * -e + head
    else:
        text = head[0] + (sep + head[1:] if len(head) > 1 else "") + "E" + str(e - 1)
    return sign + text


def format_fixed(negative, field, significand, precision, decimals, sep):
    kind = classify(field, significand)
    if kind in ("inf", "nan"):
        return not_finite(kind, negative)
    precision = min(max(precision, 2), 18)
    if kind == "zero":
        digits, e = "", 0
    else:
        digits, e = decimal_string(*pattern_value(field, significand))
    n = e + decimals
    if n < 0:
        digits, e = "", 0
    else:
        n = min(n, precision)
        if n < 18:
            next_digit = digits[n] if n < len(digits) else "0"
            digits = digits[:n]
            if next_digit >= "5":
                digits, e = add_one(digits, e)  # the carry's zeros stay
            else:
                digits = digits.rstrip("0")
                if not digits:
                    e = 0  # nothing kept: the number is zero
    sign = "-" if negative and digits else ""
    if e > precision:
        return sign + digits[0] + (sep + digits[1:] if len(digits) > 1 else "") + "E" + str(e - 1)
    text = digits[:e].ljust(e, "0") if e > 0 else "0"
    if decimals > 0:
        written = min(decimals, 18)
        fraction = "0" * min(-e, written) if e < 0 else ""
        fraction += digits[max(e, 0):]
        text += sep + fraction[:written].ljust(written, "0")
    return sign + text
