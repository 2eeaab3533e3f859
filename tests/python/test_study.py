"""The parametric study of examples/python_study: its runs against the
physics of a cantilever (more earth pressure, more deflection), the run at
the example's own pressure against the example's input data file, and the
script run headless, writing its PNG, or printing without matplotlib."""
import contextlib
import io
import os
import runpy
import struct
import subprocess
import sys
import tempfile
import types
import unittest

import korvel
from support import SOURCE, example

SCRIPT = os.path.join(SOURCE, "examples", "python_study", "study.py")


def load_study():
    """The script's functions, loaded without running it as a program."""
    return types.SimpleNamespace(**runpy.run_path(SCRIPT, run_name="study"))


def has_matplotlib():
    try:
        import matplotlib  # noqa: F401
        return True
    except ImportError:
        return False


class StudyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.study = load_study()
        cls.runs = cls.study.run_study()

    def test_deflection_grows_with_the_earth_pressure(self):
        closed = [(f, p) for f, p in self.runs if p.outcome == "closed"]
        self.assertGreaterEqual(len(closed), 3)
        heads = [p.stations[0][1] for _, p in closed]
        self.assertEqual(heads, sorted(heads))
        self.assertEqual(len(set(heads)), len(heads))
        # A load beyond one whose analysis exceeded the deflection limit
        # exceeds it too: the failures, if any, are the largest factors.
        outcomes = [p.outcome for _, p in self.runs]
        self.assertEqual(outcomes, ["closed"] * len(closed)
                         + ["deflection limit exceeded"] * (len(outcomes) - len(closed)))
        rows = self.study.deflection_envelope(self.runs)
        self.assertEqual(len(rows), len(closed[0][1].stations))
        for depth, least, largest in rows:
            self.assertLessEqual(least, largest)
        self.assertEqual(rows[0][1:], (heads[0], heads[-1]))
        self.assertEqual(rows[-1][0], 30.0)  # the wall is 30 ft high

    def test_own_pressure_is_the_example(self):
        [own] = [p for f, p in self.runs if f == 1.0]
        [classic] = korvel.run(example("cantilever")).problems
        self.assertEqual((own.outcome, own.iterations), (classic.outcome, classic.iterations))
        self.assertEqual([tuple(r) for r in own.stations], [tuple(r) for r in classic.stations])

    @unittest.skipUnless(has_matplotlib(), "without matplotlib")
    def test_script_writes_the_plot_headless(self):
        with tempfile.TemporaryDirectory() as folder:
            environment = {k: v for k, v in os.environ.items()
                           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "MPLBACKEND")}
            environment["PYTHONPATH"] = os.path.dirname(os.path.dirname(korvel.__file__))
            done = subprocess.run([sys.executable, SCRIPT], cwd=folder, env=environment,
                                  capture_output=True, text=True, timeout=300)
            self.assertEqual(done.returncode, 0, done.stderr)
            png = os.path.join(folder, "deflection_envelope.png")
            self.assertIn("envelope written to deflection_envelope.png", done.stdout)
            with open(png, "rb") as f:
                data = f.read()
            self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
            width, height = struct.unpack(">II", data[16:24])
            self.assertEqual((width, height), (500, 700))
            self.assertGreater(len(data), 20000)
            import matplotlib.image
            pixels = matplotlib.image.imread(png)[:, :, :3]
            drawn = (pixels < 0.9).any(axis=2).mean()
            self.assertGreater(drawn, 0.05)  # the band, the lines, the text

    @unittest.skipIf(has_matplotlib(), "matplotlib is present")
    def test_printed_without_matplotlib(self):
        with tempfile.TemporaryDirectory() as folder:
            png = os.path.join(folder, "envelope.png")
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                self.assertEqual(self.study.main(["--output", png]), 0)
            self.assertFalse(os.path.exists(png))
        lines = out.getvalue().splitlines()
        self.assertIn("depth (ft)  least deflection (in)  largest deflection (in)", lines)
        self.assertIn("factor 1.00: closed in 5 iterations", lines)
        table = lines[lines.index("depth (ft)  least deflection (in)  largest deflection (in)") + 1:]
        self.assertEqual(len(table), 11)  # every sixth of the 61 stations
        self.assertEqual(float(table[0].split()[0]), 0.0)


if __name__ == "__main__":
    unittest.main()
