#!/usr/bin/env python3
"""Independent head deflections of a laterally loaded pile in soft clay on
Matlock's curves, static and cyclic, from small to large head loads.
Nothing here uses the engine's code or its generated files.

  check_soft_clay_pile.py [--refine R]

The pile (English units): a 12.75 in pipe pile 42 ft long (504 in), EI =
1069 in^4 x 29e6 psi, free head, a lateral load V at the head, no axial
load. Soft clay over its whole length, water at the surface: total unit
weight 0.06 pci (effective 0.024 pci), c = 0.75 psi, E50 = 0.005, b = 12.75
in: the example soft_clay_pile (cyclic, V = 8 kips), whose head load and
loading flag tests/unit/analysis/pile_curves_test.cpp changes.

Matlock (1970), at depth z with b, c, effective unit weight g, J = 0.5:
  pu = (3 + g z / c + J z / b) c b, at most 9 c b;  y50 = 2.5 E50 b;
  p = 0.5 pu (y / y50)^(1/3) up to 8 y50 (static) or 3 y50 (cyclic);
  static beyond 8 y50: pu;
  cyclic beyond 3 y50: at z >= xr = 6 c b / (g b + J c), 0.72 pu; above xr
  from 0.72 pu linearly down to 0.72 pu z / xr at 15 y50, held beyond.
The curves are evaluated exactly (not at 17 points).

The soil is placed as a wall analysis with generated curves places it:
five curve depths in the one layer (0.1 in, a quarter, a half, three
quarters of the layer down to the tip plus two increments, and 0.1 in above
its end: 0.1, 129, 258, 387, 515.9 in), each curve computed at its own
depth and standing at the station nint(depth / H) (H = 6 in: stations 0,
22, 43, 65 and 86, the last cut at the tip, station 84); between two
stations the resistance at a deflection is interpolated linearly in depth
between the two curves. A negative deflection meets the same curve (the
soil surface is at the head on both sides), mirrored.

The beam: cubic (Hermite) elements, R per increment (default 8), the soil
reaction integrated over each element by three-point Gauss quadrature, the
nonlinear system solved by a secant-modulus iteration (each Gauss point a
linear spring p(w)/w, which stays positive on the softening branches too),
stopped when no node moves by more than 1e-9 of the head deflection. A load
the soil cannot carry makes the iteration run away: reported as "fails".

Against the engine: its curves are 17-point polylines of these curves (the
chords lie below the concave cube root, up to about 10 % between the second
and third points, 0.002 and 0.02 y50, a few percent between later ones),
and it solves by finite differences at H. Hence the comparison "within a
few percent": tests/unit/analysis/pile_curves_test.cpp allows 5 %.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_generated_wall import Band, GAUSS, hermite  # noqa: E402

LENGTH, H = 504.0, 6.0
EI = 1069.0 * 29.0e6
B, C, G, E50 = 12.75, 0.75, 0.06 - 0.036, 0.005
CURVE_DEPTHS = [0.1, 129.0, 258.0, 387.0, 515.9]
LOADS = [1000.0, 2000.0, 4000.0, 6000.0, 8000.0, 9000.0, 10000.0]


def matlock(z, y, cyclic):
    """Soil reaction per unit length (force on the pile) at depth z,
    deflection y: resisting, opposite in sign to y."""
    pu = min(3 + G * z / C + 0.5 * z / B, 9.0) * C * B
    y50 = 2.5 * E50 * B
    a = abs(y)
    if a <= (3 if cyclic else 8) * y50:
        p = 0.5 * pu * (a / y50) ** (1 / 3)
    elif not cyclic:
        p = pu
    else:
        xr = 6 * C * B / (G * B + 0.5 * C)
        if z >= xr:
            p = 0.72 * pu
        else:
            pd = 0.72 * pu * z / xr
            p = 0.72 * pu + (min(a, 15 * y50) - 3 * y50) * (pd - 0.72 * pu) / (12 * y50)
    return -math.copysign(p, y)


def nint(x):
    return int(math.floor(x + 0.5))


def soil_at(z, y, cyclic):
    """Resistance per unit length at depth z: linear in depth between the
    two curves whose stations hold z."""
    placed = [(nint(d / H) * H, d) for d in CURVE_DEPTHS]
    for (z1, d1), (z2, d2) in zip(placed, placed[1:]):
        if z1 <= z <= z2:
            t = (z - z1) / (z2 - z1)
            return (1 - t) * matlock(d1, y, cyclic) + t * matlock(d2, y, cyclic)
    return 0.0


def head_deflection(load, cyclic, refine):
    ne = nint(LENGTH / H) * refine
    le = H / refine
    ndof = 2 * (ne + 1)
    k = EI / le**3
    ke = [[12, 6 * le, -12, 6 * le], [6 * le, 4 * le**2, -6 * le, 2 * le**2],
          [-12, -6 * le, 12, -6 * le], [6 * le, 2 * le**2, -6 * le, 4 * le**2]]
    f = [0.0] * ndof
    f[0] = load
    u = [0.0] * ndof
    y_floor = 1e-9 * 2.5 * E50 * B
    for _ in range(5000):
        band = Band(ndof)
        for e in range(ne):
            dofs = [2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3]
            for a in range(4):
                for b in range(4):
                    band.add(dofs[a], dofs[b], k * ke[a][b])
            for gx, gw in GAUSS:
                xi = 0.5 * (gx + 1)
                n = hermite(xi, le)
                w = sum(n[i] * u[dofs[i]] for i in range(4))
                w = math.copysign(max(abs(w), y_floor), w if w != 0 else 1.0)
                secant = -soil_at((e + xi) * le, w, cyclic) / w
                for a in range(4):
                    for b in range(4):
                        band.add(dofs[a], dofs[b], 0.5 * le * gw * secant * n[a] * n[b])
        new = band.solve(f)
        change = max(abs(new[i] - u[i]) for i in range(0, ndof, 2))
        u = new
        if abs(u[0]) > 1e3:
            return None
        if change <= 1e-9 * abs(u[0]):
            return u[0]
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--refine', type=int, default=8)
    args = ap.parse_args()
    for cyclic in (False, True):
        for load in LOADS:
            y = head_deflection(load, cyclic, args.refine)
            y_half = head_deflection(load, cyclic, max(1, args.refine // 2))
            name = 'cyclic' if cyclic else 'static'
            if y is None:
                print(f'{name:7s} V = {load:7.0f} lb: fails')
            else:
                own = abs(y - y_half) / abs(y) if y_half is not None else float('nan')
                print(f'{name:7s} V = {load:7.0f} lb: head deflection {y:.6g} in '
                      f'(own discretisation {own:.1e})')
    return 0


if __name__ == '__main__':
    sys.exit(main())
