#!/usr/bin/env python3
"""Writes the design grid: parameter files for corrhorn spanning the space it designs.

Every design is at 10 GHz in millimetres. The five free answers and their ranges:
  flare angle             10 to 70 degrees
  aperture radius         0.75 to 5 wavelengths
  corrugations            2 to 10 per wavelength
  ridge                   a sixtieth to a tenth of a wavelength, at most half the pitch
  input waveguide radius  ka from 1.9 (just above the TE11 cutoff, 1.841) to 3

The grid is the 32 corners of that box (a corner whose ridge would fill more than half the
pitch takes half the pitch), then points of a Halton sequence inside it, then the designs of
../designs and the fine-pitch horn that first showed the solver's limits. Designs that give
fewer than one section are left out.

    make_grid.py [--count N]   writes gridNNN.par beside this script, and copies ../designs
"""
import argparse
import math
import pathlib
import shutil

WAVELENGTH_MM = 299.792458 / 10.0
HERE = pathlib.Path(__file__).resolve().parent

FLARE = (10.0, 70.0)
APERTURE = (0.75, 5.0)
CORRUGATIONS = (2, 10)
RIDGE = (1.0 / 60.0, 1.0 / 10.0)  # wavelengths
KA = (1.9, 3.0)


def halton(index, base):
    result, f = 0.0, 1.0
    while index > 0:
        f /= base
        result += f * (index % base)
        index //= base
    return result


def log_between(low, high, u):
    return math.exp(math.log(low) + u * (math.log(high) - math.log(low)))


def sections(ka, aperture, corrugations, ridge_mm):
    waveguide = ka * WAVELENGTH_MM / (2 * math.pi)
    pitch = WAVELENGTH_MM / corrugations
    return round((aperture * WAVELENGTH_MM - waveguide) / pitch)


def design(flare, aperture, corrugations, ridge_wl, ka):
    pitch_wl = 1.0 / corrugations
    ridge_wl = min(ridge_wl, pitch_wl / 2)
    ridge_mm = round(ridge_wl * WAVELENGTH_MM, 3)
    waveguide_mm = round(ka * WAVELENGTH_MM / (2 * math.pi), 3)
    return dict(flare=round(flare, 2), aperture=round(aperture, 3), corrugations=corrugations,
                ridge=ridge_mm, waveguide=waveguide_mm)


def par_text(d, geo):
    return (f"{d['waveguide']} 20       input waveguide radius and length\n"
            "3           length unit: millimetres\n"
            "10          design frequency, GHz\n"
            f"{d['ridge']}          ridge thickness\n"
            f"{d['flare']}          flare angle, degrees\n"
            "1           input mode: aperture radius\n"
            f"{d['aperture']}          aperture radius, wavelengths\n"
            f"{d['corrugations']}           corrugations per wavelength\n"
            f"{geo}\n"
            "yes\n")


def grid(count):
    designs = []
    for flare in FLARE:
        for aperture in APERTURE:
            for corrugations in CORRUGATIONS:
                for ridge in RIDGE:
                    for ka in KA:
                        designs.append(design(flare, aperture, corrugations, ridge, ka))
    index = 1
    while len(designs) < count:
        u = [halton(index, b) for b in (2, 3, 5, 7, 11)]
        index += 1
        designs.append(design(FLARE[0] + u[0] * (FLARE[1] - FLARE[0]),
                              log_between(*APERTURE, u[1]),
                              CORRUGATIONS[0] + min(8, int(u[2] * 9)),
                              log_between(*RIDGE, u[3]),
                              KA[0] + u[4] * (KA[1] - KA[0])))
    # The horn of the fine-pitch trial: 10 degrees, 2.5 wavelengths, 10 per wavelength.
    designs.append(dict(flare=10, aperture=2.5, corrugations=10, ridge=0.5, waveguide=11.5))
    kept, seen = [], set()
    for d in designs:
        key = tuple(sorted(d.items()))
        ka = 2 * math.pi * d["waveguide"] / WAVELENGTH_MM
        if key in seen or sections(ka, d["aperture"], d["corrugations"], d["ridge"]) < 1:
            continue
        seen.add(key)
        kept.append(d)
    return kept


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=92, help="corners and Halton points")
    args = parser.parse_args()
    for old in HERE.glob("grid*.par"):
        old.unlink()
    for n, d in enumerate(grid(args.count), start=1):
        # corrhorn reads file names of up to 32 characters: the names stay short.
        name = f"grid{n:03d}"
        (HERE / f"{name}.par").write_text(par_text(d, f"{name}.geo"))
    for source in sorted((HERE.parent / "designs").glob("*.par")):
        shutil.copyfile(source, HERE / source.name)


if __name__ == "__main__":
    main()
