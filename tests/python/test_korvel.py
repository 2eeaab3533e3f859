"""The Python package over the library: every example's station table
against the stations CSV the command-line tool writes for the same input; a
failed analysis and an input error come back as outcomes with the rest of
the run; the tables as NumPy arrays and data frames, or as tuples without
NumPy."""
import copy
import os
import tempfile
import tomllib
import unittest

import korvel
from support import EXAMPLES, by_stage, example, read, tool_csv

# The tool's CSV tables hold the values of the report and plot data files:
# five significant digits, four for the slope (from the report).
CSV_DIGITS = 5.1e-5
SLOPE_DIGITS = 5.1e-4
# Station table column -> stations CSV column title (its unit follows), and
# the relative difference its digits allow.
STATION_CSV = [("deflection", "deflection", CSV_DIGITS), ("slope", "slope", SLOPE_DIGITS),
               ("moment", "moment", CSV_DIGITS), ("shear", "shear", CSV_DIGITS),
               ("soil_reaction", "soil reaction", CSV_DIGITS),
               ("net_force", "net force per station", CSV_DIGITS), ("ei", "EI", CSV_DIGITS)]


def csv_value(row, title):
    [key] = [k for k in row if k == title or k.startswith(title + " (")]
    return float(row[key])


def depth_in_csv_unit(problem, depth):
    """The CSV gives the depth of a station in ft (English) or m (SI)."""
    return depth / 12.0 if problem.units == "English" else depth


class StationTableTest(unittest.TestCase):
    def test_station_table_is_the_stations_csv(self):
        for name in EXAMPLES:
            with self.subTest(example=name):
                stages = by_stage(tool_csv(name, "stations"))
                result = korvel.run(example(name))
                self.assertEqual(result.status, "completed")
                problems = [p for p in result.problems if len(p.stations)]
                self.assertEqual(len(problems), len(stages))
                for p, rows in zip(problems, stages):
                    self.assertEqual(len(p.stations), len(rows))
                    columns = list(p.stations.columns)
                    for station, (values, row) in enumerate(zip(p.stations, rows)):
                        self.assertEqual(int(row["station"]), station)
                        shown = csv_value(row, "depth")
                        self.assertAlmostEqual(depth_in_csv_unit(p, values[0]), shown,
                                               delta=abs(shown) * CSV_DIGITS)
                        for column, title, digits in STATION_CSV:
                            shown = csv_value(row, title)
                            self.assertAlmostEqual(values[columns.index(column)], shown,
                                                   delta=abs(shown) * digits,
                                                   msg="%s at station %d" % (column, station))

    def test_report_text_without_files_and_files_when_asked(self):
        text = read(example("tieback"))
        kept = korvel.run(text)
        self.assertIn("END OF ANALYSIS", kept.report)
        self.assertEqual(kept.report_path, "")
        with tempfile.TemporaryDirectory() as folder:
            result = korvel.run(text, folder=folder, name="wall.dat")
            self.assertEqual(read(os.path.join(folder, "wall.out")).count("END OF ANALYSIS"), 1)
            self.assertEqual(result.report, "")
            self.assertEqual(result.report_path, os.path.join(folder, "wall.out"))
        self.assertEqual(len(result.problems[0].tie_backs), 1)
        self.assertEqual(result.problems[0].tie_backs.columns[0], "number")


class ChecksTest(unittest.TestCase):
    """The checks beside the analysis reach Python with the run's options."""

    def test_embedment_check_and_its_factor(self):
        first = korvel.run(example("tieback_sand_rock")).problems[0]
        check = first.embedment
        self.assertEqual(check["method"], "free earth support")
        self.assertEqual(check["passive_factor"], 1.5)
        self.assertGreater(check["factor_of_safety"], 1.5)
        self.assertLess(check["required_embedment"], check["embedment"])
        # A larger factor on the passive pressure asks for a deeper wall and
        # leaves the factor of safety of the wall as it is.
        stricter = korvel.run(example("tieback_sand_rock"), passive_factor=3.0).problems[0]
        self.assertEqual(stricter.embedment["passive_factor"], 3.0)
        self.assertEqual(stricter.embedment["factor_of_safety"], check["factor_of_safety"])
        self.assertGreater(stricter.embedment["required_embedment"], check["required_embedment"])
        pressure_table = korvel.run(example("cantilever")).problems[0].embedment
        self.assertEqual(pressure_table["method"], "does not apply")
        self.assertIn("generated earth pressure", pressure_table["reason"])

    def test_bending_check_is_moment_over_capacity(self):
        capacity = 1.0e6  # lb-in
        self.assertIsNone(korvel.run(example("cantilever")).problems[0].section)
        p = korvel.run(example("cantilever"), moment_capacities=[capacity]).problems[0]
        moments = [row[list(p.stations.columns).index("moment")] for row in p.stations]
        expected = [abs(m) / capacity for m in moments]
        self.assertEqual(len(p.section["utilisation"]), len(expected))
        for got, want in zip(p.section["utilisation"], expected):
            self.assertAlmostEqual(got, want, delta=1e-9)
        self.assertAlmostEqual(p.section["max_utilisation"], max(expected), delta=1e-9)
        self.assertEqual(p.section["cross_section"], 1)


def stages_with(change):
    """The stages example as a dict of its named keys, with one change."""
    with open(example("stages", ".toml"), "rb") as f:
        named = tomllib.load(f)
    changed = copy.deepcopy(named)
    change(changed)
    return changed


def in_stage(stage, key, value):
    """A change of `analysis.key` in stage 1, 2 or 3 (the top of the file,
    then the [[problem]] tables)."""
    def change(named):
        table = named if stage == 1 else named["problem"][stage - 2]
        table["analysis"][key] = value
    return change


class FailuresAreOutcomesTest(unittest.TestCase):
    """Each case: the input, the status of the run, the outcome of each
    problem and a text the report or console must hold."""

    def test_failures_come_back_with_the_rest(self):
        stages = read(example("stages"))
        bad_stage_2 = stages.replace("\n70 6.0 12.0 0.0001 168.0", "\n410 6.0 12.0 0.0001 168.0")
        self.assertNotEqual(bad_stage_2, stages)
        cases = [
            ("stage 2 does not close", stages_with(in_stage(2, "max_iterations", 1)),
             "completed", ["closed", "not closed", "closed"], ""),
            ("stage 1 beyond its deflection limit", stages_with(in_stage(1, "max_deflection", 0.01)),
             "completed", ["deflection limit exceeded", "closed", "closed"], ""),
            ("stage 3 beyond its deflection limit", stages_with(in_stage(3, "max_deflection", 0.01)),
             "completed", ["closed", "closed", "deflection limit exceeded"], ""),
            ("an input error in stage 2", bad_stage_2,
             "input error", ["closed", "input error"], "410"),
            ("a named input the tool does not accept", stages_with(in_stage(1, "increments", 410)),
             "input error", [],
             "analysis.increments must be at least 1 and at most 409, found 410"),
            ("a TOML syntax error", "wall.toml", "input error", [], "wall.toml:1:"),
            ("no such file", "no such file.dat", "not run", [], "no such file.dat"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            broken = os.path.join(folder, "wall.toml")
            with open(broken, "w") as f:
                f.write("title = \n")
            for label, source, status, outcomes, message in cases:
                with self.subTest(label):
                    if source == "wall.toml":
                        source = broken
                    result = korvel.run(source)
                    self.assertEqual(result.status, status)
                    self.assertEqual([p.outcome for p in result.problems], outcomes)
                    self.assertIn(message, result.report + result.console)
                    for p in result.problems:
                        self.check_problem(p)

    def check_problem(self, p):
        """A closed analysis has its stations; one that failed has none, but
        tells where its last solve deflected most, beyond the limit when it
        exceeded it."""
        if p.outcome == "closed":
            self.assertGreater(len(p.stations), 0)
            self.assertEqual(p.peak_station, -1)
            return
        self.assertEqual(len(p.stations), 0)
        if p.outcome == "input error":
            return
        self.assertGreaterEqual(p.peak_station, 0)
        self.assertGreater(p.deflection_limit, 0.0)
        if p.outcome == "deflection limit exceeded":
            self.assertEqual(p.deflection_limit, 0.01)
            self.assertGreater(abs(p.peak_deflection), p.deflection_limit)


@unittest.skipIf(korvel._np is None, "without NumPy")
class NumPyTablesTest(unittest.TestCase):
    def test_tables_are_arrays_and_data_frames(self):
        import numpy
        import pandas
        result = korvel.run(example("stages"))
        stations = pandas.DataFrame(tool_csv("stages", "stations"))
        tie_backs = pandas.DataFrame(tool_csv("stages", "tie_backs"))
        for p in result.problems:
            with self.subTest(stage=p.number):
                self.assertIsInstance(p.stations, numpy.ndarray)
                self.assertEqual(p.stations.dtype, numpy.float64)
                self.assertEqual(p.stations.shape, (71, 8))
                frame = p.stations.to_pandas()
                self.assertIsInstance(frame, pandas.DataFrame)
                self.assertEqual(list(frame.columns), list(p.stations.columns))
                shown = stations[stations["stage"] == str(p.number)].astype(float)
                numpy.testing.assert_allclose(frame["depth"] / 12.0, shown["depth (ft)"],
                                              rtol=CSV_DIGITS)
                numpy.testing.assert_allclose(frame["moment"], shown["moment (lb-in)"],
                                              rtol=CSV_DIGITS)
                numpy.testing.assert_allclose(frame["soil_reaction"],
                                              shown["soil reaction (lb/in)"],
                                              rtol=CSV_DIGITS, atol=1e-12)
                anchors = p.tie_backs.to_pandas()
                shown = tie_backs[tie_backs["stage"] == str(p.number)].astype(float)
                self.assertEqual(len(anchors), len(shown))
                numpy.testing.assert_allclose(anchors["force_per_tie_back"],
                                              shown["force per tie back (lb)"], rtol=CSV_DIGITS)
        self.assertEqual(len(result.problems[2].tie_backs), 1)


@unittest.skipIf(korvel._np is not None, "NumPy is present")
class WithoutNumPyTest(unittest.TestCase):
    def test_tables_are_tuples(self):
        p = korvel.run(example("tieback")).problems[0]
        for table, width in [(p.stations, 8), (p.tie_backs, 10), (p.pressure, 8), (p.curves, 4)]:
            self.assertIsInstance(table, korvel.Table)
            self.assertEqual(len(table.columns), width)
            self.assertGreater(len(table), 0)
            self.assertIsInstance(table[0], tuple)
            self.assertEqual(len(table[0]), width)
        with self.assertRaises(ImportError):
            p.stations.to_pandas()


if __name__ == "__main__":
    unittest.main()
