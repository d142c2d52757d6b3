#!/usr/bin/env python3
"""corrhorn-optimize's search against a dense grid over the same bounds, solved by the same
mode-matching evaluation (bench/optimize_grid), on three requirement sets. For each set: the
best value of each objective the search minimises (worst S11, worst cross-polar peak, beam error,
length: its four NSGA-II objectives, the asked ones polished) among the designs that meet every requirement, the search's
against the grid's; whether a grid design meeting every requirement beats the search's chosen
design on all four; the evaluations and wall time of each. The search runs on --threads threads
pinned to --search-cores, so that its wall time is that of so many cores; the grid on
--grid-threads pinned to --grid-cores.

  bench/optimize_bench.py --optimize build/default/bin/corrhorn-optimize \\
      --grid build/default/bench/optimize_grid --work /tmp/optimize-bench \\
      --table bench/optimize_comparison.md --search-cores 0,1 --grid-threads 6 --grid-cores 0-5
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
# The search's objectives (optimize/choice.h), each minimised by NSGA-II whatever the set asks:
# key, label, and the requirement option that names it in a set (None: the match, minimised in
# every set and the choice's tie-break; length: only limited by --max-length).
OBJECTIVES = [("worst_s11_db", "worst S11 (dB)", None),
              ("worst_cross_polar_db", "cross-polar (dB)", "--cross-polar"),
              ("beam_error", "beam error", ("--gain", "--beamwidth", "--taper")),
              ("length", "length (mm)", "--max-length")]


def asked_by(entry, option):
    """Whether the set gives a requirement on this objective (the match always counts)."""
    if option is None:
        return True
    options = option if isinstance(option, tuple) else (option,)
    return any(o in entry["options"] for o in options)


TARGET_S = 60  # a typical set's search, on two cores
# What follows this line in the table is written by hand (the reading of the results, the
# engine's runs) and kept when the table is written again.
HAND_WRITTEN = "<!-- Written by hand from here on; optimize_bench.py keeps it. -->"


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
    keys = [key for key, _, _ in OBJECTIVES]
    values_a = [float(a[k]) for k in keys]
    values_b = [float(b[k]) for k in keys]
    return all(x <= y for x, y in zip(values_a, values_b)) and values_a != values_b


def run_set(entry, args, work):
    folder = work / entry["name"].replace(" ", "_").replace("%", "pc")
    folder.mkdir(parents=True, exist_ok=True)
    start = time.monotonic()
    search = subprocess.run(["taskset", "-c", args.search_cores, args.optimize, *entry["options"],
                             "--budget", str(entry["budget"]), "--seed", str(args.seed),
                             "--threads", str(args.threads),
                             "--out", str(folder / "search")],
                            capture_output=True, text=True)
    search_s = time.monotonic() - start
    (folder / "search.out").write_text(search.stdout)
    if search.returncode not in (0, 1):
        sys.exit(f"{entry['name']}: corrhorn-optimize ended {search.returncode}: {search.stderr}")
    grid_csv = folder / "grid.csv"
    grid_s = None
    if args.reuse_grid and grid_csv.exists():
        grid_s = float((folder / "grid_seconds").read_text())
    else:
        start = time.monotonic()
        grid = subprocess.run(["taskset", "-c", args.grid_cores, args.grid, "--points",
                               str(entry["points"]), "--csv", str(grid_csv), *entry["options"],
                               "--threads", str(args.grid_threads)], capture_output=True, text=True)
        grid_s = time.monotonic() - start
        if grid.returncode != 0:
            sys.exit(f"{entry['name']}: optimize_grid ended {grid.returncode}: {grid.stderr}")
        (folder / "grid_seconds").write_text(f"{grid_s:.1f}\n")
    search_rows = read(folder / "search" / "candidates.csv")
    grid_rows = read(grid_csv)
    search_ok, grid_ok = meeting_all(search_rows), meeting_all(grid_rows)
    chosen = chosen_row(folder / "search", search_rows)
    beaten_by = [row for row in grid_ok if chosen is not None and dominates(row, chosen)]
    return {"entry": entry, "search_s": search_s, "grid_s": grid_s,
            "search_n": len(search_rows), "grid_n": len(grid_rows),
            "search_ok": len(search_ok), "grid_ok": len(grid_ok),
            "best": [(label, asked_by(entry, option), best(search_ok, key), best(grid_ok, key))
                     for key, label, option in OBJECTIVES],
            "chosen_beaten": len(beaten_by), "status": search.returncode}


def number(value):
    return "none" if value is None else f"{value:.3f}"


def at_least_as_good(search, grid):
    return search is not None and (grid is None or search <= grid + 1e-9)


def table(results, args):
    lines = ["# corrhorn-optimize against a dense grid", "",
             f"Written by `bench/optimize_bench.py`: the search (seed {args.seed}) and a grid over the",
             "same bounds (`bench/optimize_grid`, K evenly spaced values of each free variable),",
             "every design solved the same way (21 S11 points, 3 patterns). The search ran on",
             f"{args.threads} threads pinned to cores {args.search_cores} (`taskset -c`), so its wall "
             "time is a",
             f"{args.threads}-core figure; the grid on {args.grid_threads} threads pinned to cores "
             f"{args.grid_cores}, a",
             f"{args.grid_threads}-core figure. \"Best\" is the lowest value of each objective among "
             "the designs that",
             "meet every requirement. NSGA-II minimises four objectives in every set (worst S11,",
             "worst cross-polar peak, beam error, length: `optimize/choice.h`'s, handed to it by",
             "`optimize/search.cpp`), so all four are compared; \"asked\" marks those the set itself",
             "names (its beam target or limits, and the match, which the choice minimises among the",
             "designs meeting every requirement), the ones the search's polish then works on.",
             "\"Beaten\" counts the grid's designs meeting every",
             "requirement that are at least as good as the search's chosen design on all four",
             "objectives and better on one.", ""]
    for r in results:
        e = r["entry"]
        lines += [f"## {e['name']}", "",
                  f"`corrhorn-optimize {' '.join(e['options'])} --budget {e['budget']} --seed {args.seed}`", "",
                  "| | asked | search | grid |", "|---|---|---|---|",
                  f"| designs evaluated | | {r['search_n']} | {r['grid_n']} ({e['points']} a variable) |",
                  f"| designs meeting every requirement | | {r['search_ok']} | {r['grid_ok']} |",
                  f"| wall time | | {r['search_s']:.0f} s ({args.threads} cores) | "
                  f"{r['grid_s']:.0f} s ({args.grid_threads} cores) |"]
        every, asked = [], []
        for label, named, s, g in r["best"]:
            lines.append(f"| best {label} | {'yes' if named else 'no'} | {number(s)} | {number(g)} |")
            every.append(at_least_as_good(s, g))
            if named:
                asked.append(every[-1])
        ratio_ok = r["search_n"] * 10 <= r["grid_n"]
        lines += ["", f"Search at most a tenth of the grid's evaluations: {'yes' if ratio_ok else 'no'}. "
                  f"Search within {TARGET_S} s on {args.threads} cores: "
                  f"{'yes' if r['search_s'] <= TARGET_S else 'no'}. "
                  f"Search's best at least as good on every objective it minimises: "
                  f"{'yes' if all(every) else 'no'} ({sum(every)} of {len(every)}); "
                  f"on those the set asks for: {'yes' if all(asked) else 'no'} "
                  f"({sum(asked)} of {len(asked)}). "
                  f"Grid designs beating the chosen one: {r['chosen_beaten']}. "
                  f"Exit status of the search: {r['status']}.", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--optimize", required=True)
    parser.add_argument("--grid", required=True)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--table", required=True, type=Path)
    parser.add_argument("--threads", type=int, default=2, help="the search's threads")
    parser.add_argument("--seed", type=int, default=1, help="the search's seed")
    parser.add_argument("--search-cores", default="0,1", help="taskset's list for the search")
    parser.add_argument("--grid-threads", type=int, default=2)
    parser.add_argument("--grid-cores", default="0,1", help="taskset's list for the grid")
    parser.add_argument("--reuse-grid", action="store_true",
                        help="take a grid already written in --work instead of solving it again")
    parser.add_argument("--only", type=int, help="run only this set (1 to 3)")
    parser.add_argument("--points", type=int, help="grid points a variable, for a quick check")
    parser.add_argument("--budget", type=int, help="the search's budget, for a quick check")
    args = parser.parse_args()
    chosen = SETS if args.only is None else [SETS[args.only - 1]]
    for entry in chosen:
        entry["points"] = args.points or entry["points"]
        entry["budget"] = args.budget or entry["budget"]
    results = [run_set(entry, args, args.work) for entry in chosen]
    text = table(results, args)
    kept = args.table.read_text() if args.table.exists() else ""
    if HAND_WRITTEN in kept:
        text += "\n" + kept[kept.index(HAND_WRITTEN):].rstrip("\n")
    scratch = args.table.with_name(args.table.name + ".part")
    scratch.write_text(text + "\n")
    scratch.replace(args.table)
    print(text)


if __name__ == "__main__":
    main()
