#!/usr/bin/env python3
"""The mode-matching solver against the full-wave one, design by design.

Each design of bench/designs is made with corrhorn, simulated with `--solver fdtd` (or its
full-wave results taken from a stored folder) and with `--solver modes`, and compared by
solver_agreement. Writes a Markdown table; exits 1 when a design disagrees beyond the limits.

  bench/compare_solvers.py --corrhorn build/default/bin/corrhorn \\
      --simulate build/default/bin/corrhorn-simulate --work /tmp/compare \\
      --table bench/solver_comparison.md [--stored bench/fullwave_reference/normal] [--aperture flanged] [--outside]
"""

import sys
from pathlib import Path

import solver_agreement as agreement
from runs import argument_parser, DESIGNS, make_geometry, simulate


HEADING = """# The mode-matching solver against the full-wave one

Written by `bench/compare_solvers.py`: each design of `bench/designs` (flare angle and aperture
radius in wavelengths in its name; five corrugations per wavelength at 10 GHz, the README's
example with two), band 8.5 to 11.5 GHz, full-wave on the {mesh} mesh of the cylindrical grid
(the README's example, whose slots ring, with a longer run than the rule's: 40000 time steps on
the normal mesh, 60000 on the fine, 90000 on the extra-fine), mode matching with the flanged
aperture load{radiation}.
Columns: peak directivity of each solver and their difference;
the largest difference of the E- and H-plane co-polar patterns over the full-wave main beam down
to -15 dB; the largest S11 difference where the full-wave S11 is above -25 dB; the run times
(full-wave: the engine's; modes: the whole run, 201 frequencies) and their ratio. The limits:
S11 2 dB, directivity 0.3 dB, beams 1 dB."""


def table(results):
    lines = [
        "| design | f (GHz) | D full-wave (dBi) | D modes (dBi) | dD (dB) | E beam (dB) "
        "| H beam (dB) | S11 (dB) | full-wave (s) | modes (s) | speed-up | agree |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for name, r in results:
        s11 = "-" if r["s11_difference"] is None else f"{r['s11_difference']:.2f}"
        # The design's own columns on its first row only.
        design = [name, s11, f"{r['reference_seconds']:.0f}", f"{r['other_seconds']:.2f}",
                  f"{r['reference_seconds'] / r['other_seconds']:.0f}",
                  "yes" if r["agree"] else "no"]
        for p in r["patterns"]:
            cells = [f"{p['frequency_ghz']:.2f}", f"{p['directivity_reference']:.2f}",
                     f"{p['directivity_other']:.2f}", f"{p['directivity_difference']:.2f}",
                     f"{p['e_plane_difference']:.2f}", f"{p['h_plane_difference']:.2f}"]
            row = [design[0]] + cells + design[1:]
            lines.append("| " + " | ".join(row) + " |")
            design = [""] * len(design)
    return "\n".join(lines) + "\n"


def main():
    parser = argument_parser(__doc__)
    parser.add_argument("--designs", nargs="*", help="design names (default: all)")
    parser.add_argument("--stored", help="folder of stored full-wave results, one per design")
    parser.add_argument("--mesh", default="normal",
                        help="the full-wave mesh, run or (with --stored) as the table names it")
    parser.add_argument("--aperture", choices=["free-space", "flanged"],
                        help="the modes solver's aperture load (default: the tool's)")
    parser.add_argument("--outside", action="store_true",
                        help="the modes solver's patterns with the horn's outside")
    args = parser.parse_args()

    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    names = args.designs or sorted(p.stem for p in DESIGNS.glob("*.par"))
    results = []
    for name in names:
        geometry = make_geometry(args.corrhorn, name, work)
        reference = Path(args.stored or work) / f"{name}.fdtd"
        fdtd_seconds = None
        if not args.stored:
            fdtd_seconds = simulate(args.simulate, geometry, reference,
                                    ["--solver", "fdtd", "--mesh", args.mesh])
        modes = work / f"{name}.modes"
        options = ["--aperture", args.aperture] if args.aperture else []
        options += ["--outside"] if args.outside else []
        modes_seconds = simulate(args.simulate, geometry, modes, ["--solver", "modes"] + options)
        result = agreement.compare(reference, modes)
        # Whole runs where this script ran them; else the stored run's engine time.
        result["reference_seconds"] = fdtd_seconds or result["reference_seconds"]
        result["other_seconds"] = modes_seconds
        results.append((name, result))
        print(f"{name}: {'agrees' if result['agree'] else 'disagrees'}", flush=True)
    radiation = (" and its patterns radiated with the currents on the horn's outside"
                 if args.outside else "")
    text = HEADING.format(mesh=args.mesh, radiation=radiation) + "\n\n" + table(results)
    if args.table:
        Path(args.table).write_text(text)
    else:
        sys.stdout.write(text)
    return 0 if all(r["agree"] for _, r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
