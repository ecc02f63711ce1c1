#!/usr/bin/env python3
"""Input for vantrel-calc's benchmarks, on standard output.

    make_rows.py [--rows 1000000] [--seed 1] [varied|worked]

varied (the default): rows as a utility keeps them for its regulators,
drawn with a fixed seed, every column varied and every row within the
window's ranges: spacings of 12 to 120 inches (each of the three on its
own), every size of both materials, both frequencies, all four
connections, a CT primary of 50 to 1665 A, a primary voltage of 2500 to
19900 V and a secondary of 106 to 134 V (whole numbers), and a line length
of 0.1 to 20 miles with one to three decimals. The same seed gives the
same bytes on any machine (Python's own generator, no NumPy).

worked: the ten worked examples (tests/cli/golden/worked_examples) over and over,
which keeps every cache of the program warm; a second case, not the one
the figures speak of first.
"""

import argparse
import random
import sys

HEADER = ("spacing_ab,spacing_bc,spacing_ac,conductor,size,frequency,connection,ct_primary,volt_primary,"
          "volt_secondary,line_length")
COPPER = ["1000 MCM", "750 MCM", "600 MCM", "500 MCM", "400 MCM", "350 MCM", "300 MCM", "250 MCM",
          "4/0 AWG", "3/0 AWG", "2/0 AWG", "1/0 AWG", "1 AWG", "2 AWG", "4 AWG", "6 AWG", "8 AWG"]
ACSR = ["1272.0 MCM", "954.0 MCM", "795.0 MCM", "556.5 MCM", "477.0 MCM", "397.5 MCM", "336.4 MCM",
        "266.8 MCM", "4/0 AWG", "3/0 AWG", "2/0 AWG", "1/0 AWG", "2 AWG", "4 AWG", "6 AWG"]
CONDUCTORS = [("copper", size) for size in COPPER] + [("acsr", size) for size in ACSR]
CONNECTIONS = ["single-phase", "wye", "delta-lag", "delta-lead"]
WORKED = [
    "18,18,18,copper,1000 MCM,60,single-phase,200,7200,120,0.100",
    "36,36,36,copper,4/0 AWG,60,wye,600,7620,120,3",
    "60,60,60,acsr,1272.0 MCM,60,delta-lag,400,13200,120,5",
    "18,18,18,copper,8 AWG,60,delta-lead,300,7200,120,0.5",
    "18,18,18,copper,1000 MCM,50,single-phase,200,7200,120,2",
    "30,30,30,copper,2 AWG,60,wye,1000,7200,120,8",
    "60,60,60,acsr,1272.0 MCM,60,delta-lag,600,7200,120,10",
    "18,18,36,copper,500 MCM,60,wye,400,7620,120,4",
    "42,42,84,acsr,795.0 MCM,60,single-phase,200,7200,120,1.5",
    "18,24,24,copper,1000 MCM,60,wye,600,7200,120,2",
]


def varied_row(rng):
    draw = rng.random

    def between(low, high):  # a whole number from low to high, each as likely
        return low + int(draw() * (high - low + 1))

    conductor, size = CONDUCTORS[between(0, len(CONDUCTORS) - 1)]
    decimals = between(1, 3)
    scale = 10 ** decimals
    # Whole tenths, hundredths or thousandths from 0.1 to 20 miles.
    miles = between(scale // 10, 20 * scale)
    return (f"{between(12, 120)},{between(12, 120)},{between(12, 120)},{conductor},{size},"
            f"{'60' if draw() < 0.5 else '50'},{CONNECTIONS[between(0, 3)]},{between(50, 1665)},"
            f"{between(2500, 19900)},{between(106, 134)},{miles // scale}.{miles % scale:0{decimals}d}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", nargs="?", choices=["varied", "worked"], default="varied")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    lines = [HEADER]
    for i in range(args.rows):
        lines.append(varied_row(rng) if args.kind == "varied" else WORKED[i % len(WORKED)])
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
