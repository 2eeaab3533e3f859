#!/usr/bin/env python3
"""The JSON Schema of the named input format against the files: every
example's .toml validates; every broken file of tests/named/broken is
rejected (by the TOML parser or the schema), except those marked
"# schema: accepts", whose faults only the reader's checks see; and
docs/toml.md names every key of the schema."""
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

# Every key of the schema is in the reference of the format.
reference = (root / "docs/toml.md").read_text()


def keys(node, path):
    for key, sub in node.get("properties", {}).items():
        if sub.get("type") == "object":
            yield from keys(sub, path + [key])
        elif sub.get("type") == "array" and "items" in sub:
            yield from keys(sub["items"], path + [key])
        else:
            yield key


for key in set(keys(schema, [])):
    if f"`{key}`" not in reference:
        faults.append(f"docs/toml.md does not name the key {key}")

print(f"{len(examples)} examples, {len(broken)} broken files")
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
