#!/usr/bin/env python3
"""Runs two builds of vantrel-calc on the same generated inputs and compares
everything they do: standard output and standard error byte for byte, and
the exit status, in every mode. For speed work, where not one bit of the
output may change.

    scripts/compare-calc-builds.py OLD NEW [--files 40] [--rows 3000] [--seed 1]
        [--mode ""] [--mode --raw] ... [--new-options "--jobs 2"]

The inputs mix good rows (standard and varied spacings, every size, and
lengths as a utility keeps them, now and then with leading zeros or many
decimals) with everything a spreadsheet or a careless script may produce: out-of-range and unreadable numbers, huge exponents, quoted
fields with commas, quotes and line ends, blanks, LF, CR LF and CR line
ends, blank lines, a byte order mark, rows with too few or too many fields,
bytes that are not UTF-8, NULs, and now and then malformed CSV that ends
the run. Prints one line per mode and the first differences; exits 1 if
there is any.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

COLUMNS = ["spacing_ab", "spacing_bc", "spacing_ac", "conductor", "size", "frequency", "connection",
           "ct_primary", "volt_primary", "volt_secondary", "line_length"]
COPPER = ["1000 MCM", "750 MCM", "600 MCM", "500 MCM", "400 MCM", "350 MCM", "300 MCM", "250 MCM",
          "4/0 AWG", "3/0 AWG", "2/0 AWG", "1/0 AWG", "1 AWG", "2 AWG", "4 AWG", "6 AWG", "8 AWG"]
ACSR = ["1272.0 MCM", "954.0 MCM", "795.0 MCM", "556.5 MCM", "477.0 MCM", "397.5 MCM", "336.4 MCM",
        "266.8 MCM", "4/0 AWG", "3/0 AWG", "2/0 AWG", "1/0 AWG", "2 AWG", "4 AWG", "6 AWG"]
CONNECTIONS = ["single-phase", "wye", "delta-lag", "delta-lead"]
ODD_NUMBERS = ["", " ", "abc", "1e4932", "1E4932", "-1e4932", "1e-5000", "1e5000", "0", "-0", "+7", "0x1F",
               "$C8", "12.5", "12,5", "1.2.3", ".", "5.", ".5", "1e3", "2E", "2e+", " 200", "200 ", "nan",
               "inf", "1" * 30, "0." + "0" * 40 + "1", "2147483648", "-2147483648", "\x00", "\xe9",
               "1e-4951", "3.6e-4951", "1.18973149535723176502e4932"]


def number(rng, low, high, decimals):
    value = rng.uniform(low, high)
    return f"{value:.{decimals}f}" if decimals else str(int(value))


def good_row(rng):
    conductor = rng.choice(["copper", "acsr"])
    size = rng.choice(COPPER if conductor == "copper" else ACSR)
    spacing = [str(rng.choice([18, 24, 30, 36, 42, 48, 54, 60, rng.randint(1, 200), rng.randint(12, 120)]))
               for _ in range(3)]
    row = spacing + [conductor, size, rng.choice(["60", "50"]), rng.choice(CONNECTIONS),
                     number(rng, 50, 1665, 0), number(rng, 2500, 19900, 0), number(rng, 106, 134, 0),
                     number(rng, 0.01, 100, rng.choice([0, 1, 2, 3]))]
    if rng.random() < 0.4:
        # Rows as a utility keeps them: 0.1 to 20 miles with one to three decimals.
        row[10] = number(rng, 0.1, 20, rng.randint(1, 3))
    if rng.random() < 0.1:
        # Numbers of seven to ten characters, around the point where a field
        # no longer fits one word: leading zeros, many decimals, decimal ratings.
        column = rng.choice([0, 1, 2, 7, 8, 9, 10])
        row[column] = rng.choice(["0" * rng.randint(1, 6) + row[column], row[column] + ".0" + "0" * rng.randint(0, 5),
                                  number(rng, 0.1, 20, rng.randint(4, 8))])
    return row


def odd_field(rng, column):
    r = rng.random()
    if r < 0.5:
        return rng.choice(ODD_NUMBERS)
    if r < 0.6:
        return str(rng.randint(-5, 3000))
    if r < 0.7:
        return str(rng.uniform(-1e6, 1e6))
    if r < 0.8 and column in (3, 4, 5, 6):
        return rng.choice(["Copper", " acsr ", "steel", "4/0", " 8 AWG ", "55", "delta", "wye "])
    return "".join(rng.choice("0123456789.,eE+- \"\r\nx\x00\xe9") for _ in range(rng.randint(0, 6)))


def quote(field, rng):
    needs = any(c in field for c in ',"\r\n')
    if needs or rng.random() < 0.05:
        return '"' + field.replace('"', '""') + '"'
    return field


def make_file(rng, rows):
    order = list(range(len(COLUMNS)))
    extra = rng.random() < 0.3
    if rng.random() < 0.3:
        rng.shuffle(order)
    header = [COLUMNS[i] for i in order] + (["notes"] if extra else [])
    ending = rng.choice(["\n", "\r\n", "\r"])
    lines = [",".join(header)]
    for _ in range(rows):
        r = rng.random()
        fields = good_row(rng)
        if r < 0.3:
            for _ in range(rng.randint(1, 3)):
                i = rng.randrange(len(fields))
                fields[i] = odd_field(rng, i)
        record = [fields[i] for i in order] + (["note, " + str(rng.random())] if extra else [])
        if r > 0.97:
            record = record[:-1] if rng.random() < 0.5 else record + ["x"]
        line = ",".join(quote(f, rng) for f in record)
        lines.append(line)
        if rng.random() < 0.02:
            lines.append("")
    text = ending.join(lines) + (ending if rng.random() < 0.8 else "")
    if rng.random() < 0.1:
        text = "\ufeff" + text
    if rng.random() < 0.15:
        cut = rng.randrange(len(text))
        text = text[:cut] + rng.choice(['"', 'a"b', '"x"y']) + text[cut:]
    return text.encode("utf-8", "surrogateescape").replace("\u00e9".encode(), b"\xe9")


def run(program, mode, path):
    done = subprocess.run([program] + mode.split() + [path], capture_output=True)
    return done.returncode, done.stdout, done.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--files", type=int, default=40)
    parser.add_argument("--rows", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--mode", action="append", help="options of one run (default: all four modes)")
    parser.add_argument("--keep", help="a folder to copy the inputs that differ to")
    parser.add_argument("--new-options", default="",
                        help="options given to NEW alone, as \"--jobs 2\" against one job")
    args = parser.parse_args()
    modes = args.mode or ["", "--raw", "--json", "--raw --json"]

    rng = random.Random(args.seed)
    differences = 0
    with tempfile.TemporaryDirectory() as work:
        inputs = []
        for n in range(args.files):
            path = f"{work}/input-{n}.csv"
            with open(path, "wb") as f:
                f.write(make_file(rng, rng.randint(0, args.rows)))
            inputs.append(path)
        for mode in modes:
            same = 0
            for path in inputs:
                old = run(args.old, mode, path)
                new = run(args.new, (mode + " " + args.new_options).strip(), path)
                if old == new:
                    same += 1
                    continue
                differences += 1
                if args.keep:
                    os.makedirs(args.keep, exist_ok=True)
                    shutil.copy(path, args.keep)
                if differences <= 5:
                    what = [name for name, a, b in zip(("status", "stdout", "stderr"), old, new) if a != b]
                    print(f"DIFFERENT ({mode or 'default'}) {path}: {', '.join(what)}")
            print(f"{mode or '(default)':14} {same} of {len(inputs)} files the same")
    print(f"seed {args.seed}: {'no differences' if differences == 0 else f'{differences} differences'}")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
