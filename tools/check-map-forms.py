#!/usr/bin/env python3
"""Compares the program map of ASCII listings with that of their tokenized
form.

    tools/check-map-forms.py [--lister build/src/cli/quillon-list] [-j 4] [-v] FILE|DIR...

For each ASCII listing (a file whose first byte is not 0xFF): tokenizes it
(quillon-list --tokenize), then runs --jumps, --variables and --check on the
listing and on the program made of it, and compares what each prints and its
status. --check on a listing also tells the lines that come again or out of
order, which its tokenized form cannot hold: those findings are counted and
left out of the comparison. Prints one line per listing that differs or that
does not tokenize (with the tokenizer's message), then the counts.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

# What only a listing can show: its lines as written, before MSX-BASIC
# orders them and keeps the last of each number.
LISTING_ONLY = re.compile(r': line \d+ (comes again at file line \d+|comes \d+ times, the last at file line \d+|comes after line \d+ in the file);')


def run(args):
    return subprocess.run(args, capture_output=True)


def outputs(lister, path, shown):
    """What --jumps, --variables and --check print of path, the file's name
    in --check replaced by shown."""
    result = {}
    listing_only = 0
    for mode in ('--jumps', '--variables', '--check'):
        done = run([lister, mode, path])
        out = done.stdout.decode('latin-1')
        if mode == '--check':
            lines = []
            for line in out.splitlines():
                if LISTING_ONLY.search(line):
                    listing_only += 1
                    continue
                lines.append(shown + line[len(path):] if line.startswith(path) else line)
            out = '\n'.join(lines)
            # Only the listing's own findings made the status 1.
            status = 1 if lines else 0
        else:
            status = done.returncode
        result[mode] = (status, out)
    return result, listing_only


def check(lister, path, work):
    """(verdict, detail, listing-only findings) for one file."""
    with open(path, 'rb') as f:
        if f.read(1) == b'\xff':
            return 'tokenized', '', 0
    program = os.path.join(work, os.path.basename(path) + '.BAS')
    done = run([lister, '--tokenize', '-o', program, path])
    if done.returncode != 0:
        message = done.stderr.decode('latin-1').strip().splitlines()
        return 'refused', message[0] if message else 'status %d' % done.returncode, 0
    listing, listing_only = outputs(lister, path, 'FILE')
    tokenized, _ = outputs(lister, program, 'FILE')
    os.remove(program)
    for mode in listing:
        if listing[mode] != tokenized[mode]:
            a = listing[mode][1].splitlines()
            b = tokenized[mode][1].splitlines()
            first = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            return 'differs', '%s: listing %r, tokenized %r (status %d, %d)' % (
                mode, a[first] if first < len(a) else None, b[first] if first < len(b) else None,
                listing[mode][0], tokenized[mode][0]), listing_only
    return 'same', '', listing_only


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--lister', default='build/src/cli/quillon-list')
    parser.add_argument('-j', type=int, default=4, help='files checked at a time')
    parser.add_argument('-v', action='store_true', help='name every listing checked')
    parser.add_argument('paths', nargs='+')
    args = parser.parse_args()
    files = []
    for path in args.paths:
        if os.path.isdir(path):
            files += sorted(os.path.join(path, name) for name in os.listdir(path))
        else:
            files.append(path)
    counts = {'same': 0, 'differs': 0, 'refused': 0, 'tokenized': 0}
    listing_only_files = 0
    listing_only = 0
    with tempfile.TemporaryDirectory() as work, \
            concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for path, (verdict, detail, only) in zip(
                files, pool.map(lambda p: check(args.lister, p, work), files)):
            counts[verdict] += 1
            if only:
                listing_only_files += 1
                listing_only += only
            if verdict in ('differs', 'refused') or args.v:
                print('%s: %s%s' % (path, verdict, ': ' + detail if detail else ''))
    listings = counts['same'] + counts['differs'] + counts['refused']
    print('%d listings: %d give the same --jumps, --variables and --check as their tokenized '
          'form, %d differ, %d do not tokenize; %d findings of lines that come again or out of '
          'order, in %d listings, left out (%d tokenized programs passed over)' % (
              listings, counts['same'], counts['differs'], counts['refused'], listing_only,
              listing_only_files, counts['tokenized']))
    return 1 if counts['differs'] else 0


if __name__ == '__main__':
    sys.exit(main())
