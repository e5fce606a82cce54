#!/usr/bin/env python3
"""Writes cmake/symbol_order.txt: the functions and tables the programs use
on their common paths, in the order the linker is to lay them out, so that
what `velk FILE` and VELKD's first page touch sits together at the front of
the image instead of being spread over all of it (the kernel maps a file's
pages in blocks of 64 KB or more, so scattered code is resident whole).

Runs the Release programs of a build directory under valgrind (Debian
package "valgrind"; a maintainer's tool, not needed to build):
  callgrind for the functions, in four runs: velk FILE up to its first
  screen, the same for the text in UTF-8, then with the keys a user presses
  first, then VELKD's first page; lackey for the read-only tables velk FILE
  reads.
The first screen's functions come first, then the UTF-8 file's, the keys'
and VELKD's.

  scripts/symbol_order.py [BUILD_DIR]     (default: build)
"""
import bisect
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "cmake", "symbol_order.txt")
# Keys after the first screen: Page Down, cursor down and up, Page Up, the
# file menu and Esc.
KEYS = [b"\x1b[6~", b"\x1b[B", b"\x1b[A", b"\x1b[5~", b"\x1bf", b"\x1b"]


def run_on_pty(argv, env, first_wait, keys=(), key_wait=2.0):
    """Runs argv on an 80 x 25 pseudo-terminal, waits for its output to go
    quiet, types keys, then ends it with SIGTERM (the programs restore the
    terminal and exit, so that valgrind writes its report)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(env)
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.execvp(argv[0], argv)

    def drain(seconds):
        end = time.monotonic() + seconds
        while True:
            ready, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
            if not ready:
                return
            try:
                if not os.read(fd, 65536):
                    return
            except OSError:
                return

    drain(first_wait)
    for k in keys:
        os.write(fd, k)
        drain(key_wait)
    os.kill(pid, signal.SIGTERM)
    for _ in range(600):
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        drain(0.1)
    else:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    os.close(fd)


def callgrind_functions(path, images):
    """The functions of the program images that ran, in the order callgrind
    names them."""
    out, seen, obj = [], set(), None
    for line in open(path, errors="replace"):
        if line.startswith("ob="):
            obj = line[3:].strip()
        elif line.startswith("fn=") and obj and os.path.basename(obj) in images:
            name = line[3:].strip()
            if name not in seen and not name.startswith("("):
                seen.add(name)
                out.append(name)
    return out


def read_tables(log, binary):
    """The read-only data symbols of binary that a lackey trace read, most
    read first."""
    syms = []
    for line in subprocess.run(["nm", "-S", binary], capture_output=True, text=True).stdout.split("\n"):
        f = line.split()
        if len(f) == 4 and f[2] in "rR":
            syms.append((int(f[0], 16), int(f[1], 16), f[3]))
    syms.sort()
    starts = [s[0] for s in syms]
    # valgrind loads a position-independent program at this address.
    base = 0x108000
    counts = {}
    with open(log, errors="replace") as f:
        for line in f:
            if len(line) < 4 or line[1] not in "LM":
                continue
            comma = line.find(",")
            addr = int(line[3:comma], 16) - base
            i = bisect.bisect_right(starts, addr) - 1
            if i >= 0 and addr < syms[i][0] + syms[i][1]:
                counts[syms[i][2]] = counts.get(syms[i][2], 0) + 1
    return sorted(counts, key=lambda n: -counts[n])


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    velk = os.path.join(build, "bin", "velk")
    if not shutil.which("valgrind"):
        sys.exit("symbol_order.py needs valgrind (Debian package \"valgrind\")")
    if not os.access(velk, os.X_OK):
        sys.exit(f"no {velk}: build the Release programs first")
    work = tempfile.mkdtemp(prefix="symbol-order")
    try:
        text = os.path.join(work, "text.txt")
        with open(text, "wb") as f:
            for n in range(1, 20001):
                line = f"第{n}行 日本語の文章と ASCII 混ざった行です。ｶﾀｶﾅ"
                f.write(line.encode("cp932") + b"\r\n")
        utf8 = os.path.join(work, "utf8.txt")
        with open(text, "rb") as f, open(utf8, "wb") as g:
            g.write(f.read().decode("cp932").replace("\r\n", "\n").encode("utf-8"))
        home = os.path.join(work, "home")
        env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "VELK_HOME": home}
        subprocess.run([velk, "--version"], check=True, capture_output=True)
        cg = ["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no",
              "--trace-children=yes"]
        runs = {}
        for name, argv, keys in [
            ("first", [velk, text], ()),
            ("utf8", [velk, utf8], ()),
            ("keys", [velk, text], KEYS),
            ("velkd", [velk, "start", "VELKD.EXE"], ()),
        ]:
            out = os.path.join(work, f"cg.{name}.%p")
            run_on_pty(cg + [f"--callgrind-out-file={out}"] + argv, env, 20.0, keys)
            runs[name] = [os.path.join(work, p) for p in os.listdir(work)
                          if p.startswith(f"cg.{name}.")]
        order, seen = [], set()

        def add(names):
            for n in names:
                if n not in seen:
                    seen.add(n)
                    order.append(n)

        # VELKD runs in velk's process or, started otherwise, in its own.
        for path in runs["first"] + runs["utf8"] + runs["keys"] + runs["velkd"]:
            add(callgrind_functions(path, ("velk", "velkd")))
        log = os.path.join(work, "lackey.log")
        run_on_pty(["valgrind", "--tool=lackey", "--trace-mem=yes", f"--log-file={log}", velk,
                    text], env, 60.0)
        tables = read_tables(log, velk)
        with open(OUT, "w") as f:
            f.write("# Made by scripts/symbol_order.py: the read-only tables velk FILE reads,\n"
                    "# then the functions of velk FILE's first screen (Shift-JIS, then UTF-8),\n"
                    "# of its first keys and of VELKD's first page. Names the programs no\n"
                    "# longer have are passed over by the linker.\n")
            for n in tables + order:
                f.write(n + "\n")
        print(f"{OUT}: {len(tables)} tables, {len(order)} functions")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
