#!/usr/bin/env python3
"""Scene changes before and after, side by side, on 2 cores and on all, in one run.

Usage: bench/menus/scene_change_figures.py BEFORE_BUILD AFTER_BUILD [--repeats N]

BEFORE_BUILD and AFTER_BUILD are build folders (of an older checkout and of this one) whose
bench_menus and bench_salon have BM_SceneChange and BM_SalonChange. Every repetition runs the
two builds back to back, so each pair sees the same load on a shared machine; the table gives
each figure's median and range over the repetitions, its ratio to the 20 ms goal, and the
median of the per-pair ratios after / before.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

GOAL_MS = 20.0
RUNS = [
    ("bench/menus/bench_menus", "BM_SceneChange"),
    ("bench/salon/bench_salon", "BM_SalonChange"),
]


def measure(build, binary, name, cpus):
    command = [os.path.join(build, binary), "--benchmark_filter=" + name,
               "--benchmark_format=json", "--benchmark_min_time=0.5"]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        figures[b["label"]] = b["real_time"]  # milliseconds
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--repeats", type=int, default=5)
    args = parser.parse_args()
    for cores, cpus in (("2 cores", "0,1"), ("all cores", "")):
        before, after, pairs = {}, {}, {}
        for _ in range(args.repeats):
            for binary, name in RUNS:
                b = measure(args.before, binary, name, cpus)
                a = measure(args.after, binary, name, cpus)
                for scene in a:
                    before.setdefault(scene, []).append(b[scene])
                    after.setdefault(scene, []).append(a[scene])
                    pairs.setdefault(scene, []).append(a[scene] / b[scene])
        print(f"{cores} ({args.repeats} repetitions): median (range) in ms")
        print(f"{'scene':34} {'before':>22} {'after':>22} {'after/goal':>10} {'after/before':>12}")
        for scene in after:
            fb, fa = before[scene], after[scene]
            print(f"{scene:34} {statistics.median(fb):7.1f} ({min(fb):5.1f}-{max(fb):6.1f})"
                  f" {statistics.median(fa):7.1f} ({min(fa):5.1f}-{max(fa):6.1f})"
                  f" {statistics.median(fa) / GOAL_MS:10.2f} {statistics.median(pairs[scene]):12.3f}")
        print()
        sys.stdout.flush()


if __name__ == "__main__":
    main()
