#!/usr/bin/env python3
"""Times the game's start-up under Xvfb: from just before the game is started
to the first title frame on the screen, which is polled three pixels at a
time straight from the X server. Each run has its own X server, home and
runtime folder. Prints each run, then the median and range and the load.
  bench/startup_time.py <game executable>... [runs] [-- command prefix...]
Several executables (say a build of main and one of a branch) are run in
turn, one run of each per round, so that both see the same machine load.
A prefix such as `taskset -c 5` or `perf record -g -o startup.data` runs the
game through it."""
import ctypes
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from x_session import XSession  # noqa: E402

# The title's card, away from the logo and the prompt: beige (red > blue by a
# clear step). The boot screen is white there, and the screen black before
# the window shows.
PROBES = ((640, 512), (420, 700), (900, 420))


def is_title(rgb):
    r, g, b = rgb
    return r - b > 20 and r > 150


class RootPixels:
    def __init__(self, display_name):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(display_name.encode())
        self.root = self.x.XDefaultRootWindow(self.display)

    def rgb(self, px, py):
        image = self.x.XGetImage(self.display, self.root, px, py, 1, 1, 0xFFFFFFFF, 2)
        value = self.x.XGetPixel(image, 0, 0)
        # The image's pixels follow four ints in the XImage; both are freed.
        data = ctypes.cast(image + 16, ctypes.POINTER(ctypes.c_void_p)).contents.value
        self.x.XFree(data)
        self.x.XFree(image)
        return (value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF)


def one_run(executable, prefix):
    with XSession(window_manager=False) as session:
        env = dict(session.env, XDG_RUNTIME_DIR=session.folder)
        pixels = RootPixels(env["DISPLAY"])
        log = open(os.path.join(session.folder, "game.log"), "wb")
        start = time.monotonic()
        game = subprocess.Popen(prefix + [executable], cwd=os.path.dirname(executable), env=env, stdout=log,
                                stderr=subprocess.STDOUT)
        session.processes.append(game)
        try:
            while time.monotonic() - start < 60:
                if game.poll() is not None:
                    raise AssertionError("the game ended at start with %d" % game.returncode)
                if all(is_title(pixels.rgb(*p)) for p in PROBES):
                    return time.monotonic() - start
            raise AssertionError("no title within 60 s")
        finally:
            game.terminate()
            game.wait()


def main():
    args = sys.argv[1:]
    prefix = []
    if "--" in args:
        prefix = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    runs = 11
    if len(args) > 1 and args[-1].isdigit():
        runs = int(args.pop())
    executables = [os.path.abspath(a) for a in args]
    times = {e: [] for e in executables}
    for _ in range(runs):
        for executable in executables:
            times[executable].append(one_run(executable, prefix))
            print("%.3f s  %s" % (times[executable][-1], executable), flush=True)
    for executable in executables:
        t = times[executable]
        print("median %.3f s, range %.3f-%.3f s over %d runs, load %.2f: %s" %
              (statistics.median(t), min(t), max(t), runs, os.getloadavg()[0], executable))


if __name__ == "__main__":
    main()
