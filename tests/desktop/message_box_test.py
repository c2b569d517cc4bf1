"""The game's message boxes on a real X server, under a window manager (twm)
and under none: the box is a window of its own that no manager frames, so
its one title is the strip it draws itself (twm's own would show the
Japanese title as mojibake); it shows above the game's window, takes the
keys as it appears, wherever the manager's focus goes while it waits, and
is moved by dragging its strip. A box closed without a choice answers its
escape choice, so closing the records-erasing question keeps every record
byte for byte, whether Esc is typed, a client asks the box to close
(WM_DELETE_WINDOW) or destroys its window; Enter chooses Yes and erases
them. The game's window keeps showing its screen while the box waits; and
a termination signal ends the game while a box is up, box and all, or
before the game has a window at all.

Usage: message_box_test.py <game executable>"""

import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import STEP_SECONDS, Steps, XSession, ask_to_close, wait_for  # noqa: E402

# The options screen, and its records-erasing button, in the client area.
MENU_OPTIONS = (531, 482)
ERASE_RECORDS = (384, 444)
# Where the records lie under the home folder, and how they are kept: 122
# little-endian 32-bit values, scrambled with the key.
RECORD = os.path.join(".local", "share", "korvane_puzzle", "drives", "c", "kvv_play.dat")
RECORD_KEY = b"Kv3-ShiPaiJuku:Scramb!"
# Generous bounds for what must happen at once; the time taken is printed.
END_SECONDS = 20
# The colour of the title strip that the box draws itself.
TITLE_STRIP = (0x2B, 0x4C, 0x7E)
# How far a box is dragged: from the middle of the game's window (centred
# on the 1280 x 1024 screen) past its lower right corner, still on the
# screen.
DRAG = (700, 500)


def record_bytes():
    """A plausible record: one examination of grade class 0 with 3 wins."""
    values = [0] * 122
    values[0], values[16], values[17] = 1, 1, 3
    plain = struct.pack("<122i", *values)
    return bytes(b ^ RECORD_KEY[i % len(RECORD_KEY)] for i, b in enumerate(plain))


def write_record(session, content):
    path = os.path.join(session.home, RECORD)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(content)
    return path


def read(path):
    with open(path, "rb") as source:
        return source.read()


def the_box(session):
    return wait_for("a message box", lambda: (lambda boxes: boxes[0] if boxes else None)(session.other_windows()),
                    STEP_SECONDS, 0.1)


def window_info(session, window, *options):
    values = {}
    for line in session.run("xwininfo", *options, "-id", window).splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return values


def box_origin(session, box):
    values = window_info(session, box)
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


def unframed_and_on_top(session, box):
    """No window manager takes the box into a frame with a title of its own:
    it stays the root's child, override-redirect, and the screen shows its
    own title strip above the game's window."""
    assert window_info(session, box)["Override Redirect State"] == "yes", "the box is left to the window manager"
    parent = window_info(session, box, "-tree")["Parent window id"]
    assert "(the root window)" in parent, "the box was put into a frame: parent %s" % parent
    left, top = box_origin(session, box)
    wait_for("the box's title strip on the screen",
             lambda: session.screenshot().pixel(left + 4, top + 4) == TITLE_STRIP, STEP_SECONDS, 0.2)


def dragged_off_the_game(session, box):
    """The left button held on the title strip moves the box with the
    pointer, here past the game's window to its lower right."""
    left, top = box_origin(session, box)
    session.run("xdotool", "mousemove", str(left + 40), str(top + 8), "mousedown", "1",
                "mousemove", str(left + 40 + DRAG[0]), str(top + 8 + DRAG[1]), "mouseup", "1")
    wait_for("the box to follow the pointer",
             lambda: box_origin(session, box) == (left + DRAG[0], top + DRAG[1]), STEP_SECONDS, 0.1)


def pointer_over_the_game(session, box):
    session.move(20, 20)


def pointer_off_and_back_onto_the_box(session, box):
    session.move(20, 20)
    left, top = box_origin(session, box)
    session.run("xdotool", "mousemove", str(left + 140), str(top + 60))


def typed(key, *moves):
    """An answer: the key typed after the pointer moves, without a click."""
    def answer(session, box):
        for move in moves:
            move(session, box)
        session.key(key)
    return answer


def erase_question(game, window_manager, answer, erased):
    """Opens the erase question over a saved record and answers it with
    `answer`; the record must be erased or stay as `erased` says, and the
    game go on."""
    with XSession(window_manager=window_manager) as session:
        path = write_record(session, record_bytes())
        window = session.start_game(game)
        steps = Steps(session)
        steps.to_the_menu(window)
        options = steps.act_and_see_change("the options", lambda: session.click(*MENU_OPTIONS), share=0.08)
        session.click(*ERASE_RECORDS)
        box = the_box(session)
        unframed_and_on_top(session, box)
        # While the box waits, the game's window still shows its screen:
        # where the box stood shows the options again once it is dragged
        # away.
        dragged_off_the_game(session, box)
        wait_for("the options to show again where the box stood",
                 lambda: steps.screen().changed(options) < 0.02, STEP_SECONDS, 0.1)
        answer(session, box)
        wait_for("the box to go", lambda: box not in session.other_windows(), STEP_SECONDS, 0.1)
        if erased:
            notice = the_box(session)
            unframed_and_on_top(session, notice)
            session.key("Return")
            wait_for("the notice to go", lambda: notice not in session.other_windows(), STEP_SECONDS, 0.1)
        # The game goes on (Esc leaves the options for the menu), with no
        # other box.
        steps.act_and_see_change("the menu again", lambda: session.key("Escape"), share=0.08, before=options)
        assert session.game.poll() is None, "the game ended:\n" + session.log()
        assert not session.other_windows(), "another box came up:\n" + session.log()
        kept = os.path.exists(path) and read(path) == record_bytes()
        assert kept != erased, "the record was %s" % ("kept" if kept else "changed")


def signal_while_a_box_is_up(game, number):
    """A damaged record brings a notice at the first screen; the signal must
    end the game, and its box with it."""
    with XSession() as session:
        write_record(session, b"not a record")
        session.start_game(game)
        the_box(session)
        sent_at = time.monotonic()
        session.game.send_signal(number)
        wait_for("the game to end", lambda: session.game.poll() is not None, END_SECONDS, 0.02)
        took = time.monotonic() - sent_at
        left = session.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False).split()
        assert not left, "windows left behind: %s" % left
        return took


def signal_before_the_window(game):
    """A display that takes the connection but never answers holds the game
    before it has a window; SIGTERM must end it there, as the signal does."""
    folder = tempfile.mkdtemp(prefix="kv_silent_display_")
    number = next(n for n in range(600, 700) if not os.path.exists("/tmp/.X11-unix/X%d" % n))
    path = "/tmp/.X11-unix/X%d" % number
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    silent.bind(path)
    silent.listen(4)
    try:
        env = dict(os.environ, DISPLAY=":%d" % number, HOME=folder, SDL_AUDIODRIVER="dummy")
        env.pop("KV_PLATFORM", None)
        env.pop("XDG_DATA_HOME", None)
        game_process = subprocess.Popen([game], cwd=os.path.dirname(game), env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        try:
            connection, _ = silent.accept()  # the game waits for the display's answer
            sent_at = time.monotonic()
            game_process.send_signal(signal.SIGTERM)
            status = wait_for("the game to end", lambda: game_process.poll() is not None and [game_process.returncode],
                              END_SECONDS, 0.02)[0]
            took = time.monotonic() - sent_at
            connection.close()
        finally:
            if game_process.poll() is None:
                game_process.kill()
                game_process.wait()
        assert status == -signal.SIGTERM, "the game ended with %d, not by SIGTERM" % status
        return took
    finally:
        silent.close()
        os.unlink(path)


def main():
    game = os.path.abspath(sys.argv[1])
    answers = (
        ("under twm: Esc typed", True, typed("Escape"), False),
        ("under twm: Esc typed with the pointer over the game's window", True,
         typed("Escape", pointer_over_the_game), False),
        ("under twm: Esc typed with the pointer moved off the box and back", True,
         typed("Escape", pointer_off_and_back_onto_the_box), False),
        ("under twm: asked to close by a client", True,
         lambda session, box: ask_to_close(session.env["DISPLAY"], box), False),
        ("under twm: destroyed by another client", True,
         lambda session, box: session.run("xdotool", "windowclose", box), False),
        ("under twm: Enter typed", True, typed("Return"), True),
        ("without a window manager: Esc typed", False, typed("Escape"), False),
        ("without a window manager: asked to close by a client", False,
         lambda session, box: ask_to_close(session.env["DISPLAY"], box), False),
        ("without a window manager: Enter typed", False, typed("Return"), True),
    )
    for what, window_manager, answer, erased in answers:
        erase_question(game, window_manager, answer, erased)
        print("erase question %s: the record is %s" % (what, "erased" if erased else "kept"))
    for number in (signal.SIGTERM, signal.SIGINT):
        took = signal_while_a_box_is_up(game, number)
        print("%s while a box is up: the game and its box ended in %.2f s" % (signal.Signals(number).name, took))
    print("SIGTERM before the window: the game ended in %.2f s" % signal_before_the_window(game))


if __name__ == "__main__":
    main()
