#!/usr/bin/env python3
"""An independent model of the feeder check, for the expected values of the
feeder tests and the worked example in docs/feeder-check.md.

It follows the model as an engineer would write it out, not as the engine
computes it: phase-a phasors in primary volts and amperes, each load's own
current, the drop to a point summed section by section, the measured
quantity formed from V_an with the balanced relations, the load centre's
equivalent impedance as a complex quotient (drop / (m x regulator current)),
and the relay voltage from the regulator output's own phasor. Every number
is a Decimal with 40 digits; the table values are the decimals as published.

    python3 feeder_oracle.py            prints the figures of every feeder below
"""
from decimal import Decimal as D, getcontext
import math

getcontext().prec = 40

SQRT3 = D(3).sqrt()


class C:
    """A complex number of Decimals."""

    def __init__(self, re, im=D(0)):
        self.re, self.im = D(re), D(im)

    def __add__(self, o):
        o = o if isinstance(o, C) else C(o)
        return C(self.re + o.re, self.im + o.im)

    def __sub__(self, o):
        o = o if isinstance(o, C) else C(o)
        return C(self.re - o.re, self.im - o.im)

    def __mul__(self, o):
        o = o if isinstance(o, C) else C(o)
        return C(self.re * o.re - self.im * o.im, self.re * o.im + self.im * o.re)

    __rmul__ = __mul__

    def __truediv__(self, o):
        o = o if isinstance(o, C) else C(o)
        n = o.re * o.re + o.im * o.im
        return C((self.re * o.re + self.im * o.im) / n, (self.im * o.re - self.re * o.im) / n)

    def abs(self):
        return (self.re * self.re + self.im * self.im).sqrt()

    def __repr__(self):
        return f"({self.re:.12f} {'+' if self.im >= 0 else '-'} j{abs(self.im):.12f})"


def polar_degrees(magnitude, degrees):
    exact = {0: (1, 0), 30: (SQRT3 / 2, D("0.5")), -30: (SQRT3 / 2, D("-0.5")), 90: (0, 1),
             120: (D("-0.5"), SQRT3 / 2)}
    c, s = exact[degrees]
    return C(D(magnitude) * c, D(magnitude) * s)


def whole_volts(v):
    return int(math.floor(v + D("0.5")))


def check(feeder):
    reg = feeder["regulator"]
    conn = reg["connection"]
    vp, vs, ct = D(reg["volt_primary"]), D(reg["volt_secondary"]), D(reg["ct_primary"])
    ratio = vp / vs
    pf = D(feeder["power_factor"])
    lag = C(pf, -(1 - pf * pf).sqrt())
    m = 2 if conn == "single-phase" else 1
    per_phase = {"single-phase": D(1), "wye": D(3), "delta-lag": SQRT3, "delta-lead": SQRT3}[conn]
    sections = feeder["sections"]

    def load_current(kva, level):
        return lag * (D(level) * D(kva) * 1000 / (per_phase * vp))

    def section_currents(level):
        own = [load_current(s.get("load_kva", 0), level) for s in sections]
        through = []
        for i in range(len(sections)):
            beyond = C(0)
            for j in range(i + 1, len(sections)):
                beyond = beyond + own[j]
            through.append(beyond)
        return own, through

    def drop_to(miles, level):
        """V_an(0) - V_an(P), primary volts, P `miles` from the regulator."""
        own, through = section_currents(level)
        drop, start = C(0), D(0)
        for s, i_own, i_through in zip(sections, own, through):
            length = D(s["length"])
            d = min(max(D(miles) - start, D(0)), length)
            z = C(s["r"], s["x"])
            if s.get("load", "end") == "uniform":
                drop = drop + m * z * ((i_through + i_own) * d - i_own * (d * d / (2 * length)))
            else:
                drop = drop + m * z * (i_through + i_own) * d
            start += length
        return drop

    total = sum(D(s["length"]) for s in sections)
    centre = total if feeder.get("load_centre", "end") == "end" else D(feeder["load_centre"])

    # Settings: Z_eq from the drop at level 1, as a complex quotient.
    own1, through1 = section_currents(1)
    i_reg1 = own1[0] + through1[0]
    z_eq = drop_to(centre, 1) / (m * i_reg1)
    c = {"single-phase": D(2), "wye": D(1), "delta-lag": D("1.732"), "delta-lead": D("1.732")}[conn]
    rx = z_eq * (c * ct * vs / vp)
    if conn == "delta-lag":
        rx = C(D("0.866") * rx.re - D("0.5") * rx.im, D("0.5") * rx.re + D("0.866") * rx.im)
    elif conn == "delta-lead":
        rx = C(D("0.866") * rx.re + D("0.5") * rx.im, D("0.866") * rx.im - D("0.5") * rx.re)
    settings = [max(-24, min(24, whole_volts(rx.re))), max(-24, min(24, whole_volts(rx.im)))]

    alpha = {"single-phase": C(1), "wye": C(1), "delta-lag": polar_degrees(SQRT3, 30),
             "delta-lead": polar_degrees(SQRT3, 90)}[conn]
    reference = {"single-phase": 0, "wye": 0, "delta-lag": 30, "delta-lead": 90}[conn]

    def measured_current(level):
        own, through = section_currents(level)
        i_a = own[0] + through[0]
        return i_a * polar_degrees(1, 120) if conn == "delta-lead" else i_a

    def voltage_at(output, miles, level):
        """|measured| / N at a point, for an output of `output` V on the base."""
        van0 = polar_degrees(output * ratio, reference) / alpha
        return (alpha * (van0 - drop_to(miles, level))).abs() / ratio

    def relay(output, impedance, level):
        v_meas = polar_degrees(output, reference)
        return (v_meas - impedance * measured_current(level) / ct).abs()

    results = {"z_eq": z_eq, "rx": rx, "settings": settings, "levels": [], "relay": relay,
               "voltage_at": voltage_at, "length": total,
               "relay_drop": lambda rx_, level: rx_ * measured_current(level) / ct / polar_degrees(1, reference)}
    for level in feeder["load_levels"]:
        # ideal: |U e^{j ref} - A| = set, with A the relay drop
        a = rx * measured_current(level) / ct / polar_degrees(1, reference)
        set_v = D(reg["set_voltage"])
        u = a.re + (set_v * set_v - a.im * a.im).sqrt()
        ideal = {"output": u, "relay": relay(u, rx, level), "load_centre": voltage_at(u, centre, level),
                 "end": voltage_at(u, total, level)}
        whole = C(settings[0], settings[1])
        best = None
        for tap in range(-reg["steps"], reg["steps"] + 1):
            out = D(reg["source_voltage"]) * (1 + D(reg["step_percent"]) / 100 * tap)
            miss = abs(relay(out, whole, level) - set_v)
            if best is None or miss < best[0]:
                best = (miss, tap, out)
        _, tap, out = best
        chosen = {"tap": tap, "output": out, "relay": relay(out, whole, level),
                  "load_centre": voltage_at(out, centre, level), "end": voltage_at(out, total, level),
                  "in_band": best[0] <= D(reg["bandwidth"]) / 2}
        results["levels"].append({"level": level, "ideal": ideal, "set": chosen})
    return results


def resting(feeder, results, r, x, set_voltage):
    """The recommendation's account of settings R, X and a set voltage: per
    level the compensator's drop A in the output's frame, each tap's relay
    voltage, the taps within bandwidth / 2 + 1e-9 V of the set voltage, and
    for each of those the first customer's voltage (the output) and the far
    end's, which are the extremes on feeders whose voltage falls all the way
    along (the worked examples'); the margin min(lowest - low, high -
    highest)."""
    reg = feeder["regulator"]
    low, high = (D(v) for v in feeder.get("limits", [114, 126]))
    tolerance = D(reg["bandwidth"]) / 2 + D("1e-9")
    figures = []
    for level in feeder["load_levels"]:
        a = results["relay_drop"](C(r, x), level)
        taps = []
        for tap in range(-reg["steps"], reg["steps"] + 1):
            out = D(reg["source_voltage"]) * (1 + D(reg["step_percent"]) / 100 * tap)
            relay = results["relay"](out, C(r, x), level)
            if abs(relay - D(set_voltage)) <= tolerance:
                end = results["voltage_at"](out, results["length"], level)
                taps.append({"tap": tap, "output": out, "relay": relay, "end": end,
                             "margin": min(end - low, high - out)})
        figures.append({"level": level, "drop": a, "taps": taps,
                        "margin": min(t["margin"] for t in taps) if taps else None})
    return figures


# The feeders, with r and x written out as the tables give them.
FEEDERS = {
    # docs/examples/two-section-wye.json; acsr 336.4 MCM at 30/30/60 in. is
    # taken at the 36 in. step (GMD 37.8 in.): r 0.306, x 0.584 ohm/mi.
    "two-section-wye": {
        "regulator": {"connection": "wye", "ct_primary": 400, "volt_primary": 7620, "volt_secondary": 120,
                      "set_voltage": 122, "bandwidth": 2, "source_voltage": 120, "steps": 16,
                      "step_percent": "0.625"},
        "power_factor": "0.9", "load_levels": ["0.25", "0.5", "1.0"],
        "sections": [
            {"length": "2.5", "r": "0.306", "x": "0.584", "load_kva": 1200, "load": "uniform"},
            {"length": "1.0", "r": "0.306", "x": "0.62", "load_kva": 300},
        ],
    },
    # Delta lead, the load centre inside a uniform section; copper 4/0 AWG
    # at 36/36/36 in.: r 0.303, x 0.63.
    "delta-lead-centre-inside": {
        "regulator": {"connection": "delta-lead", "ct_primary": 300, "volt_primary": 13200, "volt_secondary": 120,
                      "set_voltage": 121, "bandwidth": 3, "source_voltage": 118, "steps": 16,
                      "step_percent": "0.625"},
        "power_factor": "0.85", "load_levels": ["0.5", "1.0"], "load_centre": "3",
        "sections": [
            {"length": "2", "r": "0.303", "x": "0.63", "load_kva": 2000},
            {"length": "4", "r": "0.303", "x": "0.63", "load_kva": 3000, "load": "uniform"},
        ],
    },
    # docs/examples/delta-lag-three-sections.json: acsr 477.0 MCM and 4/0 AWG
    # at 36/36/72 in. (GMD 45.4 in., the 42 in. step): r 0.216, x 0.582 and
    # r 0.592, x 0.733; copper 2 AWG at 30/30/60 in. (the 36 in. step): r
    # 0.964, x 0.707.
    "delta-lag-three-sections": {
        "regulator": {"connection": "delta-lag", "ct_primary": 300, "volt_primary": 13200, "volt_secondary": 120,
                      "set_voltage": 121, "bandwidth": 2, "source_voltage": 118, "steps": 16,
                      "step_percent": "0.625"},
        "power_factor": "0.85", "load_levels": ["0.3", "0.6", "1.0", "1.25"], "load_centre": "4",
        "sections": [
            {"length": "2", "r": "0.216", "x": "0.582", "load_kva": 2000, "load": "uniform"},
            {"length": "3", "r": "0.592", "x": "0.733", "load_kva": 1500, "load": "uniform"},
            {"length": "4.5", "r": "0.964", "x": "0.707", "load_kva": 900},
        ],
    },
    # Single phase with an unloaded section beyond the last load.
    "single-phase-tail": {
        "regulator": {"connection": "single-phase", "ct_primary": 100, "volt_primary": 7200, "volt_secondary": 120,
                      "set_voltage": 120, "bandwidth": 2, "source_voltage": 119, "steps": 16,
                      "step_percent": "0.625"},
        "power_factor": "0.95", "load_levels": ["1.0"],
        "sections": [
            {"length": "1.5", "r": "0.592", "x": "0.65", "load_kva": 150, "load": "uniform"},
            {"length": "0.5", "r": "0.592", "x": "0.65", "load_kva": 50},
            {"length": "0.7", "r": "1.12", "x": "0.7", "load_kva": 0},
        ],
    },
}


# Settings the recommendation's worked examples look at: (feeder, R, X, set voltage).
RECOMMENDATION_FIGURES = [
    ("two-section-wye", -3, 6, "120.5"),
    ("two-section-wye", 3, 6, "122"),
    ("delta-lag-three-sections", 0, 8, "120"),
    ("delta-lag-three-sections", -12, 15, "120"),
    ("delta-lag-three-sections", 0, 8, "121"),
]


def main():
    for name, feeder in FEEDERS.items():
        r = check(feeder)
        print(f"{name}: Z_eq = {r['z_eq']} ohm; R + jX = {r['rx']} V; settings {r['settings']}")
        for lv in r["levels"]:
            i, s = lv["ideal"], lv["set"]
            print(f"  level {lv['level']}: ideal output {i['output']:.12f} relay {i['relay']:.12f}"
                  f" load centre {i['load_centre']:.12f} end {i['end']:.12f}")
            print(f"  level {lv['level']}: set tap {s['tap']} output {s['output']:.12f} relay {s['relay']:.12f}"
                  f" load centre {s['load_centre']:.12f} end {s['end']:.12f} in band {s['in_band']}")
    for name, r, x, set_voltage in RECOMMENDATION_FIGURES:
        feeder = FEEDERS[name]
        print(f"{name}: R {r}, X {x}, set voltage {set_voltage}")
        for lv in resting(feeder, check(feeder), r, x, set_voltage):
            print(f"  level {lv['level']}: A = {lv['drop']}; margin {lv['margin']:.12f}")
            for t in lv["taps"]:
                print(f"    tap {t['tap']:+d}: output {t['output']:.6f} relay {t['relay']:.6f}"
                      f" end {t['end']:.6f} margin {t['margin']:.12f}")


if __name__ == "__main__":
    main()
