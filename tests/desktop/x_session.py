"""A throw-away X session for tests that run the real game: Xvfb on a free
display, a small window manager, xdotool for input, Xlib and xwd for screenshots,
and the game started with its own home folder. Every wait polls for what it
expects with a generous bound; nothing waits a fixed time for an event."""

import ctypes
import ctypes.util
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77  # the exit code ctest reads as a skipped test
TOOLS = ("Xvfb", "xdotool", "xwd", "xprop", "xwininfo", "xmessage", "twm")


def require_tools():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing) + " (scripts/install_deps.sh installs them)")
        sys.exit(SKIP)


def wait_for(what, check, seconds, interval=0.1):
    """Polls check() until it answers something true; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        answer = check()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %ss waiting for %s" % (seconds, what))
        time.sleep(interval)


class Screenshot:
    """A window's pixels, 24 or 32 bits each, least significant byte first
    or last."""

    def __init__(self, pixels, width, height, pitch, bits_per_pixel, byte_order):
        # A 24-bit screen gives 32-bit pixels, but 24-bit packed ones while a
        # window with a DirectColor visual (as SDL's) has its colour map
        # installed.
        if bits_per_pixel not in (24, 32):
            raise AssertionError("expected 24-bit colour in 24 or 32 bits, got %d bits" % bits_per_pixel)
        self.width, self.height = width, height
        self._pixels, self._pitch, self._bytes = pixels, pitch, bits_per_pixel // 8
        # Least significant byte first: blue, green, red (and pad).
        self._order = (2, 1, 0) if byte_order == 0 else (self._bytes - 3, self._bytes - 2, self._bytes - 1)

    @classmethod
    def from_xwd(cls, xwd_bytes):
        header = struct.unpack(">25I", xwd_bytes[:100])
        header_size, depth, width, height = header[0], header[3], header[4], header[5]
        byte_order, bits_per_pixel, bytes_per_line, colours = header[7], header[11], header[12], header[19]
        if depth != 24:
            raise AssertionError("expected a 24-bit screen, got depth %d" % depth)
        start = header_size + colours * 12
        return cls(xwd_bytes[start:start + bytes_per_line * height], width, height, bytes_per_line,
                   bits_per_pixel, byte_order)

    def pixel(self, x, y):
        at = y * self._pitch + x * self._bytes
        return tuple(self._pixels[at + i] for i in self._order)

    def channels(self, x0, x1, y, step):
        """The red, green and blue values of row y from x0 to x1, every
        `step` pixels: three byte strings."""
        row = self._pixels[y * self._pitch:(y + 1) * self._pitch]
        stride = step * self._bytes
        return tuple(row[x0 * self._bytes + i:x1 * self._bytes:stride] for i in self._order)

    def save_png(self, path):
        rows = []
        for y in range(self.height):
            rgb = bytearray(self.width * 3)
            for channel, values in enumerate(self.channels(0, self.width, y, 1)):
                rgb[channel::3] = values
            rows.append(b"\0" + bytes(rgb))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
            out.write(chunk(b"IEND", b""))


class _XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class WindowGrabber:
    """Reads a window's pixels straight from the X server through Xlib: a
    tenth of the time that running xwd takes, so that a test can look at the
    screen as often as the game changes it."""

    _ZPIXMAP = 2
    _ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def __init__(self, display_name):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XGetImage.restype = ctypes.POINTER(_XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XFree.argtypes = [ctypes.c_void_p]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window that is not viewable answers an error, which Xlib's own
        # handler would end the test with: XGetImage answers null instead.
        self._handler = self._ERROR_HANDLER(lambda display, event: 0)
        self._x.XSetErrorHandler(self._handler)
        self._display = self._x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise AssertionError("cannot open display " + display_name)

    def grab(self, window, width, height):
        image = self._x.XGetImage(self._display, int(window, 0), 0, 0, width, height, 0xFFFFFFFF, self._ZPIXMAP)
        if not image:
            raise AssertionError("cannot read the pixels of window " + window)
        try:
            fields = image.contents
            pixels = ctypes.string_at(fields.data, fields.bytes_per_line * fields.height)
            return Screenshot(pixels, fields.width, fields.height, fields.bytes_per_line, fields.bits_per_pixel,
                              fields.byte_order)
        finally:
            self._x.XFree(image.contents.data)
            self._x.XFree(ctypes.cast(image, ctypes.c_void_p))

    def close(self):
        self._x.XCloseDisplay(self._display)


class _XClientMessage(ctypes.Structure):
    """Xlib's XClientMessageEvent, with 32-bit data, padded to an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def ask_to_close(display_name, window):
    """Sends the window WM_DELETE_WINDOW, as a window manager does when its
    title bar's close button is pressed."""
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open display " + display_name)
    try:
        event = _XClientMessage(type=33, window=int(window, 0), format=32,  # 33: ClientMessage
                                message_type=x.XInternAtom(display, b"WM_PROTOCOLS", 0))
        event.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        if not x.XSendEvent(display, event.window, 0, 0, ctypes.byref(event)):
            raise AssertionError("cannot send the close request to window " + window)
        x.XFlush(display)
    finally:
        x.XCloseDisplay(display)


class XSession:
    def __init__(self, window_manager=True):
        require_tools()
        # A test stopped from outside (ctest's timeout) still ends its X
        # server and game.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped by SIGTERM"))
        self.folder = tempfile.mkdtemp(prefix="kv_desktop_")
        self.home = os.path.join(self.folder, "home")
        os.mkdir(self.home)
        self.processes = []
        self.game = None
        self.grabber = None
        self.game_log = os.path.join(self.folder, "game.log")
        read_end, write_end = os.pipe()
        # -noreset: by default the server resets when its last client leaves,
        # as the game's probe of the display does when no window manager is
        # connected, and a game that connects again during the reset finds
        # no display.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number, HOME=self.home, SDL_AUDIODRIVER="dummy")
        self.env.pop("XDG_DATA_HOME", None)
        self.env.pop("KV_PLATFORM", None)
        if window_manager:
            self.processes.append(subprocess.Popen(["twm"], env=self.env, stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))

    def run(self, *command, check=True):
        return subprocess.run(list(command), env=self.env, check=check, capture_output=True, text=True,
                              timeout=60).stdout

    # ---- the game ----
    def start_game(self, executable):
        self.log_file = open(self.game_log, "wb")
        self.game = subprocess.Popen([executable], cwd=os.path.dirname(executable), env=self.env,
                                     stdout=self.log_file, stderr=subprocess.STDOUT)
        self.window = wait_for("the game's window", self._game_window, 60, 0.2)
        return self.window

    def _game_window(self):
        if self.game.poll() is not None:
            raise AssertionError("the game ended at start with %d:\n%s" % (self.game.returncode, self.log()))
        found = self.run("xdotool", "search", "--onlyvisible", "--pid", str(self.game.pid), "--name", ".",
                         check=False).split()
        return found[0] if found else None

    def other_windows(self):
        """The game's visible windows other than its main one (its boxes)."""
        found = self.run("xdotool", "search", "--onlyvisible", "--pid", str(self.game.pid), "--name", ".",
                         check=False).split()
        return [window for window in found if window != self.window]

    def log(self):
        with open(self.game_log, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def client_origin(self):
        """The screen position of the game's client area (inside any frame a
        window manager adds)."""
        values = {}
        for line in self.run("xwininfo", "-id", self.window).splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    # ---- input, as instant taps ----
    def click(self, x, y):
        """Moves to (x, y) of the game's client area and clicks with no hold."""
        left, top = self.client_origin()
        self.run("xdotool", "mousemove", str(left + x), str(top + y), "click", "1")

    def move(self, x, y):
        left, top = self.client_origin()
        self.run("xdotool", "mousemove", str(left + x), str(top + y))

    def key(self, name):
        self.run("xdotool", "key", "--clearmodifiers", name)

    # ---- the screen ----
    def screenshot(self):
        """The whole screen, with the window manager's frames and any box."""
        return Screenshot.from_xwd(subprocess.run(["xwd", "-root", "-silent"], env=self.env, check=True,
                                         capture_output=True, timeout=60).stdout)

    def window_shot(self):
        """The game's 1024 x 768 client area."""
        if self.grabber is None:
            self.grabber = WindowGrabber(self.env["DISPLAY"])
        return self.grabber.grab(self.window, 1024, 768)

    def close(self):
        if self.grabber is not None:
            self.grabber.close()
        if self.game is not None and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        if self.server.poll() is None:
            self.server.terminate()
            self.server.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


STEP_SECONDS = 90  # for the game to answer one action on a loaded machine


class Screen:
    """Samples of the game's client area, one pixel in every 4 x 4."""

    STEP = 4

    def __init__(self, session):
        self.shot = session.window_shot()

    def pixel(self, x, y):
        return self.shot.pixel(x, y)

    def samples(self, area=(0, 0, 1024, 768)):
        x0, y0, x1, y1 = area
        found = []
        for y in range(y0, y1, self.STEP):
            found.extend(zip(*self.shot.channels(x0, x1, y, self.STEP)))
        return found

    def changed(self, other, area=(0, 0, 1024, 768)):
        """The share of samples that differ clearly from the other screen's."""
        mine, theirs = self.samples(area), other.samples(area)
        differ = sum(1 for a, b in zip(mine, theirs) if max(abs(p - q) for p, q in zip(a, b)) > 48)
        return differ / len(mine)


class Steps:
    """Drives the game one action at a time: waits until the screen has
    settled, acts once, and waits for the change that action must make."""

    def __init__(self, session):
        self.session = session
        self.shots = 0

    def screen(self):
        return Screen(self.session)

    def keep(self, screen, name):
        """Keeps a screenshot in KV_SCREENSHOT_DIR, when set, for a person to look at."""
        folder = os.environ.get("KV_SCREENSHOT_DIR")
        if folder:
            self.shots += 1
            screen.shot.save_png(os.path.join(folder, "%02d_%s.png" % (self.shots, name)))

    def settled(self, what, seconds=STEP_SECONDS, calm_seconds=0.4):
        """Waits until the screen has barely changed for calm_seconds (a
        focused button's blink is allowed); answers the last screen seen."""
        calm_since = [self.screen(), time.monotonic()]

        def still():
            now = self.screen()
            if now.changed(calm_since[0]) >= 0.02:
                calm_since[:] = [now, time.monotonic()]
                return None
            return now if time.monotonic() - calm_since[1] >= calm_seconds else None

        return wait_for("the screen to settle on " + what, still, seconds, 0.05)

    def act_and_see_change(self, what, act, share=0.25, seconds=STEP_SECONDS, before=None):
        """Acts once on a settled screen (`before`, when the caller has just
        seen it settle), then waits for a change of at least `share` of the
        screen; answers the settled new screen."""
        if before is None:
            before = self.settled("the screen before " + what)
        act()
        wait_for(what, lambda: self.screen().changed(before) >= share, seconds, 0.2)
        after = self.settled(what)
        self.keep(after, what.replace(" ", "_"))
        return after

    def to_the_menu(self, window):
        """From the title, with a click and a key tap."""
        wait_for("the title to be drawn",
                 lambda: sum(1 for p in self.screen().samples() if max(p) > 40) > 1000, STEP_SECONDS, 0.5)
        # The keyboard goes to the focused window: the game takes the focus
        # as its window appears, as a window manager that gives no focus by
        # itself (twm) leaves it.
        wait_for("the game's window to take the keyboard focus",
                 lambda: self.session.run("xdotool", "getwindowfocus", check=False).strip() == window,
                 STEP_SECONDS, 0.2)
        welcome = self.act_and_see_change("the welcome screen", lambda: self.session.click(500, 400))
        return self.act_and_see_change("the menu", lambda: self.session.key("Return"), before=welcome)
