#!/usr/bin/env python3
"""Corner points of the horn's half-section, from the numbers printed in a geometry file.

Reads the numeric variables corrhorn prints (rad_out, design_wl, propag, tan_flare, nslot,
ridge, in_waveg, waveg_len) and applies the expressions the file writes for slot_w, axis_len,
axis_in_N, slot_depth_N, x3 and x4, then the reading of the body: z_N = -(n-N+1)L, ridge tip
(z_N, r_N + t), slot bottom (z_N - d_N, r_(N+1)), feed corner (x4, in_waveg). Without the exterior
the waveguide length is half a design wavelength. Prints rows of body_test.cpp's table:
    python3 corner_points.py FILE CORNER...   with CORNER feed, cut, tip:N, slot:N or node:K
"""
import math
import re
import sys


def printed_numbers(path):
    text = open(path).read()
    found = re.findall(r"^(\w+)\s+real_variable\s*\(\s*value\s*:\s*([-+0-9.E]+)\s*\)", text, re.M)
    return {name: float(value) for name, value in found}, "axial_horn_exterior" in text


def corners(path):
    v, exterior = printed_numbers(path)
    n = int(v["nslot"])
    a, t, R = v["in_waveg"], v["ridge"], v["rad_out"]
    w = (R - a) / n - t
    L = (w + t) / v["tan_flare"]
    r = [None] + [a + (N - 1) * (w + t) for N in range(1, n + 1)] + [R]
    d = [None] + [v["design_wl"] / 4 * math.exp(1.0 / (2.114 * (v["propag"] * (r[N] + w + t)) ** 1.134))
                  for N in range(1, n + 1)]
    z = [None] + [-(n - N + 1) * L for N in range(1, n + 1)]
    length = v["waveg_len"] if exterior else v["design_wl"] / 2
    if n == 1:
        x3 = -d[1] - 2 * t - w / v["tan_flare"] - L
    else:
        x3 = -d[n] - t - (d[1] - d[n] + L * (n - 1)) * n / (n - 1) - L
    x4 = -L * n - length
    nodes = [(0.0, t + R), (-(d[n] + L + 2 * t), t + R), (x3, t + a), (x4, t + a)]
    (z2, r2), (z3, r3) = nodes[1], nodes[2]
    cut = (x4, r2 + (x4 - z2) * (r3 - r2) / (z3 - z2))
    return {
        "feed": lambda: (x4, a),
        "cut": lambda: cut,
        "tip": lambda N: (z[N], r[N] + t),
        "slot": lambda N: (z[N] - d[N], r[N + 1]),
        "node": lambda K: nodes[K - 1],
    }


def main():
    path, wanted = sys.argv[1], sys.argv[2:]
    table = corners(path)
    for corner in wanted:
        kind, _, number = corner.partition(":")
        zr = table[kind](int(number)) if number else table[kind]()
        print('    {"%s", Corner::%s, %s, %.12g, %.12g},' % (path, kind, number or 0, zr[0], zr[1]))


if __name__ == "__main__":
    main()
