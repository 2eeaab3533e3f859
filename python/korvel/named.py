"""The named input (TOML) for korvel.run: a dict of the keys of a named
file written as TOML text, and a named file turned into the classic input
data file by the command-line tool (`korvel convert`), which owns the named
format and its checks.

The tool is taken from $KORVEL_TOOL, else from beside the library (the same
folder, as in a build tree, or PREFIX/bin for PREFIX/lib), else from PATH.
"""

import math
import numbers
import os
import re
import shutil
import subprocess
import tempfile

__all__ = ["toml_text", "tool_path", "classic_of_named"]

_BARE_KEY = re.compile(r"^[A-Za-z0-9_-]+$")
_ESCAPES = {'"': '\\"', "\\": "\\\\", "\b": "\\b", "\t": "\\t", "\n": "\\n",
            "\f": "\\f", "\r": "\\r"}
# Exit status of the tool for an input it could not accept.
_TOOL_INPUT_ERROR = 1


def _string(text):
    out = []
    for ch in text:
        if ch in _ESCAPES:
            out.append(_ESCAPES[ch])
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append("\\u%04X" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def _key(key):
    if not isinstance(key, str):
        raise TypeError("korvel: a key of the named input must be a text, not %r" % (key,))
    return key if _BARE_KEY.match(key) else _string(key)


def _float(value):
    if math.isnan(value):
        return "nan"
    if math.isinf(value):
        return "inf" if value > 0 else "-inf"
    return repr(float(value))  # the shortest text that reads back to the same value


def _value(value):
    """One value written inline: a scalar, an array or an inline table.
    NumPy's scalars and arrays are written as the numbers and lists they
    hold (a study's np.linspace values)."""
    if hasattr(value, "dtype") and hasattr(value, "tolist"):
        value = value.tolist()
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        return _float(float(value))
    if isinstance(value, str):
        return _string(value)
    if isinstance(value, dict):
        return "{ " + ", ".join("%s = %s" % (_key(k), _value(v)) for k, v in value.items()) + " }"
    if isinstance(value, (list, tuple)):
        return "[" + ", ".join(_value(v) for v in value) + "]"
    raise TypeError("korvel: cannot write %r (%s) in a named input"
                    % (value, type(value).__name__))


def _is_table_array(value):
    return isinstance(value, (list, tuple)) and value and all(isinstance(v, dict) for v in value)


def _table(table, path, lines):
    """Writes `table` at the dotted `path` (a list of keys): its values
    first, then each sub-table under [path.key] and each array of tables
    under [[path.key]], so the values stay in the table they belong to."""
    for k, v in table.items():
        if not isinstance(v, dict) and not _is_table_array(v):
            lines.append("%s = %s" % (_key(k), _value(v)))
    for k, v in table.items():
        inner = path + [_key(k)]
        if isinstance(v, dict):
            lines.extend(["", "[%s]" % ".".join(inner)])
            _table(v, inner, lines)
        elif _is_table_array(v):
            for item in v:
                lines.extend(["", "[[%s]]" % ".".join(inner)])
                _table(item, inner, lines)


def toml_text(named):
    """The TOML text of a dict of the keys of a named input file (as
    tomllib reads one): tomllib.loads(toml_text(d)) == d."""
    if not isinstance(named, dict):
        raise TypeError("korvel: a named input is a dict, not %s" % type(named).__name__)
    lines = []
    _table(named, [], lines)
    return "\n".join(lines).lstrip("\n") + "\n"


def _executable(path):
    return os.path.isfile(path) and os.access(path, os.X_OK)


def tool_path(library):
    """The command-line tool: $KORVEL_TOOL, else `korvel` beside the
    library at `library` (same folder, or ../bin), else on PATH; None when
    there is none."""
    if os.environ.get("KORVEL_TOOL"):
        return os.environ["KORVEL_TOOL"]
    if os.path.isabs(library):
        folder = os.path.dirname(os.path.abspath(library))
        for candidate in (os.path.join(folder, "korvel"),
                          os.path.join(folder, "..", "bin", "korvel")):
            if _executable(candidate):
                return os.path.abspath(candidate)
    return shutil.which("korvel")


def classic_of_named(data, file_name, tool):
    """Converts the named input `data` (the bytes of a file) as the file
    `file_name` would be, in a private temporary folder. Returns (the bytes
    of the classic input data file, None), or (None, the tool's message) for
    an input the tool does not accept. A missing or failing tool is an error
    of the installation: OSError."""
    if tool is None:
        raise OSError("korvel: the command-line tool `korvel` that converts a named input "
                      "was not found beside the library or on PATH; set KORVEL_TOOL")
    with tempfile.TemporaryDirectory(prefix="korvel-") as folder:
        named = os.path.join(folder, file_name)
        with open(named, "wb") as f:
            f.write(data)
        done = subprocess.run([tool, "convert", named], capture_output=True, text=True,
                              encoding="utf-8", errors="replace",
                              stdin=subprocess.DEVNULL)
        if done.returncode == _TOOL_INPUT_ERROR:
            return None, done.stderr.replace(folder + os.sep, "")
        if done.returncode != 0:
            raise OSError("korvel: %s convert failed (status %d): %s"
                          % (tool, done.returncode, done.stderr.strip()))
        with open(os.path.splitext(named)[0] + ".dat", "rb") as f:
            return f.read(), None
