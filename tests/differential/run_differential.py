#!/usr/bin/env python3
"""Differential test of the number-text conversions against exact_oracle.

Generates seeded random and adversarial cases, has conversion_driver answer
them in batches, and compares every answer with the exact model. Prints the
figures (cases per kind, mismatches, time) and the first mismatches; exits 1
if there is any.

    run_differential.py --driver build/.../conversion_driver --cases 30000 --seed 1
    run_differential.py --emulator wine64 --driver .../conversion_driver.exe ...
"""

import argparse
import random
import subprocess
import sys
import time
from collections import Counter

sys.dont_write_bytecode = True  # the source tree stays clean
import exact_oracle as oracle  # noqa: E402

SEPARATORS = [".", ",", "\u00b7"]


def pick_separator(rng):
    r = rng.random()
    return "." if r < 0.6 else "," if r < 0.9 else "\u00b7"


# ------------------------------------------------------------ values

def nearest(digits, exp10, negative=False):
    """Pattern nearest to 0.<digits> x 10^exp10 (None beyond the range)."""
    n = int(digits)
    k = exp10 - len(digits)
    if k >= 0:
        return oracle.nearest_pattern(n * oracle.pow10(k), 1, negative)
    return oracle.nearest_pattern(n, oracle.pow10(-k), negative)


def step(pattern, ulps):
    """The pattern `ulps` places away along the finite values (same sign)."""
    negative, field, sig = pattern
    # Finite non-negative patterns in canonical form are ordered like the
    # integers field * 2^63 + (sig - integer bit for normals).
    if field == 0:
        index = sig
    else:
        index = field * (1 << 63) + (sig - oracle.INTEGER_BIT)
    index = min(max(index + ulps, 0), 0x7FFE * (1 << 63) + (1 << 63) - 1)
    if index < (1 << 63):
        return (negative, 0, index)
    field, low = divmod(index, 1 << 63)
    return (negative, field, low + oracle.INTEGER_BIT)


def random_digits(rng, count):
    return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(count - 1))


def random_exp10(rng):
    r = rng.random()
    if r < 0.55:
        return rng.randint(-8, 22)
    if r < 0.8:
        return rng.randint(-40, 40)
    return rng.randint(-4950, 4932)


def random_bits(rng):
    r = rng.random()
    negative = rng.random() < 0.5
    if r < 0.5:
        field = rng.randint(0, 0x7FFF)
        sig = rng.getrandbits(64)
        if rng.random() < 0.7:
            sig |= oracle.INTEGER_BIT
        return (negative, field, sig)
    if r < 0.8:
        return (negative, rng.randint(0x3FFF - 70, 0x3FFF + 70), rng.getrandbits(63) | oracle.INTEGER_BIT)
    specials = [
        (0, 0), (0, 1), (0, (1 << 63) - 1), (0, 1 << 63), (0, (1 << 64) - 1),  # denormals, pseudo-denormals
        (1, 1 << 63), (0x7FFE, (1 << 64) - 1), (0x7FFE, 1 << 63),
        (0x7FFF, 1 << 63), (0x7FFF, 0), (0x7FFF, 1), (0x7FFF, 0xC000000000000000),
        (0x3FFF, 0), (0x3FFF, 1 << 62), (0x4000, 1), (1, 1),  # unnormals and a pseudo-zero
    ]
    field, sig = rng.choice(specials)
    return (negative, field, sig)


def adversarial_value(rng):
    """A finite pattern near a rounding point of the formatters."""
    negative = rng.random() < 0.3
    kind = rng.randrange(7)
    e = random_exp10(rng)
    if kind == 0:    # half at the 16th digit, from the 18-digit string
        digits = random_digits(rng, 15) + rng.choice(["5", "50", "500", "49", "499", "4999", "501"])
    elif kind == 1:  # half at the 19th digit
        digits = random_digits(rng, 18) + rng.choice(["5", "50", "49999", "50001"])
    elif kind == 2:  # carries
        digits = "9" * rng.randint(14, 19) + rng.choice(["", "5", "4", "49", "9"])
    elif kind == 3:  # powers of ten
        digits = "1"
    elif kind == 4:  # exact ties at the 19th digit: 19-digit integers below 2^64
        value = rng.randrange(10 ** 18, 2 ** 64) // 10 * 10 + 5
        if value >= 2 ** 64:
            value -= 10
        return step(oracle.nearest_pattern(value, 1, negative), 0)
    elif kind == 5:  # a short binary fraction with a decimal tail
        value = oracle.nearest_pattern(rng.getrandbits(rng.randint(1, 64)) | 1, 1 << rng.randint(0, 70), negative)
        return value if value[1] or value[2] else (negative, 0x3FFF, 1 << 63)
    else:            # values written with few digits
        digits = random_digits(rng, rng.randint(1, 6))
    p = nearest(digits, e, negative)
    if p is None or (p[1] == 0 and p[2] == 0):
        p = nearest(digits, rng.randint(-8, 20), negative)
    return step(p, rng.choice([0, 0, 0, -1, 1, -2, 2]))


def cut_value(rng, precision, decimals):
    """A value whose fixed-format cut falls on a 5 or just below or above."""
    e = rng.randint(-20, 20)
    n = min(e + decimals, precision)
    n = max(0, min(n, 17))
    head = random_digits(rng, n) if n > 0 else ""
    tail = rng.choice(["5", "50000", "4999999", "5000001", "49", "9999999"])
    digits = (head + tail) if head else tail
    if n == 0:
        e = e  # the tail's first digit is digit 1
    p = nearest(digits, e, rng.random() < 0.3)
    return step(p, rng.choice([0, 0, -1, 1]))


# ------------------------------------------------------------ texts

def decimal_text(rng, digits, exp10, sep):
    """Some text whose value is 0.<digits> x 10^exp10, with a random shape."""
    point = rng.randint(0, len(digits))
    body = digits[:point] + sep + digits[point:]
    if rng.random() < 0.2:
        body = "0" * rng.randint(1, 3) + body
    exponent = exp10 - point
    sign = rng.choice(["", "", "-", "+"])
    if exponent == 0 and rng.random() < 0.5:
        tail = rng.choice(["", "e", "E+", "e-"]) if rng.random() < 0.3 else ""
    else:
        tail = rng.choice(["e", "E"]) + ("+" if exponent >= 0 and rng.random() < 0.3 else "") + str(exponent)
    text = sign + body + tail
    if rng.random() < 0.1:
        text = " " * rng.randint(1, 3) + text
    if rng.random() < 0.1:
        text += " " * rng.randint(1, 3)
    return text


def midpoint_digits(pattern):
    """The exact decimal digits and exponent of the midpoint above a pattern."""
    _, field, sig = pattern
    shift = max(field, 1) - oracle.OFFSET - 1
    odd = 2 * sig + 1
    if shift >= 0:
        n = odd << shift
        return str(n), len(str(n))
    n = odd * 5 ** -shift  # odd / 2^-shift = odd * 5^-shift / 10^-shift
    s = str(n)
    return s, len(s) + shift


def long_text_case(rng, sep):
    """A midpoint written with more than 12,000 significant digits: zeros
    beyond them keep it a tie, a final 1 puts it just above."""
    p = (False, rng.choice([0, rng.randint(1, 0x7FFE), rng.randint(0x3FFF - 80, 0x3FFF + 80)]),
         rng.getrandbits(63) | (oracle.INTEGER_BIT if rng.random() < 0.9 else 0))
    if p[1] == 0x7FFE and p[2] == (1 << 64) - 1:
        p = (False, 0x7FFE, p[2] - 1)
    if p[2] == 0:
        p = (False, p[1], 1)
    digits, e = midpoint_digits(p)
    digits += "0" * max(0, rng.randint(12000, 12100) - len(digits))
    if rng.random() < 0.5:
        digits += "0" * rng.randint(0, 50) + "1"
    return decimal_text(rng, digits, e, sep)


def float_text_case(rng, sep):
    if rng.random() < 0.004:
        return long_text_case(rng, sep)
    kind = rng.randrange(8)
    if kind <= 1:
        digits = random_digits(rng, rng.choice([1, 2, 3, 5, 8, 12, 15, 17, 18, 19, 20, 21, 25, 40]))
        return decimal_text(rng, digits, random_exp10(rng), sep)
    if kind == 2:  # 19 and 20 significant digits
        return decimal_text(rng, random_digits(rng, rng.choice([19, 20])), random_exp10(rng), sep)
    if kind in (3, 4):  # midpoints between neighbours, exact and a hair off
        if rng.random() < 0.85:
            p = (False, rng.randint(0x3FFF - 80, 0x3FFF + 80), rng.getrandbits(63) | oracle.INTEGER_BIT)
        else:
            p = random_bits(rng)
            if p[1] == 0x7FFF or (p[1] != 0 and p[2] < oracle.INTEGER_BIT):
                p = (False, p[1] % 0x7FFF, p[2] | oracle.INTEGER_BIT)
            if p[1] == 0x7FFE and p[2] == (1 << 64) - 1:
                p = (False, 0x7FFE, p[2] - 1)
        digits, e = midpoint_digits(p)
        change = rng.choice(["exact", "exact", "below", "above", "cut"])
        if change == "below":
            digits = str(int(digits) - 1)
            if len(digits) < 2 or digits[0] == "0":
                digits = digits or "1"
        elif change == "above":
            digits += "0" * rng.randint(0, 20) + "1"
        elif change == "cut":
            digits = digits[: rng.choice([19, 20, 21, 25, 30])]
        return decimal_text(rng, digits.rstrip("0") or "1", e, sep)
    if kind == 5:  # powers of ten and the ends of the range
        e = rng.choice([rng.randint(-4955, 4935), rng.randint(-25, 30), rng.choice([4932, 4933, -4950, -4951, -4952])])
        return decimal_text(rng, rng.choice(["1", "11897314953572317650", "118973149535723176502",
                                             "1189731495357231765053759", "364519953188247460253",
                                             "18225997659412373012", "182259976594123730126",
                                             "336210314311209350626"]), e, sep)
    if kind == 6:  # forms
        return rng.choice([".", "5.", ".5", "2E", "2e+", "2e-", " -0 ", "-.", "+.e5", "0", "-0.0e-99999",
                           "0e99999999999", "1e0000000000000000000005", "1e999999999999999999",
                           "1e-999999999999999999", "0000000000000000000000001", "1.", "-.0", "+0"]).replace(".", sep)
    alphabet = "0123456789.,eE+- $x"
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 8)))


def integer_text_case(rng):
    kind = rng.randrange(4)
    if kind == 0:
        value = rng.choice([rng.randint(-2 ** 31 - 3, -2 ** 31 + 3), rng.randint(2 ** 31 - 3, 2 ** 31 + 3),
                            rng.randint(-1000, 1000), rng.randint(-2 ** 40, 2 ** 40)])
        text = str(value)
        if rng.random() < 0.3 and value >= 0:
            text = "+" + text
        return " " * rng.randint(0, 2) + ("0" * rng.randint(0, 3) if rng.random() < 0.2 else "") + text
    if kind == 1:
        prefix = rng.choice(["$", "x", "X", "0x", "0X"])
        value = rng.choice([rng.getrandbits(32), rng.randint(0, 255), 0xFFFFFFFF, 0x100000000, rng.getrandbits(40)])
        digits = "%x" % value
        digits = "".join(c.upper() if rng.random() < 0.5 else c for c in digits)
        return " " * rng.randint(0, 2) + prefix + "0" * rng.randint(0, 2) + digits
    alphabet = "0123456789+-$xX aF."
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 8)))


def formatter_value(rng):
    return random_bits(rng) if rng.random() < 0.35 else adversarial_value(rng)


def fixed_arguments(rng):
    r = rng.random()
    precision = rng.randint(2, 18) if r < 0.85 else rng.choice([-5, 0, 1, 19, 20, 100, 2 ** 31 - 1, -2 ** 31])
    r = rng.random()
    if r < 0.8:
        decimals = rng.randint(0, 18)
    elif r < 0.9:
        decimals = rng.randint(19, 25)
    else:
        decimals = rng.choice([-1, -2, -5, -17, -20, 2 ** 31 - 1, -2 ** 31])
    return precision, decimals


# ------------------------------------------------------------ cases

def make_case(rng):
    """(kind, request line, expected answer)."""
    r = rng.random()
    if r < 0.04:
        text = integer_text_case(rng)
        kind, value = oracle.parse_integer(text)
        return "integer", "I\t" + text, kind + "\t" + str(value)
    if r < 0.45:
        sep = pick_separator(rng)
        text = float_text_case(rng, sep)
        kind, value = oracle.parse_float(text, sep)
        answer = kind + "\t" + (oracle.pattern_hex(*value) if kind == "V" else value)
        return "parse", "P\t%s\t%s" % (sep, text), answer
    sep = pick_separator(rng)
    if r < 0.7:
        p = formatter_value(rng)
        return "general", "G\t%s\t%s" % (sep, oracle.pattern_hex(*p)), "T\t" + oracle.format_general(*p, sep)
    precision, decimals = fixed_arguments(rng)
    p = cut_value(rng, max(2, min(precision, 18)), decimals) if rng.random() < 0.4 and 0 <= decimals <= 25 \
        else formatter_value(rng)
    request = "F\t%s\t%s\t%d\t%d" % (sep, oracle.pattern_hex(*p), precision, decimals)
    return "fixed", request, "T\t" + oracle.format_fixed(*p, precision, decimals, sep)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--emulator", help="runs the driver (a Windows build under Wine)")
    parser.add_argument("--cases", type=int, default=30000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--batch", type=int, default=20000)
    parser.add_argument("--show", type=int, default=10, help="mismatches to print")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    started = time.monotonic()
    counts = Counter()
    mismatches = Counter()
    shown = 0
    done = 0
    while done < args.cases:
        batch = [make_case(rng) for _ in range(min(args.batch, args.cases - done))]
        request = "".join(line + "\n" for _, line, _ in batch).encode("utf-8")
        command = [args.emulator, args.driver] if args.emulator else [args.driver]
        result = subprocess.run(command, input=request, stdout=subprocess.PIPE, check=True)
        answers = result.stdout.decode("utf-8").split("\n")
        for i, (kind, line, expected) in enumerate(batch):
            counts[kind] += 1
            got = answers[i] if i < len(answers) else "<no answer>"
            if got != expected:
                mismatches[kind] += 1
                if shown < args.show:
                    shown += 1
                    print("MISMATCH %s\n  request:  %r\n  expected: %r\n  got:      %r" % (kind, line, expected, got))
        done += len(batch)
    elapsed = time.monotonic() - started
    total = sum(mismatches.values())
    for kind in sorted(counts):
        print("%-8s %9d cases %6d mismatches" % (kind, counts[kind], mismatches[kind]))
    print("total    %9d cases %6d mismatches in %.1f s (seed %d)" % (done, total, elapsed, args.seed))
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
