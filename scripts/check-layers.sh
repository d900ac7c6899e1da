#!/usr/bin/env bash
# Fails, naming each include, when a folder of src/ includes a header of
# another folder that its row of the layers table in CONTRIBUTING.md does not
# name (`listing/`), and when a row names a folder that is not above it in the
# table: the layers only point down. The rows of src/cli/, src/lsp/ and
# src/window/ may include any core folder.
set -euo pipefail
cd "$(dirname "$0")/.."

python3 - <<'PY'
import pathlib, re, sys

rows = {}
bad = []
for line in pathlib.Path("CONTRIBUTING.md").read_text().splitlines():
    m = re.match(r"\| `src/([a-z]+)/` \|.*\| (.*) \|$", line)
    if m:
        named = set(re.findall(r"`([a-z]+)/`", m.group(2)))
        for other in sorted(named - set(rows)):
            bad.append(f"src/{m.group(1)}/: its row names {other}/, which is not above it")
        rows[m.group(1)] = named
core = set(rows) - {"cli", "lsp", "window"}
for folder in sorted(p.name for p in pathlib.Path("src").iterdir() if p.is_dir()):
    if folder not in rows:
        bad.append(f"src/{folder}/: no row in the layers table")
        continue
    for path in sorted(pathlib.Path("src", folder).rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in"):
            continue
        for included in re.findall(r'#include "([a-z]+)/([^"]+)"', path.read_text()):
            other, header = included
            if other == folder:
                continue
            allowed = rows[folder]
            if folder in ("cli", "lsp", "window"):
                ok = other in core
            else:
                ok = other in allowed
            if not ok:
                bad.append(f"{path}: includes {other}/{header}")
for line in bad:
    print(line)
if bad:
    print("Fix the include, or the row of CONTRIBUTING.md's layers table that allows it")
    sys.exit(1)
print(f"layers: the includes of {len(rows)} folders keep to the table")
PY
