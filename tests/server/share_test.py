"""The game sends its finished games to a shared Hall of Fame (--server URL), headless against a
real lapidora-server on SQLite: the menu's "T" plays the game of the day, whose end shows the
shared rank and the par; a game sent while no server answers waits in lapidora.outbox and goes
at the next start; a game ended in any way the game allows is taken; one the server refuses is
told and kept in the outbox's log.

share_test.py LAPIDORA SERVER GAMES_TOOL DATA_FOLDER WORK_FOLDER"""

import json
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import ServerProcess, games  # noqa: E402

LAPIDORA, SERVER, GAMES_TOOL, DATA, WORK = sys.argv[1:6]
START = ['wait 10', 'key SPACE', 'key x', 'wait-for 1 60 " ** Lapidora **"']


def square_at(square):
    """The pixel in the middle of a board square (37.5 pixels a side)."""
    return f"{int(square[0] * 37.5 + 18)} {int(square[1] * 37.5 + 18)}"


def ended(name):
    return ['key F10', 'wait-for 23 1 "Score Save."', f'type {name}', 'key ENTER',
            'wait-for 24 50 "  Press SPACE to continue"']


class Sharing(unittest.TestCase):
    def setUp(self):
        self.folder = os.path.join(WORK, self.id().rsplit(".", 1)[-1])
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        for name in os.listdir(DATA):
            shutil.copy(os.path.join(DATA, name), self.folder)
        self.database = os.path.join(self.folder, "hall.db")

    def server(self):
        server = ServerProcess(SERVER, self.database, "--rate-limit", "0", "--par-nodes", "2000", "--date", "2027-01-01")
        self.addCleanup(server.stop)
        return server

    def play(self, url, lines, mouse=False):
        with open(os.path.join(self.folder, "run.script"), "w") as script:
            script.write("\n".join(["final-text final.txt", *lines]) + "\n")
        done = subprocess.run([LAPIDORA, "--headless", *([] if mouse else ["--no-mouse"]), "--date", "01-01-2027",
                               "--server", url, "--script", "run.script"], cwd=self.folder, capture_output=True,
                              text=True, timeout=120)
        with open(os.path.join(self.folder, "final.txt"), encoding="utf-8") as final:
            screen = final.read()
        self.assertEqual(done.returncode, 0, f"{done.stderr}\n{screen}")
        return screen

    def test_the_game_of_the_day_ends_with_its_shared_rank_and_par(self):
        server = self.server()
        deadline = time.monotonic() + 60
        while True:
            status, today = server.json("GET", "/api/today")
            if today["par"] is not None or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.assertIsNotNone(today["par"], "the server did not work out the par of the day")
        game = round(today["game"])
        par = round(today["par"])
        self.play(server.url, [*START, 'expect 4 60 "T=Game of the day"', 'key T',
                               'wait-for 8 60 "Stones left: 65"', *ended("ann"),
                               f'wait-for 23 1 "Shared Hall of Fame: No. 1 for Game {game}, the game of the day: par {par}"'])
        status, hall = server.json("GET", f"/api/hall?game={game}")
        self.assertEqual([entry["name"] for entry in hall["entries"]], ["ANN"])

    def test_a_game_the_server_did_not_answer_for_is_sent_at_the_next_start(self):
        server = self.server()
        url = server.url
        server.stop()
        self.play(url, [*START, 'key 3', 'type 183', 'key ENTER', 'wait-for 8 60 "Stones left: 65"', *ended("bob"),
                        'wait-for 23 1 "Shared Hall of Fame not reached: the game is sent at the next start"'])
        with open(os.path.join(self.folder, "lapidora.outbox")) as outbox:
            waiting = [json.loads(line) for line in outbox.read().splitlines()]
        self.assertEqual([request["name"] for request in waiting], ["BOB"])

        server = self.server()
        self.play(server.url, [*START, 'wait-for 25 1 "Shared Hall of Fame: No. 1 for Game 183"'])
        self.assertFalse(os.path.exists(os.path.join(self.folder, "lapidora.outbox")), "the sent game stays in the outbox")
        status, hall = server.json("GET", "/api/hall?game=183")
        self.assertEqual([entry["name"] for entry in hall["entries"]], ["BOB"])

    def test_a_game_ended_in_any_way_is_taken(self):
        # Kept games of the last stone, which has one square: the game goes on from there and ends.
        last = [game for game in games(GAMES_TOOL, 700, 2, plays=30, moves=65) if len(game["legal"]) == 1]
        self.assertGreaterEqual(len(last), 6, "too few games whose last stone has one square")
        square = lambda number: square_at(last[number]["legal"][0])  # noqa: E731
        hint = ['key ?', 'wait-for 23 1 "Hint: the stone blinks where it scores best."']
        all_down = 'wait-for 13 59 " F10 to end game"'
        endings = [
            ("the last stone laid by ENTER", False, [*hint, 'key SPACE', 'key ENTER', all_down, 'key ENTER']),
            ("the last stone laid by the hint", True, [*hint, f'click {square(1)}', all_down, 'key ENTER']),
            ("the last stone laid by a click", True, [f'click {square(2)}', all_down, f'click {square(2)}']),
            ("passes at the end", False, ['key %', 'key %', all_down, 'key %', 'key %']),
            ("F10", False, ['key F10']),
            ("the time-out", False, ['wait 10']),
        ]
        server = self.server()
        for number, (how, mouse, keys) in enumerate(endings):
            with self.subTest(how):
                game = last[number]
                lines = game["text"].split("\r\n")
                if how == "the time-out":
                    # A minute's limit with two seconds left ("=Timer standing": played less the limit).
                    lines[218:221] = [" 1 =Timer setting", "-2 =Timer standing", lines[220]]
                    lines[225] = "-1 =Timer state"
                with open(os.path.join(self.folder, "lapidora.kept"), "w", newline="") as kept:
                    kept.write("\r\n".join(lines))
                name = f"end{number}"
                screen = self.play(server.url, [*START, 'key C', 'wait-for 8 60 "Stones left:None"', *keys,
                                                'wait-for 23 1 "Score Save."', f'type {name}', 'key ENTER',
                                                'wait-for 24 50 "  Press SPACE to continue"', 'wait 1'], mouse)
                self.assertIn(f"Shared Hall of Fame: No. ", screen)
                status, hall = server.json("GET", f"/api/hall?game={game['game']}")
                self.assertIn(name.upper(), [entry["name"] for entry in hall["entries"]])
        self.assertFalse(os.path.exists(os.path.join(self.folder, "lapidora.outbox.log")))

    def test_a_refused_game_is_told_and_kept_in_the_outbox_log(self):
        server = self.server()
        self.play(server.url, [*START, 'key 3', 'type -5', 'key ENTER', 'wait-for 8 60 "Stones left: 65"', *ended("neg"),
                               'wait-for 23 1 "Shared Hall of Fame refused the game: "'])
        self.assertFalse(os.path.exists(os.path.join(self.folder, "lapidora.outbox")))
        with open(os.path.join(self.folder, "lapidora.outbox.log")) as log:
            kept = [json.loads(line) for line in log.read().splitlines()]
        self.assertEqual([(line["name"], line["status"]) for line in kept], [("NEG", 422)])
        self.assertIn("-5 =Game number", kept[0]["game"])
        self.assertTrue(kept[0]["refused"])

    def test_the_hall_of_fame_offers_the_worlds_list_beside_this_computers(self):
        server = self.server()
        self.play(server.url, [*START, 'key 3', 'type 183', 'key ENTER', 'wait-for 8 60 "Stones left: 65"', *ended("cy"),
                               'wait-for 23 1 "Shared Hall of Fame: No. 1 for Game 183"'])
        listing = [*START, 'key 8', 'wait-for 24 2 "W=World"', 'key W', 'wait-for 1 21 " The World\'s best 20 scores "']
        self.play(server.url, [*listing, 'wait-for 3 1 "  1 :CY"', 'expect 3 55 " 183"', 'expect 24 2 "L=This computer"', 'key L',
                                        'wait-for 1 25 " The best 20 scores "', 'expect 3 1 "  1 :CY"', 'expect 24 2 "W=World"',
                                        'key SPACE', 'wait-for 1 60 " ** Lapidora **"'])
        server.stop()
        self.play(server.url, [*listing, 'wait-for 3 6 "The shared Hall of Fame cannot be reached"', 'key SPACE',
                               'wait-for 1 60 " ** Lapidora **"'])


if __name__ == "__main__":
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    unittest.main(argv=sys.argv[:1], verbosity=2)
