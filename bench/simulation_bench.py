#!/usr/bin/env python3
"""The cost of corrhorn-simulate's full-wave path for the README's example and the wide-flare
horn, default (cylindrical) grid, normal mesh: cells, time steps, the whole run's wall time, the engine's own
time and throughput, and the same engine on a plain box of the same mesh and time steps (no
metal, no dumps), whose throughput is what the engine gives at best.

  bench/simulation_bench.py --corrhorn build/default/bin/corrhorn \\
      --simulate build/default/bin/corrhorn-simulate --work /tmp/bench \\
      --table bench/simulation_bench.md
"""

import json
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ET
from pathlib import Path

from runs import argument_parser, make_geometry, simulate

DESIGNS = ["readme_example", "flare45_ap1"]
HEADING = """# The full-wave path's cost

Written by `bench/simulation_bench.py`: `corrhorn-simulate --solver fdtd` on the default
(cylindrical) grid and the normal mesh, two engine threads on a two-core machine, three pattern frequencies. The
engine's throughput (from its log) against the same engine on a plain box of the same mesh,
boundaries, excitation and time steps, without metal or dumps; "setup and results" is the
whole run less the engine's: writing the model, reading the port's dumps and the far field."""


def plain_box(model, folder):
    """The model's mesh, boundaries and excitation, without metal or dumps."""
    tree = ET.parse(model)
    properties = tree.getroot().find("ContinuousStructure/Properties")
    for child in list(properties):
        if child.tag != "Excitation":
            properties.remove(child)
    folder.mkdir(parents=True, exist_ok=True)
    tree.write(folder / "model.xml")
    return folder / "model.xml"


def run_engine(model, threads):
    start = time.monotonic()
    log = subprocess.run(["openEMS", model.name, "--engine=multithreaded",
                          f"--numThreads={threads}"], cwd=model.parent, check=True,
                         capture_output=True, text=True).stdout
    return time.monotonic() - start, log


def engine_speed(log):
    """Mega cells a second from the engine's closing line."""
    found = re.findall(r"Speed:\s*([0-9.]+)\s*MCells/s", log)
    return float(found[-1]) if found else float("nan")


def main():
    parser = argument_parser(__doc__)
    parser.add_argument("--threads", type=int, default=2)
    args = parser.parse_args()
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)

    lines = ["| design | cells | time steps | whole run (s) | engine (s) | engine (Mcells/s) "
             "| plain box (s) | plain box (Mcells/s) | setup and results (s) |",
             "|---|---|---|---|---|---|---|---|---|"]
    for name in DESIGNS:
        geometry = make_geometry(args.corrhorn, name, work)
        out = work / f"{name}.sim"
        whole = simulate(args.simulate, geometry, out,
                         ["--solver", "fdtd", "--threads", str(args.threads)])
        model = json.loads((out / "summary.json").read_text())["model"]
        engine = model["wall_seconds"]
        speed = engine_speed((out / "engine.log").read_text())
        box_seconds, box_log = run_engine(plain_box(out / "model.xml", work / f"{name}.box"),
                                          args.threads)
        lines.append(f"| {name} | {model['cells']} | {model['timesteps']} | {whole:.1f} "
                     f"| {engine:.1f} | {speed:.1f} | {box_seconds:.1f} "
                     f"| {engine_speed(box_log):.1f} | {whole - engine:.1f} |")
        print(lines[-1], flush=True)
    text = HEADING + "\n\n" + "\n".join(lines) + "\n"
    if args.table:
        Path(args.table).write_text(text)
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
