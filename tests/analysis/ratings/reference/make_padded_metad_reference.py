#!/usr/bin/python3
"""Reference values of meta-d' with Maniscalco and Lau's padding, from mpmath
alone, independently of the C++ code and of make_ratings_reference.py.

Reads datasets.csv (written by make_ratings_reference.py) and writes, next to
this script, metad_padded.csv: dataset,dprime,c,meta_dprime,se_meta_dprime,
loglik for each dataset with an even number of levels K, four or more.

The padding is that of fit_meta_d_MLE: 1/(2 nRatings) added to every count,
nRatings = K/2 the levels of a side, so 1/K; d' and c are then those of the
padded yes/no table (the scale split at its middle), and meta-d' maximises
the likelihood of confidence given stimulus and answer with the type-1
criterion at (c/d') meta-d' and the confidence criteria free and ordered.
The log likelihood includes each (stimulus, answer) multinomial's constant,
log Gamma(n + 1) - sum log Gamma(n_k + 1), as the other references do.

Each fit starts a Nelder-Mead search (written here, in floats) from STARTS
random points in an unconstrained parameterisation (meta-d', then the logs of
the gaps between successive criteria outwards from the type-1 criterion) and
keeps the best; Newton's method at 40 digits, with mpmath's numerical
derivatives, finishes it to a step under 1e-30. The standard error is the
square root of the first diagonal element of the inverse Hessian of -loglik
in meta-d' and the criteria themselves.
"""
import csv
import math
import os
import random
import sys

import mpmath as mp

mp.mp.dps = 40
HERE = os.path.dirname(os.path.abspath(__file__))
STARTS = 12


def read_datasets():
    data = {}
    with open(os.path.join(HERE, "datasets.csv"), newline="") as f:
        for row in csv.DictReader(f):
            counts = data.setdefault(row["dataset"], {"noise": {}, "signal": {}})
            counts[row["class"]][int(row["level"])] = int(row["count"])
    out = []
    for name, counts in data.items():
        K = max(counts["noise"])
        out.append((name, [counts["noise"][k] for k in range(1, K + 1)],
                    [counts["signal"][k] for k in range(1, K + 1)]))
    return out


def phi(x):
    return mp.ncdf(x)


def interval(lo, hi):
    # P(lo < X <= hi), X ~ N(0, 1), from the nearer tail.
    if lo > 0:
        return phi(-lo) - phi(-hi)
    return phi(hi) - phi(lo)


def fit(name, noise, signal, log):
    K = len(noise)
    M = K // 2
    pad = mp.mpf(1) / K
    n0 = [mp.mpf(n) + pad for n in noise]
    n1 = [mp.mpf(n) + pad for n in signal]
    H = sum(n1[M:]) / sum(n1)
    F = sum(n0[M:]) / sum(n0)
    zh, zf = mp.sqrt(2) * mp.erfinv(2 * H - 1), mp.sqrt(2) * mp.erfinv(2 * F - 1)
    d = zh - zf
    c = -(zh + zf) / 2
    if d == 0:
        log("%s: d' is 0" % name)
        return None
    ratio = c / d
    yes = list(range(M, K))            # outwards from the middle
    no = list(reversed(range(M)))
    ny, nn = len(yes) - 1, len(no) - 1

    def bounds(m, rest):
        cm = m * ratio
        up = [cm] + list(rest[:ny]) + [mp.inf]
        down = [cm] + list(rest[ny:]) + [-mp.inf]
        return cm, up, down

    def loglik(m, *rest):
        cm, up, down = bounds(m, rest)
        total = mp.mpf(0)
        for n, mean in ((n0, -m / 2), (n1, m / 2)):
            side_yes = interval(cm - mean, mp.inf)
            side_no = interval(-mp.inf, cm - mean)
            for h, k in enumerate(yes):
                total += n[k] * mp.log(interval(up[h] - mean, up[h + 1] - mean) / side_yes)
            for h, k in enumerate(no):
                total += n[k] * mp.log(interval(down[h + 1] - mean, down[h] - mean) / side_no)
        return total

    def ordered(theta):
        _, up, down = bounds(theta[0], theta[1:])
        return all(up[i] < up[i + 1] for i in range(ny)) and all(down[i] > down[i + 1] for i in range(nn))

    def from_free(z):
        m = z[0]
        cm = m * float(ratio)
        up, down, last = [], [], cm
        for g in z[1:1 + ny]:
            last += math.exp(g)
            up.append(last)
        last = cm
        for g in z[1 + ny:]:
            last -= math.exp(g)
            down.append(last)
        return [m] + up + down

    def objective(z):
        if any(abs(v) > 30 for v in z):
            return 1e300
        try:
            with mp.workdps(15):
                return -float(loglik(*[mp.mpf(v) for v in from_free(z)]))
        except (ValueError, ZeroDivisionError):
            return 1e300

    rng = random.Random(sum(ord(ch) for ch in name))
    best = None
    for _ in range(STARTS):
        z = [rng.uniform(-0.5, 3.5)] + [math.log(rng.uniform(0.05, 1.5)) for _ in range(ny + nn)]
        z, value = nelder_mead(objective, z)
        if best is None or value < best[1]:
            best = (z, value)
    theta = [mp.mpf(v) for v in from_free(best[0])]
    n = len(theta)
    for _ in range(60):
        g = [mp.diff(lambda *t: loglik(*t), theta, tuple(int(i == j) for j in range(n))) for i in range(n)]
        Hm = mp.matrix(n, n)
        for i in range(n):
            for j in range(i, n):
                order = [0] * n
                order[i] += 1
                order[j] += 1
                Hm[i, j] = Hm[j, i] = mp.diff(lambda *t: loglik(*t), theta, tuple(order))
        step = mp.lu_solve(Hm, mp.matrix(g))
        new = [theta[i] - step[i] for i in range(n)]
        while not ordered(new):
            step = step / 2
            new = [theta[i] - step[i] for i in range(n)]
        theta = new
        if max(abs(s) for s in step) < mp.mpf("1e-30"):
            break
    covariance = -Hm ** -1
    se = mp.sqrt(covariance[0, 0])
    constant = mp.mpf(0)
    for n_ in (n0, n1):
        for side in (yes, no):
            constant += mp.loggamma(sum(n_[k] for k in side) + 1) - sum(mp.loggamma(n_[k] + 1) for k in side)
    m = theta[0]
    log("%s: meta-d' %s, max |grad| %s" % (name, mp.nstr(m, 17), mp.nstr(max(abs(v) for v in g), 3)))
    return {"dprime": d, "c": c, "meta_dprime": m, "se_meta_dprime": se, "loglik": loglik(*theta) + constant}


def nelder_mead(f, x0, steps=4000):
    n = len(x0)
    simplex = [list(x0)] + [[x0[j] + (0.5 if j == i else 0) for j in range(n)] for i in range(n)]
    values = [f(x) for x in simplex]
    for _ in range(steps):
        order = sorted(range(n + 1), key=lambda i: values[i])
        simplex = [simplex[i] for i in order]
        values = [values[i] for i in order]
        if abs(values[-1] - values[0]) < 1e-13 * (1 + abs(values[0])):
            break
        centre = [sum(x[j] for x in simplex[:-1]) / n for j in range(n)]
        reflect = [centre[j] + (centre[j] - simplex[-1][j]) for j in range(n)]
        fr = f(reflect)
        if fr < values[0]:
            expand = [centre[j] + 2 * (centre[j] - simplex[-1][j]) for j in range(n)]
            fe = f(expand)
            simplex[-1], values[-1] = (expand, fe) if fe < fr else (reflect, fr)
        elif fr < values[-2]:
            simplex[-1], values[-1] = reflect, fr
        else:
            contract = [centre[j] + 0.5 * (simplex[-1][j] - centre[j]) for j in range(n)]
            fc = f(contract)
            if fc < values[-1]:
                simplex[-1], values[-1] = contract, fc
            else:
                for i in range(1, n + 1):
                    simplex[i] = [simplex[0][j] + 0.5 * (simplex[i][j] - simplex[0][j]) for j in range(n)]
                    values[i] = f(simplex[i])
    i = min(range(n + 1), key=lambda i: values[i])
    return simplex[i], values[i]


def main():
    log = lambda message: print(message, file=sys.stderr)
    fields = ["dprime", "c", "meta_dprime", "se_meta_dprime", "loglik"]
    rows = []
    for name, noise, signal in read_datasets():
        if len(noise) % 2 != 0 or len(noise) < 4:  # two levels: no confidence to explain
            continue
        r = fit(name, noise, signal, log)
        if r is not None:
            rows.append([name] + [repr(float(r[f])) for f in fields])
    with open(os.path.join(HERE, "metad_padded.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["dataset"] + fields)
        w.writerows(rows)


if __name__ == "__main__":
    main()
