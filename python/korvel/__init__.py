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
        p.embedment           # the limit-equilibrium check of the embedment
        p.section             # the bending check, with moment_capacities=[...]

A named input runs too: korvel.run("wall.toml"), or a dict of the same
keys (as tomllib reads the file), which a parametric study changes between
runs. The command-line tool `korvel` turns it into the classic input data
file first, in a private temporary folder; the package finds the tool in
$KORVEL_TOOL, beside the library or on PATH.

The classic files (report, plot data, ...) are written only when asked:
korvel.run(path, folder="out").
"""

import ctypes
import ctypes.util
import os

from . import named as _named

__all__ = ["run", "Result", "Problem", "Table", "library_path", "tool_path", "toml_text"]

toml_text = _named.toml_text

_STATUS = {0: "completed", 1: "input error", 2: "stopped", 3: "not run"}
_OUTCOME = {0: "closed", 1: "deflection limit exceeded", 2: "not closed",
            3: "single solve", 4: "input error", 5: "stopped"}
_TABLES = {"stations": 0, "tie_backs": 1, "pressure": 2, "curves": 3}
_EMBEDMENT_METHOD = {0: "not made", 1: "does not apply", 2: "simplified cantilever",
                     3: "free earth support"}
_EMBEDMENT_VALUES = {"embedment": 0, "factor_of_safety": 1, "passive_factor": 2,
                     "required_embedment": 3, "search_limit": 4, "support_depth": 5}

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
                ("no_texts", ctypes.c_int), ("passive_factor", ctypes.c_double),
                ("moment_capacities", ctypes.POINTER(ctypes.c_double)),
                ("moment_capacity_count", ctypes.c_size_t), ("no_tables", ctypes.c_int)]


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
        "korvel_problem_peak_station": ([vp, sz], i),
        "korvel_problem_peak_deflection": ([vp, sz], d),
        "korvel_problem_deflection_limit": ([vp, sz], d),
        "korvel_problem_warning_count": ([vp, sz], sz),
        "korvel_problem_warning": ([vp, sz, sz], s),
        "korvel_embedment_method": ([vp, sz], i),
        "korvel_embedment_reason": ([vp, sz], s),
        "korvel_embedment_value": ([vp, sz, i], d),
        "korvel_section_check_made": ([vp, sz], i),
        "korvel_section_max_utilisation": ([vp, sz], d),
        "korvel_section_max_depth": ([vp, sz], d),
        "korvel_section_max_cross_section": ([vp, sz], i),
        "korvel_section_station_count": ([vp, sz], sz),
        "korvel_section_utilisation": ([vp, sz], ctypes.POINTER(d)),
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


def _embedment(lib, result, k):
    """The limit-equilibrium check of the embedment: its method, the reason
    when it does not apply, and its values (depths in ft or m; the required
    embedment None when no embedment up to the search limit reaches the
    passive factor)."""
    check = {"method": _EMBEDMENT_METHOD.get(lib.korvel_embedment_method(result, k), "not made"),
             "reason": _text(lib.korvel_embedment_reason(result, k))}
    for name, which in _EMBEDMENT_VALUES.items():
        value = lib.korvel_embedment_value(result, k, which)
        check[name] = None if value != value else value  # NaN: not reached
    return check


def _section(lib, result, k):
    """The bending check, None when it was not made: the utilisation
    |M| / capacity at stations 0..NI, its largest value, depth (ft or m)
    and cross section."""
    if not lib.korvel_section_check_made(result, k):
        return None
    count = lib.korvel_section_station_count(result, k)
    values = lib.korvel_section_utilisation(result, k)
    return {"max_utilisation": lib.korvel_section_max_utilisation(result, k),
            "depth": lib.korvel_section_max_depth(result, k),
            "cross_section": lib.korvel_section_max_cross_section(result, k),
            "utilisation": list(values[:count]) if count else []}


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
        # Of an analysis that did not close or exceeded the deflection limit:
        # the station of the largest deflection of its last solve (-1
        # otherwise), that deflection and the maximum allowable deflection.
        self.peak_station = lib.korvel_problem_peak_station(result, k)
        self.peak_deflection = lib.korvel_problem_peak_deflection(result, k)
        self.deflection_limit = lib.korvel_problem_deflection_limit(result, k)
        self.warnings = [_text(lib.korvel_problem_warning(result, k, w))
                         for w in range(lib.korvel_problem_warning_count(result, k))]
        for name, which in _TABLES.items():
            setattr(self, name, _table(lib, result, k, which))
        self.embedment = _embedment(lib, result, k)
        self.section = _section(lib, result, k)

    def __repr__(self):
        return "<korvel problem %d %r: %s>" % (self.number, self.title, self.outcome)


class Result:
    """What a run gives: its status, the engine's console lines, the report
    text (of a run without files) and its problems."""

    def __init__(self, status, stop_code, console, report, report_path, problems):
        self.status = status
        self.stop_code = stop_code
        self.console = console
        self.report = report
        self.report_path = report_path
        self.problems = problems

    def __repr__(self):
        return "<korvel result: %s, %d problems>" % (self.status, len(self.problems))


def _result_of(lib, result):
    return Result(_STATUS.get(lib.korvel_result_status(result), "not run"),
                  lib.korvel_result_stop_code(result),
                  _text(lib.korvel_result_console(result)),
                  _text(lib.korvel_result_report(result)),
                  _text(lib.korvel_result_report_path(result)),
                  [Problem(lib, result, k) for k in range(lib.korvel_problem_count(result))])


def _is_path(text):
    """A one-line text that names a file, or that looks like the name of
    one (so that a missing file is told as missing, not read as input)."""
    return "\n" not in text and (os.path.exists(text) or text.lower().endswith((".dat", ".toml")))


def _named_input_error(message):
    """The result of a named input the tool did not accept: no problem ran;
    the tool's message is the console line and the report."""
    return Result("input error", 0, message, message, "", [])


def run(source, folder=None, name=None, texts=True, passive_factor=None,
        moment_capacities=None):
    """Runs an input: the path of an input data file (.dat) or of a named
    input file (.toml), the input data text itself (str or bytes), or a dict
    of the keys of a named input file.

    folder: where the classic files go (STEM.out, .plt, .itr, ...); None
    writes none and keeps the report text in the result. name: the input's
    name as the report header shows it (a named input: STEM.dat of its file,
    "input.dat" for a dict). texts=False, without a folder, keeps no report
    text (the fastest run). Failed analyses and input errors, of a named
    input too, are outcomes of the result, never exceptions.

    passive_factor: the factor on the passive pressure that each problem's
    embedment check finds the required embedment for (default 1.5).
    moment_capacities: the moment capacities of cross sections 1, 2, ...
    (lb-in or kN-m; 0 for none) for the bending check (problem.section)."""
    lib = _load()
    checks = (passive_factor, moment_capacities)
    if isinstance(source, dict):
        stem = os.path.splitext(name)[0] if name else "input"
        return _run_named(lib, toml_text(source).encode("utf-8"), stem, folder, name, texts, checks)
    if isinstance(source, (bytes, bytearray)):
        return _run_text(lib, bytes(source), folder, name, texts, checks)
    text = os.fspath(source) if isinstance(source, os.PathLike) else str(source)
    if not _is_path(text):
        return _run_text(lib, text.encode("utf-8"), folder, name, texts, checks)
    if text.lower().endswith(".toml") and os.path.isfile(text):
        with open(text, "rb") as f:
            data = f.read()
        stem = os.path.splitext(os.path.basename(text))[0]
        return _run_named(lib, data, stem, folder, name, texts, checks)
    options = _options(folder, name, texts, checks)
    return _finish(lib, lib.korvel_run_path(os.fsencode(text), ctypes.byref(options)))


def _options(folder, name, texts, checks):
    options = _Options()
    options.folder = os.fsencode(folder) if folder is not None else None
    options.name = os.fsencode(name) if name is not None else None
    options.no_texts = 0 if texts else 1
    passive_factor, capacities = checks
    options.passive_factor = float(passive_factor) if passive_factor is not None else 0.0
    if capacities:
        array = (ctypes.c_double * len(capacities))(*[float(c) for c in capacities])
        options._capacities = array  # kept alive with the options
        options.moment_capacities = array
        options.moment_capacity_count = len(capacities)
    return options


def _run_text(lib, data, folder, name, texts, checks):
    options = _options(folder, name, texts, checks)
    return _finish(lib, lib.korvel_run_text(data, len(data), ctypes.byref(options)))


def _run_named(lib, data, stem, folder, name, texts, checks):
    """Runs the named input `data` (the bytes of STEM.toml) as the classic
    file STEM.dat the command-line tool writes from it."""
    classic, message = _named.classic_of_named(data, stem + ".toml", tool_path())
    if classic is None:
        return _named_input_error(message)
    return _run_text(lib, classic, folder, name if name is not None else stem + ".dat", texts,
                     checks)


def _finish(lib, result):
    if not result:
        raise MemoryError("korvel: out of memory")
    try:
        return _result_of(lib, result)
    finally:
        lib.korvel_result_free(result)


def tool_path():
    """The command-line tool that converts a named input: $KORVEL_TOOL, else
    `korvel` beside the library (its folder, or PREFIX/bin for PREFIX/lib),
    else the one on PATH; None when there is none."""
    return _named.tool_path(library_path())


def version():
    """The library's version."""
    return _text(_load().korvel_version())
