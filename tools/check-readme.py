#!/usr/bin/env python3
"""Fails when the README's lists disagree with what the build defines.

    tools/check-readme.py [--root FOLDER] [--readme FILE] [--fix]

The README holds two lists between marker lines, one entry a line:
- the libraries (in its "## Layout" section): the folders the top CMakeLists.txt adds (`add_subdirectory`),
  each "- `folder/` (`target`): sentence", the sentence the first of the comment its CMakeLists.txt opens with,
  which says what the library holds;
- the benchmark programs: what `tools/benchmarks.sh --list` prints (always of this tree).
The check fails (status 1, one line per fault) when a library's CMakeLists.txt opens without that comment, when a
list is not the one the build gives (an entry missing or left over, a sentence changed), or when the layout
names a folder or file in backquotes that does not exist (a build folder's aside). --fix writes both lists into
the README. Run by test.sh, after tools/check-readme-test.sh, which plants each kind of fault and expects the
check to fail on it.
"""
import argparse
import os
import re
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
LIBRARIES = (
    "<!-- The libraries, from the first sentence of each CMakeLists.txt: tools/check-readme.py --fix -->",
    "<!-- End of the libraries -->",
)
BENCHMARKS = ("<!-- The benchmark programs: tools/benchmarks.sh --list -->", "<!-- End of the benchmark programs -->")
SUBDIRECTORY = re.compile(r"^\s*add_subdirectory\(\s*([^)\s]+)\s*\)", re.MULTILINE)
SUBSYSTEM = re.compile(r"\boxlen_subsystem\(\s*NAME\s+(\w+)")
# A repository path in backquotes: it holds a slash and no placeholder.
PATH = re.compile(r"`([A-Za-z_][A-Za-z0-9_.]*/[A-Za-z0-9_./-]*)`")


def header_sentence(text):
    """The first sentence of the comment a CMakeLists.txt opens with, or None."""
    comment = []
    for line in text.splitlines():
        if not line.startswith("#"):
            break
        comment.append(line.lstrip("#").strip())
    words = " ".join(comment).strip()
    if not words:
        return None
    end = re.search(r"\.(\s|$)", words)
    return words[: end.start() + 1] if end else words


def target_of(text):
    """The library a folder defines with the subsystem helper (its tests labelled with the name), or None."""
    code = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("#"))
    match = SUBSYSTEM.search(code)
    return "oxlen_" + match.group(1) if match else None


def library_list(root, faults):
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as top:
        folders = SUBDIRECTORY.findall(top.read())
    entries = []
    for folder in folders:
        with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as listing:
            text = listing.read()
        sentence = header_sentence(text)
        if sentence is None:
            faults.append(f"{folder}/CMakeLists.txt opens without a comment that says what the library holds")
            continue
        target = target_of(text)
        named = f" (`{target}`)" if target else ""
        entries.append(f"- `{folder}/`{named}: {sentence}")
    return entries


def benchmark_list():
    listing = subprocess.run([os.path.join(TOOLS, "benchmarks.sh"), "--list"], check=True, capture_output=True,
                             text=True)
    return listing.stdout.splitlines()


def written_list(readme, markers):
    begin, end = markers
    if begin not in readme or end not in readme.split(begin, 1)[1]:
        return None
    inside = readme.split(begin, 1)[1].split(end, 1)[0]
    return [line for line in inside.split("\n") if line]


def replaced_list(readme, markers, entries):
    begin, end = markers
    before, rest = readme.split(begin, 1)
    after = rest.split(end, 1)[1]
    return before + begin + "\n" + "\n".join(entries) + "\n" + end + after


def layout_section(readme):
    start = readme.find("\n## Layout\n")
    if start < 0:
        return None
    end = readme.find("\n## ", start + 1)
    return readme[start : end if end >= 0 else len(readme)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(TOOLS, ".."))
    parser.add_argument("--readme")
    parser.add_argument("--fix", action="store_true")
    arguments = parser.parse_args()
    root = arguments.root
    readme_path = arguments.readme or os.path.join(root, "README.md")
    with open(readme_path, encoding="utf-8") as file:
        readme = file.read()

    faults = []
    lists = [("libraries", LIBRARIES, library_list(root, faults)), ("benchmark programs", BENCHMARKS,
                                                                     benchmark_list())]
    for name, markers, expected in lists:
        written = written_list(readme, markers)
        if written is None:
            faults.append(f"README.md holds no list of the {name} between {markers[0]} and {markers[1]}")
            continue
        if arguments.fix:
            readme = replaced_list(readme, markers, expected)
            continue
        for entry in sorted(set(expected) - set(written)):
            faults.append(f"README.md's list of the {name} lacks: {entry}")
        for entry in sorted(set(written) - set(expected)):
            faults.append(f"README.md's list of the {name} holds what the build does not: {entry}")

    section = layout_section(readme)
    if section is None:
        faults.append("README.md has no \"## Layout\" section")
    else:
        for path in sorted(set(PATH.findall(section))):
            if not path.startswith("build/") and not os.path.exists(os.path.join(root, path)):
                faults.append(f"README.md's layout names `{path}`, which does not exist")

    if arguments.fix and not faults:
        with open(readme_path, "w", encoding="utf-8") as file:
            file.write(readme)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
