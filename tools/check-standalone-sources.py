#!/usr/bin/env python3
"""Checks that source files compile on their own, outside the batches of the jumbo build.

In a batch a file sees what the files before it included, so a missing include goes unnoticed there. This
check compiles each file alone (syntax only, with its batch's flags) that the change since the base revision
can have broken: the changed source files and the sources that include a changed header, directly or through
other headers of the tree. Every file compiled on its own at the base, so the files left out still do.

  tools/check-standalone-sources.py <build folder>            base: the merge base with main (origin/main)
  tools/check-standalone-sources.py <build folder> --all      every batched file
  OXLEN_STANDALONE_BASE=<revision> ...                         another base
Without a base (no main branch in the clone) every batched file is compiled.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
BATCH_ENTRY = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def git(*arguments):
    result = subprocess.run(["git", "-C", ROOT, *arguments], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def base_revision():
    if os.environ.get("OXLEN_STANDALONE_BASE"):
        return git("rev-parse", "--verify", os.environ["OXLEN_STANDALONE_BASE"])
    for branch in ("origin/main", "main"):
        if git("rev-parse", "--verify", "--quiet", branch):
            return git("merge-base", "HEAD", branch)
    return None


def batched_sources(build):
    """Each source file of a batch, with the batch's compile command."""
    with open(os.path.join(build, "compile_commands.json")) as commands:
        entries = json.load(commands)
    sources = {}
    for entry in entries:
        if "/Unity/unity_" not in entry["file"]:
            continue
        with open(entry["file"]) as batch:
            for source in BATCH_ENTRY.findall(batch.read()):
                sources[os.path.realpath(source)] = entry
    return sources


def includes_of(path, cache):
    """The tree's headers the file includes (paths from the repository root or beside the file)."""
    if path not in cache:
        found = []
        try:
            with open(path, errors="replace") as text:
                for name in INCLUDE.findall(text.read()):
                    for candidate in (os.path.join(ROOT, name), os.path.join(os.path.dirname(path), name)):
                        if os.path.isfile(candidate):
                            found.append(os.path.realpath(candidate))
                            break
        except OSError:
            pass
        cache[path] = found
    return cache[path]


def reaches_changed(source, changed, cache, reached):
    """Whether the source or a header it includes, directly or not, is among the changed files."""
    stack = [source]
    seen = set()
    while stack:
        path = stack.pop()
        if path in seen:
            continue
        seen.add(path)
        if path in changed:
            return True
        if path in reached:
            if reached[path]:
                return True
            continue
        stack.extend(includes_of(path, cache))
    return False


def compile_alone(source, entry):
    arguments = shlex.split(entry["command"])
    if os.path.basename(arguments[0]) == "ccache":
        arguments = arguments[1:]
    output = arguments.index("-o")
    del arguments[output : output + 2]
    arguments[arguments.index(entry["file"])] = source
    result = subprocess.run(arguments + ["-fsyntax-only"], cwd=entry["directory"], capture_output=True, text=True)
    return source, result.returncode, result.stderr


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = sys.argv[1]
    sources = batched_sources(build)
    base = None if "--all" in sys.argv[2:] else base_revision()
    if base is None:
        selected = sorted(sources)
        print(f"standalone sources: every batched file ({len(selected)})")
    else:
        names = git("diff", "--name-only", base) or ""
        untracked = git("ls-files", "--others", "--exclude-standard") or ""
        changed = {os.path.realpath(os.path.join(ROOT, name)) for name in (names + "\n" + untracked).split()}
        cache, reached = {}, {}
        selected = []
        for source in sorted(sources):
            reached[source] = reaches_changed(source, changed, cache, reached)
            if reached[source]:
                selected.append(source)
        print(f"standalone sources: {len(selected)} of {len(sources)} batched files reach a change since {base[:12]}")
    failures = 0
    jobs = int(os.environ.get("OXLEN_STANDALONE_JOBS", os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, status, errors in pool.map(lambda path: compile_alone(path, sources[path]), selected):
            if status != 0:
                failures += 1
                print(f"{os.path.relpath(source, ROOT)} does not compile on its own:\n{errors}", file=sys.stderr)
    if failures:
        print(f"{failures} source files compile only inside their batch", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
