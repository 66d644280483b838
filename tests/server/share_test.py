"""The game sends its finished games to a shared Hall of Fame (--server URL), headless against a
real lapidora-server on SQLite: the menu's "T" plays the game of the day, whose end shows the
shared rank and the par; a game sent while no server answers waits in lapidora.outbox and goes
at the next start.

share_test.py LAPIDORA SERVER DATA_FOLDER WORK_FOLDER"""

import json
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import ServerProcess  # noqa: E402

LAPIDORA, SERVER, DATA, WORK = sys.argv[1:5]
START = ['wait 10', 'key SPACE', 'key x', 'wait-for 1 60 " ** Lapidora **"']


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

    def play(self, url, lines):
        with open(os.path.join(self.folder, "run.script"), "w") as script:
            script.write("\n".join(["final-text final.txt", *lines]) + "\n")
        done = subprocess.run([LAPIDORA, "--headless", "--no-mouse", "--date", "01-01-2027", "--server", url,
                               "--script", "run.script"], cwd=self.folder, capture_output=True, text=True, timeout=120)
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


if __name__ == "__main__":
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    unittest.main(argv=sys.argv[:1], verbosity=2)
