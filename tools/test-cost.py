#!/usr/bin/env python3
"""Measures what each test of a build folder costs: runs every test ctest lists (its own command, working folder
and environment, as ctest would) and records its user+system CPU seconds, its children's included, its wall
seconds and its peak resident memory, then prints the costliest tests and each label's total.

    tools/test-cost.py build [-j 6] [-L label-regex] [--top 30] [--out costs.tsv]

The tests run several at once (-j) but each is measured on its own (the kernel's figures for that process and
the children it waited for), so the figures do not depend on what runs beside it. As under ctest, fixtures'
setup tests run first and their cleanup tests last, and a test takes its PROCESSORS count of the -j slots (the
player's bundle tests take several: each holds a whole player). A test that fails is listed with its exit
status; the figures are still printed.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import threading
import time


def listed_tests(build, label):
    command = ["ctest", "--test-dir", build, "--show-only=json-v1"]
    if label:
        command += ["-L", label]
    listing = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    tests = []
    for test in listing["tests"]:
        properties = {item["name"]: item["value"] for item in test.get("properties", [])}
        if properties.get("DISABLED") or "command" not in test:
            continue
        tests.append(
            {
                "name": test["name"],
                "command": test["command"],
                "folder": properties.get("WORKING_DIRECTORY", build),
                "labels": properties.get("LABELS", ["(none)"]),
                "environment": properties.get("ENVIRONMENT", []),
                "processors": int(properties.get("PROCESSORS", 1)),
                "setup": bool(properties.get("FIXTURES_SETUP")),
                "cleanup": bool(properties.get("FIXTURES_CLEANUP")),
            }
        )
    return tests


class Slots:
    """The -j slots, of which a test takes its processor count (all of them at most) while it runs."""

    def __init__(self, count):
        self.count = count
        self.free = count
        self.changed = threading.Condition()

    def run(self, test):
        wanted = min(test["processors"], self.count)
        with self.changed:
            self.changed.wait_for(lambda: self.free >= wanted)
            self.free -= wanted
        try:
            return run_measured(test)
        finally:
            with self.changed:
                self.free += wanted
                self.changed.notify_all()


def run_measured(test):
    environment = dict(os.environ)
    for setting in test["environment"]:
        key, _, value = setting.partition("=")
        environment[key] = value
    start = time.monotonic()
    process = subprocess.Popen(
        test["command"], cwd=test["folder"], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
    )
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return {
        "name": test["name"],
        "labels": test["labels"],
        "cpu": usage.ru_utime + usage.ru_stime,
        "wall": time.monotonic() - start,
        "resident_mib": usage.ru_maxrss / 1024.0,
        "status": process.returncode,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("-j", "--jobs", type=int, default=6)
    parser.add_argument("-L", "--label", default="")
    parser.add_argument("--top", type=int, default=30)
    parser.add_argument("--out", help="writes every test's figures here, tab-separated")
    arguments = parser.parse_args()

    tests = listed_tests(arguments.build, arguments.label)
    # As under ctest, a fixture's setup tests run before the tests and its cleanup tests after them (the
    # player's bundle tests share data folders that their setup empties).
    setups = [test for test in tests if test["setup"]]
    cleanups = [test for test in tests if test["cleanup"]]
    others = [test for test in tests if not test["setup"] and not test["cleanup"]]
    results = [run_measured(test) for test in setups]
    slots = Slots(arguments.jobs)
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        for result in pool.map(slots.run, others):
            results.append(result)
    results += [run_measured(test) for test in cleanups]
    results.sort(key=lambda result: -result["cpu"])

    if arguments.out:
        with open(arguments.out, "w") as table:
            table.write("cpu_s\twall_s\tresident_mib\tstatus\tlabels\tname\n")
            for r in results:
                table.write(
                    f"{r['cpu']:.2f}\t{r['wall']:.2f}\t{r['resident_mib']:.0f}\t{r['status']}\t"
                    f"{','.join(r['labels'])}\t{r['name']}\n"
                )

    total = sum(result["cpu"] for result in results)
    print(f"{len(results)} tests, {total:.0f} s user+sys, {sum(1 for r in results if r['status'])} failed")
    print(f"the {arguments.top} costliest (CPU s, wall s, peak MiB, label, name):")
    for r in results[: arguments.top]:
        print(f"{r['cpu']:8.1f} {r['wall']:7.1f} {r['resident_mib']:6.0f}  {','.join(r['labels'])}  {r['name']}")
    labels = {}
    for r in results:
        for label in r["labels"]:
            figures = labels.setdefault(label, [0.0, 0])
            figures[0] += r["cpu"]
            figures[1] += 1
    print("each label's total (CPU s, tests):")
    for label, (cpu, count) in sorted(labels.items(), key=lambda item: -item[1][0]):
        print(f"{cpu:8.1f} {count:6d}  {label}")
    for r in results:
        if r["status"]:
            print(f"failed ({r['status']}): {r['name']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
