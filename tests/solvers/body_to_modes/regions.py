#!/usr/bin/env python3
"""The mode-matching regions of a horn, in metres, from the numbers printed in a geometry file.

Reads the numeric variables corrhorn prints (rad_out, design_wl, propag, tan_flare, nslot, ridge,
in_waveg, waveg_len) and the unit of the section objects, applies the expressions the file writes
for slot_w, axis_len, axis_in_N and slot_depth_N, and prints the rows of body_to_modes_test.cpp's
table: region 0 the input waveguide (radius, length), region N bore N and slot N.
    python3 regions.py FILE
"""
import math
import re
import sys

METRES_PER_UNIT = {"mm": 1e-3, "cm": 1e-2, "m": 1.0, "in": 0.0254, "ft": 0.3048}


def main():
    path = sys.argv[1]
    text = open(path).read()
    v = {name: float(value) for name, value in
         re.findall(r"^(\w+)\s+real_variable\s*\(\s*value\s*:\s*([-+0-9.E]+)\s*\)", text, re.M)}
    unit = METRES_PER_UNIT[re.search(r'input_radius\s*:\s*"[^"]*"\s*(\w+)', text).group(1)]
    n = int(v["nslot"])
    a, t, R = v["in_waveg"], v["ridge"], v["rad_out"]
    w = (R - a) / n - t
    L = (w + t) / v["tan_flare"]
    r = [a + (N - 1) * (w + t) for N in range(1, n + 1)] + [R]  # r_1 .. r_(n+1)
    d = [v["design_wl"] / 4 * math.exp(1.0 / (2.114 * (v["propag"] * (r[N - 1] + w + t)) ** 1.134))
         for N in range(1, n + 1)]
    length = v["waveg_len"] if "waveg_len" in v else v["design_wl"] / 2
    rows = [(0, a, length, 0, 0, 0)] + [(N, r[N], L, r[N - 1] + t, r[N], d[N - 1])
                                        for N in range(1, n + 1)]
    for row in rows:
        print('    {"%s", %d, %s},' % (path, row[0], ", ".join("%.12g" % (x * unit) for x in row[1:])))


if __name__ == "__main__":
    main()
