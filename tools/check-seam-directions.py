#!/usr/bin/env python3
"""Fails when a service slot does not run from a lower library to a higher one, or is left filled.

    tools/check-seam-directions.py <build folder>

For each slot type of the engine's libraries (ServiceSlot<Type> outside tests, benchmarks, fuzz targets, the
test support and tools/):
- the library that declares the type does not lie above, and is not, a library that installs a service in
  it: a library that links the installer calls it directly;
- no library that reads the slot (Get) lies above, or is, a library that installs it;
- every library that installs a service in the slot also empties it (Install(nullptr)), so that the stop
  matching the start that filled it leaves it empty.
One library lies above another when it links it, directly or through others (the link graph of
check-library-includes.py, from CMake). An Install in a header forwards what its caller hands it (a module's
setter) and counts as no installation; a Get compared with a service (a stop that empties the slot only while
it holds its own) counts as no reading. Run by test.sh after the configure step.
"""
import importlib.util
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOADER = importlib.util.spec_from_file_location("library_includes", os.path.join(ROOT, "tools",
                                                                              "check-library-includes.py"))
library_includes = importlib.util.module_from_spec(LOADER)
LOADER.loader.exec_module(library_includes)

SLOT_USE = re.compile(r"\b(ServiceSlot|ScopedService)<(?:const\s+)?([A-Za-z0-9_:]+)(?:\s*,[^>]*)?>"
                      r"(::(\w+)\(\s*(\w*)\)?\s*(==|!=)?)?")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)


def declaration_pattern(name):
    return re.compile(r"\b(?:class|struct)\s+" + name + r"\b(?:\s+final)?\s*(?::[^;{]*)?\{|\busing\s+" + name +
                      r"\s*=")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-seam-directions.py <build folder>")
    files = library_includes.tracked_files()
    folders = library_includes.library_folders(files)
    closure = library_includes.link_closure(sys.argv[1])

    sources = {}
    for path in files:
        if not path.endswith((".h", ".cpp")):
            continue
        owned = library_includes.owner(path, folders)
        if owned is None or owned[1] or owned[0].startswith("oxlen_testsupport") or path.startswith("tools/"):
            continue
        with open(os.path.join(ROOT, path), errors="replace") as stream:
            sources[path] = (owned[0], COMMENT.sub("", stream.read()))

    installers, emptiers, readers = {}, {}, {}
    for path, (library, text) in sources.items():
        for kind, qualified, _, operation, argument, comparison in SLOT_USE.findall(text):
            slot = qualified.split("::")[-1]
            if slot == "Service":
                continue
            if kind == "ScopedService":
                installers.setdefault(slot, set()).add(library)
                emptiers.setdefault(slot, set()).add(library)
            elif operation == "Install" and argument == "nullptr":
                emptiers.setdefault(slot, set()).add(library)
            elif operation == "Install" and path.endswith(".cpp"):
                installers.setdefault(slot, set()).add(library)
            elif operation == "Get" and not comparison:
                readers.setdefault(slot, set()).add((library, path))

    def above_or_same(library, other):
        return library == other or other in closure.get(library, set())

    failures = []
    for slot in sorted(set(installers) | set(readers)):
        pattern = declaration_pattern(slot)
        declarers = {library for path, (library, text) in sources.items() if path.endswith(".h") and
                     pattern.search(text)}
        for installer in sorted(installers.get(slot, ())):
            for declarer in sorted(declarers):
                if above_or_same(declarer, installer):
                    failures.append(f"{slot}: declared in {declarer}, which is or lies above its installer "
                                    f"{installer}")
            for reader, path in sorted(readers.get(slot, ())):
                if above_or_same(reader, installer):
                    failures.append(f"{slot}: read in {path} ({reader}), which is or lies above its "
                                    f"installer {installer}")
            if installer not in emptiers.get(slot, set()):
                failures.append(f"{slot}: installed by {installer}, which never empties it")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        sys.exit(f"{len(failures)} seam(s) that do not run from a lower library to a higher one")


if __name__ == "__main__":
    main()
