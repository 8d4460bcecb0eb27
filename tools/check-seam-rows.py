#!/usr/bin/env python3
"""Fails when docs/seams.md's "real one landed" column disagrees with the code.

    tools/check-seam-rows.py [--root FOLDER] [--doc FILE]

A service slot is filled by the engine when a source outside tests, benchmarks, fuzz targets and the test
support installs a service in it: `ServiceSlot<Type>::Install(x)` with x not null, or a `ScopedService<Type>`.
An Install in a header forwards what its caller hands it (a module's setter such as `SetAudioModule`): there
the callers of that inline function with an argument other than null are the installs. Then:
- a filled slot's type is named (in backquotes, in its first column) by a row whose last column does not
  start with "no";
- a row whose last column starts with "no" names no filled slot's type.
Prints each disagreement and exits 1 then. Run by test.sh, after tools/check-seam-rows-test.sh, which plants
both kinds of mismatch and expects the check to fail on each.
"""
import argparse
import os
import re
import sys

SOURCE_FOLDERS = ["Runtime", "Platform", "Classes", "Player", "script_api", "artifacts", "game", "sprite_ui",
                  "ui_package", "Assets"]
SKIPPED_FOLDERS = {"tests", "bench", "fuzz", "testsupport"}
INSTALL = re.compile(r"\bServiceSlot<(?:const\s+)?([A-Za-z0-9_:]+)>::Install\(\s*([^)]*?)\s*\)")
SCOPED = re.compile(r"\bScopedService<(?:const\s+)?([A-Za-z0-9_:]+)\s*[,>]")
INLINE_FUNCTION = re.compile(r"^\s*(?:inline\s+)?(?:static\s+)?void\s+(\w+)\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
NULL_ARGUMENTS = {"nullptr", "NULL", "0", ""}


def sources(root):
    for folder in SOURCE_FOLDERS:
        for directory, subfolders, files in os.walk(os.path.join(root, folder)):
            subfolders[:] = [name for name in subfolders if name not in SKIPPED_FOLDERS]
            for name in files:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(directory, name)
                    with open(path, encoding="utf-8", errors="replace") as source:
                        yield path, COMMENT.sub("", source.read())


def short_name(type_name):
    return type_name.split("::")[-1]


def filled_slots(root):
    """Slot type -> the files that fill it."""
    texts = dict(sources(root))
    filled = {}
    setters = {}
    for path, text in texts.items():
        lines = text.splitlines()
        for number, line in enumerate(lines):
            for match in INSTALL.finditer(line):
                if match.group(2) in NULL_ARGUMENTS:
                    continue
                if path.endswith(".h"):
                    for previous in reversed(lines[:number + 1]):
                        function = INLINE_FUNCTION.match(previous)
                        if function:
                            setters[function.group(1)] = short_name(match.group(1))
                            break
                    continue
                filled.setdefault(short_name(match.group(1)), set()).add(path)
            for match in SCOPED.finditer(line):
                filled.setdefault(short_name(match.group(1)), set()).add(path)
    for setter, type_name in setters.items():
        call = re.compile(r"(?<![\w:.>])" + setter + r"\(\s*([^)]*?)\s*\)")
        for path, text in texts.items():
            if path.endswith(".h"):
                continue
            for match in call.finditer(text):
                if match.group(1) not in NULL_ARGUMENTS:
                    filled.setdefault(type_name, set()).add(path)
    return filled


def rows(doc):
    with open(doc, encoding="utf-8") as text:
        for line in text:
            if not line.startswith("|") or line.startswith("|---"):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split(" | ")]
            if len(cells) < 2 or cells[0] == "seam":
                continue
            yield line, cells[0], cells[-1]


def names(cell, type_name):
    return re.search(r"`([^`]*[^A-Za-z0-9_])?" + re.escape(type_name) + r"([^A-Za-z0-9_][^`]*)?`", cell)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--doc")
    arguments = parser.parse_args()
    doc = arguments.doc or os.path.join(arguments.root, "docs", "seams.md")
    filled = filled_slots(arguments.root)
    table = list(rows(doc))
    problems = []
    for type_name, files in sorted(filled.items()):
        naming = [landed for _, seam, landed in table if names(seam, type_name)]
        if not naming:
            continue
        if all(landed.startswith("no") for landed in naming):
            problems.append(f"docs/seams.md says the slot of {type_name} is not filled, but "
                            f"{sorted(files)[0]} fills it")
        elif any(landed.startswith("no") for landed in naming):
            problems.append(f"docs/seams.md has a row saying the slot of {type_name} is not filled, but "
                            f"{sorted(files)[0]} fills it")
    for problem in sorted(set(problems)):
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
