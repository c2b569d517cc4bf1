"""Plays the real game in an X session with instant clicks and key taps
(xdotool click and key, no hold): title, welcome, menu, a practice problem
to its result panel, then an examination of ten problems to its graded
result screen and back to the menu. The screen is read to know where
the game is: a step waits until the screen has settled, acts once, and waits
for the screen to change as that step must change it, each within generous
bounds, so a lost click or key fails the test instead of being retried.

Usage: quick_input_play_test.py <game executable>"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import STEP_SECONDS, Steps, XSession, wait_for  # noqa: E402

# Where things are in the game's 1024 x 768 client area.
MENU_PRACTICE = (531, 272)
MENU_EXAM = (531, 342)
RESULT_BACK_TO_MENU = (534, 712)
# The puzzle screen's top-left corner (the table's frame while playing) and
# its side panel's buttons: both change when a problem's result panel opens.
RESULT_BANNER_AREA = (8, 8, 130, 45)
RESULT_BUTTON_AREA = (545, 505, 720, 630)
# The drawn tile, apart at the right of the hand while the player holds it.
DRAWN_TILE_AREA = (478, 652, 506, 698)
# Where the pointer rests, away from the hand and every button.
POINTER_REST = (900, 300)

PROBLEM_SECONDS = 600   # for one problem played with Enter taps
RETAP_SECONDS = 10      # for one discard
# A few taps may land while the game draws and cannot take them; lost taps
# would be every one.
MOST_UNANSWERED_TAPS = 5


class Player(Steps):
    def __init__(self, session):
        super().__init__(session)
        self.unanswered_taps = 0

    def play_problem_to_its_result(self, playing, what):
        """Discards each drawn tile with one Enter tap until the result panel
        opens over the table. A tap the game does not answer within
        RETAP_SECONDS is counted as unanswered and tapped again."""
        def result_open(screen):
            return (screen.changed(playing, RESULT_BANNER_AREA) > 0.3 and
                    screen.changed(playing, RESULT_BUTTON_AREA) > 0.15)

        def holds_drawn_tile(screen):
            light = [p for p in screen.samples(DRAWN_TILE_AREA) if min(p) > 170]
            return len(light) > 0.4 * len(screen.samples(DRAWN_TILE_AREA))

        def turn():
            now = self.screen()
            if result_open(now):
                return now
            if holds_drawn_tile(now):
                self.session.key("Return")
                try:
                    wait_for("the drawn tile to be discarded",
                             lambda: not holds_drawn_tile(self.screen()), RETAP_SECONDS, 0.05)
                except AssertionError:
                    self.unanswered_taps += 1
            return None

        wait_for("the result panel of " + what, turn, PROBLEM_SECONDS, 0.05)
        self.keep(self.settled(what + " result"), what.replace(" ", "_") + "_result")


def record_files(home):
    """The play record, wherever under the home folder the game keeps it."""
    return [os.path.join(folder, name) for folder, _, names in os.walk(home)
            for name in names if name == "kvv_play.dat"]


def main():
    game = os.path.abspath(sys.argv[1])
    with XSession() as session:
        window = session.start_game(game)
        player = Player(session)
        try:
            play(session, player, window)
        except BaseException:
            print("the game's output:\n" + session.log())
            folder = os.environ.get("KV_SCREENSHOT_DIR")
            if folder:
                player.screen().shot.save_png(os.path.join(folder, "failure.png"))
            raise
    print("played a practice problem and an examination with instant taps")


def play(session, player, window):
    player.to_the_menu(window)

    # Practice: the pointer comes from elsewhere onto the first button and
    # clicks at once.
    session.move(*POINTER_REST)
    player.act_and_see_change("the practice rules", lambda: session.click(*MENU_PRACTICE))
    playing = player.act_and_see_change("the practice table", lambda: session.key("Return"), share=0.05)
    player.play_problem_to_its_result(playing, "the practice problem")
    player.act_and_see_change("the next practice problem", lambda: session.key("Return"), share=0.05)
    player.act_and_see_change("the menu again", lambda: session.key("F4"))

    # The examination: ten problems, each to its result panel and on with
    # Enter, then the graded result screen; the play record is written then.
    session.move(*POINTER_REST)
    player.act_and_see_change("the examination rules", lambda: session.click(*MENU_EXAM))
    playing = player.act_and_see_change("the examination table", lambda: session.key("Return"), share=0.05)
    for problem in range(1, 11):
        player.play_problem_to_its_result(playing, "examination problem %d" % problem)
        if problem < 10:
            playing = player.act_and_see_change("examination problem %d" % (problem + 1),
                                                lambda: session.key("Return"), share=0.05)
    player.act_and_see_change("the examination result", lambda: session.key("Return"))
    wait_for("the play record to be saved", lambda: record_files(session.home), STEP_SECONDS, 0.5)

    # One instant click on a button the pointer has just reached.
    session.move(*POINTER_REST)
    player.act_and_see_change("the menu after the examination", lambda: session.click(*RESULT_BACK_TO_MENU))
    assert player.unanswered_taps <= MOST_UNANSWERED_TAPS, \
        "%d Enter taps were not answered" % player.unanswered_taps


if __name__ == "__main__":
    main()
