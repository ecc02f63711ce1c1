#!/usr/bin/env python3
"""Checks vantrel-feeder's JSON output against an independent model of the
feeder check, written from the model as the program's documentation states
it (docs/feeder-check.md): phasors in Python's complex numbers, the
calculator's tables read from calc/conductor_tables.h, nothing taken from the
program but its output. It checks each (level, power factor) pair's two
cases, the regulator's current, the taps the control may rest on and the
verdict over them, and the warnings word for word.

    feeder_model_check.py [--emulator WINE] PROGRAM SOURCE_DIR FEEDER.json...

For each feeder it runs `PROGRAM --json FEEDER.json` and compares every
number with the model's to 1e-9 (volts and miles), and the whole-volt
settings, marks, taps and flags exactly; then `--recommend` and
`--recommend --keep-set-voltage`, against the model's own search of every
candidate by the ranking rules. Exit status 0 when all agree. With
--emulator the program runs through it (a Windows build under Wine).
"""

import bisect
import cmath
import json
import math
import os
import re
import subprocess
import sys

TOLERANCE = 1e-9
SPACING_STEPS = [18, 24, 30, 36, 42, 48, 54, 60]


# ---- the calculator's tables, read from its one source ------------------------

def read_tables(source_dir):
    text = open(os.path.join(source_dir, "calc", "conductor_tables.h")).read()

    def names(array):
        body = re.search(array + r" = \{(.*?)\};", text, re.S).group(1)
        return [n.strip() for n in re.findall(r'"([^"]*)"', body)]

    def numbers(array):
        body = re.search(array + r" = \{(.*?)\};", text, re.S).group(1)
        return [float(v) for v in re.findall(r"(-?\d+(?:\.\d+)?)L", body)]

    def rows(array):
        values = numbers(array)
        return [values[i:i + 8] for i in range(0, len(values), 8)]

    return {
        "copper": (names("CopperSizeNames"), numbers("CuResTable"), rows("CuReactTable")),
        "acsr": (names("AcsrSizeNames"), numbers("AlResTable"), rows("AlReactTable")),
    }


def spacing_column(spacings):
    # The step changes four inches above each standard spacing.
    product = spacings[0] * spacings[1] * spacings[2]
    column = 0
    while column < 7 and product >= (SPACING_STEPS[column] + 4) ** 3:
        column += 1
    return column


# ---- the feeder ------------------------------------------------------------------

class Feeder:
    def __init__(self, data, tables):
        reg = data["regulator"]
        self.connection = reg["connection"]
        self.ct = reg["ct_primary"]
        self.vp = reg["volt_primary"]
        self.vs = reg["volt_secondary"]
        self.n = self.vp / self.vs
        self.hz50 = reg.get("frequency", 60) == 50
        self.set_voltage = reg["set_voltage"]
        self.bandwidth = reg["bandwidth"]
        self.source = reg["source_voltage"]
        self.steps = reg.get("steps", 16)
        self.step_percent = reg.get("step_percent", 0.625)
        self.given = reg.get("compensator")  # settings on the control, whole volts
        self.type_b = reg.get("tap_law", "proportional") == "type-b"
        pfs = data["power_factor"]
        self.pfs = pfs if isinstance(pfs, list) else [pfs]
        # Every (level, power factor) pair in input order: a level at its own
        # power factor, or at each of the feeder's.
        self.pairs = []
        for item in data.get("load_levels", [0.25, 0.5, 1.0]):
            if isinstance(item, dict):
                own = item.get("power_factor")
                self.pairs += [(item["level"], own)] if own is not None else [(item["level"], p) for p in self.pfs]
            else:
                self.pairs += [(item, p) for p in self.pfs]
        self.names_pfs = len(self.pairs) != len(data.get("load_levels", [0.25, 0.5, 1.0])) or any(
            p != self.pfs[0] for _, p in self.pairs)
        self.low, self.high = data.get("limits", [114, 126])
        centre = data.get("load_centre", "end")

        self.sections = []  # (length, z per mile, kVA, uniform)
        for s in data["sections"]:
            if "conductor" in s:
                sizes, resistances, reactances = tables[s["conductor"]]
                row = sizes.index(s["size"].strip())
                r = resistances[row]
                x = reactances[row][spacing_column(s["spacings"])]
            else:
                r, x = s["r_per_mile"], s["x_per_mile"]
            if self.hz50:
                x = x * 5 / 6
            self.sections.append((s["length"], complex(r, x), s.get("load_kva", 0), s.get("load") == "uniform"))
        self.length = sum(s[0] for s in self.sections)
        self.centre = self.length if centre == "end" else centre

        # m: both wires carry the current on a single-phase line.
        self.m = 2 if self.connection == "single-phase" else 1
        # What the control measures, as a multiple of phase a's quantities.
        self.k_voltage = {"single-phase": 1, "wye": 1,
                          "delta-lag": math.sqrt(3) * cmath.exp(1j * math.radians(30)),
                          "delta-lead": math.sqrt(3) * cmath.exp(1j * math.radians(90))}[self.connection]
        self.k_current = cmath.exp(1j * math.radians(120)) if self.connection == "delta-lead" else 1
        self.angle = {"single-phase": 0, "wye": 0, "delta-lag": 30, "delta-lead": 90}[self.connection]

    def load_current(self, kva, level, pf):
        """Phase a's current of a load, amperes, at the nominal voltage."""
        volts = {"single-phase": self.vp, "wye": 3 * self.vp}.get(self.connection, math.sqrt(3) * self.vp)
        magnitude = kva * 1000 * level / volts
        return magnitude * cmath.exp(-1j * math.acos(pf))

    def walk(self, level, pf):
        """Per section: (start miles, length, m z I_through, m z I_own, uniform,
        drop at its start) with drops in primary volts of phase a; and the
        regulator's current."""
        own = [self.load_current(kva, level, pf) for (_, _, kva, _) in self.sections]
        beyond = [sum(own[i + 1:]) for i in range(len(own))]
        parts, start, drop = [], 0.0, 0j
        for i, (length, z, kva, uniform) in enumerate(self.sections):
            through = self.m * z * beyond[i]
            mine = self.m * z * own[i]
            parts.append((start, length, through, mine, uniform, drop))
            drop += self.section_drop(through, mine, uniform, length, length)
            start += length
        return parts, sum(own)

    @staticmethod
    def section_drop(through, mine, uniform, length, d):
        if uniform:
            return (through + mine) * d - mine * d * d / (2 * length)
        return (through + mine) * d

    def drop_at(self, parts, miles):
        for (start, length, through, mine, uniform, drop) in parts:
            if miles <= start + length or (start, length) == parts[-1][:2]:
                d = min(max(miles - start, 0.0), length)
                return drop + self.section_drop(through, mine, uniform, length, d)
        raise AssertionError("beyond the feeder")

    # ---- settings ----
    def settings(self):
        parts, current = self.walk(1.0, self.pfs[0])
        z_eq = self.drop_at(parts, self.centre) / (self.m * current)
        c = {"single-phase": 2, "wye": 1}.get(self.connection, 1.732)
        volts = z_eq * c * self.ct * self.vs / self.vp
        r, x = volts.real, volts.imag
        if self.connection == "delta-lag":
            r, x = 0.866 * r - 0.5 * x, 0.5 * r + 0.866 * x
        elif self.connection == "delta-lead":
            r, x = 0.866 * r + 0.5 * x, 0.866 * x - 0.5 * r

        def whole(v):
            w = math.floor(v + 0.5)
            if w > 24:
                return 24, ">"
            if w < -24:
                return -24, "<"
            return w, ""

        (rs, rm), (xs, xm) = whole(r), whole(x)
        return {"resistance_volts": r, "reactance_volts": x, "resistance_setting": rs, "reactance_setting": xs,
                "resistance_mark": rm, "reactance_mark": xm}

    # ---- one case: voltages along the feeder for a given output ----
    def case(self, level, pf, output, compensation, tap=None):
        parts, current = self.walk(level, pf)
        reference = cmath.exp(1j * math.radians(self.angle))
        out = output * reference  # measured quantity at the regulator, secondary base

        def voltage(drop):
            return abs(out - self.k_voltage * drop / self.n)

        relay = abs(out - compensation * self.k_current * current / self.ct)
        # Candidates for the extremes: every section end, and in each section
        # the point of its straight segment nearest zero.
        points = [(0.0, voltage(0j))]
        for (start, length, through, mine, uniform, drop) in parts:
            end_drop = drop + self.section_drop(through, mine, uniform, length, length)
            points.append((start + length, voltage(end_drop)))
            step = self.k_voltage * (end_drop - drop) / self.n   # the segment, from its start
            first = out - self.k_voltage * drop / self.n
            if abs(step) > 0:
                t = (first * step.conjugate()).real / abs(step) ** 2
                if 0 < t < 1:
                    # the place d where the drop has gone the fraction t of the way
                    total = self.section_drop(through, mine, uniform, length, length)
                    target = t * total
                    if uniform and abs(mine) > 0:
                        # (a + b) d - b d^2 / (2L) = target, with a, b along the same phasor
                        unit = total / abs(total)
                        a = ((through + mine) / unit).real
                        b = (mine / unit).real
                        tv = (target / unit).real
                        d = (a - math.sqrt(a * a - 2 * b * tv / length)) * length / b
                    else:
                        d = t * length
                    points.append((start + d, voltage(drop + self.section_drop(through, mine, uniform, length, d))))
        lowest = min(v for _, v in points)
        highest = max(v for _, v in points)
        lowest_at = min(p for p, v in points if v <= lowest + 1e-12)
        highest_at = min(p for p, v in points if v >= highest - 1e-12)
        result = {}
        if tap is not None:
            result["tap"] = tap
            result["in_band"] = abs(relay - self.set_voltage) <= self.bandwidth / 2
        result.update({
            "regulator_output": output, "relay": relay,
            "load_centre": voltage(self.drop_at(parts, self.centre)), "end": voltage(self.drop_at(parts, self.length)),
            "lowest": lowest, "lowest_at": lowest_at, "highest": highest, "highest_at": highest_at,
            "within_limits": self.low <= lowest and highest <= self.high})
        return result

    def checked_settings(self, settings):
        if self.given is not None:
            return {"resistance": int(self.given["resistance"]), "reactance": int(self.given["reactance"]),
                    "given": True}
        return {"resistance": settings["resistance_setting"], "reactance": settings["reactance_setting"],
                "given": False}

    def ideal(self, level, pf, settings, checked):
        if checked["given"]:
            compensation = complex(checked["resistance"], checked["reactance"])
        else:
            compensation = complex(settings["resistance_volts"], settings["reactance_volts"])
        _, current = self.walk(level, pf)
        w = compensation * self.k_current * current / self.ct * cmath.exp(-1j * math.radians(self.angle))
        # |V - w| = set for a real V: V^2 - 2 V Re w + |w|^2 - set^2 = 0, the larger root
        disc = w.real ** 2 - abs(w) ** 2 + self.set_voltage ** 2
        output = w.real + math.sqrt(disc)
        result = self.case(level, pf, output, compensation)
        # The taps reach outputs from the lowest tap's to the highest's.
        result["beyond_taps"] = not (self.tap_output(-self.steps) <= output <= self.tap_output(self.steps))
        return result

    def set_case(self, level, pf, checked):
        compensation = complex(checked["resistance"], checked["reactance"])
        best = None
        for tap in range(-self.steps, self.steps + 1):
            candidate = self.case(level, pf, self.tap_output(tap), compensation, tap)
            miss = abs(candidate["relay"] - self.set_voltage)
            if best is None or miss < best[0]:
                best = (miss, candidate)
        return best[1]

    def resting(self, level, pf, checked):
        """The taps the control may rest on with the settings in use: every
        tap whose relay voltage lies within bandwidth / 2 + 1e-9 V of the set
        voltage, or else the nearest (the lower of equals); the extremes over
        them; the margin, and where it binds: the lowest tap of the least."""
        compensation = complex(checked["resistance"], checked["reactance"])
        cases = {t: self.case(level, pf, self.tap_output(t), compensation) for t in range(-self.steps, self.steps + 1)}
        tolerance = self.bandwidth / 2 + 1e-9
        taps = [t for t, c in cases.items() if abs(c["relay"] - self.set_voltage) <= tolerance]
        in_band = bool(taps)
        if not taps:
            misses = {t: abs(c["relay"] - self.set_voltage) for t, c in cases.items()}
            taps = [min(t for t in misses if misses[t] == min(misses.values()))]
        lowest = min(cases[t]["lowest"] for t in taps)
        highest = max(cases[t]["highest"] for t in taps)
        margins = {t: min(cases[t]["lowest"] - self.low, self.high - cases[t]["highest"]) for t in taps}
        margin = min(margins.values())
        bind = min(t for t in taps if margins[t] == margin)
        c = cases[bind]
        at_low = c["lowest"] - self.low <= self.high - c["highest"]
        return {"taps": taps, "in_band": in_band, "lowest": lowest,
                "lowest_at": min(cases[t]["lowest_at"] for t in taps if cases[t]["lowest"] == lowest),
                "highest": highest,
                "highest_at": min(cases[t]["highest_at"] for t in taps if cases[t]["highest"] == highest),
                "margin": margin}, {
            "tap": bind, "at_mi": c["lowest_at"] if at_low else c["highest_at"],
            "voltage": c["lowest"] if at_low else c["highest"], "limit": "low" if at_low else "high"}

    def verdict(self, levels, binds):
        """The least margin over every pair's resting taps, where the first
        pair of equals binds (the pair's own binding tap)."""
        worst = min(range(len(levels)), key=lambda i: (levels[i]["resting"]["margin"], i))
        margin = levels[worst]["resting"]["margin"]
        return {"holds": margin > -1e-9, "margin": margin, "level": self.pairs[worst][0],
                "power_factor": self.pairs[worst][1], "tap": binds[worst]["tap"], "at_mi": binds[worst]["at_mi"],
                "voltage": binds[worst]["voltage"], "limit": binds[worst]["limit"]}

    def current(self, level, pf):
        """The regulator's current, primary amperes: phase a's line current."""
        _, current = self.walk(level, pf)
        return abs(current)

    def warnings(self, levels):
        """The traps, worded as the documentation words them."""
        texts = []
        phase = {2400: 1386, 4160: 2400, 12470: 7200, 13200: 7620, 13800: 7970, 24940: 14400, 34500: 19920}
        if self.connection == "wye" and self.vp in phase:
            texts.append(f"for a wye regulator give the phase-to-neutral voltage: {number(self.vp)} V line to line "
                         f"is {phase[self.vp]} V.")
        above = [i for i, row in enumerate(levels) if row["ct_share"] > 1 + 1e-9]
        if above:
            worst = min(above, key=lambda i: (-levels[i]["ct_share"], i))
            row = levels[worst]
            text = (f"the regulator carries {deciding(100 * row['ct_share'], 100, 0)} % of its CT rating "
                    f"({round_half_up(row['regulator_current'], 0)} A on a {number(self.ct)} A CT) at "
                    f"{self.pair_name(worst)}")
            others = [i for i in above if i != worst]
            if others:
                text += ", and more than its rating at " + self.pairs_named(others) + " too"
            texts.append(text + ".")
        return texts

    def pairs_named(self, indices):
        """"load level 1", "load levels 0.5 and 1"; with power factors, each
        pair named, one after another."""
        if self.names_pfs:
            return "; ".join(self.pair_name(i) for i in indices)
        levels = [number(self.pairs[i][0]) for i in indices]
        if len(levels) == 1:
            return "load level " + levels[0]
        return "load levels " + ", ".join(levels[:-1]) + " and " + levels[-1]

    def pair_name(self, i):
        level, pf = self.pairs[i]
        return f"load level {number(level)}" + (f", power factor {number(pf)}" if self.names_pfs else "")

    def check(self):
        settings = self.settings()
        checked = self.checked_settings(settings)
        levels, binds = [], []
        for level, pf in self.pairs:
            row = {"level": level}
            if self.names_pfs:
                row["power_factor"] = pf
            row["ideal"] = self.ideal(level, pf, settings, checked)
            row["set"] = self.set_case(level, pf, checked)
            row["regulator_current"] = self.current(level, pf)
            row["ct_share"] = self.current(level, pf) / self.ct
            row["resting"], bind = self.resting(level, pf, checked)
            levels.append(row)
            binds.append(bind)
        return {"settings": settings, "checked_settings": checked, "load_centre_miles": self.centre,
                "levels": levels, "verdict": self.verdict(levels, binds), "warnings": self.warnings(levels)}


    # ---- the recommendation ----
    def tap_output(self, tap):
        step = self.step_percent / 100 * tap
        return self.source / (1 - step) if self.type_b else self.source * (1 + step)

    def recommend(self, keep_set_voltage):
        """The best whole-volt R, X and set voltage by the ranking rules, every
        candidate looked at: the taps resting within bandwidth/2 + 1e-9 of the
        set voltage (or the nearest), each (level, tap)'s margin from this
        model's own extremes."""
        taps = list(range(-self.steps, self.steps + 1))
        tolerance = self.bandwidth / 2 + 1e-9
        if keep_set_voltage:
            voltages = [self.set_voltage]
        else:
            voltages = [h / 2 for h in range(math.ceil(2 * self.low), math.floor(2 * self.high) + 1) if h > 0]
        extremes = {}  # (pair index, tap) -> (lowest, lowest_at, highest, highest_at, margin)
        for i, (level, pf) in enumerate(self.pairs):
            for tap in taps:
                c = self.case(level, pf, self.tap_output(tap), 0)
                margin = min(c["lowest"] - self.low, self.high - c["highest"])
                extremes[i, tap] = (c["lowest"], c["lowest_at"], c["highest"], c["highest_at"], margin)
        count = len(self.pairs)
        margin_of = [{tap: extremes[i, tap][4] for tap in taps} for i in range(count)]
        reference = cmath.exp(1j * math.radians(self.angle))
        per_volt = []  # the relay's drop per volt of R + jX, at each pair
        for level, pf in self.pairs:
            _, current = self.walk(level, pf)
            per_volt.append(self.k_current * current / self.ct)
        settings = self.settings()
        rc, xc = settings["resistance_setting"], settings["reactance_setting"]
        middle = (self.low + self.high) / 2

        def tenths(m):
            return math.floor(10 * m + 0.5 + 1e-8)

        def resting(relays, v):
            rest = [t for t, r in zip(taps, relays) if abs(r - v) <= tolerance]
            if rest:
                return rest, True
            misses = [abs(r - v) for r in relays]
            return [taps[misses.index(min(misses))]], False

        def level_margins(relays, i):
            """Per set voltage: the level's margin and whether it is in band."""
            order = sorted(range(len(taps)), key=relays.__getitem__)
            values = [relays[j] for j in order]
            tap_margins = [margin_of[i][taps[j]] for j in order]
            result = []
            for v in voltages:
                # The taps near v by value; the rule itself decides.
                lo = bisect.bisect_left(values, v - tolerance - 1e-6)
                hi = bisect.bisect_right(values, v + tolerance + 1e-6)
                rest = [tap_margins[j] for j in range(lo, hi) if abs(values[j] - v) <= tolerance]
                if rest:
                    result.append((min(rest), True))
                    continue
                # The nearest: the misses fall towards v and rise beyond it,
                # so it lies by where v falls among the values; among equal
                # misses the lowest tap.
                near = range(max(lo - 2, 0), min(hi + 2, len(values)))
                nearest = min(abs(values[j] - v) for j in near)
                tap = min(taps[order[j]] for j in near if abs(values[j] - v) == nearest)
                result.append((extremes[i, tap][4], False))
            return result

        outputs = [self.tap_output(t) * reference for t in taps]
        best = None
        for r in range(-24, 25):
            for x in range(-24, 25):
                drops = [complex(r, x) * w for w in per_volt]
                relays = [[abs(out - drop) for out in outputs] for drop in drops]
                per_level = [level_margins(relays[i], i) for i in range(count)]
                distance = -(abs(r - rc) + abs(x - xc))
                for k, v in enumerate(voltages):
                    margins = [per_level[i][k][0] for i in range(count)]
                    every = all(per_level[i][k][1] for i in range(count))
                    smallest = min(margins)
                    holds = smallest > -1e-9
                    # The key's first parts alone most often decide.
                    if best is not None and (every, holds, tenths(smallest)) < best[0][:3]:
                        continue
                    # Larger is better throughout: every pair in band, a margin of
                    # zero or more, the worst pair's tenths, nearness to the load
                    # centre's settings, the other pairs' tenths worst first, the
                    # set voltage nearer the middle, then the smaller V, R, X.
                    ordered = sorted(tenths(m) for m in margins)
                    key = (every, holds, ordered[0], distance, ordered[1:], -abs(v - middle), -v, -r, -x)
                    if best is None or key > best[0]:
                        best = (key, r, x, v, [resting(relays[i], v) for i in range(count)], margins,
                                smallest)
        _, r, x, v, levels, margins, smallest = best

        def account(levels, margins, smallest):
            rows = []
            for i, (rest, in_band) in enumerate(levels):
                lows = [(extremes[i, t][0], t) for t in rest]
                highs = [(extremes[i, t][2], t) for t in rest]
                row = {"level": self.pairs[i][0]}
                if self.names_pfs:
                    row["power_factor"] = self.pairs[i][1]
                row.update({"tap_low": rest[0], "tap_high": rest[-1], "lowest": min(lows)[0],
                            "highest": max(h for h, _ in highs), "in_band": in_band})
                rows.append(row)
            for i, (rest, _) in enumerate(levels):
                for t in rest:
                    low, low_at, high, high_at, margin = extremes[i, t]
                    if margin == smallest:
                        at_lowest = low - self.low <= self.high - high
                        return rows, i, t, low_at if at_lowest else high_at
            raise AssertionError("no level binds")

        rows, pair, tap, at = account(levels, margins, smallest)
        checked = self.checked_settings(settings)
        check_relays = [[abs(self.tap_output(t) * reference - complex(checked["resistance"], checked["reactance"]) * w)
                         for t in taps] for w in per_volt]
        check_levels = [resting(check_relays[i], self.set_voltage) for i in range(count)]
        checked_margin = min(min(extremes[i, t][4] for t in rest) for i, (rest, _) in enumerate(check_levels))
        result = {"resistance_setting": r, "reactance_setting": x, "set_voltage": v, "margin": smallest,
                  "margin_level": self.pairs[pair][0]}
        if self.names_pfs:
            result["margin_power_factor"] = self.pairs[pair][1]
        result.update({"margin_tap": tap, "margin_at": at,
                       "every_level_in_band": all(in_band for _, in_band in levels), "levels": rows,
                       "checked_margin": checked_margin})
        return result


# ---- numbers as the texts write them ----------------------------------------------

def number(value):
    """An input number as typed: up to 15 significant digits, no trailing zeros."""
    text = f"{value:.15g}"
    return text


def round_half_up(value, decimals):
    """A fixed number of decimals, halves up, judged on the shortest decimal of the value."""
    from decimal import Decimal, ROUND_HALF_UP
    quantum = Decimal(1).scaleb(-decimals)
    text = str(Decimal(repr(value)).quantize(quantum, rounding=ROUND_HALF_UP))
    return "0" if decimals == 0 and text in ("-0", "0") else text


def deciding(value, limit, decimals):
    """The fewest decimals, `decimals` at least, whose figure lies on the value's side of the limit."""
    if value == limit:
        return round_half_up(value, decimals)
    for d in range(decimals, 21):
        text = round_half_up(value, d)
        if (float(text) < limit) if value < limit else (float(text) > limit):
            return text
    return repr(value)


# ---- comparison ------------------------------------------------------------------

def compare(path, model, program, where=""):
    problems = []
    if isinstance(model, dict):
        if list(model.keys()) != list(program.keys()):
            problems.append(f"{where}: keys {list(program.keys())}, the model's {list(model.keys())}")
        for key in model:
            if key in program:
                problems += compare(path, model[key], program[key], f"{where}.{key}")
    elif isinstance(model, list):
        if len(model) != len(program):
            problems.append(f"{where}: {len(program)} items, the model's {len(model)}")
        for i, (a, b) in enumerate(zip(model, program)):
            problems += compare(path, a, b, f"{where}[{i}]")
    elif isinstance(model, bool) or isinstance(model, str) or isinstance(model, int):
        if model != program or type(model) != type(program) and not isinstance(program, int):
            problems.append(f"{where}: {program!r}, the model's {model!r}")
    else:
        if not isinstance(program, (int, float)) or abs(model - program) > TOLERANCE:
            problems.append(f"{where}: {program!r}, the model's {model!r}")
    return problems


def main(argv):
    emulator = []
    if argv[:1] == ["--emulator"]:
        emulator, argv = argv[1:2], argv[2:]
    if len(argv) < 3:
        raise SystemExit(__doc__)
    program, source_dir, feeders = [*emulator, argv[0]], argv[1], argv[2:]
    tables = read_tables(source_dir)
    failed = 0
    for path in feeders:
        with open(path) as f:
            feeder = Feeder(json.load(f), tables)
        model = feeder.check()
        run = subprocess.run([*program, "--json", path], capture_output=True, text=True)
        if run.returncode != 0:
            print(f"{path}: vantrel-feeder exited {run.returncode}: {run.stderr}")
            failed += 1
            continue
        problems = compare(path, model, json.loads(run.stdout))
        # The recommendation, every set voltage searched and the set voltage kept.
        for options, keep in ((["--recommend"], False), (["--recommend", "--keep-set-voltage"], True)):
            run = subprocess.run([*program, "--json", *options, path], capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f": vantrel-feeder {' '.join(options)} exited {run.returncode}: {run.stderr}")
                continue
            expected = feeder.recommend(keep)
            problems += compare(path, expected, json.loads(run.stdout)["recommendation"],
                                f" {' '.join(options)}: recommendation")
        for problem in problems:
            print(f"{path}{problem}")
        failed += bool(problems)
    print(f"{len(feeders) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
