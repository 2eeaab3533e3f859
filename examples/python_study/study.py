"""A parametric study in Python: the cantilever example under earth
pressures from half to one and a half times its own, each run in memory without files; the deflection
envelope over the loads, plotted with matplotlib when it is present and
printed otherwise.

    PYTHONPATH=python KORVEL_LIBRARY=build/release/libkorvel.so.1 \
        python3 examples/python_study/study.py

After `cmake --install`, the package finds the library by itself:
PYTHONPATH=PREFIX/lib/python3/dist-packages python3 study.py. With
matplotlib the envelope goes to deflection_envelope.png."""
import os

import korvel

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "..", "cantilever", "cantilever.dat")


def with_pressure(text, factor):
    """The example with the peak of its earth pressure table (50 lb/in at
    the depth of excavation) scaled by `factor`."""
    return text.replace("\n180.0 50.0000", "\n180.0 %.4f" % (50.0 * factor), 1)


def main():
    with open(BASE) as f:
        text = f.read()
    factors = [0.5, 0.75, 1.0, 1.25, 1.5]
    envelope = None
    for factor in factors:
        result = korvel.run(text if factor == 1.0 else with_pressure(text, factor))
        p = result.problems[0]
        print("factor %.2f: %s in %d iterations" % (factor, p.outcome, p.iterations))
        if p.outcome != "closed":
            continue
        rows = [(r[0] / 12.0, r[1]) for r in p.stations]  # depth ft, deflection in
        if envelope is None:
            envelope = [[d, w, w] for d, w in rows]
        for e, (_, w) in zip(envelope, rows):
            e[1], e[2] = min(e[1], w), max(e[2], w)
    try:
        import matplotlib.pyplot as plt
    except ImportError:
        print("depth (ft)  least deflection (in)  largest deflection (in)")
        for d, lo, hi in envelope[::6]:
            print("%9.2f  %21.4e  %23.4e" % (d, lo, hi))
        return
    depth = [e[0] for e in envelope]
    plt.fill_betweenx(depth, [e[1] for e in envelope], [e[2] for e in envelope], alpha=0.4)
    plt.gca().invert_yaxis()
    plt.xlabel("deflection (in)")
    plt.ylabel("depth (ft)")
    plt.title("Deflection envelope over the load factors")
    plt.savefig("deflection_envelope.png")


if __name__ == "__main__":
    main()
