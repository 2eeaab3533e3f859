"""A parametric study in Python: the cantilever example under earth
pressures from half to one and a half times its own, each run in memory
without files, and the envelope of the deflections over those loads,
plotted with matplotlib (to a PNG, without a display) or printed when
matplotlib is missing.

The wall is the named input examples/cantilever/cantilever.toml read as a
dict; each variant is that dict with its earth pressure loads scaled, run
by korvel.run (which converts it with the command-line tool `korvel`).

    PYTHONPATH=python KORVEL_LIBRARY=build/release/libkorvel.so.1 \\
        python3 examples/python_study/study.py [--output envelope.png]

After `cmake --install`, the package finds the library and the tool by
itself: PYTHONPATH=PREFIX/lib/python3/dist-packages python3 study.py.

In a notebook, the steps are functions:

    import study
    runs = study.run_study([0.5, 1.0, 1.5])     # (factor, problem) pairs
    rows = study.deflection_envelope(runs)      # depth, least, largest
    study.plot(runs, rows, "envelope.png")
"""
import argparse
import copy
import os
import tomllib

import korvel

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "..", "cantilever", "cantilever.toml")
FACTORS = (0.5, 0.75, 1.0, 1.25, 1.5)


def base_wall():
    """The cantilever example as a dict of its named keys."""
    with open(BASE, "rb") as f:
        return tomllib.load(f)


def with_pressure(wall, factor):
    """The wall with every load of its earth pressure table times `factor`."""
    variant = copy.deepcopy(wall)
    for point in variant["pressure"]:
        point["load"] *= factor
    return variant


def run_study(factors=FACTORS):
    """Runs the wall under each load factor: (factor, problem) pairs."""
    wall = base_wall()
    return [(factor, korvel.run(with_pressure(wall, factor)).problems[0]) for factor in factors]


def deflection_envelope(runs):
    """Over the runs that closed: rows of depth (ft), least and largest
    deflection (in) at each station."""
    closed = [p for _, p in runs if p.outcome == "closed"]
    if not closed:
        return []
    rows = []
    for station in range(len(closed[0].stations)):
        deflections = [p.stations[station][1] for p in closed]
        rows.append((closed[0].stations[station][0] / 12.0, min(deflections), max(deflections)))
    return rows


def plot(runs, rows, path):
    """The envelope as a shaded band, each closed run as a line, to the PNG
    at `path` (matplotlib's Agg backend: no display needed)."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    figure, axes = plt.subplots(figsize=(5, 7))
    depth = [r[0] for r in rows]
    axes.fill_betweenx(depth, [r[1] for r in rows], [r[2] for r in rows], alpha=0.3,
                       label="envelope")
    for factor, p in runs:
        if p.outcome == "closed":
            axes.plot([r[1] for r in p.stations], [r[0] / 12.0 for r in p.stations],
                      linewidth=1, label="pressure x %.2f" % factor)
        else:  # named in the legend, without a line
            axes.plot([], [], " ", label="pressure x %.2f: %s" % (factor, p.outcome))
    axes.invert_yaxis()
    axes.axvline(0.0, color="black", linewidth=0.5)
    axes.set_xlabel("deflection (in)")
    axes.set_ylabel("depth (ft)")
    axes.set_title("Deflection envelope over the load factors")
    axes.legend(loc="lower right")
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default="deflection_envelope.png",
                        help="the PNG of the envelope (default: %(default)s)")
    args = parser.parse_args(argv)
    runs = run_study()
    for factor, p in runs:
        print("factor %.2f: %s in %d iterations" % (factor, p.outcome, p.iterations))
    rows = deflection_envelope(runs)
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print("depth (ft)  least deflection (in)  largest deflection (in)")
        for depth, least, largest in rows[::6]:
            print("%9.2f  %21.4e  %23.4e" % (depth, least, largest))
        return 0
    plot(runs, rows, args.output)
    print("envelope written to %s" % args.output)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
