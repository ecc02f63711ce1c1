#!/usr/bin/env python3
"""Runs the Linux and the Windows builds of vantrel-calc and vantrel-feeder
(the latter through Wine) on the same inputs, from the same folder with the
same relative names, and compares everything they do byte for byte:
standard output, standard error, the exit status and every file written.

    compare_platforms.py --linux DIR --windows DIR --emulator WINE --source SOURCE_DIR [--rows 100000]

DIR holds vantrel-calc and vantrel-feeder (with .exe on Windows). The
inputs: every example feeder and every feeder of the golden cases and of
the feeder model's checks in several modes (report, JSON, recommendation,
picture and OpenDSS script); every golden case of both programs with its
own arguments; --rows varied rows (bench/make_rows.py) and files of odd
rows (scripts/compare-calc-builds.py's) in every mode of vantrel-calc.
Prints the figures and the first differences; exits 1 if there is any.
"""

import argparse
import concurrent.futures
import glob
import os
import random
import runpy
import shutil
import subprocess
import sys
import tempfile
import threading

FEEDER_MODES = [[], ["--json"], ["--recommend"], ["--recommend", "--json"], ["--recommend", "--keep-set-voltage"],
                ["--svg", "profile.svg", "--dss", "feeder.dss"], ["--recommend", "--svg", "recommended.svg"]]
CALC_MODES = [[], ["--raw"], ["--json"], ["--raw", "--json"], ["--jobs", "4"]]


class Comparison:
    def __init__(self, args):
        self.args = args
        self.runs = 0
        self.bytes = 0
        self.differences = []
        self.tasks = []
        self.lock = threading.Lock()
        self.scratch = tempfile.mkdtemp(prefix="vantrel-platforms-")

    def programs(self, name):
        return ([os.path.join(self.args.linux, name)],
                [self.args.emulator, os.path.join(self.args.windows, name + ".exe")])

    def outcome(self, command, folder, stdin):
        """What one run did: status, output, error, and the files it wrote
        anywhere in folder (each then taken away again)."""
        before = set(files_in(folder))
        with open(stdin, "rb") if stdin else open(os.devnull, "rb") as given:
            done = subprocess.run(command, cwd=folder, stdin=given, capture_output=True)
        written = {}
        for name in sorted(set(files_in(folder)) - before):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                written[name] = f.read()
            os.remove(path)
        return done.returncode, done.stdout, done.stderr, written

    def add(self, label, program, arguments, folder, stdin=None):
        self.tasks.append((label, program, arguments, folder, stdin))

    def run_all(self):
        # Every task has a folder of its own: they run side by side.
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            for _ in pool.map(lambda task: self.compare(*task), self.tasks):
                pass

    def compare(self, label, program, arguments, folder, stdin):
        linux, windows = self.programs(program)
        a = self.outcome(linux + arguments, folder, stdin)
        b = self.outcome(windows + arguments, folder, stdin)
        with self.lock:
            self.runs += 1
            self.bytes += len(a[1]) + len(a[2]) + sum(len(v) for v in a[3].values())
            self.record(f"{label}: {program} {' '.join(arguments)}", a, b)

    def record(self, what, a, b):
        if a[0] != b[0]:
            self.differences.append(f"{what}: exit status {a[0]} on Linux, {b[0]} on Windows")
        for part, x, y in (("standard output", a[1], b[1]), ("standard error", a[2], b[2])):
            if x != y:
                self.differences.append(f"{what}: {part} differs at byte {first_difference(x, y)}:\n"
                                        f"  Linux:   {excerpt(x, y)}\n  Windows: {excerpt(y, x)}")
        if sorted(a[3]) != sorted(b[3]):
            self.differences.append(f"{what}: wrote {sorted(a[3])} on Linux, {sorted(b[3])} on Windows")
        for name in sorted(set(a[3]) & set(b[3])):
            if a[3][name] != b[3][name]:
                self.differences.append(f"{what}: {name} differs at byte {first_difference(a[3][name], b[3][name])}")

    def folder_with(self, source, name):
        folder = tempfile.mkdtemp(dir=self.scratch)
        shutil.copyfile(source, os.path.join(folder, name))
        return folder


def files_in(folder):
    for root, _, names in os.walk(folder):
        for name in names:
            yield os.path.relpath(os.path.join(root, name), folder)


def first_difference(x, y):
    return next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))


def excerpt(x, y):
    at = first_difference(x, y)
    return repr(x[max(0, at - 30):at + 30])


def golden_cases(comparison, program, folder):
    """Each golden case with its own arguments, @CASE@ the case's copy."""
    for case in sorted(glob.glob(os.path.join(folder, "*", "expected.status"))):
        case = os.path.dirname(case)
        if os.path.exists(os.path.join(case, "stdout-to")) or os.path.exists(os.path.join(case, "prepare.cmake")):
            continue  # a device, or inputs made at run time: the golden run itself compares those
        place = tempfile.mkdtemp(dir=comparison.scratch)
        shutil.copytree(case, os.path.join(place, "case"))
        os.mkdir(os.path.join(place, "work"))
        given = next((n for n in ("input.json", "input.csv") if os.path.exists(os.path.join(case, n))), None)
        with open(os.path.join(case, "args")) as f:
            text = f.read().strip()
        text = (text.replace("@INPUT@", f"case/{given}" if given else "case/none")
                .replace("@CASE@", "case").replace("@NATIVE_WORK@", "work").replace("@WORK@", "work"))
        stdin = os.path.join(case, given) if given else None
        comparison.add(f"golden {os.path.basename(case)}", program, text.split(), place, stdin)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--linux", required=True)
    parser.add_argument("--windows", required=True)
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--rows", type=int, default=100_000)
    args = parser.parse_args()
    args.linux, args.windows, args.source = (os.path.abspath(p) for p in (args.linux, args.windows, args.source))
    for name in ("vantrel-calc", "vantrel-feeder"):
        if not os.access(os.path.join(args.linux, name), os.X_OK):
            print(f"SKIPPED: no Linux build of {name} in {args.linux} to compare with (./test makes one)")
            return 0
    comparison = Comparison(args)
    source = args.source
    try:
        feeders = sorted(glob.glob(os.path.join(source, "docs", "examples", "*.json")))
        feeders += sorted(glob.glob(os.path.join(source, "tests", "cli", "feeder_model", "*.json")))
        feeders += sorted(glob.glob(os.path.join(source, "tests", "cli", "feeder_golden", "*", "input.json")))
        for path in feeders:
            name = os.path.basename(path)
            label = os.path.relpath(path, source)
            for mode in FEEDER_MODES:
                comparison.add(label, "vantrel-feeder", mode + [name], comparison.folder_with(path, name))

        golden_cases(comparison, "vantrel-calc", os.path.join(source, "tests", "cli", "golden"))
        golden_cases(comparison, "vantrel-feeder", os.path.join(source, "tests", "cli", "feeder_golden"))

        rows = subprocess.run([sys.executable, os.path.join(source, "bench", "make_rows.py"), "--rows",
                               str(args.rows), "--seed", "27"], capture_output=True, check=True).stdout
        inputs = [("varied rows", rows)]
        # The odd rows' maker of scripts/compare-calc-builds.py, read without running its main.
        odd_rows = runpy.run_path(os.path.join(source, "scripts", "compare-calc-builds.py"))
        rng = random.Random(27)
        inputs += [(f"odd rows {i + 1}", odd_rows["make_file"](rng, 2000)) for i in range(10)]
        for label, data in inputs:
            rows_file = os.path.join(comparison.scratch, f"rows-{len(comparison.tasks)}.csv")
            with open(rows_file, "wb") as f:
                f.write(data)
            for mode in CALC_MODES:
                comparison.add(label, "vantrel-calc", mode + ["rows.csv"],
                               comparison.folder_with(rows_file, "rows.csv"))
            comparison.add(label + " on standard input", "vantrel-calc", [],
                           tempfile.mkdtemp(dir=comparison.scratch), rows_file)
        comparison.run_all()
    finally:
        shutil.rmtree(comparison.scratch, ignore_errors=True)

    for difference in comparison.differences[:20]:
        print(difference)
    print(f"{comparison.runs} runs on each platform, {comparison.bytes:,} bytes compared, "
          f"{len(comparison.differences)} differences")
    return 1 if comparison.differences else 0


if __name__ == "__main__":
    sys.exit(main())
