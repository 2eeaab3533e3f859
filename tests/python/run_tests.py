"""Runs the package's tests (test_*.py beside this file) with NumPy and
pandas required, or with chosen modules hidden so that importing them fails
as on a machine without them:

    run_tests.py --require numpy,pandas
    run_tests.py --hide numpy,pandas,matplotlib
"""
import argparse
import importlib
import importlib.abc
import os
import sys
import unittest


class HiddenModules(importlib.abc.MetaPathFinder):
    """Makes `import NAME` (and its submodules) fail for the hidden names."""

    def __init__(self, names):
        self.names = set(names)

    def find_spec(self, fullname, path, target=None):
        if fullname.partition(".")[0] in self.names:
            raise ModuleNotFoundError("No module named %r (hidden)" % fullname, name=fullname)
        return None


def names(text):
    return [n for n in text.split(",") if n]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hide", type=names, default=[])
    parser.add_argument("--require", type=names, default=[])
    args = parser.parse_args()
    loaded = [n for n in args.hide if n in sys.modules]
    if loaded:
        sys.exit("run_tests.py: cannot hide %s, already imported" % ", ".join(loaded))
    sys.meta_path.insert(0, HiddenModules(args.hide))
    for name in args.require:
        try:
            importlib.import_module(name)
        except ImportError as e:
            sys.exit("run_tests.py: %s is needed for this run (%s): apt-get install python3-%s"
                     % (name, e, name))
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    suite = unittest.defaultTestLoader.discover(here, pattern="test_*.py", top_level_dir=here)
    outcome = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if outcome.wasSuccessful() and outcome.testsRun > 0 else 1)


if __name__ == "__main__":
    main()
