#!/usr/bin/env python3
"""The full-wave path checked on the wide-flare horn (45 degrees, 1 wavelength, 5 corrugations
per wavelength at 10 GHz): on the cylindrical grid the coarse, normal and fine meshes against
each other; on the Cartesian grid the quarter model against the full one and the meshes; and
the power the far-field box sees against the power the port accepts (perfect metal: they must
be equal). Writes a Markdown table of the runs, their times
and the checks; exits 1 when a check fails.

  bench/validate_simulation.py --corrhorn build/default/bin/corrhorn \\
      --simulate build/default/bin/corrhorn-simulate --work /tmp/validate \\
      --table bench/simulation_validation.md
"""

import json
import sys
from pathlib import Path

from runs import argument_parser, make_geometry, simulate

DESIGN = "flare45_ap1"
CARTESIAN = ["--grid", "cartesian"]
RUNS = [  # name, options
    ("cylindrical, coarse", ["--mesh", "coarse"]),
    ("cylindrical, normal", ["--mesh", "normal"]),
    ("cylindrical, fine", ["--mesh", "fine"]),
    ("quarter, coarse", ["--mesh", "coarse"] + CARTESIAN),
    ("quarter, normal", ["--mesh", "normal"] + CARTESIAN),
    ("quarter, fine", ["--mesh", "fine"] + CARTESIAN),
    ("full, normal", ["--mesh", "normal", "--full"] + CARTESIAN),
]
HEADING = """# The full-wave path checked

Written by `bench/validate_simulation.py`. The wide-flare horn (`bench/designs/flare45_ap1.par`:
45 degrees, aperture radius one wavelength, five corrugations per wavelength at 10 GHz), band
8.5 to 11.5 GHz, patterns at 8.5, 10 and 11.5 GHz, perfect metal, on two cores shared with other
work (the wall times are upper bounds). The cylindrical grid is the default; "quarter" and
"full" are the Cartesian grid's models. The open-ended waveguide in a ground plane against the
single- and multimode aperture solutions is a CTest of its own
(`tests/solvers/fullwave/open_waveguide_test.cpp`)."""

SYMMETRY_DIRECTIVITY_DB = 0.2
SYMMETRY_S11_DB = 1.0
SYMMETRY_S11_FLOOR_DB = -30.0
CONVERGENCE_DB = 0.3
POWER_BALANCE = 0.05


def run_all(args, work):
    geometry = make_geometry(args.corrhorn, DESIGN, work)
    results = {}
    for name, options in RUNS:
        out = work / name.replace(", ", "_")
        timing = out / "script_seconds.txt"
        if args.reuse and timing.exists():
            seconds = float(timing.read_text())
        else:
            seconds = simulate(args.simulate, geometry, out, ["--solver", "fdtd"] + options)
            timing.write_text(f"{seconds}\n")
        summary = json.loads((out / "summary.json").read_text())
        results[name] = (summary, seconds)
        print(f"{name}: {seconds:.0f} s", flush=True)
    return results


def run_rows(results):
    rows = ["| run | cells | time steps | energy left (dB) | wall (s) "
            "| directivity (dBi) at each pattern frequency | worst S11 (dB) "
            "| radiated / accepted power |", "|---|---|---|---|---|---|---|---|"]
    for name, (summary, seconds) in results.items():
        model = summary["model"]
        directivity = ", ".join(f"{p['directivity_dbi']:.2f} at {p['frequency_ghz']:.2f} GHz"
                                for p in summary["patterns"])
        worst = max(p["s11_db"] for p in summary["s11"])
        balance = ", ".join(f"{p['radiated_over_accepted']:.3f}" for p in summary["patterns"])
        rows.append(f"| {name} | {model['cells']} | {model['timesteps']} "
                    f"| {model['last_energy_db']:.1f} | {seconds:.0f} "
                    f"| {directivity} | {worst:.2f} | {balance} |")
    return rows


def directivities(summary):
    return [p["directivity_dbi"] for p in summary["patterns"]]


def s11_difference(a, b, floor):
    return max((abs(p["s11_db"] - q["s11_db"]) for p, q in zip(a["s11"], b["s11"])
                if q["s11_db"] > floor), default=0.0)


def checks(results):
    """(what, the largest difference found, the limit) for each check."""
    quarter, full = results["quarter, normal"][0], results["full, normal"][0]
    fine, coarse = results["quarter, fine"][0], results["quarter, coarse"][0]
    cylinder = {mesh: results[f"cylindrical, {mesh}"][0] for mesh in ("coarse", "normal", "fine")}
    out = []
    out.append(("cylindrical, normal against fine mesh: peak directivity",
                max(abs(a - b) for a, b in zip(directivities(cylinder["normal"]),
                                               directivities(cylinder["fine"]))),
                CONVERGENCE_DB))
    out.append(("cylindrical, normal against fine mesh: S11 above -25 dB (for scale, no limit)",
                s11_difference(cylinder["normal"], cylinder["fine"], -25.0), None))
    out.append(("cylindrical against Cartesian quarter, normal mesh: S11 above -25 dB "
                "(for scale, no limit)",
                s11_difference(quarter, cylinder["normal"], -25.0), None))
    out.append(("quarter against full: peak directivity",
                max(abs(a - b) for a, b in zip(directivities(quarter), directivities(full))),
                SYMMETRY_DIRECTIVITY_DB))
    out.append(("quarter against full: S11 above -30 dB",
                s11_difference(quarter, full, SYMMETRY_S11_FLOOR_DB), SYMMETRY_S11_DB))
    out.append(("normal against fine mesh: peak directivity",
                max(abs(a - b) for a, b in zip(directivities(quarter), directivities(fine))),
                CONVERGENCE_DB))
    out.append(("coarse against fine mesh: peak directivity (for scale, no limit)",
                max(abs(a - b) for a, b in zip(directivities(coarse), directivities(fine))),
                None))
    def balance(names):
        return max(abs(p["radiated_over_accepted"] - 1) for name in names
                   for p in results[name][0]["patterns"])
    out.append(("radiated against accepted power: normal and fine meshes, every model",
                balance(["cylindrical, normal", "cylindrical, fine", "quarter, normal",
                         "quarter, fine", "full, normal"]), POWER_BALANCE))
    out.append(("radiated against accepted power: coarse meshes (for scale, no limit)",
                balance(["cylindrical, coarse", "quarter, coarse"]), None))
    return out


def main():
    parser = argument_parser(__doc__)
    parser.add_argument("--reuse", action="store_true",
                        help="keep the runs this script finished before in the work folder")
    args = parser.parse_args()
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)

    results = run_all(args, work)
    lines = [HEADING, ""] + run_rows(results) + ["", "| check | largest difference | limit | passes |",
                                 "|---|---|---|---|"]
    passed = True
    for what, found, limit in checks(results):
        ok = limit is None or found <= limit
        passed = passed and ok
        lines.append(f"| {what} | {found:.3f} | {'-' if limit is None else limit} "
                     f"| {'yes' if ok else 'no'} |")
    text = "\n".join(lines) + "\n"
    if args.table:
        Path(args.table).write_text(text)
    sys.stdout.write(text)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
