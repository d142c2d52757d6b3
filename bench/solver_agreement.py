"""How closely two corrhorn-simulate result folders agree: S11, peak directivity and the main
beam of the E- and H-plane patterns, against the limits the mode-matching solver is held to
next to the full-wave one."""

import csv
import json
import math
from pathlib import Path

S11_FLOOR_DB = -25.0   # S11 compared only where the reference is above this
S11_LIMIT_DB = 2.0
DIRECTIVITY_LIMIT_DB = 0.3
BEAM_FLOOR_DB = -15.0  # the main beam, down to this level
BEAM_LIMIT_DB = 1.0


def number(text):
    """A CSV cell: "n/a" where the level does not exist (no field there)."""
    return math.nan if text == "n/a" else float(text)


def pattern_file(folder, summary_pattern):
    """The pattern's CSV file: named in the summary, or in results of earlier versions found by
    the exact frequency its name holds ("pattern_10.000015.csv")."""
    if "file" in summary_pattern:
        return folder / summary_pattern["file"]
    ghz = summary_pattern["frequency_ghz"]
    return next(f for f in folder.glob("pattern_*.csv")
                if abs(float(f.stem[len("pattern_"):]) - ghz) < 1e-6)


def read_result(folder):
    folder = Path(folder)
    summary = json.loads((folder / "summary.json").read_text())
    patterns = {}
    for p in summary["patterns"]:
        ghz = p["frequency_ghz"]
        with open(pattern_file(folder, p), newline="") as f:
            rows = [{k: number(v) for k, v in row.items()} for row in csv.DictReader(f)]
        # Keyed to 1 MHz: a band given as 8.5:11.5 and one derived from the design frequency
        # differ in the sixth decimal.
        patterns[round(ghz, 3)] = (p, rows)
    return summary, patterns


def interpolate(xs, ys, x, reach=1e-3):
    """Linear between the samples; the end samples hold `reach` beyond them (1 MHz on GHz)."""
    if xs and xs[0] - reach <= x < xs[0]:
        return ys[0]
    if xs and xs[-1] < x <= xs[-1] + reach:
        return ys[-1]
    for i in range(1, len(xs)):
        if xs[i - 1] <= x <= xs[i]:
            t = 0.0 if xs[i] == xs[i - 1] else (x - xs[i - 1]) / (xs[i] - xs[i - 1])
            return ys[i - 1] + t * (ys[i] - ys[i - 1])
    return math.nan


def main_beam(rows, column):
    """Angles and levels of the beam around the axis, down to BEAM_FLOOR_DB."""
    centre = min(range(len(rows)), key=lambda i: abs(rows[i]["angle_deg"]))
    picked = [centre]
    for step in (-1, 1):
        i = centre + step
        while 0 <= i < len(rows) and rows[i][column] >= BEAM_FLOOR_DB:
            picked.append(i)
            i += step
    picked.sort()
    return [rows[i]["angle_deg"] for i in picked], [rows[i][column] for i in picked]


def s11_difference(reference, other):
    ref = [(p["frequency_ghz"], p["s11_db"]) for p in reference["s11"]
           if p["s11_db"] is not None and p["s11_db"] > S11_FLOOR_DB]
    xs = [p["frequency_ghz"] for p in other["s11"]]
    ys = [p["s11_db"] for p in other["s11"]]
    diffs = [abs(interpolate(xs, ys, f) - level) for f, level in ref]
    return max(diffs) if diffs else None


def beam_difference(reference_rows, other_rows, column):
    angles, levels = main_beam(reference_rows, column)
    xs = [r["angle_deg"] for r in other_rows]
    ys = [r[column] for r in other_rows]
    return max(abs(interpolate(xs, ys, a) - level) for a, level in zip(angles, levels))


def compare(reference_folder, other_folder):
    """Per pattern frequency the differences, and whether every one is within its limit."""
    reference, reference_patterns = read_result(reference_folder)
    other, other_patterns = read_result(other_folder)
    s11 = s11_difference(reference, other)
    rows = []
    for ghz, (ref_figures, ref_rows) in sorted(reference_patterns.items()):
        other_figures, rows_other = other_patterns[ghz]
        rows.append({
            "frequency_ghz": ghz,
            "directivity_reference": ref_figures["directivity_dbi"],
            "directivity_other": other_figures["directivity_dbi"],
            "directivity_difference": abs(other_figures["directivity_dbi"]
                                          - ref_figures["directivity_dbi"]),
            "e_plane_difference": beam_difference(ref_rows, rows_other, "e_co_db"),
            "h_plane_difference": beam_difference(ref_rows, rows_other, "h_co_db"),
        })
    agree = (s11 is None or s11 <= S11_LIMIT_DB) and all(
        r["directivity_difference"] <= DIRECTIVITY_LIMIT_DB
        and r["e_plane_difference"] <= BEAM_LIMIT_DB
        and r["h_plane_difference"] <= BEAM_LIMIT_DB for r in rows)
    return {"s11_difference": s11, "patterns": rows, "agree": agree,
            "reference_seconds": reference["model"]["wall_seconds"],
            "other_seconds": other["model"]["wall_seconds"]}
