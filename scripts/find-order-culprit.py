#!/usr/bin/env python3
"""Finds the earlier tests that make a unit test fail when they run before it in one process.

    scripts/find-order-culprit.py SEED TARGET [--log LOG] [--tests BUILD/vellmora_tests]

SEED is the --gtest_random_seed of a shuffled run (--gtest_shuffle) in which TARGET, a full
test name (Suite.Name), failed. A filtered run with the same seed keeps the relative order of
the whole shuffled run, so the tests that ran before TARGET can be halved again and again in
that order. Without --log the script first runs the unit tests once, shuffled with SEED (as
the sanitized suite's shards skip them, the Days suites stay out), to learn that order.

It prints the least set of earlier tests found with which TARGET still fails: most often one
test, whose leftover state TARGET reads without setting it up. Each check is a run of the
chosen tests, so a search costs a few whole-suite runs.
"""
import argparse
import subprocess
import sys
from pathlib import Path

FILTER = "-Days*"


def run(tests, args, gtest_filter):
    return subprocess.run(
        [str(args.tests), "--gtest_filter=" + gtest_filter, "--gtest_shuffle",
         "--gtest_random_seed=" + str(args.seed), "--gtest_brief=1"],
        cwd=args.tests.parent, capture_output=True, text=True, errors="replace").stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("seed", type=int)
    parser.add_argument("target")
    parser.add_argument("--log", type=Path, help="a verbose log of the shuffled run (gtest's [ RUN ] lines)")
    parser.add_argument("--tests", type=Path, default=Path("build/vellmora_tests"))
    args = parser.parse_args()
    args.tests = args.tests.resolve()

    if args.log:
        text = args.log.read_text(errors="replace")
    else:
        print(f"running the unit tests shuffled with seed {args.seed} to learn their order ...", flush=True)
        text = subprocess.run([str(args.tests), "--gtest_filter=" + FILTER, "--gtest_shuffle",
                               "--gtest_random_seed=" + str(args.seed)], cwd=args.tests.parent,
                              capture_output=True, text=True, errors="replace").stdout
    order = [line.split()[3] for line in text.splitlines() if line.startswith("[ RUN      ]")]
    if args.target not in order:
        sys.exit(f"{args.target} did not run in that order")
    candidates = order[:order.index(args.target)]

    runs = 0

    def fails(tests):
        nonlocal runs
        runs += 1
        out = run(tests, args, ":".join(list(tests) + [args.target]))
        return ("FAILED  ] " + args.target) in out

    # The least subset of `tests` that still makes the target fail beside `fixed`.
    def reduce(fixed, tests):
        if len(tests) == 1:
            return tests
        a, b = tests[:len(tests) // 2], tests[len(tests) // 2:]
        if fails(fixed + a):
            return reduce(fixed, a)
        if fails(fixed + b):
            return reduce(fixed, b)
        found_a = reduce(fixed + b, a)
        return found_a + reduce(fixed + found_a, b)

    if fails([]):
        sys.exit(f"{args.target} fails on its own")
    if not fails(candidates):
        sys.exit(f"{args.target} passes after the {len(candidates)} tests before it: no order fault to find")
    found = set(reduce([], candidates))
    print(f"{args.target} fails after: " + " ".join(t for t in order if t in found) + f" ({runs} runs)")


if __name__ == "__main__":
    main()
