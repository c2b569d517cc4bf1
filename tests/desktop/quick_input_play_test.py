"""Plays the real game in an X session with instant clicks and key taps
(xdotool click and key, no hold): title, welcome, menu, a practice problem
to its result panel, then an examination of ten problems to its graded
result screen and back to the menu with one click. The screen is read to
know where the game is: each step acts once and waits, within generous
bounds, for the change that it must make, so a lost click or key fails the
test instead of being retried.

Usage: quick_input_play_test.py <game executable>"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import STEP_SECONDS, Steps, XSession, wait_for  # noqa: E402

# Where things are in the game's 1024 x 768 client area.
MENU_PRACTICE = (531, 272)
MENU_EXAM = (531, 342)
RESULT_BACK_TO_MENU = (534, 712)
RESULT_BACK_TO_MENU_FACE = (444, 694, 624, 730)
# The result panel's banner over the table's top-left corner, and the face of
# its "次へ(Enter)" button in the side panel (blue-grey, where the side panel
# is brown), which comes last, when the panel takes Enter.
RESULT_BANNER_AREA = (12, 8, 172, 40)
RESULT_NEXT_FACE = (824, 596, 956, 616)
# The drawn tile, apart at the right of the hand while the player holds it.
DRAWN_TILE_AREA = (680, 652, 716, 698)
# The player's river, below the table's centre: each discard adds a tile.
# It stops short of the turn label on its right.
RIVER_AREA = (300, 460, 552, 640)
# The turn label ("n巡目"), which each draw renews.
TURN_LABEL_AREA = (556, 456, 712, 508)
# Where the pointer rests, away from the hand and every button.
POINTER_REST = (900, 300)

TURN_SECONDS = 10       # for one discard and the next draw


class Player(Steps):
    def play_problem_to_its_result(self, playing, what):
        """Discards each drawn tile with one Enter tap until the result panel
        opens over the table: the tap must put a tile into the river and
        bring the next draw, or open the result panel, or it was lost.

        The next draw is told by the turn label's change and the discard by
        a change in the river, not by counting the river's light samples:
        each discard lands beside its place and glides into it a few frames
        after the next tile shows, which changes that count by as much as a
        tile with many pips adds. Read as an answer, the glide sent the next
        tap before the game had taken this one, and that tap came between
        two turns, with no tile drawn, where the game rightly drops it.
        Read as no answer, a discard that was taken looked lost."""
        def result_open(screen):
            return screen.changed(playing, RESULT_BANNER_AREA) > 0.3

        def result_takes_enter(screen):
            samples = screen.samples(RESULT_NEXT_FACE)
            return result_open(screen) and sum(1 for r, g, b in samples if b > r + 25) > 0.5 * len(samples)

        def tile_faces(screen, area):
            return sum(1 for p in screen.samples(area) if min(p) > 170)

        def holds_drawn_tile(screen):
            return tile_faces(screen, DRAWN_TILE_AREA) > 0.4 * len(screen.samples(DRAWN_TILE_AREA))

        def players_turn():
            now = self.screen()
            return now if result_open(now) or holds_drawn_tile(now) else None

        taps = 0
        now = wait_for("the player's first turn in " + what, players_turn, STEP_SECONDS, 0.05)
        while not result_open(now):
            before = now
            self.session.key("Return")
            taps += 1

            def answered():
                shown = self.screen()
                next_turn = (holds_drawn_tile(shown) and shown.changed(before, TURN_LABEL_AREA) > 0.01 and
                             shown.changed(before, RIVER_AREA) > 0.005)
                return shown if result_open(shown) or next_turn else None

            now = wait_for("Enter tap %d of %s to be answered" % (taps, what), answered, TURN_SECONDS, 0.05)
        wait_for("the result panel of %s to take Enter" % what, lambda: result_takes_enter(self.screen()),
                 STEP_SECONDS, 0.05)
        result = self.settled(what + " result")
        self.keep(result, what.replace(" ", "_") + "_result")
        return result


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
                session.screenshot().save_png(os.path.join(folder, "failure.png"))
            raise
    print("played a practice problem and an examination with instant taps")


def play(session, player, window):
    player.to_the_menu(window)

    # Practice: the pointer comes from elsewhere onto the first button and
    # clicks at once.
    session.move(*POINTER_REST)
    player.act_and_see_change("the practice rules", lambda: session.click(*MENU_PRACTICE))
    playing = player.act_and_see_change("the practice table", lambda: session.key("Return"), share=0.05)
    result = player.play_problem_to_its_result(playing, "the practice problem")
    player.act_and_see_change("the next practice problem", lambda: session.key("Return"), share=0.05,
                              before=result)
    menu = player.act_and_see_change("the menu again", lambda: session.key("F4"))

    # The examination: ten problems, each to its result panel and on with
    # Enter, then the graded result screen; the play record is written then.
    session.move(*POINTER_REST)
    player.act_and_see_change("the examination rules", lambda: session.click(*MENU_EXAM), before=menu)
    playing = player.act_and_see_change("the examination table", lambda: session.key("Return"), share=0.05)
    for problem in range(1, 11):
        result = player.play_problem_to_its_result(playing, "examination problem %d" % problem)
        if problem < 10:
            playing = player.act_and_see_change("examination problem %d" % (problem + 1),
                                                lambda: session.key("Return"), share=0.05, before=result)
    player.act_and_see_change("the examination result", lambda: session.key("Return"), before=result)
    # Its rows come in one by one, then the two buttons, darker than the
    # light background.
    def menu_button_shown():
        samples = player.screen().samples(RESULT_BACK_TO_MENU_FACE)
        return sum(1 for p in samples if max(p) < 200) > 0.5 * len(samples)

    wait_for("the examination result's buttons", menu_button_shown, STEP_SECONDS, 0.2)
    wait_for("the play record to be saved", lambda: record_files(session.home), STEP_SECONDS, 0.5)

    # One instant click on a button the pointer has just reached.
    session.move(*POINTER_REST)
    player.act_and_see_change("the menu after the examination", lambda: session.click(*RESULT_BACK_TO_MENU))


def record_files(home):
    """The play record, wherever under the home folder the game keeps it."""
    return [os.path.join(folder, name) for folder, _, names in os.walk(home)
            for name in names if name == "kvv_play.dat"]


if __name__ == "__main__":
    main()
