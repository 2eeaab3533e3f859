"""korvel: flexible retaining wall analyses in memory.

A thin layer over the C library libkorvel (its in-memory interface, see
korvel/korvel.h), through ctypes: nothing to compile, nothing to fetch.

    import korvel
    result = korvel.run("wall.dat")          # a path, or the input text itself
    for p in result.problems:
        print(p.number, p.title, p.outcome, p.iterations, p.warnings)
        p.stations            # NumPy array (rows x 8) when NumPy is present,
                              # else a Table of tuples; .columns names them
        p.stations.to_pandas()  # a data frame, when pandas is present

The classic files (report, plot data, ...) are written only when asked:
korvel.run(path, folder="out").
"""

import ctypes
import ctypes.util
import os

__all__ = ["run", "Result", "Problem", "Table", "library_path"]

_STATUS = {0: "completed", 1: "input error", 2: "stopped", 3: "not run"}
_OUTCOME = {0: "closed", 1: "deflection limit exceeded", 2: "not closed",
            3: "single solve", 4: "input error", 5: "stopped"}
_TABLES = {"stations": 0, "tie_backs": 1, "pressure": 2, "curves": 3}

try:  # NumPy and pandas are optional
    import numpy as _np
except ImportError:  # pragma: no cover - depends on the machine
    _np = None


def library_path():
    """Where the library is taken from: $KORVEL_LIBRARY, the lib folder of
    the prefix this package was installed under, or the system's search."""
    if os.environ.get("KORVEL_LIBRARY"):
        return os.environ["KORVEL_LIBRARY"]
    here = os.path.dirname(os.path.abspath(__file__))
    for up in range(2, 6):
        prefix = os.path.abspath(os.path.join(here, *([".."] * up)))
        for lib in ("lib", "lib64"):
            candidate = os.path.join(prefix, lib, "libkorvel.so.1")
            if os.path.exists(candidate):
                return candidate
    return ctypes.util.find_library("korvel") or "libkorvel.so.1"


_lib = None


class _Options(ctypes.Structure):
    _fields_ = [("folder", ctypes.c_char_p), ("name", ctypes.c_char_p),
                ("fixed_time", ctypes.c_int), ("year", ctypes.c_int),
                ("month", ctypes.c_int), ("day", ctypes.c_int), ("hour", ctypes.c_int),
                ("minute", ctypes.c_int), ("second", ctypes.c_int),
                ("no_texts", ctypes.c_int)]


def _load():
    global _lib
    if _lib is not None:
        return _lib
    lib = ctypes.CDLL(library_path())
    vp, sz, i, s, d = ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_char_p, ctypes.c_double
    signatures = {
        "korvel_version": ([], s),
        "korvel_run_text": ([s, sz, ctypes.POINTER(_Options)], vp),
        "korvel_run_path": ([s, ctypes.POINTER(_Options)], vp),
        "korvel_result_free": ([vp], None),
        "korvel_result_status": ([vp], i),
        "korvel_result_stop_code": ([vp], i),
        "korvel_result_console": ([vp], s),
        "korvel_result_report": ([vp], s),
        "korvel_result_report_path": ([vp], s),
        "korvel_problem_count": ([vp], sz),
        "korvel_problem_number": ([vp, sz], i),
        "korvel_problem_is_stage": ([vp, sz], i),
        "korvel_problem_title": ([vp, sz], s),
        "korvel_problem_outcome": ([vp, sz], i),
        "korvel_problem_iterations": ([vp, sz], i),
        "korvel_problem_restarted": ([vp, sz], i),
        "korvel_problem_unit_system": ([vp, sz], i),
        "korvel_problem_warning_count": ([vp, sz], sz),
        "korvel_problem_warning": ([vp, sz, sz], s),
        "korvel_table_columns": ([i], sz),
        "korvel_table_column_name": ([i, sz], s),
        "korvel_table_rows": ([vp, sz, i], sz),
        "korvel_table_values": ([vp, sz, i], ctypes.POINTER(d)),
    }
    for name, (args, result) in signatures.items():
        function = getattr(lib, name)
        function.argtypes = args
        function.restype = result
    _lib = lib
    return lib


def _text(raw):
    return raw.decode("utf-8", "replace") if raw else ""


class Table(list):
    """A table without NumPy: a list of row tuples, with the column names."""

    def __init__(self, rows, columns):
        super().__init__(rows)
        self.columns = columns

    def to_pandas(self):
        import pandas
        return pandas.DataFrame(list(self), columns=self.columns)


if _np is not None:
    class _Array(_np.ndarray):
        """A NumPy array of rows with the column names."""

        def __array_finalize__(self, obj):
            self.columns = getattr(obj, "columns", ())

        def to_pandas(self):
            import pandas
            return pandas.DataFrame(_np.asarray(self), columns=list(self.columns))


def _table(lib, result, k, which):
    columns = [_text(lib.korvel_table_column_name(which, c))
               for c in range(lib.korvel_table_columns(which))]
    rows = lib.korvel_table_rows(result, k, which)
    values = lib.korvel_table_values(result, k, which)
    flat = values[:rows * len(columns)] if rows else []
    if _np is not None:
        array = _np.array(flat, dtype=float).reshape(rows, len(columns)).view(_Array)
        array.columns = tuple(columns)
        return array
    n = len(columns)
    return Table([tuple(flat[r * n:(r + 1) * n]) for r in range(rows)], columns)


class Problem:
    """One problem (or stage) of a run: how it ended and its tables."""

    def __init__(self, lib, result, k):
        self.number = lib.korvel_problem_number(result, k)
        self.stage = bool(lib.korvel_problem_is_stage(result, k))
        self.title = _text(lib.korvel_problem_title(result, k))
        self.outcome = _OUTCOME.get(lib.korvel_problem_outcome(result, k), "unknown")
        self.iterations = lib.korvel_problem_iterations(result, k)
        self.restarted = bool(lib.korvel_problem_restarted(result, k))
        self.units = {1: "English", 2: "SI"}.get(lib.korvel_problem_unit_system(result, k), "")
        self.warnings = [_text(lib.korvel_problem_warning(result, k, w))
                         for w in range(lib.korvel_problem_warning_count(result, k))]
        for name, which in _TABLES.items():
            setattr(self, name, _table(lib, result, k, which))

    def __repr__(self):
        return "<korvel problem %d %r: %s>" % (self.number, self.title, self.outcome)


class Result:
    """What a run gives: its status, the engine's console lines, the report
    text (of a run without files) and its problems."""

    def __init__(self, lib, result):
        self.status = _STATUS.get(lib.korvel_result_status(result), "not run")
        self.stop_code = lib.korvel_result_stop_code(result)
        self.console = _text(lib.korvel_result_console(result))
        self.report = _text(lib.korvel_result_report(result))
        self.report_path = _text(lib.korvel_result_report_path(result))
        self.problems = [Problem(lib, result, k) for k in range(lib.korvel_problem_count(result))]

    def __repr__(self):
        return "<korvel result: %s, %d problems>" % (self.status, len(self.problems))


def run(path_or_text, folder=None, name=None, texts=True):
    """Runs an input data file (a path) or the input text itself.

    folder: where the classic files go (STEM.out, .plt, .itr, ...); None
    writes none and keeps the report text in the result. name: the input's
    name as the report header shows it. texts=False, without a folder, keeps
    no report text (the fastest run). Failed analyses and input errors are
    outcomes of the result, never exceptions."""
    lib = _load()
    options = _Options()
    options.folder = os.fsencode(folder) if folder is not None else None
    options.no_texts = 0 if texts else 1
    text = str(path_or_text)
    is_path = "\n" not in text and os.path.exists(text)
    if name is not None:
        options.name = os.fsencode(name)
    if is_path:
        result = lib.korvel_run_path(os.fsencode(text), ctypes.byref(options))
    else:
        data = text.encode("utf-8")
        result = lib.korvel_run_text(data, len(data), ctypes.byref(options))
    if not result:
        raise MemoryError("korvel: out of memory")
    try:
        return Result(lib, result)
    finally:
        lib.korvel_result_free(result)


def version():
    """The library's version."""
    return _text(_load().korvel_version())
