#!/usr/bin/env python3
"""Opens every ASCII listing of a corpus in quillon-lsp and compares its
diagnostics with quillon-list --check on the same file.

    tools/check-lsp-corpus.py build/src/cli/quillon-list build/src/lsp/quillon-lsp ../shared/corpus/asc

Each listing is sent as the editor would hold it: its characters in the
International set (quillon-list --charset intl). The server's warnings must
be --check's findings, line for line and word for word; its errors are the
lines MSX-BASIC refuses, in the tokenizer's words, where --check tells a
line it could not read: each such finding must have an error on its line.
Prints one line per listing that differs and a summary; exits 1 when any does.
"""
import json
import os
import re
import subprocess
import sys


class Server:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.id = 0

    def send(self, message):
        body = json.dumps(message).encode()
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.process.stdin.flush()

    def receive(self):
        length = None
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise EOFError("the server ended")
            line = line.strip()
            if not line:
                break
            name, _, value = line.partition(b":")
            if name.lower() == b"content-length":
                length = int(value)
        return json.loads(self.process.stdout.read(length))

    def request(self, method, params):
        self.id += 1
        self.send({"jsonrpc": "2.0", "id": self.id, "method": method, "params": params})
        while True:
            message = self.receive()
            if message.get("id") == self.id:
                return message

    def diagnostics(self, uri, text):
        self.send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                   "params": {"textDocument": {"uri": uri, "languageId": "msxbasic",
                                               "version": 1, "text": text}}})
        while True:
            message = self.receive()
            if message.get("method") == "textDocument/publishDiagnostics":
                self.send({"jsonrpc": "2.0", "method": "textDocument/didClose",
                           "params": {"textDocument": {"uri": uri}}})
                self.receive()  # the cleared diagnostics
                return message["params"]["diagnostics"]


def main():
    lister, server_path, folder = sys.argv[1:4]
    server = Server(server_path)
    server.request("initialize", {"capabilities": {}, "initializationOptions": {"charset": "intl"}})
    server.send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
    same = differing = refusals = undrawn = 0
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        text = subprocess.run([lister, "--as", "asc", "--charset", "intl", path],
                              capture_output=True).stdout.decode("utf-8")
        checked = subprocess.run([lister, "--as", "asc", "--check", path], capture_output=True)
        expected = []
        for line in checked.stdout.decode("latin-1").splitlines():
            match = re.match(r".*?:(\d+): (.*)$", line)
            if match:
                expected.append((int(match.group(1)), match.group(2)))
        lines = text.split("\n")
        got = []
        refused = set()
        for diagnostic in server.diagnostics("file:///" + name, text):
            if "is drawn by no code" in diagnostic["message"]:
                undrawn += 1
                continue
            # quillon-list --charset shows a TAB as its control picture.
            number = re.match(r"[ \t\u2409]*(\d+)", lines[diagnostic["range"]["start"]["line"]])
            line = int(number.group(1)) if number else -1
            if diagnostic["severity"] == 1:
                refusals += 1
                refused.add(line)
                continue
            got.append((line, diagnostic["message"]))
        told = set(got)
        expected = [e for e in expected if e in told or e[0] not in refused]
        if sorted(got) == sorted(expected):
            same += 1
        else:
            differing += 1
            print(f"{name}: --check {sorted(set(expected) - set(got))[:3]}, "
                  f"server {sorted(set(got) - set(expected))[:3]}")
    server.request("shutdown", None)
    server.send({"jsonrpc": "2.0", "method": "exit"})
    print(f"{same} listings give --check's findings, {differing} differ; "
          f"{refusals} refused lines, {undrawn} undrawn characters besides")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
