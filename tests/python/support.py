"""What the package's tests share: the examples, the command-line tool's
files of a run, and reading its CSV tables."""
import csv
import os
import subprocess
import tempfile

SOURCE = os.environ["KORVEL_SOURCE_DIR"]
TOOL = os.environ["KORVEL_TOOL"]
EXAMPLES = sorted(n for n in os.listdir(os.path.join(SOURCE, "examples"))
                  if os.path.exists(os.path.join(SOURCE, "examples", n, n + ".dat")))


def example(name, extension=".dat"):
    return os.path.join(SOURCE, "examples", name, name + extension)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def tool_csv(name, table):
    """The rows (dicts by column title) of the CSV table STEM_TABLE.csv that
    the command-line tool writes for the example `name`."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([TOOL, example(name), "-o", folder, "--no-html"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(os.path.join(folder, "%s_%s.csv" % (name, table)), newline="") as f:
            return list(csv.DictReader(f))


def by_stage(rows):
    """CSV rows grouped by their stage column, in order."""
    groups = []
    for row in rows:
        if not groups or groups[-1][0] != row["stage"]:
            groups.append((row["stage"], []))
        groups[-1][1].append(row)
    return [g for _, g in groups]
