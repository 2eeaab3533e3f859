#!/usr/bin/env python3
"""Independent check of a wall analysed on generated p-y curves, made before
an example's expected files are frozen. Nothing here uses the engine's code.

  check_generated_wall.py REPORT.out [--problem N] [--pyg FILE] [--epg FILE]
                          [--width W] [--refine R]

It takes from the engine's run only its inputs to the solution:
  - the generated earth pressure file (STEM.epg beside the report): depth and
    total pressure of every point, turned into station loads by the loading
    rule (pressure at each station depth times the increment length and the
    width, WA down to the excavation level and WP below it, station 0
    unloaded, stations 1 .. nint(last depth / H));
  - the generated p-y curve file (STEM.pyg): each curve's depth and its two
    halves, mirrored into one curve (backfill half to negative deflection,
    resistance positive; excavation half to positive deflection, resistance
    negative), placed at station nint(depth / H); the soil reaction per unit
    length between two curves is interpolated linearly in depth, a curve at
    the station of the curve before it is skipped, and the chain is cut at
    the wall tip;
  - from the report: NI, H, the free height, WA and WP, the tie back data
    (spring AREA E cos(a) / (L (spacing / W)) and prestress load
    -(W / spacing) F cos(a) at its station; W, the wall width of control
    record 2, is --width) and the flexural rigidity of each station (results
    table, last column).
It then solves the beam by its own method: cubic (Hermite) beam elements, R
per increment (default 16), the soil reaction integrated over each element by
three-point Gauss quadrature, the whole system solved by a banded Gaussian
elimination inside a Newton iteration on the piecewise-linear curves, started
from zero deflection and stopped when no node moves by more than 1e-6 of the
largest deflection (Newton on piecewise-linear curves can step back and forth
across a kink by a few 1e-7 at the end, so a tighter stop is not reached). The moment at a station is EI times the mean of the
curvatures of the two elements that meet there.

It compares the head deflection (station 0) and the largest moment (by
magnitude, with its sign) with the engine's results table.

Tolerance, 0.5 % of each value. The engine solves the same loads, springs and
curves by finite differences with one equation per station: the central
differences of the fourth and second derivative carry an error of order
(H/l)^2, where l is the length over which the deflected shape bends (the
embedment, 3 to 7 m here, against H = 0.25 m or 6 in, so (H/l)^2 is 1e-3 to
7e-3 times a small coefficient: the fourth-difference error of a cubic
between stations is nil and only the soil reaction, which varies within an
increment, contributes); the soil reaction of a span is lumped at the
stations with half weights at its ends, a trapezoid rule whose error is of
the same order; the engine stops when no station moves by more than the
closure tolerance (1e-4 in or 1e-5 m, below 1e-3 of the head deflections of
these examples); the report prints four significant digits (5e-4 at most).
A wall on rock curves bends over a length comparable to H (the shortest
bending length (4 EI / k)^(1/4), k the steepest initial slope of the curves,
is 0.3 to 0.5 m on rock): the engine's error is then larger, and --tolerance
raises the limit for such a case; its README gives the measured convergence
of the engine's value towards this script's as H is halved.
This script's own discretisation error is measured by solving again with
half the refinement: it is printed and must stay below 1e-4.
Exits 1 when a comparison fails.
"""
import argparse
import math
import os
import re
import sys

TOLERANCE = 5e-3


def nint(x):
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


def floats(line):
    return [float(v.replace('D', 'E')) for v in line.split()]


# ----------------------------------------------------------------- report
def problem_blocks(text):
    """The report split into problems: each starts at its control echo."""
    starts = [m.start() for m in re.finditer(r'NUMBER OF INCREMENTS\s+=', text)]
    return [text[a:b] for a, b in zip(starts, starts[1:] + [len(text)])]


def value_after(block, label):
    m = re.search(re.escape(label) + r'\s*=\s*(\S+)', block)
    if not m:
        raise SystemExit(f'report: no "{label}"')
    return float(m.group(1))


def results_rows(block):
    part = block.split('\n     RESULTS\n')[1]
    rows = []
    for line in part.splitlines():
        vals = line.split()
        if 'END OF ANALYSIS' in line or 'RESTRAINT RESULTS' in line or 'TIE BACK RESULTS' in line:
            break
        if len(vals) == 9 and re.match(r'^-?\d+$', vals[0]):
            rows.append([float(v) for v in vals])
    return rows


def tie_backs(block):
    """The seven values of each tie back row of the TIE BACK DATA echo."""
    if 'TIE BACK DATA' not in block:
        return []
    part = block.split('TIE BACK DATA')[1].split('\n\n\n')[0]
    out = []
    for line in part.splitlines()[5:]:
        try:
            vals = floats(line)
        except ValueError:
            continue
        if len(vals) == 7:
            out.append(vals)
    return out


def read_report(path, problem):
    blocks = problem_blocks(open(path).read())
    block = blocks[problem - 1]
    english = re.search(r'INCREMENT LENGTH\s+=\s+\S+ IN', block) is not None
    h = value_after(block, 'INCREMENT LENGTH')
    rows = results_rows(block)
    free_height = value_after(block, 'FREE HEIGHT OF WALL')
    return {
        'english': english,
        'h': h,
        'ni': len(rows) - 1,
        'rows': rows,
        'excavation': free_height * (12.0 if english else 1.0),
        'wa': value_after(block, 'WIDTH FOR EARTH PRESSURE, WA'),
        'wp': value_after(block, 'WIDTH FOR SOIL RESISTANCE, WP'),
        'tiebacks': tie_backs(block),
    }


# ---------------------------------------------------------- generated files
def station_loads(epg_path, rep):
    """Concentrated load per station from the generated pressure table."""
    lines = open(epg_path).read().splitlines()
    m = int(lines[0].split()[0])
    depth, load, b = [], [], rep['wa']
    for line in lines[1:m + 1]:
        v = floats(line)
        if v[0] > rep['excavation']:
            b = rep['wp']
        depth.append(v[0])
        load.append(v[11] * b)
    h, ni = rep['h'], rep['ni']
    q = [0.0] * (ni + 1)
    last = 0.0
    for k in range(1, min(nint(depth[-1] / h), ni) + 1):
        z = k * h
        for j in range(1, m):
            if depth[j] >= z:
                d0, d1 = depth[j - 1], depth[j]
                last = load[j] if d1 == d0 else load[j - 1] + (z - d0) / (d1 - d0) * (load[j] - load[j - 1])
                break
        q[k] = last * h
    return q


def generated_curves(pyg_path, h):
    """(station, ys, ps) of every curve of the file, mirrored as one curve."""
    tokens = open(pyg_path).read().splitlines()
    n = int(tokens[0].split()[0])
    curves, i = [], 1
    for _ in range(n):
        head = floats(tokens[i])
        count = int(head[1])
        if count != 34:
            raise SystemExit('pyg: only generated curves (34 points) are handled')
        pts = [floats(t) for t in tokens[i + 1:i + 1 + count]]
        i += 1 + count
        excavation, backfill = pts[:17], pts[17:]
        ys = [-r[2] for r in reversed(backfill)] + [r[2] for r in excavation[1:]]
        ps = [r[1] for r in reversed(backfill)] + [-r[1] for r in excavation[1:]]
        curves.append((nint(head[0] / h), ys, ps))
    chain = []
    for c in curves:
        if not chain or c[0] != chain[-1][0]:
            chain.append(c)
    return chain


def curve_at(ys, ps, u):
    """Reaction and slope of a piecewise-linear curve at u; beyond the end
    points a generated curve holds the reaction of its end point."""
    if u > ys[-1]:
        return ps[-1], 0.0
    if u < ys[0]:
        return ps[0], 0.0
    k = 1
    while k < len(ys) - 1 and u > ys[k]:
        k += 1
    dy = ys[k] - ys[k - 1]
    if dy == 0:
        return 0.0, 0.0
    g = (ps[k] - ps[k - 1]) / dy
    return ps[k - 1] + g * (u - ys[k - 1]), g


# ----------------------------------------------------------- beam solution
def soil_at(chain, h, z, u):
    """Soil reaction per unit length and its slope at depth z, deflection u."""
    for (s1, y1, p1), (s2, y2, p2) in zip(chain, chain[1:]):
        z1, z2 = s1 * h, s2 * h
        if z1 <= z <= z2:
            t = (z - z1) / (z2 - z1)
            a, ga = curve_at(y1, p1, u)
            b, gb = curve_at(y2, p2, u)
            return (1 - t) * a + t * b, (1 - t) * ga + t * gb
    return 0.0, 0.0


GAUSS = [(-math.sqrt(0.6), 5 / 9), (0.0, 8 / 9), (math.sqrt(0.6), 5 / 9)]


def hermite(xi, le):
    """Shape functions of a beam element on [0, le] at xi in [0, 1]."""
    return [1 - 3 * xi**2 + 2 * xi**3, le * (xi - 2 * xi**2 + xi**3),
            3 * xi**2 - 2 * xi**3, le * (-xi**2 + xi**3)]


def curvature_shape(xi, le):
    return [(-6 + 12 * xi) / le**2, (-4 + 6 * xi) / le,
            (6 - 12 * xi) / le**2, (-2 + 6 * xi) / le]


class Band:
    """Symmetric system stored as a dense band of half-width 3."""
    def __init__(self, n):
        self.n, self.w = n, 4
        self.a = [[0.0] * (2 * self.w + 1) for _ in range(n)]

    def add(self, i, j, v):
        self.a[i][j - i + self.w] += v

    def solve(self, f):
        n, w, a = self.n, self.w, [row[:] for row in self.a]
        x = f[:]
        for k in range(n):
            piv = a[k][w]
            for i in range(k + 1, min(n, k + w + 1)):
                m = a[i][k - i + w] / piv
                if m == 0.0:
                    continue
                for j in range(k, min(n, k + w + 1)):
                    a[i][j - i + w] -= m * a[k][j - k + w]
                x[i] -= m * x[k]
        for k in range(n - 1, -1, -1):
            s = x[k]
            for j in range(k + 1, min(n, k + w + 1)):
                s -= a[k][j - k + w] * x[j]
            x[k] = s / a[k][w]
        return x


def solve_wall(rep, q, chain, springs, refine):
    h, ni = rep['h'], rep['ni']
    ne = ni * refine
    le = h / refine
    ndof = 2 * (ne + 1)
    ei = [rep['rows'][s][8] for s in range(ni + 1)]
    elem_ei = [0.5 * (ei[e // refine] + ei[min(e // refine + 1, ni)]) for e in range(ne)]
    f_ext = [0.0] * ndof
    for s in range(ni + 1):
        f_ext[2 * s * refine] += q[s]
    for s, st, qt in springs:
        f_ext[2 * s * refine] += qt
    u = [0.0] * ndof
    for _ in range(200):
        band = Band(ndof)
        r = [-v for v in f_ext]
        for e in range(ne):
            dofs = [2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3]
            k = elem_ei[e] / le**3
            ke = [[12, 6 * le, -12, 6 * le], [6 * le, 4 * le**2, -6 * le, 2 * le**2],
                  [-12, -6 * le, 12, -6 * le], [6 * le, 2 * le**2, -6 * le, 4 * le**2]]
            for a_ in range(4):
                for b_ in range(4):
                    band.add(dofs[a_], dofs[b_], k * ke[a_][b_])
                    r[dofs[a_]] += k * ke[a_][b_] * u[dofs[b_]]
            for gx, gw in GAUSS:
                xi = 0.5 * (gx + 1)
                n = hermite(xi, le)
                z = (e + xi) * le
                w = sum(n[i] * u[dofs[i]] for i in range(4))
                p, g = soil_at(chain, h, z, w)
                if p == 0.0 and g == 0.0:
                    continue
                jw = 0.5 * le * gw
                for a_ in range(4):
                    r[dofs[a_]] -= jw * n[a_] * p
                    for b_ in range(4):
                        band.add(dofs[a_], dofs[b_], -jw * n[a_] * n[b_] * g)
        for s, st, qt in springs:
            d = 2 * s * refine
            band.add(d, d, st)
            r[d] += st * u[d]
        du = band.solve([-v for v in r])
        u = [a + b for a, b in zip(u, du)]
        if max(abs(du[i]) for i in range(0, ndof, 2)) <= 1e-6 * max(1e-30, max(abs(u[i]) for i in range(0, ndof, 2))):
            break
    else:
        raise SystemExit('Newton iteration did not close in 200 steps')
    moments = []
    for s in range(ni + 1):
        node, curv = s * refine, []
        for e, xi in ((node - 1, 1.0), (node, 0.0)):
            if 0 <= e < ne:
                c = curvature_shape(xi, le)
                curv.append(sum(c[i] * u[2 * e + i] for i in range(4)))
        m = ei[s] * sum(curv) / len(curv)
        moments.append(0.0 if s in (0, ni) else m)
    return u[0], moments


def tie_back_springs(rep, width):
    out = []
    for depth, area, e, unbonded, angle, spacing, prestress in rep['tiebacks']:
        c = math.cos(angle * 3.1416 / 180)
        if rep['english']:
            s = nint(12 * depth / rep['h'])
            st = area * e * c / (12 * unbonded * (12 * spacing / width))
            qt = -(width / (12 * spacing)) * prestress * c
        else:
            s = nint(depth / rep['h'])
            st = area * e * c / (unbonded * (spacing / width))
            qt = -(width / spacing) * prestress * c
        out.append((s, st, qt))
    return out


def largest(values):
    return max(values, key=abs)


def check(name, ours, engine, tolerance):
    diff = (engine - ours) / ours
    ok = abs(diff) <= tolerance
    print(f'  {name}: script {ours:.5e}, engine {engine:.4e}, difference {diff:+.2e} '
          f'(limit {tolerance:.0e}) {"ok" if ok else "FAILED"}')
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('report')
    ap.add_argument('--problem', type=int, default=1)
    ap.add_argument('--pyg')
    ap.add_argument('--epg')
    ap.add_argument('--width', type=float, default=None,
                    help='wall width of control record 2 (needed with tie backs)')
    ap.add_argument('--refine', type=int, default=16)
    ap.add_argument('--tolerance', type=float, default=TOLERANCE)
    args = ap.parse_args()
    stem = os.path.splitext(args.report)[0]
    rep = read_report(args.report, args.problem)
    last = len(problem_blocks(open(args.report).read()))
    if args.problem != last and not (args.pyg and args.epg):
        raise SystemExit(f'the files beside the report belong to problem {last}: '
                         f'give --pyg and --epg of problem {args.problem}')
    if rep['tiebacks'] and args.width is None:
        raise SystemExit('the wall has tie backs: give --width')
    q = station_loads(args.epg or stem + '.epg', rep)
    chain = generated_curves(args.pyg or stem + '.pyg', rep['h'])
    springs = tie_back_springs(rep, args.width or 0.0)
    head, moments = solve_wall(rep, q, chain, springs, args.refine)
    head_half, moments_half = solve_wall(rep, q, chain, springs, max(1, args.refine // 2))
    rows = rep['rows']
    m_ours = largest(moments)
    print(f'problem {args.problem}: NI={rep["ni"]}, H={rep["h"]}, {len(chain)} chained curves, '
          f'{len(springs)} tie backs, total earth pressure load {sum(q):.4g}')
    print(f'  largest moment at station {moments.index(m_ours)} (engine: station '
          f'{int(max(rows, key=lambda r: abs(r[4]))[0])})')
    own = max(abs(head - head_half) / abs(head), abs(m_ours - largest(moments_half)) / abs(m_ours))
    ok = own <= 1e-4
    print(f'  own discretisation (refinement {args.refine} against {max(1, args.refine // 2)}): '
          f'{own:.1e} {"ok" if ok else "FAILED"}')
    ok &= check('head deflection', head, rows[0][2], args.tolerance)
    ok &= check('largest moment', m_ours, largest([r[4] for r in rows]), args.tolerance)
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
