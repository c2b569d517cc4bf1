"""The X server goes away under the running game (a crash, a dropped remote
session): the game must end by itself within a few seconds, say why, and
exit with a failure status, and a SIGTERM sent right after the loss must
end it as well. Before, it spun a core forever inside Xlib.

The display may also go between the game's probe of it at start and the
opening of its window (an X server that ends or resets just then): the game
must not run on unseen, on a driver that shows nothing, but end with the
no-display message.

Usage: display_loss_test.py <game executable>"""

import os
import select
import signal
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import XSession, wait_for  # noqa: E402

MESSAGE = "connection to the X display was lost"
NO_DISPLAY_MESSAGE = "needs a display"
# A hang is the fault these bounds catch; a loaded machine may be slow.
END_SECONDS = 20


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


class DisplayGoneAfterTheProbe:
    """A display in front of the real X server that lets connections through
    until the first of them closes (the game's probe of the display at
    start), and turns every later one away: the X server as the game sees it
    when it goes between the probe and the game's window."""

    def __init__(self, server_number):
        self.server_path = "/tmp/.X11-unix/X" + server_number
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        # An abstract socket, where X clients look first: nothing on disk,
        # and a name in use elsewhere cannot be taken.
        for number in range(600, 1000):
            try:
                self.listener.bind("\0/tmp/.X11-unix/X%d" % number)
                self.number = number
                break
            except OSError:
                continue
        else:
            raise AssertionError("no free display number for the stand-in display")
        self.listener.listen(16)
        self.let_through = 0
        self.turned_away = 0
        self.probe_closed = threading.Event()
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            if self.probe_closed.is_set():
                self.turned_away += 1
                client.close()
                continue
            self.let_through += 1
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.server_path)
            threading.Thread(target=self._forward, args=(client, server), daemon=True).start()

    def _forward(self, client, server):
        ends = {client: server, server: client}
        try:
            while True:
                readable, _, _ = select.select(list(ends), [], [])
                for end in readable:
                    data = end.recv(65536)
                    if not data:
                        return
                    ends[end].sendall(data)
        except OSError:
            pass
        finally:
            self.probe_closed.set()
            client.close()
            server.close()

    def close(self):
        self.listener.close()


def lose_the_display_before_the_window(game):
    with XSession(window_manager=False) as session:
        display = DisplayGoneAfterTheProbe(session.env["DISPLAY"].lstrip(":"))
        try:
            with open(session.game_log, "wb") as log:
                started = time.monotonic()
                session.game = subprocess.Popen([game], cwd=os.path.dirname(game), stdout=log,
                                                stderr=subprocess.STDOUT,
                                                env=dict(session.env, DISPLAY=":%d" % display.number))
                status = wait_for("the game to end", lambda: session.game.poll() is not None and
                                  [session.game.returncode], END_SECONDS, 0.05)[0]
            took = time.monotonic() - started
            case = "display lost before the window"
            print("%s: status %d after %.2f s (%d connections let through, %d turned away)"
                  % (case, status, took, display.let_through, display.turned_away))
            log = session.log()
            assert display.let_through >= 1 and display.turned_away >= 1, \
                "%s: the game did not come back to the display after its probe:\n%s" % (case, log)
            assert status == 1, "%s: the game ended with status %d:\n%s" % (case, status, log)
            assert NO_DISPLAY_MESSAGE in log, "%s: no message; the game said:\n%s" % (case, log)
        finally:
            display.close()


def main():
    game = os.path.abspath(sys.argv[1])
    for also_terminate in (False, True):
        case = "display lost, then SIGTERM" if also_terminate else "display lost"
        status, took, log = run_and_lose_the_display(game, also_terminate)
        print("%s: status %d after %.2f s" % (case, status, took))
        assert took < END_SECONDS, "%s: the game took %.1f s to end" % (case, took)
        if not also_terminate:
            assert status != 0, "%s: the game ended with status 0" % case
            assert MESSAGE in log, "%s: no message; the game said:\n%s" % (case, log)
    lose_the_display_before_the_window(game)


if __name__ == "__main__":
    main()
