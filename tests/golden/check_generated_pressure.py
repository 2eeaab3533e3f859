#!/usr/bin/env python3
"""Independent checks of the examples with generated earth pressure.

  check_generated_pressure.py layered_cantilever REPORT.out
  check_generated_pressure.py braced_clay REPORT.out

Nothing here uses the engine's code. From the soil description of the
example's input it builds the pressure on the wall by hand-book formulas and
compares with the report:
  1. the echoed pressure table, with the hand values rounded to the three
     significant digits of the generated earth pressure file, which is what
     the engine reads back and applies (at the exact depth of each point:
     the depths of the file, also three digits, are only matched to the
     points they were written for);
  2. the pressure at the excavation level;
  3. the active thrust above the excavation;
  4. for the cantilever, the moment at the excavation level against statics
     of the station loads above it;
  5. horizontal and moment equilibrium of the station loads, the soil
     reactions and the strut forces of the report.
Exits 1 when a check fails.

layered_cantilever (SI): Rankine Ka = tan^2(45 - phi/2) (Ka = 1, less 2c, for
the clay), effective vertical stress with the buoyant weight below the
backfill water table, net water gamma_w (z - DWB) less gamma_w (z - DWE) below
the excavation-side water table, the active pressure below the excavation
held at its value for the stress at the excavation level, and the strip
surcharge (2q/pi)(beta - sin beta cos(theta1 + theta2)) taken, as the engine
documents, at the deepest of 200 slices of the wall above the depth. Its
thrust is compared with the sum of the layer resultants of the report.

braced_clay (English): Terzaghi and Peck's soft-clay diagram, rising from 0
at the top to Ka gamma H at H/4 and constant down to H, with Ka = 0.273 (the
optional coefficient, 1 - 4c/(gamma H) for c = 400 psf, gamma = 110 pcf,
H = 20 ft); below the excavation Ka gamma H. Its thrust is the trapezoid's
area Ka gamma H (H - H/8).
"""
import math
import re
import sys

# ----------------------------------------------------- layered_cantilever
GW = 9.81
H, DWB, DWE = 5.0, 2.0, 6.0
L, NI, DH, WA = 12.0, 48, 0.25, 1.0
LAYERS = [(3.0, 18.0, 32.0, 0.0), (8.0, 20.0, 35.0, 0.0), (14.0, 19.0, 0.0, 20.0)]  # bottom, gamma, phi, c
STRIP_Q, STRIP_X, STRIP_B = 20.0, 2.0, 2.0


def layer_at(z):
    """The layer holding depth z; a depth on a boundary belongs to the layer
    above it (the diagram's points close each layer at its bottom)."""
    for bottom, gamma, phi, c in LAYERS:
        if z <= bottom:
            return gamma, phi, c
    return LAYERS[-1][1:]


def ka(phi):
    return math.tan(math.radians(45 - phi / 2)) ** 2


def sigma_eff(z):
    """Effective vertical stress behind the wall, integrated layer by layer."""
    s, top = 0.0, 0.0
    for bottom, gamma, _, _ in LAYERS:
        for a, b in ((top, min(bottom, DWB)), (max(top, DWB), bottom)):
            lo, hi = max(a, 0.0), min(b, z)
            if hi > lo:
                s += (gamma - (GW if a >= DWB else 0.0)) * (hi - lo)
        top = bottom
    return s


def strip(z):
    slice_ = L / 200
    j = min(math.ceil(z / slice_) - 1, 200)
    if j < 1:
        return 0.0
    zj = j * slice_
    t1 = math.atan((STRIP_X + STRIP_B / 2) / zj)
    t2 = math.atan((STRIP_X - STRIP_B / 2) / zj)
    beta = t1 - t2
    return 2 * STRIP_Q / math.pi * (beta - math.sin(beta) * math.cos(t1 + t2))


def cantilever_pressure(z):
    """Total pressure on the wall at depth z: active + surcharge + net water."""
    _, phi, c = layer_at(z)
    k = ka(phi)
    active = k * sigma_eff(min(z, H)) - 2 * c * math.sqrt(k)
    water = GW * max(0.0, z - DWB) - GW * max(0.0, z - DWE)
    return max(active, 0.0) + strip(z) + water


# ------------------------------------------------------------ braced_clay
B_H, B_KA, B_GAMMA = 240.0, 0.273, 110.0 / 1728   # in, -, lb/in3


def braced_pressure(z):
    """Terzaghi-Peck soft clay: rises over H/4 to Ka gamma H, constant below."""
    peak = B_KA * B_GAMMA * B_H
    return peak * min(z / (B_H / 4), 1.0)


MODELS = {
    # name: pressure(z) per unit area, free height, NI, increment, width,
    # depth shown per length unit, thrust by hand
    'layered_cantilever': (cantilever_pressure, H, NI, DH, WA, 1.0, None),
    'braced_clay': (braced_pressure, B_H, 80, 6.0, 12.0, 12.0,
                    B_KA * B_GAMMA * B_H * (B_H - B_H / 8)),
}


def as_filed(x):
    """The value as the generated earth pressure file holds it: E10.3, three
    significant digits. The engine loads the wall with these values."""
    return float(f'{x:.2e}') if x else 0.0


def report_tables(path):
    """The echoed pressure table (depth as shown, load per unit length), the
    sum of the layer and water resultants, the station rows and the
    restraint rows (station, force) of the report."""
    text = open(path).read()
    echo = text.split('--------       ------------------------\n', 1)[1]
    table = []
    for line in echo.splitlines():
        vals = line.split()
        if len(vals) != 2:
            break
        table.append((float(vals[0]), float(vals[1])))
    layers = text.split('ACTIVE EARTH PRESSURE OF EACH LAYER')[1].split('DEPTH         ACTIVE')[0]
    layer_part, _, water_part = layers.partition('ACTIVE WATER PRESSURE OF EACH LAYER')
    resultant = sum(float(v[0]) + float(v[2]) + float(v[4]) + float(v[6])
                    for v in (row.split() for row in
                              re.findall(r'^ +\d+((?: +-?\d+\.\d+){7})$', layer_part, re.M)))
    resultant += sum(float(a) + float(b) for a, b in
                     re.findall(r'^ +\d+ +(-?\d+\.\d+) +[\d.]+ +(-?\d+\.\d+) +[\d.]+$', water_part, re.M))
    results = text.split('     RESULTS\n')[1]
    rows, restraints = [], []
    section = results.split('RESTRAINT RESULTS')
    for line in section[0].splitlines():
        vals = line.split()
        if len(vals) == 9 and re.match(r'^\d+$', vals[0]):
            rows.append([float(v) for v in vals])
    if len(section) > 1:
        for line in section[1].split('\n\n\n')[0].splitlines():
            vals = line.split()
            if len(vals) == 4 and re.match(r'^\d+$', vals[0]):
                restraints.append((int(vals[0]), float(vals[2])))
    return table, resultant, rows, restraints


def check(name, value, limit):
    ok = abs(value) <= limit
    print(f'  {name}: {value:.3e} (limit {limit:.1e}) {"ok" if ok else "FAILED"}')
    return ok


def main(example, report):
    pressure, h, ni, dh, width, per_shown, hand_thrust = MODELS[example]
    table, resultant, rows, restraints = report_tables(report)
    load = lambda z: as_filed(pressure(z)) * width        # what the engine applies, per unit length
    ok = True
    worst = max(abs(p - load(z * per_shown)) / max(load(z * per_shown), 1.0) for z, p in table)
    ok &= check('echoed pressures against the hand diagram (relative)', worst, 2e-3)

    p_exc = pressure(h) * width
    echoed = dict(table)[h / per_shown]
    print(f'pressure at the excavation level: hand {p_exc:.3f}, report {echoed:.3f} (per unit length)')
    ok &= check('pressure at the excavation level (relative)', (echoed - p_exc) / p_exc, 2e-3)

    n = 50000
    thrust = sum(pressure((i + 0.5) * h / n) for i in range(n)) * h / n * width
    # Station loads: the trapezoid rule on the station spacing, with the
    # three-digit values of the file, is within 5e-3 of the fine integral.
    q = [0.0] + [load(k * dh) * dh for k in range(1, ni + 1)]
    exc = round(h / dh)
    on_stations = sum(q[1:exc]) + q[exc] / 2
    print(f'active thrust above the excavation: hand {thrust:.2f}, station loads {on_stations:.2f}')
    ok &= check('thrust against the station loads (relative)', (on_stations - thrust) / thrust, 5e-3)
    if hand_thrust is not None:
        ok &= check(f'thrust against the closed form {hand_thrust * width:.2f} (relative)',
                    (thrust - hand_thrust * width) / (hand_thrust * width), 1e-4)
    else:
        print(f'  sum of the layer and water resultants of the report: {resultant:.2f}')
        ok &= check('thrust against the layer resultants (relative)', (resultant - thrust) / thrust, 1e-2)

    if not restraints:
        statics = sum(q[k] * (exc - k) * dh for k in range(exc))
        moment = rows[exc][4]
        print(f'moment at the excavation level: statics {statics:.2f}, report {moment:.2f}')
        ok &= check('moment at the excavation level (relative)', (moment - statics) / statics, 1e-3)

    soil = [r[6] * dh for r in rows]
    total = sum(q)
    force = sum(q) + sum(soil) - sum(f for _, f in restraints)
    turn = (sum(k * dh * (q[k] + soil[k]) for k in range(ni + 1)) -
            sum(s * dh * f for s, f in restraints))
    print(f'total earth pressure load {total:.2f}, strut forces {[f for _, f in restraints]}')
    ok &= check('horizontal equilibrium / total load', force / total, 2e-3)
    ok &= check('moment equilibrium / (total load x wall length)', turn / (total * ni * dh), 2e-3)
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
