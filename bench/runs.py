"""Runs of the tools for the scripts of this folder: a design's geometry file, and a timed run of
corrhorn-simulate."""

import argparse
import shutil
import subprocess
import time
from pathlib import Path

DESIGNS = Path(__file__).resolve().parent / "designs"


def make_geometry(corrhorn, name, folder):
    """The design's geometry file, written by corrhorn from its parameter file in `folder`."""
    par = DESIGNS / f"{name}.par"
    shutil.copy(par, folder / par.name)
    subprocess.run([str(Path(corrhorn).resolve())], input=f"y\n{par.name}\n", text=True,
                   cwd=folder, check=True, stdout=subprocess.DEVNULL)
    return folder / f"{name}.geo"


def simulate(program, geometry, out, options):
    """Wall seconds of one corrhorn-simulate run writing to `out`."""
    start = time.monotonic()
    subprocess.run([str(program), str(geometry), "--out", str(out)] + options, check=True,
                   stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def argument_parser(doc):
    """The options every script here takes: the two programs, a work folder and the table."""
    parser = argparse.ArgumentParser(description=doc,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--corrhorn", required=True, help="the corrhorn program")
    parser.add_argument("--simulate", required=True, help="the corrhorn-simulate program")
    parser.add_argument("--work", required=True, help="folder for the geometry files and runs")
    parser.add_argument("--table", help="write the Markdown table here")
    return parser
