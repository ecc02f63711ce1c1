#!/usr/bin/env python3
"""Writes the cases exact_math_test.cpp holds Hypot and PowerOfTen to, each
answer worked out exactly with Python's integers and fractions:

    exact_math_cases.py FOLDER    writes FOLDER/hypot.txt, FOLDER/powers_of_ten.txt

hypot.txt: one case a line, "x y nearest" in hexadecimal floating point,
where nearest is the double nearest sqrt(x^2 + y^2) (ties to even). Most are
the hardest there are: the exact magnitude lies within 2^-60 to 2^-108 of
its own size from a point halfway between two doubles, where only a result
built of exact products and sums lands on the right side; some lie on such
a point exactly (Pythagorean triples whose hypotenuse needs a 54th bit);
the rest are ordinary pairs of voltages' sizes.

powers_of_ten.txt: "n nearest" for every n from -323 to 308, nearest the
double nearest 10^n.
"""

import math
import random
import sys
from fractions import Fraction


def nearest_magnitude(x, y):
    exact = Fraction(x) ** 2 + Fraction(y) ** 2
    r = math.sqrt(float(exact))
    while True:
        up, down = math.nextafter(r, math.inf), math.nextafter(r, 0.0)
        above, below = ((Fraction(r) + Fraction(up)) / 2) ** 2, ((Fraction(r) + Fraction(down)) / 2) ** 2
        if exact > above:
            r = up
        elif exact < below:
            r = down
        else:
            even = lambda v: (math.frexp(v)[0] * 2**53) % 2 == 0
            if exact == above and even(up):
                r = up
            elif exact == below and even(down):
                r = down
            return r


def near_halfway(rng):
    """x^2 + y^2 = n^2 + n + k = (n + 1/2)^2 + k - 1/4 with 0 <= k <= 2t: with
    y = n - t, x^2 = (2t + 1) n - t^2 + k, so x is chosen and n follows."""
    t = rng.randrange(1, 1 << rng.randrange(1, 27))
    while True:
        x = math.isqrt(rng.randrange(1 << 52, 1 << 53) * (2 * t + 1))
        n, _ = divmod(x * x + t * t, 2 * t + 1)
        if (1 << 52) <= n < (1 << 53):
            return x, n - t


def halfway(rng):
    """A Pythagorean triple (u^2 - v^2, 2uv, u^2 + v^2) whose hypotenuse is
    odd and of 54 bits: exactly halfway between two doubles."""
    while True:
        u = rng.randrange(1 << 26, 1 << 27)
        v = rng.randrange(1 << 25, u)
        h = u * u + v * v
        if math.gcd(u, v) == 1 and (u - v) % 2 == 1 and (1 << 53) <= h < (1 << 54):
            return u * u - v * v, 2 * u * v


def main(folder):
    rng = random.Random(20270127)
    rows = []
    for maker, count in ((near_halfway, 1500), (halfway, 200)):
        for _ in range(count):
            x, y = maker(rng)
            scale = rng.randrange(-60, 40)
            x, y = math.ldexp(x, scale), math.ldexp(y, scale)
            if rng.random() < 0.5:
                x, y = y, x
            rows.append((x, y))
    for _ in range(300):
        rows.append((rng.uniform(-500, 500), rng.uniform(-500, 500)))
    with open(f"{folder}/hypot.txt", "w") as out:
        for x, y in rows:
            out.write(f"{x.hex()} {y.hex()} {nearest_magnitude(x, y).hex()}\n")
    with open(f"{folder}/powers_of_ten.txt", "w") as out:
        for n in range(-323, 309):
            out.write(f"{n} {float(Fraction(10) ** n).hex()}\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    main(sys.argv[1])
