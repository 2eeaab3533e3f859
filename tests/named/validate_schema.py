#!/usr/bin/env python3
"""The JSON Schema of the named input format against the files: every
example's .toml validates; every broken file of tests/named/broken is
rejected (by the TOML parser or the schema), except those marked
"# schema: accepts", whose faults only the reader's checks see."""
import json
import pathlib
import sys
import tomllib

import jsonschema

root = pathlib.Path(sys.argv[1])
schema = json.loads((root / "docs/korvel.schema.json").read_text())
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
faults = []

examples = sorted(root.glob("examples/*/*.toml"))
if not examples:
    faults.append("no example .toml found")
for path in examples:
    errors = [e.message for e in validator.iter_errors(tomllib.loads(path.read_text()))]
    if errors:
        faults.append(f"{path}: rejected: {errors[0]}")

broken = sorted((root / "tests/named/broken").glob("*.toml"))
for path in broken:
    text = path.read_text()
    accepts = "# schema: accepts" in text.split("\n", 2)[1]
    try:
        rejected = any(True for _ in validator.iter_errors(tomllib.loads(text)))
    except tomllib.TOMLDecodeError:
        rejected = True
    if rejected == accepts:
        faults.append(f"{path.name}: {'rejected' if rejected else 'accepted'}, expected otherwise")

print(f"{len(examples)} examples, {len(broken)} broken files")
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
