#!/usr/bin/env python3
"""corrhorn-optimize's search against a dense grid over the same bounds, solved by the same
mode-matching evaluation (bench/optimize_grid), on three requirement sets. For each set: the
best value of each objective (worst S11, worst cross-polar peak, beam error, length) among the
designs that meet every requirement, the search's against the grid's; whether a grid design
meeting every requirement beats the search's chosen design on all four objectives; the
evaluations and wall time of each, on the threads given (two cores here).

  bench/optimize_bench.py --optimize build/default/bin/corrhorn-optimize \\
      --grid build/default/bench/optimize_grid --work /tmp/optimize-bench \\
      --table bench/optimize_comparison.md
"""

import argparse
import csv
import subprocess
import sys
import time
from pathlib import Path

# Corrugations fixed at 6 per wavelength in all three, so that a grid of K points a variable
# stays within reach: K^5 designs (K^4 with the waveguide fixed).
SETS = [
    {
        "name": "15 dBi over a 30 % band",
        "options": ["--band", "8.5:11.5", "--gain", "15", "--corrugations", "6"],
        "budget": 100,
        "points": 4,
    },
    {
        "name": "-12 dB edge taper at 35 degrees over 20 %",
        "options": ["--band", "9:11", "--taper", "-12@35", "--corrugations", "6"],
        "budget": 100,
        "points": 4,
    },
    {
        "name": "fixed waveguide with a gain range",
        "options": ["--band", "9:11", "--waveguide", "11", "--gain", "16:19", "--corrugations", "6"],
        "budget": 120,
        "points": 6,
    },
]
OBJECTIVES = [("worst_s11_db", "worst S11 (dB)"), ("worst_cross_polar_db", "cross-polar (dB)"),
              ("beam_error", "beam error"), ("length", "length (mm)")]


def meeting_all(rows):
    kept = []
    for row in rows:
        if row["status"] != "solved":
            continue
        met, total = row["requirements_met"].split(" of ")
        if met == total:
            kept.append(row)
    return kept


def read(path):
    with open(path, newline="") as file:
        return list(csv.DictReader(file))


def best(rows, key):
    values = [float(row[key]) for row in rows]
    return min(values) if values else None


def chosen_row(folder, rows):
    """The candidates.csv row whose answers are horn.par's."""
    answers = (folder / "horn.par").read_text().split("\n")
    radius = answers[0].split()[0]
    ghz, ridge, flare, aperture = (answers[n].split()[0] for n in (2, 3, 4, 6))
    for row in rows:
        if (row["waveguide_radius"], row["frequency_ghz"], row["ridge"], row["flare_deg"],
                row["aperture_wl"]) == (radius, ghz, ridge, flare, aperture):
            return row
    return None


def dominates(a, b):
    keys = [key for key, _ in OBJECTIVES]
    values_a = [float(a[k]) for k in keys]
    values_b = [float(b[k]) for k in keys]
    return all(x <= y for x, y in zip(values_a, values_b)) and values_a != values_b


def run_set(entry, args, work):
    folder = work / entry["name"].replace(" ", "_").replace("%", "pc")
    folder.mkdir(parents=True, exist_ok=True)
    threads = ["--threads", str(args.threads)]
    start = time.monotonic()
    search = subprocess.run([args.optimize, *entry["options"], "--budget", str(entry["budget"]),
                             *threads, "--out", str(folder / "search")],
                            capture_output=True, text=True)
    search_s = time.monotonic() - start
    if search.returncode not in (0, 1):
        sys.exit(f"{entry['name']}: corrhorn-optimize ended {search.returncode}: {search.stderr}")
    start = time.monotonic()
    grid_csv = folder / "grid.csv"
    grid = subprocess.run([args.grid, "--points", str(entry["points"]), "--csv", str(grid_csv),
                           *entry["options"], *threads], capture_output=True, text=True)
    grid_s = time.monotonic() - start
    if grid.returncode != 0:
        sys.exit(f"{entry['name']}: optimize_grid ended {grid.returncode}: {grid.stderr}")
    search_rows = read(folder / "search" / "candidates.csv")
    grid_rows = read(grid_csv)
    search_ok, grid_ok = meeting_all(search_rows), meeting_all(grid_rows)
    chosen = chosen_row(folder / "search", search_rows)
    beaten_by = [row for row in grid_ok if chosen is not None and dominates(row, chosen)]
    return {"entry": entry, "search_s": search_s, "grid_s": grid_s,
            "search_n": len(search_rows), "grid_n": len(grid_rows),
            "search_ok": len(search_ok), "grid_ok": len(grid_ok),
            "best": [(label, best(search_ok, key), best(grid_ok, key)) for key, label in OBJECTIVES],
            "chosen_beaten": len(beaten_by), "status": search.returncode}


def number(value):
    return "none" if value is None else f"{value:.2f}"


def table(results, threads):
    lines = ["# corrhorn-optimize against a dense grid", "",
             "Written by `bench/optimize_bench.py`: the search (NSGA-II, seed 1) and a grid over the",
             "same bounds (`bench/optimize_grid`, K evenly spaced values of each free variable),",
             f"every design solved the same way (21 S11 points, 3 patterns), {threads} threads on two",
             "cores. \"Best\" is the lowest value of each objective among the designs that meet every",
             "requirement; \"beaten\" counts the grid's designs meeting every requirement that are at",
             "least as good as the search's chosen design on all four objectives and better on one.", ""]
    for r in results:
        e = r["entry"]
        lines += [f"## {e['name']}", "",
                  f"`corrhorn-optimize {' '.join(e['options'])} --budget {e['budget']}`", "",
                  "| | search | grid |", "|---|---|---|",
                  f"| designs evaluated | {r['search_n']} | {r['grid_n']} ({e['points']} a variable) |",
                  f"| designs meeting every requirement | {r['search_ok']} | {r['grid_ok']} |",
                  f"| wall time | {r['search_s']:.0f} s | {r['grid_s']:.0f} s |"]
        verdict = []
        for label, s, g in r["best"]:
            lines.append(f"| best {label} | {number(s)} | {number(g)} |")
            verdict.append(s is not None and (g is None or s <= g + 1e-9))
        ratio_ok = r["search_n"] * 10 <= r["grid_n"]
        lines += ["", f"Search at most a tenth of the grid's evaluations: {'yes' if ratio_ok else 'no'}. "
                  f"Search's best at least as good on every objective: "
                  f"{'yes' if all(verdict) else 'no'} ({sum(verdict)} of {len(verdict)}). "
                  f"Grid designs beating the chosen one: {r['chosen_beaten']}. "
                  f"Exit status of the search: {r['status']}.", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--optimize", required=True)
    parser.add_argument("--grid", required=True)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--table", required=True, type=Path)
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--only", type=int, help="run only this set (1 to 3)")
    parser.add_argument("--points", type=int, help="grid points a variable, for a quick check")
    parser.add_argument("--budget", type=int, help="the search's budget, for a quick check")
    args = parser.parse_args()
    chosen = SETS if args.only is None else [SETS[args.only - 1]]
    for entry in chosen:
        entry["points"] = args.points or entry["points"]
        entry["budget"] = args.budget or entry["budget"]
    results = [run_set(entry, args, args.work) for entry in chosen]
    text = table(results, args.threads)
    args.table.write_text(text + "\n")
    print(text)


if __name__ == "__main__":
    main()
