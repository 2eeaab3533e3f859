#!/usr/bin/env python3
"""Independent checks of an example's report, made before its expected files
are frozen. Nothing here uses the engine's code: the loads and the p-y curves
are taken from the input file, the results from the report's station,
restraint and tie back tables.

  check_example.py INPUT.dat REPORT.out

For every problem of the run it checks
  1. horizontal equilibrium: earth pressure loads + soil reactions + tie back
     forces - restraint forces = 0 (relative to the total earth pressure load);
  2. moment equilibrium about the top of the wall, the same way;
  3. the soil reaction of every station equals the reaction of its p-y curves
     (interpolated between chained curves) at the printed deflection;
  4. for a wall with no support above the excavation, the moment at the
     excavation level equals the statics of the pressure loads above it.
It prints each figure and exits 1 when a check fails.
"""
import re
import sys

def numbers(line):
    return [float(v.replace('D', 'E')) for v in re.split(r'[ ,]+', line.split('!')[0].strip()) if v]

def parse_input(path):
    """Problems of an input file written like the examples: the pressure table
    after '! earth pressure points', the curves after '! curve at' lines."""
    lines = open(path).read().splitlines()
    problems, i = [], 0
    while i < len(lines):
        if '! earth pressure points' in lines[i]:
            m = int(numbers(lines[i])[0])
            table = [numbers(lines[i + 1 + k])[:2] for k in range(m)]
            problems.append({'pressure': table, 'curves': []})
            i += m + 1
            continue
        if '! curve at' in lines[i]:
            sta, npts = [int(v) for v in numbers(lines[i])[:2]]
            pts = [numbers(lines[i + 1 + k])[:2] for k in range(npts)]
            problems[-1]['curves'].append((sta, pts))
            i += npts + 1
            continue
        i += 1
    return problems

def parse_report(path):
    """Per problem: H, NI, excavation station, the station rows, the tie back
    and restraint rows."""
    text = open(path).read()
    out = []
    for block in re.split(r'\n     RESULTS\n     -------\n', text)[1:]:
        rows, restraints, tiebacks, section = [], [], [], 'stations'
        for line in block.splitlines():
            if 'RESTRAINT RESULTS' in line: section = 'restraints'
            if 'TIE BACK RESULTS' in line: section = 'tiebacks'
            if 'NODE REACTIONS' in line: section = 'nodes'
            if 'END OF ANALYSIS' in line or 'KORVEL for Windows' in line: break
            vals = line.split()
            if not vals or not re.match(r'^-?\d+$', vals[0]):
                continue
            try:
                nums = [float(v) for v in vals]
            except ValueError:
                continue
            if section == 'stations' and len(nums) == 9: rows.append(nums)
            if section == 'restraints' and len(nums) == 4: restraints.append(nums)
            if section == 'tiebacks' and len(nums) == 6: tiebacks.append(nums)
        out.append({'rows': rows, 'restraints': restraints, 'tiebacks': tiebacks})
    heads = re.findall(r'INCREMENT LENGTH\s+=\s+([\d.]+)', text)
    for r, h in zip(out, heads):
        r['h'] = float(h)
    return out

def interp_table(table, z):
    if z < table[0][0]: return table[0][1]
    for (d0, e0), (d1, e1) in zip(table, table[1:]):
        if d1 >= z:
            return e0 + (z - d0) / (d1 - d0) * (e1 - e0) if d1 > d0 else e1
    return None

def pressure_loads(table, h, ni):
    """Concentrated loads: pressure at each station depth times H, stations
    1 .. nint(D(m)/H); beyond the last depth the load of the station above."""
    kmax = int(round(table[-1][0] / h)) + 1
    q, last = [0.0] * (ni + 1), 0.0
    for k in range(1, min(kmax - 1, ni) + 1):
        v = interp_table(table, k * h)
        last = last if v is None else v
        q[k] = last * h
    return q

def curve_reaction(pts, u):
    ys = [p[0] for p in pts]; ps = [p[1] for p in pts]
    k = 1
    while k < len(ys) - 1 and u > ys[k]: k += 1
    if ys[k] == ys[k - 1]: return 0.0
    g = (ps[k] - ps[k - 1]) / (ys[k] - ys[k - 1])
    return ps[k - 1] + g * (u - ys[k - 1])

def soil_reactions(curves, w, ni):
    """Soil reaction per unit length at each station from chained curves,
    half terms at the ends of each span."""
    p = [0.0] * (ni + 1)
    for (s1, c1), (s2, c2) in zip(curves, curves[1:]):
        last = min(s2, ni)
        for s in range(s1, last + 1):
            t = (s - s1) / (s2 - s1)
            v = (1 - t) * curve_reaction(c1, w[s]) + t * curve_reaction(c2, w[s])
            p[s] += v * (0.5 if s in (s1, last) else 1.0)
    return p

def check(name, value, limit):
    ok = abs(value) <= limit
    print(f'  {name}: {value:.3e} (limit {limit:.1e}) {"ok" if ok else "FAILED"}')
    return ok

def main(inp, rep):
    ok = True
    for n, (pi, pr) in enumerate(zip(parse_input(inp), parse_report(rep)), 1):
        h, rows = pr['h'], pr['rows']
        ni = len(rows) - 1
        w = [r[2] for r in rows]
        x = [r[0] * h for r in rows]
        q = pressure_loads(pi['pressure'], h, ni)
        soil = [r[6] * h for r in rows]
        fh = [(int(t[1]), t[3]) for t in pr['tiebacks']]
        rf = [(int(t[0]), t[2]) for t in pr['restraints']]
        total = sum(q)
        force = sum(q) + sum(soil) + sum(f for _, f in fh) - sum(f for _, f in rf)
        moment = (sum(xi * (qi + si) for xi, qi, si in zip(x, q, soil)) +
                  sum(x[s] * f for s, f in fh) - sum(x[s] * f for s, f in rf))
        print(f'problem {n}: NI={ni}, H={h}, total earth pressure load {total:.1f}')
        ok &= check('horizontal equilibrium / total load', force / total, 2e-3)
        ok &= check('moment equilibrium / (total load x wall length)', moment / (total * ni * h), 2e-3)
        p = soil_reactions(pi['curves'], w, ni)
        scale = max(abs(v) for v in p) or 1.0
        worst = max(abs(p[s] - rows[s][6]) for s in range(ni + 1)) / scale
        ok &= check('soil reaction from the curves at the printed deflections', worst, 5e-3)
        if not fh and not rf:
            exc = pi['curves'][0][0]
            statics = sum(q[k] * (exc - k) * h for k in range(exc))
            ok &= check(f'moment at station {exc} against statics {statics:.1f}',
                        (rows[exc][4] - statics) / statics, 1e-3)
    return 0 if ok else 1

if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
