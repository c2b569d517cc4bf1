"""The X server goes away under the running game (a crash, a dropped remote
session): the game must end by itself within a few seconds, say why, and
exit with a failure status, and a SIGTERM sent right after the loss must
end it as well. Before, it spun a core forever inside Xlib.

Usage: display_loss_test.py <game executable>"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import XSession, wait_for  # noqa: E402

MESSAGE = "connection to the X display was lost"


def run_and_lose_the_display(game, also_terminate):
    with XSession(window_manager=False) as session:
        session.start_game(game)
        # Let it get into its frame loop: the title drawn.
        wait_for("the title", lambda: "Korvane" in session.run("xdotool", "getwindowname", session.window),
                 90, 0.5)
        time.sleep(0.5)  # not a synchronisation: only lets the game run a little
        session.server.kill()
        session.server.wait()
        lost_at = time.monotonic()
        if also_terminate:
            session.game.send_signal(signal.SIGTERM)
        status = wait_for("the game to end", lambda: session.game.poll() is not None and [session.game.returncode],
                          30, 0.05)[0]
        took = time.monotonic() - lost_at
        log = session.log()
        return status, took, log


def main():
    game = os.path.abspath(sys.argv[1])
    for also_terminate in (False, True):
        case = "display lost, then SIGTERM" if also_terminate else "display lost"
        status, took, log = run_and_lose_the_display(game, also_terminate)
        print("%s: status %d after %.2f s" % (case, status, took))
        assert took < 3, "%s: the game took %.1f s to end" % (case, took)
        if not also_terminate:
            assert status != 0, "%s: the game ended with status 0" % case
            assert MESSAGE in log, "%s: no message; the game said:\n%s" % (case, log)


if __name__ == "__main__":
    main()
