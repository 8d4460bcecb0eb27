#!/usr/bin/env python3
"""Fails when a library includes a header of a library it does not link.

    tools/check-library-includes.py <build folder>

The link graph comes from CMake itself (`cmake --graphviz` on the configured build folder): a library may
include the headers of the libraries it links, directly or through them. A header belongs to the library
whose CMakeLists.txt is the nearest one above it that defines a library (oxlen_subsystem or add_library); a
file named as a source of one target (add_library or add_executable; its header with it) belongs to that
target, and a folder named by a foreach over a target name (oxlen_testsupport_${helpers}) belongs to the
target of its name.
Test, benchmark and fuzz folders belong to their executables: a library including a header of such a folder is
reported, and such a folder of a library may include the headers of any library but one that links that library
(a test lives where its subject lives, so the tests of a library do not reach the libraries above it). Test
support libraries are fixtures and may be included by any test. Run by test.sh after the configure step.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXECUTABLE_FOLDERS = {"tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


# Test folders that reach a library above their own, and why that is where their subject lives.
ABOVE_ALLOWED = {
    # The script API's natives are generated into the bindings library, which its tests call.
    ("oxlen_script_api", "oxlen_bindings"): "the script API's generated natives",
    # The game's scripts call natives of every library; their one list is the registration library's.
    ("oxlen_game", "oxlen_registration"): "the binding list the game's scripts run on",
    ("oxlen_script_api", "oxlen_registration"): "the binding list the script API's benchmark runs on",
}


def tracked_files():
    listing = subprocess.run(["git", "-C", ROOT, "ls-files"], check=True, capture_output=True, text=True)
    return listing.stdout.split()


TARGET_SOURCES = re.compile(r"add_(?:library|executable)\(\s*(\w+)\s+(?:STATIC\s+|OBJECT\s+)?([^)$]*)\)")
FOREACH_TARGETS = re.compile(r"foreach\(\s*(\w+)\s+IN\s+ITEMS\s+([\w\s]+?)\)(.*?)endforeach", re.DOTALL)


def library_folders(files):
    """Maps each folder whose CMakeLists.txt defines a library to (library, folders its library leaves out),
    and each file named as a target's source to (that target, no folders left out)."""
    folders = {}
    for path in files:
        if os.path.basename(path) != "CMakeLists.txt":
            continue
        with open(os.path.join(ROOT, path)) as stream:
            text = stream.read()
        folder = os.path.dirname(path)
        for target, sources in TARGET_SOURCES.findall(text):
            for source in sources.split():
                if not source.endswith((".cpp", ".c")) or source.startswith("/"):
                    continue
                if EXECUTABLE_FOLDERS.intersection(os.path.join(folder, source).split("/")[:-1]):
                    continue
                for named in (source, os.path.splitext(source)[0] + ".h"):
                    folders[os.path.join(folder, named)] = (target, set())
        for variable, items, body in FOREACH_TARGETS.findall(text):
            named = re.search(r"add_library\(\s*(\w*)\$\{" + variable + r"\}", body)
            if named:
                for item in items.split():
                    folders[os.path.join(folder, item)] = (named.group(1) + item, set())
        subsystem = re.search(r"oxlen_subsystem\(\s*NAME\s+(\w+)(.*?)\)", text, re.DOTALL)
        if subsystem:
            excluded = re.search(r"EXCLUDE_DIRS\s+([\w\s]+?)(?:\n\s*[A-Z_]+\s|$)", subsystem.group(2))
            folders[folder] = ("oxlen_" + subsystem.group(1), set(excluded.group(1).split()) if excluded else set())
            continue
        library = re.search(r"add_library\(\s*(\w+)", text)
        if library:
            folders[folder] = (library.group(1), set())
    return folders


def owner(path, folders):
    """The library a file belongs to and whether it lies in an executable's folder, or None."""
    if path in folders:
        return folders[path][0], False
    parts = path.split("/")
    for depth in range(len(parts) - 1, -1, -1):
        folder = "/".join(parts[:depth])
        if folder in folders:
            library, excluded = folders[folder]
            inner = parts[depth:-1]
            in_executable = any(part in EXECUTABLE_FOLDERS or part in excluded for part in inner)
            return library, in_executable
    return None


def link_closure(build_folder):
    """Every target's set of linked targets, direct or indirect, from CMake's graph."""
    with tempfile.TemporaryDirectory() as temporary:
        graph = os.path.join(temporary, "links.dot")
        subprocess.run(["cmake", "--graphviz=" + graph, build_folder], check=True, capture_output=True)
        with open(graph) as stream:
            text = stream.read()
    names = dict(re.findall(r'"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', text))
    direct = {}
    for source, target in re.findall(r'"(node\d+)"\s*->\s*"(node\d+)"', text):
        direct.setdefault(names[source], set()).add(names[target])
    closure = {}
    for library in names.values():
        seen, pending = set(), [library]
        while pending:
            for linked in direct.get(pending.pop(), ()):
                if linked not in seen:
                    seen.add(linked)
                    pending.append(linked)
        closure[library] = seen
    return closure


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-library-includes.py <build folder>")
    files = tracked_files()
    folders = library_folders(files)
    closure = link_closure(sys.argv[1])
    failures = []
    for path in files:
        if not path.endswith((".h", ".cpp", ".c")):
            continue
        includer = owner(path, folders)
        if includer is None:
            continue
        with open(os.path.join(ROOT, path), errors="replace") as stream:
            text = stream.read()
        for included in INCLUDE.findall(text):
            if not os.path.isfile(os.path.join(ROOT, included)):
                continue
            target = owner(included, folders)
            if target is None:
                continue
            if includer[1]:
                if target[1] or target[0] == includer[0] or target[0].startswith("oxlen_testsupport"):
                    continue
                if includer[0] in closure.get(target[0], set()) and (includer[0], target[0]) not in ABOVE_ALLOWED:
                    failures.append(f"{path}: includes {included} of {target[0]}, a library above {includer[0]}")
            elif target[1]:
                failures.append(f"{path}: includes {included}, a header of a test, benchmark or fuzz folder")
            elif target[0] != includer[0] and target[0] not in closure.get(includer[0], set()):
                failures.append(f"{path}: includes {included} of {target[0]}, which {includer[0]} does not link")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        sys.exit(f"{len(failures)} include(s) of libraries not linked, or above the tests that include them")


if __name__ == "__main__":
    main()
