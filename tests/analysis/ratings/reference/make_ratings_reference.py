#!/usr/bin/python3
"""Reference values for the confidence-rating analysis, from SciPy and mpmath,
independently of the C++ code.

Writes, next to this script:
  datasets.csv   dataset,class,level,count: the rating counts, every level
                 1..K of both classes (class noise or signal), zeros included
  fits.csv       dataset,model,field,value: the maximum likelihood fits of the
                 equal-variance (evsd), unequal-variance (uvsd) and dual-process
                 (dpsd) models: loglik, g2, df, p, aic, bic, boundary, each
                 parameter and its standard error (se_ + its name), and for uvsd
                 da, az and slope; empty where a field does not apply
  roc.csv        dataset,auc,se_auc,auc_lo,auc_hi,zroc_slope,zroc_intercept
  metad.csv      dataset,dprime,c,meta_dprime,se_meta_dprime,mratio,mdiff,
                 loglik (datasets with an even number of levels)
  published.csv  dataset,quantity,value,source: fitted values printed in a
                 book for one of the datasets

Nothing here calls or reads the C++ code. Each fit starts SciPy's BFGS from
STARTS random points in an unconstrained parameterisation (log sigma, logit
ro, the first threshold and the logs of the gaps between thresholds) and keeps
the best; then Newton's method in mpmath at 40 digits, with the gradient and
Hessian of -loglik by mpmath's numerical differentiation (exact to the working
precision), finishes it to a step under 1e-30. The run prints, for every fit,
how many starts reached the best log likelihood and the largest component of
the gradient at the end. Standard errors are the square roots of the diagonal
of the inverse of that Hessian (the observed information), in the parameters
as listed: dprime/mu/sigma/ro, then c1, c2, ...

The conventions, where a dataset leaves the model's optimum off the interior:
- Levels are 1 (surest noise) to K (surest signal); ascending thresholds
  t_1 < ... < t_{K-1} on the noise N(0, 1) axis, level k iff
  t_{k-1} < x <= t_k; the criteria are listed from the strictest down,
  c_j = t_{K-j}.
- A level no trial of either class used: the fit is on the K' used levels,
  df and the parameter count with K'; on the full scale the two criteria
  around an unused interior level are the same value (written twice, each with
  that threshold's standard error), an unused top level makes c1 = inf and an
  unused bottom level c(K-1) = -inf, with no standard error.
- dpsd sends recollected signal trials to level K. When level K is unused the
  likelihood can only fall with ro, so the optimum is ro = 0 (boundary = 1)
  with the equal-variance fit on the used levels, and so it is whenever the score
  in ro at ro = 0 is not positive. At ro = 0 the other standard errors are the
  equal-variance fit's; se_ro is empty. With no noise trial at level K the
  optimum can instead lie at c1 = +inf, the top level then recollection
  alone (ro = the signal trials' share of level K): c1 is written as inf
  without a standard error, boundary = 1, and the other standard errors are
  those of the remaining parameters. The three candidates (ro = 0, interior,
  c1 = inf) are all fitted and the best kept.
- More parameters than free cells (uvsd and dpsd on two used levels): the
  parameters are not identified. loglik is the supremum (the saturated one),
  g2 = 0, df < 0, p empty, aic and bic with the model's parameter count; the
  parameters and boundary are empty.
- Every noise trial below every signal trial (after dropping unused levels):
  the supremum of the likelihood is the saturated one, reached only as d'
  (or mu) grows without bound. loglik is that supremum, g2 = 0, boundary = 1;
  the criteria inside the noise trials' range stay finite (the noise
  proportions' normal quantiles) and are written without standard errors,
  every other parameter is empty.
- Only one level used at all: no fit; loglik is the multinomial constant
  (0), boundary = 1, every other field empty.
- Meta-d': levels that no trial used are dropped from their side of the
  type-1 criterion as above. Meta-d' is not identified with two levels (one
  level on each side: the conditional likelihood is constant) or when d' = 0
  (c/d' has no value); its fields are then empty. With H or F at 0 or 1 the
  whole row but the dataset's name is empty.
- auc_lo and auc_hi are clipped to [0, 1], as pROC clips them.
- The z-ROC regression takes the K-1 points as they are: an unused level
  repeats a point, and the repeat counts in the least squares.

Run with Debian's python3-scipy and python3-mpmath (scripts/make-references
installs them and runs every generator):
  /usr/bin/python3 tests/analysis/ratings/reference/make_ratings_reference.py
"""
import csv
import math
import os
import sys
import warnings
from fractions import Fraction

import mpmath as mp
import numpy as np
from scipy import optimize, special

HERE = os.path.dirname(os.path.abspath(__file__))
mp.mp.dps = 40
STARTS = 30
# The two-sided 95% normal quantile as a double, as pROC multiplies it.
Z975 = 1.959963984540054
# Newton stops once a step is below this (40 digits of working precision).
STEP_TOL = mp.mpf("1e-30")
# A start counts as having reached the optimum within this of the best -loglik.
SAME_OPTIMUM = 1e-6

MODELS = ("evsd", "uvsd", "dpsd")
HEADS = {"evsd": ("dprime",), "uvsd": ("mu", "sigma"), "dpsd": ("ro", "dprime")}


# ------------------------------------------------------------------ datasets

class Counts:
    def __init__(self, name, noise, signal, note):
        self.name = name
        self.noise = [int(v) for v in noise]
        self.signal = [int(v) for v in signal]
        self.note = note
        self.K = len(self.noise)
        assert len(self.signal) == self.K


def simulate(name, seed, model, n_noise, n_signal, t, onto=None, K=None,
             dprime=0.0, mu=0.0, sigma=1.0, ro=0.0, note=""):
    """Draws evidence from the model and bins it at thresholds t; onto maps the
    simulated levels onto a longer scale whose other levels stay unused."""
    rng = np.random.default_rng(seed)
    t = np.asarray(t, float)
    levels = len(t) + 1
    x_noise = rng.standard_normal(n_noise)
    if model == "uvsd":
        x_signal = mu + sigma * rng.standard_normal(n_signal)
    else:
        x_signal = dprime + rng.standard_normal(n_signal)
    # level k iff t_{k-1} < x <= t_k
    noise = np.searchsorted(t, x_noise, side="left") + 1
    signal = np.searchsorted(t, x_signal, side="left") + 1
    if model == "dpsd":
        signal[rng.random(n_signal) < ro] = levels
    onto = onto or list(range(1, levels + 1))
    K = K or levels
    counts = [[0] * K, [0] * K]
    for c, drawn in enumerate((noise, signal)):
        for v in drawn:
            counts[c][onto[v - 1] - 1] += 1
    return Counts(name, counts[0], counts[1], note)


def datasets():
    return [
        simulate("k2_evsd_n100", 101, "evsd", 100, 100, [0.5], dprime=1.0,
                 note="two levels: uvsd and dpsd not identified"),
        simulate("k3_evsd_n20", 102, "evsd", 20, 20, [0.0, 1.0], dprime=1.0,
                 note="three levels, 20 trials a class: uvsd saturated (df 0)"),
        simulate("k4_uvsd_n60_80", 103, "uvsd", 60, 80, [-0.2, 0.6, 1.4], mu=1.2, sigma=1.25,
                 note="unequal class sizes"),
        simulate("k6_evsd_n200", 104, "evsd", 200, 200, [-0.5, 0.1, 0.6, 1.1, 1.7], dprime=1.2),
        simulate("k6_uvsd_wide_n300", 105, "uvsd", 300, 300, [-0.3, 0.3, 0.8, 1.4, 2.0],
                 mu=1.5, sigma=1.25),
        simulate("k8_uvsd_narrow_n500", 106, "uvsd", 500, 500,
                 [-1.0, -0.5, 0.0, 0.4, 0.8, 1.2, 1.7], mu=1.0, sigma=0.8),
        simulate("k6_dpsd_n250", 107, "dpsd", 250, 250, [-0.4, 0.2, 0.7, 1.2, 1.8],
                 dprime=0.9, ro=0.3),
        simulate("k10_uvsd_n400_350", 108, "uvsd", 400, 350, list(np.linspace(-1.0, 2.2, 9)),
                 mu=1.3, sigma=1.25),
        simulate("k6_sparse_n20", 109, "evsd", 20, 20, [-0.5, 0.1, 0.6, 1.1, 1.7], dprime=1.5,
                 note="20 trials a class: levels empty in one class"),
        simulate("k6_unused_interior", 110, "uvsd", 150, 150, [-0.2, 0.5, 1.1, 1.8],
                 onto=[1, 2, 4, 5, 6], K=6, mu=1.2, sigma=1.25,
                 note="level 3 unused by both classes"),
        simulate("k6_unused_top", 111, "evsd", 120, 120, [-0.3, 0.4, 1.0, 1.6],
                 onto=[1, 2, 3, 4, 5], K=6, dprime=1.0,
                 note="level 6 unused by both classes"),
        simulate("k8_unused_ends", 112, "uvsd", 200, 200, [-0.5, 0.1, 0.6, 1.1, 1.7],
                 onto=[2, 3, 4, 5, 6, 7], K=8, mu=1.4, sigma=1.25,
                 note="levels 1 and 8 unused by both classes"),
        Counts("k4_perfect", [10, 15, 0, 0], [0, 0, 12, 8],
               "every signal trial above every noise trial"),
        Counts("k6_one_level", [0, 0, 0, 30, 0, 0], [0, 0, 0, 25, 0, 0],
               "every trial at level 4"),
        Counts("k4_chance", [30, 20, 25, 25], [30, 20, 25, 25],
               "equal counts: d' = 0"),
        # Chakraborty, The RJafroc Book, chapter "Binormal model" (source in
        # github.com/dpc10ster/RJafrocBook, 06-binormal-model.md): 60
        # non-diseased and 50 diseased cases rated 1 to 5; the values it
        # prints are in published.csv.
        Counts("k5_chakraborty", [30, 19, 8, 2, 1], [5, 6, 5, 12, 22],
               "published example"),
    ]


# The book's optimisers stop about 1e-6 short of the optimum (our log
# likelihood at its values is 1e-10 lower than at ours); a test against them
# needs a tolerance of about 5e-6, 5e-5 for the four-decimal values.
PUBLISHED_SOURCE = ("Chakraborty, The RJafroc Book, ch. Binormal model "
                    "(github.com/dpc10ster/RJafrocBook 06-binormal-model.md)")
# (quantity, value, source). a and b are the binormal a = mu/sigma and
# b = 1/sigma; zeta1..zeta4 the ascending thresholds, so c_j = zeta_(5-j);
# az = Phi(a / sqrt(1 + b^2)), our uvsd az; auc the empirical (trapezoid) area.
PUBLISHED = [
    ("a", "1.3204", PUBLISHED_SOURCE + ": ML estimate by Eng's JROCFIT, 4 decimals"),
    ("b", "0.6075", PUBLISHED_SOURCE + ": ML estimate by Eng's JROCFIT, 4 decimals"),
    ("a", "1.32045261", PUBLISHED_SOURCE + ": RJafroc FitBinormalRoc output"),
    ("b", "0.607492932", PUBLISHED_SOURCE + ": RJafroc FitBinormalRoc output"),
    ("zeta1", "0.00768054675", PUBLISHED_SOURCE + ": RJafroc FitBinormalRoc output"),
    ("zeta2", "0.89627306763", PUBLISHED_SOURCE + ": RJafroc FitBinormalRoc output"),
    ("zeta3", "1.51564784976", PUBLISHED_SOURCE + ": RJafroc FitBinormalRoc output"),
    ("zeta4", "2.39672209865", PUBLISHED_SOURCE + ": RJafroc FitBinormalRoc output"),
    ("az", "0.870452157", PUBLISHED_SOURCE + ": RJafroc FitBinormalRoc output"),
    ("auc", "0.8606667", "Chakraborty, The RJafroc Book, ch. Empirical AUC "
                         "(github.com/dpc10ster/RJafrocBook): Wilcoxon statistic and trapezoid area"),
]


# ------------------------------------------------------------ probabilities

def mp_interval(a, b):
    """P(a < Z <= b) for a standard normal Z, from the tail that keeps digits."""
    if a > 0:
        return mp.ncdf(-a) - mp.ncdf(-b)
    return mp.ncdf(b) - mp.ncdf(a)


def np_interval(a, b):
    with np.errstate(invalid="ignore"):
        return np.where(a > 0, special.ndtr(-a) - special.ndtr(-b), special.ndtr(b) - special.ndtr(a))


def mp_class_probs(model, head, t):
    """Level probabilities of both classes given ascending thresholds t."""
    edges = [-mp.inf] + list(t) + [mp.inf]
    K = len(edges) - 1
    noise = [mp_interval(edges[k], edges[k + 1]) for k in range(K)]
    if model == "evsd":
        d, = head
        signal = [mp_interval(edges[k] - d, edges[k + 1] - d) for k in range(K)]
    elif model == "uvsd":
        mu, s = head
        signal = [mp_interval((edges[k] - mu) / s, (edges[k + 1] - mu) / s) for k in range(K)]
    else:
        ro, d = head
        signal = [(1 - ro) * mp_interval(edges[k] - d, edges[k + 1] - d) for k in range(K)]
        signal[-1] += ro
    return noise, signal


def np_class_probs(model, head, t):
    edges = np.concatenate(([-np.inf], t, [np.inf]))
    lo, hi = edges[:-1], edges[1:]
    noise = np_interval(lo, hi)
    if model == "evsd":
        signal = np_interval(lo - head[0], hi - head[0])
    elif model == "uvsd":
        signal = np_interval((lo - head[0]) / head[1], (hi - head[0]) / head[1])
    else:
        signal = (1 - head[0]) * np_interval(lo - head[1], hi - head[1])
        signal[-1] += head[0]
    return noise, signal


def kernel(counts_pair, probs_pair, log):
    """sum n log p over both classes, 0 log 0 = 0."""
    total = 0
    for n, p in zip(counts_pair, probs_pair):
        for nk, pk in zip(n, p):
            if nk:
                total += nk * log(pk)
    return total


def multinomial_constant(*classes):
    return sum(mp.loggamma(sum(n) + 1) - sum(mp.loggamma(v + 1) for v in n) for n in classes)


def saturated_kernel(n0, n1):
    total = mp.mpf(0)
    for n in (n0, n1):
        N = sum(n)
        for v in n:
            if v:
                total += v * mp.log(mp.mpf(v) / N)
    return total


def g_squared(n0, n1, p0, p1):
    total = mp.mpf(0)
    for n, p in ((n0, p0), (n1, p1)):
        N = sum(n)
        for v, q in zip(n, p):
            if v:
                total += v * mp.log(v / (N * q))
    return 2 * total


def z_of(p):
    """Normal quantile of a rational p, at the working precision."""
    p = mp.mpf(p.numerator) / p.denominator
    return mp.sqrt(2) * mp.erfinv(2 * p - 1)


# ------------------------------------------------------------ optimisation

def gradient(f, x):
    n = len(x)
    return [mp.diff(f, tuple(x), tuple(1 if j == i else 0 for j in range(n))) for i in range(n)]


def hessian(f, x):
    n = len(x)
    H = mp.matrix(n, n)
    for i in range(n):
        for j in range(i, n):
            order = [0] * n
            order[i] += 1
            order[j] += 1
            H[i, j] = H[j, i] = mp.diff(f, tuple(x), tuple(order))
    return H


def newton(f, x, valid):
    """Minimises f from x (near the optimum) by damped Newton steps."""
    x = [mp.mpf(v) for v in x]
    fx = f(*x)
    for _ in range(100):
        g = gradient(f, x)
        step = mp.lu_solve(hessian(f, x), mp.matrix(g))
        lam = mp.mpf(1)
        while True:
            trial = [x[i] - lam * step[i] for i in range(len(x))]
            if valid(trial):
                ft = f(*trial)
                if ft <= fx + mp.mpf("1e-35") * (1 + abs(fx)):
                    break
            lam /= 2
            if lam < mp.mpf("1e-12"):
                raise RuntimeError("Newton's step found no descent")
        x, fx = trial, ft
        if max(abs(lam * s) for s in step) < STEP_TOL:
            break
    else:
        raise RuntimeError("Newton's method did not converge")
    g = gradient(f, x)
    H = hessian(f, x)
    mp.cholesky(H)  # raises unless positive definite: a minimum, not a saddle
    return x, fx, g, H


def multistart(objective, random_start, seed):
    """Best of STARTS BFGS runs; returns (best value, its z, starts that reached it)."""
    rng = np.random.default_rng(seed)
    results = []
    for _ in range(STARTS):
        z0 = random_start(rng)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            r = optimize.minimize(objective, z0, method="BFGS", options={"gtol": 1e-9, "maxiter": 20000})
        if np.isfinite(r.fun):
            results.append((r.fun, r.x))
    results.sort(key=lambda item: item[0])
    best = results[0][0]
    reached = sum(1 for v, _ in results if v - best < SAME_OPTIMUM)
    return best, results[0][1], reached


def thresholds_from_z(z):
    return z[0] + np.concatenate(([0.0], np.cumsum(np.exp(z[1:]))))


def random_thresholds(rng, count):
    if count == 0:
        return np.empty(0)
    return np.concatenate(([rng.uniform(-2.0, 1.0)], np.log(rng.uniform(0.05, 1.0, count - 1))))


# ------------------------------------------------------------ the three models

def head_from_z(model, z):
    if model == "evsd":
        return [z[0]], z[1:]
    if model == "uvsd":
        return [z[0], math.exp(z[1])], z[2:]
    return [special.expit(z[0]), z[1]], z[2:]


def random_head(model, rng):
    if model == "evsd":
        return [rng.uniform(-1.0, 3.0)]
    if model == "uvsd":
        return [rng.uniform(-1.0, 3.0), rng.uniform(-0.7, 0.7)]
    return [rng.uniform(-5.0, 0.5), rng.uniform(-1.0, 3.0)]


def np_objective(model, n0, n1, open_top=False):
    n0 = np.asarray(n0, float)
    n1 = np.asarray(n1, float)

    def f(z):
        head, rest = head_from_z(model, z)
        t = thresholds_from_z(rest) if len(rest) else np.empty(0)
        if open_top:
            t = np.concatenate((t, [np.inf]))
        p0, p1 = np_class_probs(model, head, t)
        p0 = np.maximum(p0, 1e-300)
        p1 = np.maximum(p1, 1e-300)
        return -(np.sum(np.where(n0 > 0, n0 * np.log(p0), 0.0)) + np.sum(np.where(n1 > 0, n1 * np.log(p1), 0.0)))
    return f


def mp_objective(model, n0, n1, open_top=False):
    """-loglik (without the constant) in the natural parameters: head, c1, c2, ...
    (head, c2, c3, ... with c1 = inf when open_top)."""
    h = len(HEADS[model])

    def f(*theta):
        head = theta[:h]
        t = list(reversed(theta[h:])) + ([mp.inf] if open_top else [])
        return -kernel((n0, n1), mp_class_probs(model, head, t), mp.log)

    def valid(theta):
        head, c = theta[:h], theta[h:]
        if model == "uvsd" and head[1] <= 0:
            return False
        if model == "dpsd" and not (0 < head[0] < 1):
            return False
        return all(c[j] > c[j + 1] for j in range(len(c) - 1))
    return f, valid


def fit_interior(model, n0, n1, seed, open_top=False):
    """Multi-start, then Newton in mpmath; returns the natural parameters and
    -loglik, with the diagnostics. open_top fixes the top threshold at +inf."""
    free = len(n0) - 1 - (1 if open_top else 0)
    h = len(HEADS[model])
    objective = np_objective(model, n0, n1, open_top)
    best, z, reached = multistart(
        objective, lambda rng: np.concatenate((random_head(model, rng), random_thresholds(rng, free))), seed)
    head, rest = head_from_z(model, z)
    t = thresholds_from_z(rest) if free else []
    f, valid = mp_objective(model, n0, n1, open_top)
    theta, fx, g, H = newton(f, list(head) + list(reversed(t)), valid)
    return {"theta": theta, "negll": fx, "grad": max(abs(v) for v in g), "H": H,
            "reached": reached, "scipy": best, "h": h}


def standard_errors(H):
    cov = mp.inverse(H)
    return [mp.sqrt(cov[i, i]) for i in range(H.rows)]


def expand_thresholds(reduced, used, K):
    """Full-scale thresholds t_1..t_{K-1} from the thresholds between used
    levels (None where a reduced threshold has no value)."""
    full = []
    for k in range(1, K):  # threshold between level k and k+1
        below = sum(1 for u in used if u <= k)
        if below == 0:
            full.append(-mp.inf)
        elif below == len(used):
            full.append(mp.inf)
        else:
            full.append(reduced[below - 1])
    return full


def fit_model(counts, model, seed, log):
    K = counts.K
    used = [k + 1 for k in range(K) if counts.noise[k] + counts.signal[k] > 0]
    Kr = len(used)
    n0 = [counts.noise[k - 1] for k in used]
    n1 = [counts.signal[k - 1] for k in used]
    N = sum(n0) + sum(n1)
    constant = multinomial_constant(counts.noise, counts.signal)
    names = list(HEADS[model]) + ["c%d" % j for j in range(1, K)]
    out = {"loglik": None, "g2": None, "df": None, "p": None, "aic": None, "bic": None, "boundary": None}
    for name in names:
        out[name] = None
        out["se_" + name] = None
    if model == "uvsd":
        out.update({"da": None, "az": None, "slope": None})

    if Kr == 1:
        out["loglik"] = constant
        out["boundary"] = 1
        log("%s %s: one level used, no fit" % (counts.name, model))
        return out

    P = Kr if model == "evsd" else Kr + 1
    df = 2 * (Kr - 1) - P
    out["df"] = df

    def finish(loglik, g2):
        out["loglik"] = loglik
        out["g2"] = g2
        out["p"] = mp.gammainc(mp.mpf(df) / 2, g2 / 2, mp.inf, regularized=True) if df > 0 else None
        out["aic"] = -2 * loglik + 2 * P
        out["bic"] = -2 * loglik + P * mp.log(N)

    def write_thresholds(reduced, reduced_se):
        full = expand_thresholds(reduced, used, K)
        full_se = expand_thresholds(reduced_se, used, K)
        for j in range(1, K):
            value, se = full[K - j - 1], full_se[K - j - 1]
            out["c%d" % j] = value
            out["se_c%d" % j] = se if value is not None and mp.isfinite(value) else None

    saturated = constant + saturated_kernel(n0, n1)
    if df < 0:
        finish(saturated, mp.mpf(0))
        log("%s %s: %d parameters on %d used levels, not identified" % (counts.name, model, P, Kr))
        return out

    noise_top = max(i for i in range(Kr) if n0[i] > 0)
    signal_bottom = min(i for i in range(Kr) if n1[i] > 0)
    if noise_top < signal_bottom:
        finish(saturated, mp.mpf(0))
        out["boundary"] = 1
        # The noise thresholds inside the noise trials' range fit the noise
        # proportions exactly; every other parameter runs off to infinity.
        reduced = [None] * (Kr - 1)
        cumulative = 0
        for i in range(noise_top):
            cumulative += n0[i]
            reduced[i] = z_of(Fraction(cumulative, sum(n0)))
        write_thresholds(reduced, [None] * (Kr - 1))
        log("%s %s: perfect discrimination, supremum %s" % (counts.name, model, mp.nstr(saturated, 17)))
        return out

    if model == "dpsd":
        # Three candidates for the optimum: ro = 0 (the equal-variance fit),
        # the interior, and c1 = +inf, where the top level is recollection
        # alone (open to data without noise trials at level K: the noise
        # likelihood then rises with c1 and ro takes up the signal trials).
        top_unused = used[-1] != K
        evsd = fit_interior("evsd", n0, n1, seed)
        d = evsd["theta"][0]
        t = list(reversed(evsd["theta"][1:]))
        q_top = mp_class_probs("evsd", [d], t)[1][-1]
        score = n1[-1] / q_top - sum(n1)  # d loglik / d ro at ro = 0
        candidates = []
        if score <= 0 or top_unused:
            candidates.append(("boundary", constant - evsd["negll"], evsd))
        if not top_unused:
            for name, open_top in (("interior", False), ("open top", True)):
                if open_top and n0[-1] > 0:
                    continue
                try:
                    fit = fit_interior("dpsd", n0, n1, seed + 1 + open_top, open_top)
                    candidates.append((name, constant - fit["negll"], fit))
                except (RuntimeError, ZeroDivisionError, ValueError) as error:
                    log("%s dpsd: no %s optimum (%s)" % (counts.name, name, error))
        choice, _, fit = max(candidates, key=lambda c: c[1])
        log("%s dpsd: score at ro=0 %s, top level %s; %s; chose %s" % (
            counts.name, mp.nstr(score, 6), "unused" if top_unused else "used",
            ", ".join("%s %s" % (n, mp.nstr(v, 17)) for n, v, _ in candidates), choice))
        if choice == "boundary":
            se = standard_errors(evsd["H"])
            p0, p1 = mp_class_probs("evsd", [d], t)
            finish(constant - evsd["negll"], g_squared(n0, n1, p0, p1))
            out["boundary"] = 1
            out["ro"] = mp.mpf(0)
            out["dprime"], out["se_dprime"] = d, se[0]
            write_thresholds(t, list(reversed(se[1:])))
            log("%s dpsd: boundary fit, %d/%d starts of the evsd fit, max |grad| %s" % (
                counts.name, evsd["reached"], STARTS, mp.nstr(evsd["grad"], 3)))
            return out
        if choice == "open top":
            theta = fit["theta"]
            se = standard_errors(fit["H"])
            t = list(reversed(theta[2:])) + [mp.inf]
            p0, p1 = mp_class_probs("dpsd", theta[:2], t)
            finish(constant - fit["negll"], g_squared(n0, n1, p0, p1))
            out["boundary"] = 1
            for i, name in enumerate(HEADS[model]):
                out[name] = theta[i]
                out["se_" + name] = se[i]
            write_thresholds(t, list(reversed(se[2:])) + [None])
            log("%s dpsd: c1 = inf, loglik %s, %d/%d starts reached it, max |grad| %s" % (
                counts.name, mp.nstr(out["loglik"], 17), fit["reached"], STARTS, mp.nstr(fit["grad"], 3)))
            return out
    else:
        fit = fit_interior(model, n0, n1, seed)

    h = fit["h"]
    theta = fit["theta"]
    se = standard_errors(fit["H"])
    head = theta[:h]
    t = list(reversed(theta[h:]))
    p0, p1 = mp_class_probs(model, head, t)
    finish(constant - fit["negll"], g_squared(n0, n1, p0, p1))
    out["boundary"] = 0
    for i, name in enumerate(HEADS[model]):
        out[name] = theta[i]
        out["se_" + name] = se[i]
    write_thresholds(t, list(reversed(se[h:])))
    if model == "uvsd":
        mu, sigma = head
        da = mu * mp.sqrt(2 / (1 + sigma ** 2))
        out["da"], out["az"], out["slope"] = da, mp.ncdf(da / mp.sqrt(2)), 1 / sigma
        if not (mp.mpf("1e-3") < sigma < mp.mpf("1e3")):
            raise RuntimeError("%s uvsd: sigma %s at the edge" % (counts.name, sigma))
    log("%s %s: loglik %s, %d/%d starts reached it (SciPy's best off by %.1e), max |grad| %s" % (
        counts.name, model, mp.nstr(out["loglik"], 17), fit["reached"], STARTS,
        float(fit["scipy"] - fit["negll"]), mp.nstr(fit["grad"], 3)))
    return out


# ------------------------------------------------------------ ROC summaries

def roc_summary(counts):
    n0, n1 = counts.noise, counts.signal
    K = counts.K
    N0, N1 = sum(n0), sum(n1)
    # Structural components with ties as 1/2: a signal trial at level k beats
    # the noise trials below k; a noise trial at level k is beaten by the
    # signal trials above k.
    v10 = [(sum(n0[:k]) + Fraction(n0[k], 2)) / N0 for k in range(K)]
    v01 = [(sum(n1[k + 1:]) + Fraction(n1[k], 2)) / N1 for k in range(K)]
    auc = sum(n1[k] * v10[k] for k in range(K)) / N1
    assert auc == sum(n0[k] * v01[k] for k in range(K)) / N0

    def sample_variance(weights, values, mean):
        return sum(w * (v - mean) ** 2 for w, v in zip(weights, values)) / (sum(weights) - 1)
    variance = sample_variance(n1, v10, auc) / N1 + sample_variance(n0, v01, auc) / N0
    se = mp.sqrt(mp.mpf(variance.numerator) / variance.denominator)
    auc_f, se_f = float(auc), float(se)
    row = {"auc": auc_f, "se_auc": se_f,
           "auc_lo": max(0.0, auc_f - Z975 * se_f), "auc_hi": min(1.0, auc_f + Z975 * se_f),
           "zroc_slope": None, "zroc_intercept": None}
    # Every trial at one level: the area is 1/2 by ties alone, and the
    # variance of 0 that DeLong's formula gives is no standard error.
    if sum(1 for k in range(K) if n0[k] + n1[k] > 0) < 2:
        row["se_auc"] = row["auc_lo"] = row["auc_hi"] = None
    xs, ys = [], []
    for j in range(1, K):
        hit = Fraction(sum(n1[K - j:]), N1)
        fa = Fraction(sum(n0[K - j:]), N0)
        if 0 < hit < 1 and 0 < fa < 1:
            xs.append(z_of(fa))
            ys.append(z_of(hit))
    if len(xs) >= 2:
        mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
        sxx = sum((x - mx) ** 2 for x in xs)
        if sxx > 0:
            slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx
            row["zroc_slope"], row["zroc_intercept"] = slope, my - slope * mx
    return row


# ------------------------------------------------------------ meta-d'

def metad(counts, seed, log):
    K = counts.K
    M = K // 2
    n0, n1 = counts.noise, counts.signal
    row = dict.fromkeys(("dprime", "c", "meta_dprime", "se_meta_dprime", "mratio", "mdiff", "loglik"))
    H = Fraction(sum(n1[M:]), sum(n1))
    F = Fraction(sum(n0[M:]), sum(n0))
    if H in (0, 1) or F in (0, 1):
        log("%s meta-d': H %s, F %s, no type-1 d'" % (counts.name, H, F))
        return row
    zh, zf = z_of(H), z_of(F)
    d = zh - zf
    c = -(zh + zf) / 2
    row["dprime"], row["c"] = d, c
    # used levels, the "yes" side upwards from the criterion, the "no" side downwards
    yes = [k for k in range(M, K) if n0[k] + n1[k] > 0]
    no = [k for k in reversed(range(M)) if n0[k] + n1[k] > 0]
    if d == 0 or (len(yes) == 1 and len(no) == 1):
        log("%s meta-d': d' %s, %d and %d used levels a side: not identified" % (
            counts.name, mp.nstr(d, 6), len(yes), len(no)))
        return row
    ratio = c / d
    ny, nn = len(yes) - 1, len(no) - 1

    def split(cm, rest, lib_inf):
        u = [cm] + list(rest[:ny]) + [lib_inf]
        lo = [cm] + list(rest[ny:]) + [-lib_inf]
        return u, lo

    def f(m, *rest):
        cm = m * ratio
        u, lo = split(cm, rest, mp.inf)
        total = mp.mpf(0)
        for n, mean in ((n0, -m / 2), (n1, m / 2)):
            side_yes = mp_interval(cm - mean, mp.inf)
            side_no = mp_interval(-mp.inf, cm - mean)
            for h, k in enumerate(yes):
                if n[k]:
                    total += n[k] * mp.log(mp_interval(u[h] - mean, u[h + 1] - mean) / side_yes)
            for h, k in enumerate(no):
                if n[k]:
                    total += n[k] * mp.log(mp_interval(lo[h + 1] - mean, lo[h] - mean) / side_no)
        return -total

    def valid(theta):
        m, rest = theta[0], theta[1:]
        u, lo = split(m * ratio, rest, mp.inf)
        return all(u[i] < u[i + 1] for i in range(ny)) and all(lo[i] > lo[i + 1] for i in range(nn))

    a0 = np.asarray(n0, float)
    a1 = np.asarray(n1, float)
    ratio_f = float(ratio)

    def objective(z):
        m = z[0]
        cm = m * ratio_f
        u = np.concatenate(([cm], cm + np.cumsum(np.exp(z[1:1 + ny])), [np.inf]))
        lo = np.concatenate(([cm], cm - np.cumsum(np.exp(z[1 + ny:])), [-np.inf]))
        total = 0.0
        for n, mean in ((a0, -m / 2), (a1, m / 2)):
            side_yes = np_interval(np.array([cm - mean]), np.array([np.inf]))[0]
            side_no = np_interval(np.array([-np.inf]), np.array([cm - mean]))[0]
            p_yes = np_interval(u[:-1] - mean, u[1:] - mean) / side_yes
            p_no = np_interval(lo[1:] - mean, lo[:-1] - mean) / side_no
            for h, k in enumerate(yes):
                if n[k]:
                    total += n[k] * math.log(max(p_yes[h], 1e-300))
            for h, k in enumerate(no):
                if n[k]:
                    total += n[k] * math.log(max(p_no[h], 1e-300))
        return -total if np.isfinite(total) else 1e300

    def random_start(rng):
        return np.concatenate(([rng.uniform(-0.5, 3.5)], np.log(rng.uniform(0.05, 1.5, ny + nn))))

    best, z, reached = multistart(objective, random_start, seed)
    m = z[0]
    cm = m * ratio_f
    start = [m] + list(cm + np.cumsum(np.exp(z[1:1 + ny]))) + list(cm - np.cumsum(np.exp(z[1 + ny:])))
    theta, fx, g, Hm = newton(f, start, valid)
    se = standard_errors(Hm)
    constant = mp.mpf(0)
    for n in (n0, n1):
        for side in (range(M, K), range(M)):
            constant += multinomial_constant([n[k] for k in side])
    m = theta[0]
    row.update({"meta_dprime": m, "se_meta_dprime": se[0], "mratio": m / d, "mdiff": m - d,
                "loglik": constant - fx})
    log("%s meta-d': %s, %d/%d starts reached it, max |grad| %s" % (
        counts.name, mp.nstr(m, 17), reached, STARTS, mp.nstr(max(abs(v) for v in g), 3)))
    return row


# ------------------------------------------------------------ output

def text(value):
    if value is None:
        return ""
    if isinstance(value, (int, np.integer)) and not isinstance(value, bool):
        return str(int(value))
    # Newton at 40 digits leaves about 1e-50 where the optimum is exactly 0
    # (d' of identical classes, the middle criterion of symmetric counts);
    # no value here is that small unless it is 0.
    if isinstance(value, mp.mpf) and abs(value) < mp.mpf("1e-25"):
        value = 0
    value = float(value)
    if math.isinf(value):
        return "inf" if value > 0 else "-inf"
    return repr(value)


def write(name, header, rows):
    with open(os.path.join(HERE, name), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def main():
    log = lambda message: print(message, file=sys.stderr)
    data = datasets()
    rows = []
    for d in data:
        used = [k + 1 for k in range(d.K) if d.noise[k] + d.signal[k] > 0]
        log("%s: K %d, noise %s, signal %s, used %s" % (d.name, d.K, d.noise, d.signal, used))
        for cls, n in (("noise", d.noise), ("signal", d.signal)):
            rows.extend([d.name, cls, k + 1, n[k]] for k in range(d.K))
    write("datasets.csv", ["dataset", "class", "level", "count"], rows)

    fits = []
    for i, d in enumerate(data):
        for j, model in enumerate(MODELS):
            out = fit_model(d, model, 1000 * (i + 1) + 10 * j, log)
            fits.extend([d.name, model, field, text(value)] for field, value in out.items())
    write("fits.csv", ["dataset", "model", "field", "value"], fits)

    roc_fields = ["auc", "se_auc", "auc_lo", "auc_hi", "zroc_slope", "zroc_intercept"]
    write("roc.csv", ["dataset"] + roc_fields,
          [[d.name] + [text(r[f]) for f in roc_fields] for d, r in ((d, roc_summary(d)) for d in data)])

    meta_fields = ["dprime", "c", "meta_dprime", "se_meta_dprime", "mratio", "mdiff", "loglik"]
    meta = []
    for i, d in enumerate(data):
        if d.K % 2 == 0:
            r = metad(d, 7000 + i, log)
            meta.append([d.name] + [text(r[f]) for f in meta_fields])
    write("metad.csv", ["dataset"] + meta_fields, meta)

    write("published.csv", ["dataset", "quantity", "value", "source"],
          [["k5_chakraborty", q, v, s] for q, v, s in PUBLISHED])


if __name__ == "__main__":
    main()
