#!/usr/bin/env python3
"""The memory quillon-lsp holds for the listings it has open: its peak
resident size over a session with one listing of each size (opened, changed
fifty times, asked for its symbols, the references of a line and its
semantic tokens, of a screenful or of the whole), against the server's own
peak with an empty listing.

    bench/lsp-memory.py build-release/src/lsp/quillon-lsp build-release/bench/quillon_bench_generate

The goal: the peak at most 4 times the listing plus 16 MiB.
"""
import json
import os
import subprocess
import sys
import tempfile


def frame(message):
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def session(server, text, tokens):
    uri = "file:///bench.asc"
    messages = [{"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}},
                {"jsonrpc": "2.0", "method": "textDocument/didOpen",
                 "params": {"textDocument": {"uri": uri, "version": 1, "text": text}}}]
    middle = text.count("\n") // 2
    for version in range(2, 52):
        messages.append({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
            "textDocument": {"uri": uri, "version": version},
            "contentChanges": [{"range": {"start": {"line": middle, "character": 3},
                                          "end": {"line": middle, "character": 3 + version % 2}},
                                "text": "X" if version % 2 == 0 else ""}]}})
    document = {"textDocument": {"uri": uri}}
    messages += [
        {"jsonrpc": "2.0", "id": 2, "method": "textDocument/documentSymbol", "params": document},
        {"jsonrpc": "2.0", "id": 3, "method": "textDocument/semanticTokens/" +
         ("full" if tokens else "range"),
         "params": dict(document, range={"start": {"line": middle, "character": 0},
                                         "end": {"line": middle + 60, "character": 0}})},
        {"jsonrpc": "2.0", "id": 4, "method": "textDocument/references",
         "params": dict(document, position={"line": 0, "character": 0},
                        context={"includeDeclaration": True})},
        {"jsonrpc": "2.0", "id": 5, "method": "shutdown"}]
    process = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    process.stdin.write(b"".join(frame(m) for m in messages))
    process.stdin.flush()
    while True:  # up to the answer to shutdown: everything asked is done
        length = 0
        while (line := process.stdout.readline().strip()):
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":")[1])
        if json.loads(process.stdout.read(length)).get("id") == 5:
            break
    # The peak of the server alone, as the kernel counts it.
    with open(f"/proc/{process.pid}/status") as status:
        peak = next(int(l.split()[1]) for l in status if l.startswith("VmHWM:"))
    process.stdin.write(frame({"jsonrpc": "2.0", "method": "exit"}))
    process.stdin.close()
    process.wait()
    return peak  # KiB


def main():
    server, generate = sys.argv[1:3]
    empty = session(server, "", True)
    print(f"empty listing: peak {empty / 1024:.1f} MiB")
    with tempfile.TemporaryDirectory() as folder:
        for size in (32 << 10, 1 << 20, 8 << 20):
            path = os.path.join(folder, "bench.asc")
            subprocess.run([generate, "asc", str(size), path], check=True)
            # The generator writes MSX bytes; the editor holds their characters.
            text = subprocess.run([os.path.join(os.path.dirname(server), "..", "cli", "quillon-list"),
                                   "--charset", "intl", path], capture_output=True, check=True).stdout.decode()
            mib = len(text.encode()) / (1 << 20)
            shown = session(server, text, False)
            whole = session(server, text, True)
            print(f"{mib:.2f} MiB listing: peak {shown / 1024:.1f} MiB with the semantic tokens "
                  f"of a screenful, {whole / 1024:.1f} MiB with all of them; "
                  f"goal {4 * mib + 16:.1f} MiB")


if __name__ == "__main__":
    main()
