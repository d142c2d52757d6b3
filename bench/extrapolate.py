#!/usr/bin/env python3
"""Richardson extrapolation of two full-wave results of one design on successive meshes, whose
cells stand 1.5 to 1 (normal, fine and extra-fine: 20, 30 and 45 cells a wavelength): the
engine's second-order error removed, the figures it tends to as the mesh refines.

Each figure is extrapolated on its own, in dB: S11 at each frequency, the peak directivity and
every pattern sample. That holds where a figure moves smoothly with the mesh; at a sharp S11 dip,
whose frequency the mesh shifts, it does not, and the extrapolated level there is only a guide.

  bench/extrapolate.py COARSER FINER OUT

OUT holds the summary and pattern files as a run's folder does: named DESIGN.fdtd in a folder,
it serves compare_solvers.py --stored.
"""

import csv
import json
import math
import sys
from pathlib import Path

from solver_agreement import number

CELL_RATIO = 1.5  # the coarser mesh's cell over the finer's
ORDER = 2         # the engine's error falls as the square of the cell


def limit(coarse, fine):
    """The figure's limit under refinement, from its values on the two meshes."""
    if coarse is None or fine is None or math.isnan(coarse) or math.isnan(fine):
        return None
    return fine + (fine - coarse) / (CELL_RATIO ** ORDER - 1)


def same_frequencies(a, b):
    return len(a) == len(b) and all(abs(x - y) < 1e-6 for x, y in zip(a, b))


def extrapolate_summary(coarse, fine):
    s11_coarse = [p["frequency_ghz"] for p in coarse["s11"]]
    s11_fine = [p["frequency_ghz"] for p in fine["s11"]]
    patterns_coarse = [p["frequency_ghz"] for p in coarse["patterns"]]
    patterns_fine = [p["frequency_ghz"] for p in fine["patterns"]]
    if not (same_frequencies(s11_coarse, s11_fine)
            and same_frequencies(patterns_coarse, patterns_fine)):
        raise ValueError("the two results are not at the same frequencies")
    out = json.loads(json.dumps(fine))
    for c, f, o in zip(coarse["s11"], fine["s11"], out["s11"]):
        o["s11_db"] = limit(c["s11_db"], f["s11_db"])
    for c, f, o in zip(coarse["patterns"], fine["patterns"], out["patterns"]):
        o["directivity_dbi"] = limit(c["directivity_dbi"], f["directivity_dbi"])
    # Both runs are needed for the reference.
    out["model"] = {"solver": "fdtd", "extrapolated_from": [coarse["model"], fine["model"]],
                    "wall_seconds": coarse["model"]["wall_seconds"]
                    + fine["model"]["wall_seconds"]}
    return out


def extrapolate_pattern(coarse_file, fine_file, out_file):
    with open(coarse_file, newline="") as c, open(fine_file, newline="") as f:
        coarse_rows, fine_rows = list(csv.DictReader(c)), list(csv.DictReader(f))
    if [r["angle_deg"] for r in coarse_rows] != [r["angle_deg"] for r in fine_rows]:
        raise ValueError(f"{fine_file.name}: the two patterns are not at the same angles")
    columns = list(fine_rows[0].keys())
    with open(out_file, "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(columns)
        for c, f in zip(coarse_rows, fine_rows):
            values = [limit(number(c[k]), number(f[k])) for k in columns[1:]]
            writer.writerow([f["angle_deg"]] + ["n/a" if v is None else f"{v:.3f}"
                                                for v in values])


def extrapolate(coarser, finer, out):
    """Writes into `out` the summary and pattern files of the extrapolated result."""
    coarser, finer, out = Path(coarser), Path(finer), Path(out)
    out.mkdir(parents=True, exist_ok=True)
    coarse = json.loads((coarser / "summary.json").read_text())
    fine = json.loads((finer / "summary.json").read_text())
    (out / "summary.json").write_text(json.dumps(extrapolate_summary(coarse, fine), indent=2))
    for fine_file in sorted(finer.glob("pattern_*.csv")):
        extrapolate_pattern(coarser / fine_file.name, fine_file, out / fine_file.name)
    return out


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    extrapolate(*sys.argv[1:])
