#!/usr/bin/env python3
"""How the mode-matching figures approach their limit, from modes_ladder's JSON files.

    convergence_order.py LADDER.json ...

For each design: the convergence rule replayed on the ladder (each step's change of S11, the peak
directivity and the beamwidths under the solver's tolerances, two steps in a row), the order q of
convergence each pattern figure shows near the top of the ladder (changes falling as count^-q),
and how far the rule's figure, extrapolated from its count and the count two steps before with an
assumed order p, lies from the limit. The limit is itself an extrapolation, from three counts at
the ladder's top spaced by `span` steps with the order they show, so two spans are given: where
they disagree, the limit is not known to the tolerance. Then two ways to do better, judged the
same way: three-count extrapolations that fit two powers of the count through the rule's last
three counts, and stricter rules (more settled steps, smaller tolerances) with what they cost in
the dense algebra, (count / rule's count)^3.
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


def rule_step(steps, settled_steps=2, scale=1.0):
    """The index of the step at which the rule stops, or None; `scale` multiplies its
    tolerances."""
    settled = 0
    for k in range(1, len(steps)):
        s11, directivity, beam = changes(steps[k], steps[k - 1])
        small = (s11 < scale * TOLERANCE["s11"] and directivity < scale * TOLERANCE["directivity"]
                 and beam < scale * TOLERANCE["beamwidth"])
        settled = settled + 1 if small else 0
        if settled >= settled_steps:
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


def two_powers_limit(values, counts, p1, p2):
    """The limit L of f = L + A n^-p1 + B n^-p2 through three (count, value) pairs."""
    rows = [[1.0, n ** -p1, n ** -p2] for n in counts]

    def det(m):
        return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))

    return det([[v, r[1], r[2]] for v, r in zip(values, rows)]) / det(rows)


# Estimates from the rule's last three steps k-2, k-1, k: (name, function of values and counts).
THREE_COUNT_ESTIMATES = [
    ("order 1 from k and k-2 (the solver's)",
     lambda v, n: extrapolated(v[2], n[2], v[0], n[0], 1.0)),
    ("order 0.8 from k and k-2", lambda v, n: extrapolated(v[2], n[2], v[0], n[0], 0.8)),
    ("powers 2/3 and 4/3 through k-2, k-1, k", lambda v, n: two_powers_limit(v, n, 2 / 3, 4 / 3)),
    ("powers 2/3 and 1", lambda v, n: two_powers_limit(v, n, 2 / 3, 1.0)),
    ("powers 1 and 2", lambda v, n: two_powers_limit(v, n, 1.0, 2.0)),
    ("no extrapolation", lambda v, n: v[2]),
]
# Rules: (settled steps, tolerance scale).
STRICTER_RULES = [(2, 1.0), (3, 1.0), (2, 0.7), (2, 0.5)]


def within_at(steps, k, estimate, span):
    """Whether every pattern figure estimated at step k lies within tolerance of the limit."""
    worst = {"directivity": 0.0, "beamwidth": 0.0}
    for kind, value in pattern_values(steps):
        v = [value(steps[k - 2]), value(steps[k - 1]), value(steps[k])]
        n = [steps[k - 2]["count"], steps[k - 1]["count"], steps[k]["count"]]
        worst[kind] = max(worst[kind], abs(estimate(v, n) - limit(steps, value, span)))
    return all(worst[kind] <= TOLERANCE[kind] for kind in worst)


def ways_to_do_better(ladders, span=2):
    print()
    print(f"estimates at the rule's count, limit from span {span}:")
    print("| estimate | within tolerance |")
    print("|---|---|")
    for name, estimate in THREE_COUNT_ESTIMATES:
        kept = [steps for steps in ladders if (k := rule_step(steps)) is not None and k >= 2
                and steps[-1 - 2 * span]["count"] >= steps[k]["count"]]
        within = sum(within_at(steps, rule_step(steps), estimate, span) for steps in kept)
        print(f"| {name} | {within} of {len(kept)} |")
    print()
    print("| rule: settled steps, tolerance scale | order 1 | order 0.8 | median cost | largest |")
    print("|---|---|---|---|---|")
    for settled_steps, scale in STRICTER_RULES:
        within = {1.0: 0, 0.8: 0}
        costs = []
        for steps in ladders:
            k0, k = rule_step(steps), rule_step(steps, settled_steps, scale)
            if k0 is None or k is None or k < 2 or steps[-1 - 2 * span]["count"] < steps[k]["count"]:
                continue
            costs.append((steps[k]["count"] / steps[k0]["count"]) ** 3)
            for p in within:
                within[p] += within_at(
                    steps, k, lambda v, n, p=p: extrapolated(v[2], n[2], v[0], n[0], p), span)
        print(f"| {settled_steps}, {scale:g} | {within[1.0]} of {len(costs)} | {within[0.8]} | "
              f"{statistics.median(costs):.2f} | {max(costs):.1f} |")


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
    ways_to_do_better([load(path) for path in paths])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
