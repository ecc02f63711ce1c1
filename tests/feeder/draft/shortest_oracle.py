#!/usr/bin/env python3
"""The shortest decimal text of x87 extended values, computed with exact
fractions, independently of the C++ library: the expected texts of
draft_numbers_test.cpp's ShortestNumberText table.

An extended value has a 64-bit significand; every operation rounds to
nearest, ties to even. The shortest text is the decimal with the fewest
significant digits that rounds back to the value (of several, the nearest).
"""
from fractions import Fraction

MANTISSA_BITS = 64
MIN_EXPONENT = -16382 - 63  # the smallest subnormal is 2**-16445


def round_extended(x: Fraction) -> Fraction:
    """x rounded to the nearest extended value, ties to even."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    # x in [2**e, 2**(e+1)): the unit in the last place is 2**(e-63),
    # never below the subnormal unit.
    ulp_exp = max(e - (MANTISSA_BITS - 1), MIN_EXPONENT)
    scaled = x / Fraction(2) ** ulp_exp
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * whole * Fraction(2) ** ulp_exp


def shortest(value: Fraction) -> tuple[str, int]:
    """(digits, decimal exponent of the first digit) of the shortest text."""
    if value == 0:
        return "0", 0
    v = abs(value)
    exp10 = 0
    while Fraction(10) ** exp10 > v:
        exp10 -= 1
    while Fraction(10) ** (exp10 + 1) <= v:
        exp10 += 1
    for n in range(1, 40):
        unit = Fraction(10) ** (exp10 - n + 1)
        below = (v / unit).numerator // (v / unit).denominator
        candidates = sorted({below, below + 1}, key=lambda d: abs(d * unit - v))
        for d in candidates:
            if round_extended(d * unit) == v:
                digits = str(d)
                first = exp10 if len(digits) == n else exp10 + 1
                return digits.rstrip("0") or "0", first
    raise ValueError("no text found")


def rounded(*steps):
    """Folds steps (Fraction -> Fraction), each followed by rounding."""
    value = None
    for step in steps:
        value = round_extended(step(value))
    return value


CASES = {
    "OneTenth": rounded(lambda _: Fraction(1, 10)),
    "OneThird": rounded(lambda _: Fraction(1), lambda v: v / 3),
    "TwoThirds": rounded(lambda _: Fraction(2), lambda v: v / 3),
    "Acsr336At50Hz": rounded(lambda _: Fraction(584, 1000), lambda v: v * 5, lambda v: v / 6),
    "Copper1000McmAt50Hz": rounded(lambda _: Fraction(449, 1000), lambda v: v * 5, lambda v: v / 6),
    "Largest": (2 - Fraction(1, 2 ** 63)) * Fraction(2) ** 16383,
    "SmallestSubnormal": Fraction(1, 2 ** 16445),
    "TwoToThe64": Fraction(2 ** 64),
}

for name, value in CASES.items():
    digits, first = shortest(value)
    print(f"{name}: digits {digits}, first digit at 10^{first}")
