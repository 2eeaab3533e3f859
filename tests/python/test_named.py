"""The named input in the package: the TOML text written from a dict reads
back to the same dict; every example run from its .toml file and from the
dict of its keys gives the tables of its .dat file; the tool is found
beside the library, in a build tree and in an installed prefix."""
import math
import os
import tempfile
import tomllib
import unittest

import korvel
from support import EXAMPLES, TOOL, example

TABLES = ("stations", "tie_backs", "pressure", "curves")


def named_of(name):
    with open(example(name, ".toml"), "rb") as f:
        return tomllib.load(f)


def tables_of(result):
    """Every problem's outcome, iterations and tables, as plain values."""
    return [(p.number, p.title, p.outcome, p.iterations, p.warnings,
             [[tuple(row) for row in getattr(p, t)] for t in TABLES])
            for p in result.problems]


class TomlTextTest(unittest.TestCase):
    def test_examples_read_back(self):
        for name in EXAMPLES:
            with self.subTest(example=name):
                named = named_of(name)
                self.assertEqual(tomllib.loads(korvel.toml_text(named)), named)

    def test_values_read_back(self):
        cases = [
            ("texts", {"title": 'a "quoted" \\ back\tslash\nnew line \x01 \x7f é ∑'}),
            ("numbers", {"a": 0, "b": -7, "c": 0.1, "d": 7.3, "e": 1e-300, "f": 5e-324,
                         "g": 1.7976931348623157e308, "h": 29e6, "i": -2.5e-05, "j": 1e16}),
            ("booleans", {"yes": True, "no": False}),
            ("quoted keys", {"sweep": {"soil.layer[1].at_top.friction_angle": [28.0, 32.0],
                                       "a b": 1, "": 2}}),
            ("arrays", {"empty": [], "numbers": [1, 2.5], "nested": [[1, 2], ["x"]],
                        "inline": [{"y": -3.0, "p": 0.0}, {"y": 3.0, "p": 1.0}]}),
            ("tables in arrays of tables", {
                "title": "top", "analysis": {"increments": 60},
                "problem": [{"title": "two", "analysis": {"increments": 70},
                             "curve": [{"station": 1, "point": [{"y": 0.0, "p": 0.0}]}]},
                            {"title": "three", "wall": {"cross_section": [
                                {"name": "A", "top": {"inertia": 1.0}}]}}]}),
        ]
        for label, named in cases:
            with self.subTest(label):
                self.assertEqual(tomllib.loads(korvel.toml_text(named)), named)

    def test_special_floats(self):
        back = tomllib.loads(korvel.toml_text({"a": -0.0, "b": math.inf, "c": -math.inf,
                                               "d": math.nan}))
        self.assertEqual(math.copysign(1.0, back["a"]), -1.0)
        self.assertEqual((back["b"], back["c"]), (math.inf, -math.inf))
        self.assertTrue(math.isnan(back["d"]))

    @unittest.skipIf(korvel._np is None, "without NumPy")
    def test_numpy_numbers(self):
        import numpy
        named = {"a": numpy.float64(0.1), "b": numpy.int64(7), "c": numpy.float32(0.5),
                 "d": list(numpy.linspace(0.0, 1.0, 3)), "e": numpy.bool_(True),
                 "f": numpy.array([[1, 2], [3, 4]])}
        back = tomllib.loads(korvel.toml_text(named))
        self.assertEqual(back, {"a": 0.1, "b": 7, "c": 0.5, "d": [0.0, 0.5, 1.0], "e": True,
                                "f": [[1, 2], [3, 4]]})
        self.assertIs(type(back["b"]), int)

    def test_what_toml_cannot_hold(self):
        for label, named in [("a set", {"a": {1, 2}}), ("None", {"a": None}),
                             ("a number as key", {1: 2}), ("a list", [1, 2])]:
            with self.subTest(label), self.assertRaises(TypeError):
                korvel.toml_text(named)


class NamedRunTest(unittest.TestCase):
    def test_named_file_and_dict_are_the_classic_file(self):
        for name in EXAMPLES:
            with self.subTest(example=name):
                classic = tables_of(korvel.run(example(name)))
                self.assertGreater(len(classic), 0)
                self.assertEqual(tables_of(korvel.run(example(name, ".toml"))), classic)
                self.assertEqual(tables_of(korvel.run(named_of(name))), classic)

    def test_names_and_files(self):
        with tempfile.TemporaryDirectory() as folder:
            from_file = korvel.run(example("tieback", ".toml"), folder=folder)
            self.assertEqual(from_file.report_path, os.path.join(folder, "tieback.out"))
            from_dict = korvel.run(named_of("tieback"), folder=folder, name="wall.dat")
            self.assertEqual(from_dict.report_path, os.path.join(folder, "wall.out"))
            self.assertEqual(sorted(os.listdir(folder)),
                             ["tieback.itr", "tieback.out", "tieback.plt",
                              "wall.itr", "wall.out", "wall.plt"])
        self.assertIn("input.dat", korvel.run(named_of("tieback")).report)


class ToolPathTest(unittest.TestCase):
    def setUp(self):
        self.saved = {k: os.environ.get(k) for k in ("KORVEL_TOOL", "KORVEL_LIBRARY", "PATH")}
        self.addCleanup(self.restore)

    def restore(self):
        for k, v in self.saved.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v

    def test_where_the_tool_is_found(self):
        with tempfile.TemporaryDirectory() as prefix:
            os.makedirs(os.path.join(prefix, "lib"))
            os.makedirs(os.path.join(prefix, "bin"))
            installed_library = os.path.join(prefix, "lib", "libkorvel.so.1")
            installed_tool = os.path.join(prefix, "bin", "korvel")
            os.symlink(self.saved["KORVEL_LIBRARY"], installed_library)
            os.symlink(TOOL, installed_tool)
            nowhere = os.path.join(prefix, "none", "libkorvel.so.1")
            cases = [
                ("named by the environment", TOOL, nowhere, TOOL),
                ("beside the library of a build tree", None, self.saved["KORVEL_LIBRARY"],
                 os.path.join(os.path.dirname(self.saved["KORVEL_LIBRARY"]), "korvel")),
                ("in the bin folder of the library's prefix", None, installed_library,
                 installed_tool),
                ("on PATH", None, nowhere, TOOL),
                ("nowhere", None, nowhere, None),
            ]
            for label, tool, library, expected in cases:
                with self.subTest(label):
                    os.environ.pop("KORVEL_TOOL", None)
                    if tool:
                        os.environ["KORVEL_TOOL"] = tool
                    os.environ["KORVEL_LIBRARY"] = library
                    os.environ["PATH"] = os.path.dirname(TOOL) if label == "on PATH" else prefix
                    found = korvel.tool_path()
                    self.assertEqual(found and os.path.abspath(found), expected)

    def test_no_tool_is_an_error_of_the_installation(self):
        os.environ["KORVEL_TOOL"] = "/nonexistent/korvel"
        with self.assertRaises(OSError):
            korvel.run(named_of("cantilever"))


if __name__ == "__main__":
    unittest.main()
