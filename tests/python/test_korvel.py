"""The Python package over the installed library: an example's station table
against the plot data file the classic run writes; a failed analysis and an
input error come back as outcomes; without NumPy the tables are tuples."""
import os
import unittest

import korvel

SOURCE = os.environ["KORVEL_SOURCE_DIR"]


def example(name):
    return os.path.join(SOURCE, "examples", name, name + ".dat")


def plot_station_rows(path):
    """The seven-value rows of a plot data file (the station rows)."""
    rows = []
    with open(path) as f:
        for line in f:
            values = line.split()
            if len(values) == 7:
                rows.append([float(v) for v in values])
    return rows


class PackageTest(unittest.TestCase):
    def test_station_table_is_the_plot_data(self):
        result = korvel.run(example("cantilever"))
        self.assertEqual(result.status, "completed")
        self.assertEqual(len(result.problems), 1)
        p = result.problems[0]
        self.assertEqual(p.outcome, "closed")
        self.assertEqual(p.iterations, 5)
        self.assertEqual(p.units, "English")
        plot = plot_station_rows(
            os.path.join(SOURCE, "examples", "cantilever", "expected", "cantilever.plt"))
        self.assertEqual(len(p.stations), len(plot))
        self.assertEqual(tuple(p.stations.columns)[:3], ("depth", "deflection", "slope"))
        # Plot columns: X, deflection, moment, shear, net force, EI, soil
        # reaction, at five significant digits.
        order = [0, 1, 3, 4, 6, 7, 5]
        for row, shown in zip(p.stations, plot):
            for column, value in zip(order, shown):
                self.assertAlmostEqual(row[column], value, delta=abs(value) * 5.1e-5 + 1e-300)
        self.assertIn("END OF ANALYSIS", result.report)
        self.assertEqual(result.report_path, "")

    def test_text_and_files_when_asked(self):
        with open(example("tieback")) as f:
            text = f.read()
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            result = korvel.run(text, folder=folder, name="wall.dat")
            self.assertTrue(os.path.exists(os.path.join(folder, "wall.out")))
            self.assertEqual(result.report, "")
        self.assertEqual(len(result.problems[0].tie_backs), 1)
        self.assertEqual(result.problems[0].tie_backs.columns[0], "number")

    def test_failures_are_outcomes(self):
        with open(example("cantilever")) as f:
            broken = f.read().replace("\n60 ", "\nx ", 1)
        result = korvel.run(broken)
        self.assertEqual(result.status, "input error")
        self.assertEqual(result.problems[-1].outcome, "input error")
        self.assertIn("ERROR", result.report)
        self.assertEqual(len(result.problems[-1].stations), 0)
        missing = korvel.run("no such file.dat\n")
        self.assertEqual(missing.status, "input error")

    @unittest.skipIf(korvel._np is not None, "NumPy is present")
    def test_tables_without_numpy(self):
        p = korvel.run(example("cantilever")).problems[0]
        self.assertIsInstance(p.stations, korvel.Table)
        self.assertIsInstance(p.stations[0], tuple)
        self.assertEqual(len(p.stations[0]), 8)


if __name__ == "__main__":
    unittest.main()
