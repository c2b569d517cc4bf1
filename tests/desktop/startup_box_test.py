"""A box the game shows before it has a window of its own stays findable: a
game folder whose data is incomplete brings up "cannot run" at start, a
window another program maps over it afterwards (here a full-screen
xmessage) covers it, and the box comes back above that window, under a
window manager (twm) and under none, and still answers its key.

Usage: startup_box_test.py <game executable>"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from message_box_test import TITLE_STRIP, box_origin, unframed_and_on_top  # noqa: E402
from x_session import STEP_SECONDS, XSession, wait_for  # noqa: E402

# The game's folder without config.ini: the game cannot run from it.
COPIED = ("korvane_puzzle", "audio.kvd", "image.kvd", "param.kvd")
END_SECONDS = 20
# The covering window's background, on the screen wherever it is not covered.
COVER = (0x40, 0x60, 0x40)


def broken_folder(game):
    folder = tempfile.mkdtemp(prefix="kv_broken_folder_")
    for name in COPIED:
        shutil.copy2(os.path.join(os.path.dirname(game), name), folder)
    return folder


def keep_screenshot(session, name):
    """Keeps the screen in KV_SCREENSHOT_DIR, when set, for a person to look at."""
    folder = os.environ.get("KV_SCREENSHOT_DIR")
    if folder:
        session.screenshot().save_png(os.path.join(folder, name + ".png"))


def strip_shows(session, left, top):
    return session.screenshot().pixel(left + 4, top + 4) == TITLE_STRIP


def covered_box_comes_back(game, window_manager):
    label = "twm" if window_manager else "nowm"
    folder = broken_folder(game)
    try:
        with XSession(window_manager=window_manager) as session:
            box = session.start_game(os.path.join(folder, COPIED[0]))
            unframed_and_on_top(session, box)
            keep_screenshot(session, label + "_1_cannot_run_box")
            left, top = box_origin(session, box)
            # Another program's window, mapped after the box over the whole
            # screen (placed by its own geometry, so twm asks no one where).
            cover = subprocess.Popen(["xmessage", "-geometry", "1280x1024+0+0", "-bg", "#%02x%02x%02x" % COVER,
                                      "-fg", "white", "a window mapped over the box"], env=session.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            session.processes.append(cover)
            wait_for("the cover to be mapped",
                     lambda: session.run("xdotool", "search", "--onlyvisible", "--class", "xmessage",
                                         check=False).split(), STEP_SECONDS, 0.1)
            wait_for("the cover on the screen beside the box",
                     lambda: session.screenshot().pixel(left - 20, top + 4) == COVER, STEP_SECONDS, 0.1)
            wait_for("the box's title strip above the cover", lambda: strip_shows(session, left, top),
                     STEP_SECONDS, 0.1)
            keep_screenshot(session, label + "_2_box_above_the_cover")
            assert cover.poll() is None, "the cover is gone"
            # Found again, the box still answers: Enter, with the keyboard
            # given to it, ends the game.
            session.run("xdotool", "windowfocus", "--sync", box)
            session.key("Return")
            status = wait_for("the game to end", lambda: session.game.poll() is not None and [session.game.returncode],
                              END_SECONDS, 0.05)[0]
            assert status == 0, "the game ended with %d:\n%s" % (status, session.log())
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    game = os.path.abspath(sys.argv[1])
    for what, window_manager in (("under twm", True), ("without a window manager", False)):
        covered_box_comes_back(game, window_manager)
        print("the start-up box %s came back above a window mapped over it, and answered Enter" % what)


if __name__ == "__main__":
    main()
