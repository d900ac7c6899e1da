#!/usr/bin/env python3
"""Renumbers real programs with quillon-list and checks what RENUM must keep.

    tools/check-renumber.py [--lister build/src/cli/quillon-list] [--renum 5,,3] [-v] FILE|DIR...

For each program (tokenized or ASCII), renumbered with --renum (RENUM 5,,3 by
default, which few programs are numbered with already):
- jumps: --jumps of the renumbered program names, for every jump of the
  program before, the line it went to renamed (a jump to a line that did not
  exist keeps its number), from the lines renamed;
- text: every string, comment and DATA statement of the listing is the same;
- back: where the program was numbered regularly (FIRST, FIRST+STEP, ...),
  --renum FIRST,,STEP of the renumbered one gives back the original bytes.
Prints a line per program that fails a check, then the counts.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile


def run(args):
    return subprocess.run(args, capture_output=True)


def program_lines(lister, path):
    """The numbers of the program's lines in memory order, from --addresses."""
    done = run([lister, "--addresses", path])
    if done.returncode != 0:
        return None
    lines = []
    for line in done.stdout.split(b"\n"):
        m = re.match(rb"([0-9A-F]{4}) +(\d+)", line)
        if m:
            lines.append((int(m.group(1), 16), int(m.group(2))))
    lines.sort()
    return [number for _, number in lines]


def jumps(lister, path):
    """Every (target, source) of --jumps; targets that are pointers at no line stay text."""
    done = run([lister, "--jumps", path])
    pairs, missing = set(), set()
    for line in done.stdout.decode("latin-1").splitlines():
        fields = line.split("\t")
        target = int(fields[0]) if fields[0].isdigit() else fields[0]
        for source in fields[1].split(","):
            pairs.add((target, int(source)))
        if len(fields) > 2:
            missing.add(target)
    return pairs, missing


def protected_text(listing):
    """Each line's strings, comments and DATA statements, as MSX-BASIC's
    cruncher keeps them as they are (REM and DATA are found anywhere outside
    strings, as the cruncher finds keywords inside names)."""
    texts = []
    for line in listing.split(b"\n"):
        body = re.sub(rb"^[ \t]*\d+ ?", b"", line.rstrip(b"\r"))
        kept, i, upper = [], 0, body.upper()
        while i < len(body):
            c = body[i:i + 1]
            if c == b'"':
                end = body.find(b'"', i + 1)
                end = len(body) if end < 0 else end + 1
                kept.append(body[i:end])
                i = end
            elif c == b"'" or upper.startswith(b"REM", i):
                kept.append(body[i:])
                break
            elif upper.startswith(b"DATA", i):
                j = i + 4
                while j < len(body) and body[j:j + 1] != b":":
                    if body[j:j + 1] == b'"':
                        q = body.find(b'"', j + 1)
                        j = len(body) if q < 0 else q + 1
                    else:
                        j += 1
                kept.append(body[i:j])
                i = j
            else:
                i += 1
        texts.append(kept)
    return texts


def listing_of(lister, path):
    done = run([lister, path])
    return done.stdout if done.returncode == 0 else None


def regular_step(numbers):
    if len(numbers) < 2:
        return None
    step = numbers[1] - numbers[0]
    if step <= 0:
        return None
    for a, b in zip(numbers, numbers[1:]):
        if b - a != step:
            return None
    return step


def check(lister, path, renum, work, counts, verbose):
    out = os.path.join(work, "renumbered" + os.path.splitext(path)[1])
    done = run([lister, "--renum", renum, "-o", out, path])
    if done.returncode != 0:
        counts["refused"] += 1
        reason = done.stderr.decode(errors="replace").strip().split(": ", 2)[-1]
        key = reason.split(" (")[0]
        counts.setdefault("refused: " + key, 0)
        counts["refused: " + key] += 1
        if verbose:
            print(path + ": refused: " + reason)
        return []
    counts["renumbered"] += 1
    if done.stderr:
        counts["with undefined lines"] += 1
    problems = []
    before, after = program_lines(lister, path), program_lines(lister, out)
    if before is None or after is None or len(before) != len(after):
        return ["the lines in memory are not the same in number"]
    renamed = dict(zip(before, after))
    old_pairs, old_missing = jumps(lister, path)
    new_pairs, _ = jumps(lister, out)
    expected = set()
    for target, source in old_pairs:
        new_target = target if (target in old_missing or isinstance(target, str)) else renamed[target]
        expected.add((new_target, renamed.get(source, source)))
    counts["jumps"] += len(old_pairs)
    if expected != new_pairs:
        wrong = sorted(map(str, expected ^ new_pairs))[:4]
        problems.append("jumps differ: " + ", ".join(wrong))
    old_listing, new_listing = listing_of(lister, path), listing_of(lister, out)
    if old_listing is None or protected_text(old_listing) != protected_text(new_listing):
        problems.append("a string, comment or DATA changed")
    step = regular_step(before)
    if step is not None:
        counts["regular"] += 1
        back = os.path.join(work, "back" + os.path.splitext(path)[1])
        done = run([lister, "--renum", "%d,,%d" % (before[0], step), "-o", back, out])
        if done.returncode != 0 or open(back, "rb").read() != open(path, "rb").read():
            problems.append("renumbered back, not the original bytes")
        else:
            counts["back to the original"] += 1
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lister", default="build/src/cli/quillon-list")
    parser.add_argument("--renum", default="5,,3")
    parser.add_argument("-v", action="store_true")
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args()
    files = []
    for path in args.paths:
        if os.path.isdir(path):
            for root, _, names in os.walk(path):
                files += [os.path.join(root, n) for n in sorted(names)]
        else:
            files.append(path)
    counts = {"programs": 0, "renumbered": 0, "refused": 0, "with undefined lines": 0,
              "jumps": 0, "regular": 0, "back to the original": 0, "failed": 0}
    with tempfile.TemporaryDirectory() as work:
        for path in sorted(files):
            if os.path.basename(path) in ("MANIFEST.tsv", "README.md"):
                continue
            counts["programs"] += 1
            problems = check(args.lister, path, args.renum, work, counts, args.v)
            if problems:
                counts["failed"] += 1
                print(path + ": " + "; ".join(problems))
    for key, value in counts.items():
        print("%s: %d" % (key, value))
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
