#!/usr/bin/env python3
"""The horn as a reflector feed by the mode-matching solver against the full-wave one.

Each design is made with corrhorn, simulated with `--solver modes` and the full-wave run's
reflector (its `--half-angle`), or with `--solver fdtd` too unless its full-wave results are
taken from a stored folder; at each full-wave pattern frequency the phase centres, edge taper
and efficiencies of the two "band" rows are compared. Writes a Markdown table; exits 1 when a
difference exceeds the limits below.

  bench/compare_feeds.py --corrhorn build/default/bin/corrhorn \\
      --simulate build/default/bin/corrhorn-simulate --work /tmp/feeds \\
      --table bench/feed_comparison.md [--stored bench/fullwave_reference/feed]
"""

import json
import math
import sys
from pathlib import Path

from runs import argument_parser, make_geometry, simulate

AGREEING_DESIGNS = ["flare35_ap1.25", "flare45_ap1", "flare50_ap1.5"]
HALF_ANGLE_DEG = 60.0        # the reflector when the engine is run here
C_MM_GHZ = 299.792458        # free-space wavelength in mm times frequency in GHz
FREQUENCY_MATCH_GHZ = 1e-3   # a full-wave pattern frequency and the modes row it is compared with

# The limits; HEADING says why each is what it is.
MEAN_CENTRE_LIMIT_WAVELENGTHS = 0.1
PLANE_CENTRE_LIMIT_WAVELENGTHS = 0.15
EDGE_TAPER_LIMIT_DB = 2.0
EFFICIENCY_LIMIT = 0.03      # spillover, illumination, phase, polarisation, aperture: 3 points
EFFICIENCIES = ["spillover", "illumination", "phase", "polarisation", "aperture_efficiency"]

HEADING = """# The horn as a reflector feed: mode matching against the full-wave engine

Written by `bench/compare_feeds.py`: the designs where the two solvers' patterns agree
(`solver_comparison.md`), band 8.5 to 11.5 GHz, feeding a paraboloid of {half_angle:g} degrees'
half-angle (`--half-angle {half_angle:g}`). Full-wave: the engine on the normal mesh of the
cylindrical grid, stored in `fullwave_reference/feed/`; modes: mode matching with the flanged
aperture load, its "band" row at each full-wave pattern frequency (to 1 MHz). Both solvers' far
fields go through the same feed figures: the phase centre fitted by least squares to the
far-field phase over the main beam down to -12 dB in the E and H planes, distances behind the
aperture plane; the efficiencies and the edge taper of the paraboloid fed from the mean centre.
What is compared is thus each solver's far field, amplitude and phase, and the plane its phase
is referred to; the fit and the efficiencies themselves are held to closed forms by
`tests/solvers/feed/feed_test.cpp`. Wavelengths are free space's at the row's frequency.

Columns: the mean phase centre of each solver, their difference (modes minus full-wave) in mm
and in wavelengths; the E- and H-plane centres (full-wave / modes) and their differences in
wavelengths; the edge taper in dB at the reflector's rim; the spillover, illumination, phase,
polarisation and aperture efficiencies in per cent (full-wave / modes).

Limits, all figures held: mean phase centre {mean:g} wavelength, each plane's {plane:g}
wavelength, edge taper {taper:g} dB, each efficiency {efficiency:g} percentage points. Observed:
the modes centres lie 0.6 to 1.9 mm (at most 0.064 wavelength) nearer the aperture than the
full-wave ones in every row, the E plane's up to 3.3 mm (0.108 wavelength, the 35-degree horn at
10 GHz); the edge tapers differ by up to 1.4 dB (the 35-degree horn at 11.5 GHz, where the
E-plane beams differ most: -10 dB beamwidth 60.6 degrees full-wave, 58.3 modes; the rim lies 18
to 26 dB down, below the -15 dB the patterns are compared to), the efficiencies by up to 1.3
points. The limits are one and a half times that or more, in line with the solvers' pattern
agreement (beams within 1 dB down to -15 dB, directivity within 0.3 dB, which is 7 per cent of
the aperture efficiency). They catch the faults that matter, as tried by altering the modes
figures: a far field of the opposite phase convention in one solver, which puts its centre in
front of the aperture (0.48 to 3.2 wavelengths in every row); one solver's phase referred to a
plane 5 mm behind the aperture (every row) or 2 mm in front (six rows of nine); the E and H
planes swapped (six rows); an edge taper with the space attenuation in one solver only, 2.5 dB at
60 degrees (seven rows). Not compared: the cross-polar peak and the beamwidths, held by
`compare_solvers.py`."""


def band_rows(folder):
    """The result's "band" rows, a figure the tool could not give (null) as NaN."""
    summary = json.loads((Path(folder) / "summary.json").read_text())
    return [{k: math.nan if v is None else v for k, v in row.items()} for row in summary["band"]]


def matching_row(rows, ghz):
    nearest = min(rows, key=lambda r: abs(r["frequency_ghz"] - ghz))
    if abs(nearest["frequency_ghz"] - ghz) > FREQUENCY_MATCH_GHZ:
        raise SystemExit(f"no modes row within 1 MHz of {ghz:.6f} GHz "
                         f"(nearest {nearest['frequency_ghz']:.6f} GHz)")
    return nearest


def compare(reference, other):
    """One row per full-wave band frequency: both solvers' figures and the limits they exceed."""
    other_rows = band_rows(other)
    rows = []
    for ref in band_rows(reference):
        mod = matching_row(other_rows, ref["frequency_ghz"])
        wavelength = C_MM_GHZ / ref["frequency_ghz"]
        row = {"frequency_ghz": ref["frequency_ghz"], "fdtd": ref, "modes": mod, "exceeds": []}
        for key, limit in (("phase_centre_mm", MEAN_CENTRE_LIMIT_WAVELENGTHS),
                           ("phase_centre_e_mm", PLANE_CENTRE_LIMIT_WAVELENGTHS),
                           ("phase_centre_h_mm", PLANE_CENTRE_LIMIT_WAVELENGTHS)):
            row[key] = (mod[key] - ref[key]) / wavelength
            if not abs(row[key]) <= limit:
                row["exceeds"].append(key)
        if not abs(mod["edge_taper_db"] - ref["edge_taper_db"]) <= EDGE_TAPER_LIMIT_DB:
            row["exceeds"].append("edge_taper_db")
        for key in EFFICIENCIES:
            if not abs(mod[key] - ref[key]) <= EFFICIENCY_LIMIT:
                row["exceeds"].append(key)
        rows.append(row)
    return rows


def pair(row, key, scale=1.0, digits=1):
    return f"{row['fdtd'][key] * scale:.{digits}f} / {row['modes'][key] * scale:.{digits}f}"


def table(results):
    lines = [
        "| design | f (GHz) | centre fdtd (mm) | centre modes (mm) | difference (mm) "
        "| difference (wavelengths) | E centre (mm) | E diff. (wl) | H centre (mm) | H diff. (wl) "
        "| edge taper (dB) | spillover (%) | illumination (%) | phase (%) | polarisation (%) "
        "| aperture eff. (%) | agree |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for name, rows in results:
        for row in rows:
            fdtd, modes = row["fdtd"], row["modes"]
            cells = [name, f"{row['frequency_ghz']:.2f}", f"{fdtd['phase_centre_mm']:.1f}",
                     f"{modes['phase_centre_mm']:.1f}",
                     f"{modes['phase_centre_mm'] - fdtd['phase_centre_mm']:+.1f}",
                     f"{row['phase_centre_mm']:+.3f}", pair(row, "phase_centre_e_mm"),
                     f"{row['phase_centre_e_mm']:+.3f}", pair(row, "phase_centre_h_mm"),
                     f"{row['phase_centre_h_mm']:+.3f}", pair(row, "edge_taper_db")]
            cells += [pair(row, key, 100.0) for key in EFFICIENCIES]
            cells.append("yes" if not row["exceeds"] else "no: " + ", ".join(row["exceeds"]))
            lines.append("| " + " | ".join(cells) + " |")
            name = ""
    return "\n".join(lines) + "\n"


def main():
    parser = argument_parser(__doc__)
    parser.add_argument("--designs", nargs="*", default=AGREEING_DESIGNS, help="design names")
    parser.add_argument("--stored", help="folder of stored full-wave results, one per design")
    args = parser.parse_args()

    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    results = []
    half_angles = set()
    for name in args.designs:
        geometry = make_geometry(args.corrhorn, name, work)
        reference = Path(args.stored or work) / f"{name}.fdtd"
        if not args.stored:
            simulate(args.simulate, geometry, reference,
                     ["--solver", "fdtd", "--mesh", "normal", "--half-angle", str(HALF_ANGLE_DEG)])
        half_angle = json.loads((reference / "summary.json").read_text())["feed"]["half_angle_deg"]
        modes = work / f"{name}.modes"
        simulate(args.simulate, geometry, modes,
                 ["--solver", "modes", "--half-angle", repr(half_angle)])
        rows = compare(reference, modes)
        half_angles.add(half_angle)
        results.append((name, rows))
        bad = [f"{r['frequency_ghz']:.2f} GHz {', '.join(r['exceeds'])}" for r in rows
               if r["exceeds"]]
        print(f"{name}: {'agrees' if not bad else 'disagrees: ' + '; '.join(bad)}", flush=True)
    if len(half_angles) != 1:
        raise SystemExit(f"the stored results feed reflectors of different half-angles: "
                         f"{sorted(half_angles)}")
    text = HEADING.format(half_angle=half_angles.pop(), mean=MEAN_CENTRE_LIMIT_WAVELENGTHS,
                          plane=PLANE_CENTRE_LIMIT_WAVELENGTHS, taper=EDGE_TAPER_LIMIT_DB,
                          efficiency=EFFICIENCY_LIMIT * 100)
    text += "\n\n" + table(results)
    if args.table:
        Path(args.table).write_text(text)
    else:
        sys.stdout.write(text)
    return 0 if all(not r["exceeds"] for _, rows in results for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
