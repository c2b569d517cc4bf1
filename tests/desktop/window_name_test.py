"""Window titles under a window manager that reads only WM_NAME: the game's
window and its message boxes carry _NET_WM_NAME in UTF-8 and a WM_NAME that
decodes to the same text whatever the locale (COMPOUND_TEXT for Japanese),
instead of UTF-8 bytes or locale-encoded bytes in a STRING.

Usage: window_name_test.py <game executable>"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import Steps, XSession, wait_for  # noqa: E402

# The options screen's records-erasing button, in the client area: it asks
# in a Yes/No box whose title is Japanese.
MENU_OPTIONS = (531, 482)
ERASE_RECORDS = (384, 444)


def names(session, window):
    """WM_NAME's type and both names as xprop decodes them in UTF-8."""
    out = subprocess.run(["xprop", "-id", window, "WM_NAME", "_NET_WM_NAME"],
                         env=dict(session.env, LC_ALL="C.UTF-8"), capture_output=True, text=True,
                         check=False, timeout=60).stdout
    found = {}
    for line in out.splitlines():
        key, _, value = line.partition(" = ")
        found[key.strip()] = value.strip().strip('"')
    return found


def check_window(session, window, what):
    found = wait_for("the names of " + what, lambda: (lambda n: n if "_NET_WM_NAME(UTF8_STRING)" in n else None)(
        names(session, window)), 60, 0.2)
    utf8 = found["_NET_WM_NAME(UTF8_STRING)"]
    assert any(ord(c) > 0xFF for c in utf8), "%s: expected a Japanese title, got %r" % (what, utf8)
    assert "WM_NAME(COMPOUND_TEXT)" in found, "%s: WM_NAME is not compound text: %r" % (what, found)
    assert found["WM_NAME(COMPOUND_TEXT)"] == utf8, "%s: WM_NAME reads %r, _NET_WM_NAME %r" % (
        what, found["WM_NAME(COMPOUND_TEXT)"], utf8)
    print("%s: %s" % (what, utf8))


def other_window(session, game_window):
    """A visible window of the session that is not the game's, once one shows."""
    found = session.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False).split()
    others = [w for w in found if w != game_window and names(session, w).get("_NET_WM_NAME(UTF8_STRING)")]
    return others[0] if others else None


def main():
    game = os.path.abspath(sys.argv[1])
    with XSession() as session:
        window = session.start_game(game)
        check_window(session, window, "the game's window")
        steps = Steps(session)
        steps.to_the_menu(window)
        steps.act_and_see_change("the options", lambda: session.click(*MENU_OPTIONS), share=0.08)
        session.click(*ERASE_RECORDS)
        box = wait_for("the erase question's box", lambda: other_window(session, window), 60, 0.2)
        check_window(session, box, "the erase question's box")
        session.key("Escape")
    print("ok")


if __name__ == "__main__":
    main()
