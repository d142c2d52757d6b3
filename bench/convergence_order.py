#!/usr/bin/env python3
"""How the mode-matching figures approach their limit, from modes_ladder's JSON files.

    convergence_order.py LADDER.json ...

For each design: the convergence rule replayed on the ladder (each step's change of S11, the peak
directivity and the beamwidths under the solver's tolerances, two steps in a row), the order q of
convergence each pattern figure shows near the top of the ladder (changes falling as count^-q),
and how far the rule's figure, extrapolated from its count and the count two steps before with an
assumed order p, lies from the limit. The limit is itself an extrapolation, from three counts at
the ladder's top spaced by `span` steps with the order they show, so two spans are given: where
they disagree, the limit is not known to the tolerance.
"""
import json
import statistics
import sys

TOLERANCE = {"s11": 0.005, "directivity": 0.02, "beamwidth": 0.2}  # as the solver's rule
GROWTH = 1.25
ASSUMED_ORDERS = (1.0, 0.75, 2.0 / 3.0)
SPANS = (2, 3)

# A figure row: s11 real, s11 imaginary, directivity dB, four beamwidths in degrees.
DIRECTIVITY, BEAMS = 2, range(3, 7)


def load(path):
    with open(path) as f:
        return json.load(f)["steps"]


def changes(step, before):
    s11 = max(abs(complex(a[0], a[1]) - complex(b[0], b[1]))
              for a, b in zip(step["figures"], before["figures"]))
    directivity = max(abs(a[DIRECTIVITY] - b[DIRECTIVITY])
                      for a, b in zip(step["figures"], before["figures"]))
    beam = max(abs(a[k] - b[k]) for a, b in zip(step["figures"], before["figures"]) for k in BEAMS)
    return s11, directivity, beam


def rule_step(steps):
    """The index of the step at which the rule stops, or None."""
    settled = 0
    for k in range(1, len(steps)):
        s11, directivity, beam = changes(steps[k], steps[k - 1])
        small = (s11 < TOLERANCE["s11"] and directivity < TOLERANCE["directivity"]
                 and beam < TOLERANCE["beamwidth"])
        settled = settled + 1 if small else 0
        if settled >= 2:
            return k
    return None


def order(a, b, c, value):
    """The order q at which value falls towards its limit over the steps a, b, c (changes as
    count^-q, solved by bisection on [0.3, 3]), or None where they do not approach monotonically
    or show an order outside that range."""
    fa, fb, fc = value(a), value(b), value(c)
    d1, d2 = fb - fa, fc - fb
    if not d1 * d2 > 0:
        return None
    na, nb, nc = a["count"], b["count"], c["count"]

    def excess(q):
        return (nb ** -q - na ** -q) / (nc ** -q - nb ** -q) - d1 / d2

    low, high = 0.3, 3.0
    if excess(low) * excess(high) > 0:
        return None
    for _ in range(60):
        middle = (low + high) / 2
        if excess(low) * excess(middle) <= 0:
            high = middle
        else:
            low = middle
    return low


def limit(steps, value, span):
    a, b, c = steps[-1 - 2 * span], steps[-1 - span], steps[-1]
    q = order(a, b, c, value)
    if q is None:
        return value(c)
    return extrapolated(value(c), c["count"], value(b), b["count"], q)


def extrapolated(fine, count, coarse, coarse_count, p):
    return fine + (fine - coarse) / ((count / coarse_count) ** p - 1)


def pattern_values(steps):
    """One accessor per pattern figure: directivity and beamwidths at each pattern frequency."""
    checks = len(steps[0]["figures"])
    return [(kind, lambda s, i=i, k=k: s["figures"][i][k])
            for i in range(1, checks)
            for kind, ks in (("directivity", [DIRECTIVITY]), ("beamwidth", BEAMS)) for k in ks]


def main(paths):
    orders = []
    within = {(p, span): 0 for p in ASSUMED_ORDERS for span in SPANS}
    judged = 0
    for path in paths:
        steps = load(path)
        k = rule_step(steps)
        for _, value in pattern_values(steps):
            if len(steps) >= 5:
                q = order(steps[-5], steps[-3], steps[-1], value)
                if q is not None:
                    orders.append(q)
        if k is None or k < 2 or len(steps) < 2 * max(SPANS) + 1:
            continue
        if steps[-1 - 2 * max(SPANS)]["count"] < steps[k]["count"]:
            continue  # the limit's counts must lie above the rule's
        judged += 1
        n, nc = steps[k]["count"], steps[k - 2]["count"]
        for p in ASSUMED_ORDERS:
            for span in SPANS:
                worst = {"directivity": 0.0, "beamwidth": 0.0}
                for kind, value in pattern_values(steps):
                    ours = extrapolated(value(steps[k]), n, value(steps[k - 2]), nc, p)
                    worst[kind] = max(worst[kind], abs(ours - limit(steps, value, span)))
                if all(worst[kind] <= TOLERANCE[kind] for kind in worst):
                    within[(p, span)] += 1
    quartiles = statistics.quantiles(orders, n=4)
    print(f"order of convergence of the pattern figures, {len(orders)} figures of "
          f"{len(paths)} designs: median {quartiles[1]:.2f}, quartiles {quartiles[0]:.2f} "
          f"and {quartiles[2]:.2f}")
    print(f"designs whose ladder reaches far enough above the rule's count: {judged}")
    print("| assumed order p | " + " | ".join(f"within tolerance, limit from span {s}"
                                              for s in SPANS) + " |")
    print("|---|" + "---|" * len(SPANS))
    for p in ASSUMED_ORDERS:
        print(f"| {p:.2f} | " + " | ".join(str(within[(p, s)]) for s in SPANS) + " |")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
