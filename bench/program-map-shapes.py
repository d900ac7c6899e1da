#!/usr/bin/env python3
"""Times quillon-list --check on the tokenized programs that once made the
program map slow or large, as whole processes, beside the plain listing of
the same program, and prints each one's peak memory beside what it may take.

    bench/program-map-shapes.py [--build build] [--sizes 1,10,100] [--runs 3]

The shapes (quillon_bench_generate map-SHAPE): one variable written 100,000
ways, the same with type marks and arrays, one jump a line, a line pointer at
no line a line, ON ... GOTO lists of 60 targets. The goals: --check's time
grows linearly (the slope of log time over log size from one size to the
next at most 1.1) and stays within 2x the plain listing's; its peak memory
is at most 64 MiB and twice the text of its findings. Run by hand, in a
release build; never by the tests.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import time

SHAPES = ['spellings', 'marked', 'jumps', 'pointers', 'on']


def run(args, out_path):
    """Wall seconds and peak resident KiB of one process, its output to out_path."""
    with open(out_path, 'wb') as out:
        start = time.monotonic()
        process = subprocess.Popen(args, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit('failed: %s' % ' '.join(args))
    return seconds, usage.ru_maxrss


def best(args, out_path, runs):
    results = [run(args, out_path) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--build', default='build')
    parser.add_argument('--sizes', default='1,10,100', help='MB, comma-separated')
    parser.add_argument('--runs', type=int, default=3)
    args = parser.parse_args()
    lister = os.path.join(args.build, 'src/cli/quillon-list')
    generate = os.path.join(args.build, 'bench/quillon_bench_generate')
    sizes = [int(s) for s in args.sizes.split(',')]
    failed = False
    print('%-10s %5s %9s %9s %6s %6s %9s %9s %9s' % (
        'shape', 'MB', 'list s', 'check s', 'ratio', 'slope', 'peak MiB', 'found MiB', 'may MiB'))
    with tempfile.TemporaryDirectory() as work:
        program = os.path.join(work, 'P.BAS')
        out = os.path.join(work, 'out')
        for shape in SHAPES:
            before = None
            for mb in sizes:
                subprocess.run([generate, 'map-' + shape, str(mb << 20), program], check=True)
                listed, _ = best([lister, program], out, args.runs)
                checked, peak = best([lister, '--check', program], out, args.runs)
                found = os.path.getsize(out) / 2**20
                allowed = 64 + 2 * found
                slope = ''
                if before is not None:
                    s = math.log(checked / before[1]) / math.log(mb / before[0])
                    slope = '%.2f' % s
                    failed = failed or s > 1.1
                ratio = checked / listed
                failed = failed or ratio > 2 or peak / 1024 > allowed
                print('%-10s %5d %9.3f %9.3f %6.2f %6s %9.1f %9.1f %9.1f' % (
                    shape, mb, listed, checked, ratio, slope, peak / 1024, found, allowed))
                before = (mb, checked)
    print('goals met' if not failed else 'goals NOT met')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
