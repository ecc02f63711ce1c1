#!/usr/bin/env python3
"""Parses voltage-profile SVGs back with an XML parser of its own and checks
what a reader of the picture relies on.

    check_svg.py [--emulator WINE] --samples PROGRAM FOLDER
                                run feeder_svg_samples (through the emulator,
                                where given) into FOLDER and check every
                                sample it wrote
    check_svg.py FILE.svg ...   check pictures the program drew

Checks: the file is well-formed XML with an <svg> root in the SVG namespace,
a viewBox and a white background; the title reads back as the name given
(where known); every text has a font-family with a generic fallback; there
is one polyline per drawn load level, each with its own colour and dash
pairing (or two, the edges of a shaded range of resting taps, where a
see-through polygon in the plot is filled in that colour), and no more
points than four to a half pixel across; every polyline and range point lies
inside the plot frame; there are tick labels on both axes and the two axis
labels.
"""

import os
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
REPLACEMENT = "\ufffd"


def fail(path, message):
    raise SystemExit(f"{path}: {message}")


def expected_title(raw):
    """The name as the title should read back: every byte or character XML
    cannot hold turned into U+FFFD."""
    text = raw.decode("utf-8", errors="replace")
    return "".join(
        REPLACEMENT if (ord(c) < 0x20 and c not in "\t\n\r") or c in "\ufffe\uffff" else c for c in text
    )


def check(path, name=None, lines=None):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        fail(path, f"not well-formed XML: {error}")
    if root.tag != NS + "svg":
        fail(path, f"root is {root.tag}, not svg")
    box = [float(v) for v in root.get("viewBox", "").split()]
    if len(box) != 4 or box[2] <= 0 or box[3] <= 0:
        fail(path, "no usable viewBox")
    family = root.get("font-family", "")
    if not family.rstrip().endswith("sans-serif"):
        fail(path, f"font-family without a generic fallback: {family!r}")
    background = root.find(NS + "rect")
    if background is None or background.get("fill") != "#ffffff":
        fail(path, "no white background first")

    title = root.find(NS + "title")
    if title is None:
        fail(path, "no title element")
    texts = ["".join(t.itertext()) for t in root.iter(NS + "text")]
    if name is not None:
        want = "Voltage profile: " + expected_title(name)
        if title.text != want or want not in texts:
            fail(path, f"title reads back as {title.text!r}, not {want!r}")

    frame = None
    for rect in root.iter(NS + "rect"):
        if rect.get("fill") == "none" and rect.get("stroke"):
            frame = [float(rect.get(k)) for k in ("x", "y", "width", "height")]
    if frame is None:
        fail(path, "no plot frame")
    left, top, width, height = frame

    def inside(x, y):
        return left - 0.01 <= x <= left + width + 0.01 and top - 0.01 <= y <= top + height + 0.01

    # A shaded range (the recommended settings' resting taps) is a polygon
    # in the plot filled in its level's colour, between two lines of that
    # level's pen.
    ranges = set()
    for group in root.iter(NS + "g"):
        if not group.get("clip-path"):
            continue
        for polygon in group.iter(NS + "polygon"):
            ranges.add(polygon.get("fill"))
            if not 0 < float(polygon.get("fill-opacity", "1")) < 1:
                fail(path, "a shaded range hides what lies under it")
            for pair in polygon.get("points").split():
                x, y = (float(v) for v in pair.split(","))
                if not inside(x, y):
                    fail(path, f"range point {x},{y} outside the plot frame {frame}")

    polylines = list(root.iter(NS + "polyline"))
    if lines is not None and len(polylines) != lines:
        fail(path, f"{len(polylines)} profile lines, expected {lines}")
    styles = {}
    for polyline in polylines:
        style = (polyline.get("stroke"), polyline.get("stroke-dasharray", ""))
        styles[style] = styles.get(style, 0) + 1
        if styles[style] > (2 if style[0] in ranges else 1):
            fail(path, f"two profile lines look alike: {style}")
        pairs = polyline.get("points").split()
        # At most four points to a half pixel across: a long feeder's profile
        # is thinned to what can be seen.
        if len(pairs) > 8 * width + 8:
            fail(path, f"{len(pairs)} points in one line across {width} pixels")
        for pair in pairs:
            x, y = (float(v) for v in pair.split(","))
            if not inside(x, y):
                fail(path, f"point {x},{y} outside the plot frame {frame}")

    if not any(t.startswith("Distance from the regulator") for t in texts):
        fail(path, "no x axis label")
    if not any(t.startswith("Voltage (V on the") for t in texts):
        fail(path, "no y axis label")
    numbers = [t for t in texts if t.replace(".", "", 1).replace("-", "", 1).isdigit()]
    if len(numbers) < 4:
        fail(path, f"too few tick labels: {numbers}")


def main(argv):
    emulator = []
    if argv[:1] == ["--emulator"]:
        emulator, argv = argv[1:2], argv[2:]
    if len(argv) >= 3 and argv[0] == "--samples":
        program, folder = argv[1], argv[2]
        os.makedirs(folder, exist_ok=True)
        subprocess.run([*emulator, program, folder], check=True)
        samples = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".svg"))
        if not samples:
            fail(folder, "no samples written")
        for sample in samples:
            base = os.path.join(folder, sample)
            with open(base + ".name", "rb") as f:
                name = f.read()
            with open(base + ".lines") as f:
                lines = int(f.read())
            check(base + ".svg", name, lines)
        print(f"checked {len(samples)} sample pictures")
        return
    if not argv:
        raise SystemExit(__doc__)
    for path in argv:
        check(path)
    print(f"checked {len(argv)} pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
