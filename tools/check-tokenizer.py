#!/usr/bin/env python3
"""Tokenizes the listings of real tokenized programs and compares the result
with the programs themselves.

    tools/check-tokenizer.py [--lister build/src/cli/quillon-list] [-v] FILE|DIR...

For each tokenized program (first byte 0xFF): lists it as SAVE "X",A would
save it (quillon-list --msx -o), tokenizes that listing (quillon-list
--tokenize) at the program's own load address, which its first link word
tells, and compares the two up to the program's end mark, the zero link.
Prints one line per program that differs, with the first differing bytes and
the listing's line they come from, then the count of identical programs.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def word(data, at):
    return data[at] | data[at + 1] << 8


def up_to_end_mark(program, base):
    """The program from its 0xFF up to and with the zero link."""
    at, address = 1, base
    while True:
        link = word(program, at)
        if link == 0:
            return program[:at + 2]
        at += link - address
        address = link


def run(args):
    return subprocess.run(args, capture_output=True)


def check(lister, path, work, verbose):
    """None when the program tokenizes back to itself, else why not."""
    listing = os.path.join(work, "listing.asc")
    tokenized = os.path.join(work, "tokenized.bas")
    done = run([lister, "--msx", "-o", listing, path])
    if done.returncode != 0:
        return "not listed: " + done.stderr.decode(errors="replace").strip()
    original = open(path, "rb").read()
    # The first line's length, from the link of a tokenization at 0x8001.
    done = run([lister, "--tokenize", "-o", tokenized, listing])
    if done.returncode != 0:
        return done.stderr.decode(errors="replace").strip()
    first_line = word(open(tokenized, "rb").read(), 1) - 0x8001
    base = word(original, 1) - first_line
    done = run([lister, "--tokenize", "--base", "0x%04X" % base, "-o", tokenized, listing])
    if done.returncode != 0:
        return done.stderr.decode(errors="replace").strip()
    mine = open(tokenized, "rb").read()
    theirs = up_to_end_mark(original, base)
    if mine == theirs:
        return None
    at = next((i for i in range(min(len(mine), len(theirs))) if mine[i] != theirs[i]),
              min(len(mine), len(theirs)))
    why = "differs at byte %d (%d bytes, tokenized %d): %s / tokenized %s" % (
        at, len(theirs), len(mine), theirs[at:at + 12].hex(" "), mine[at:at + 12].hex(" "))
    if verbose:
        # The program line that byte is in, and the listing line it came from.
        index, line, address = 0, 1, base
        while word(theirs, line) != 0 and line + word(theirs, line) - address <= at:
            line, address = line + word(theirs, line) - address, word(theirs, line)
            index += 1
        lines = open(listing, "rb").read().split(b"\r\n")
        if index < len(lines):
            why += "\n    " + lines[index].decode("latin-1")
    return why


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lister", default="build/src/cli/quillon-list")
    parser.add_argument("-v", action="store_true", help="show the listing line that differs")
    parser.add_argument("paths", nargs="+")
    options = parser.parse_args()
    files = []
    for path in options.paths:
        if os.path.isdir(path):
            files += sorted(os.path.join(path, name) for name in os.listdir(path))
        else:
            files.append(path)
    files = [f for f in files if open(f, "rb").read(1) == b"\xff"]
    same = 0
    with tempfile.TemporaryDirectory() as work:
        for path in files:
            why = check(options.lister, path, work, options.v)
            if why is None:
                same += 1
            else:
                print("%s: %s" % (os.path.basename(path), why))
    print("%d of %d programs tokenize back to their own bytes" % (same, len(files)))
    return 0 if same == len(files) else 1


if __name__ == "__main__":
    sys.exit(main())
