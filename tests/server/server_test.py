"""lapidora-server over real HTTP, against SQLite and against a PostgreSQL cluster made for the
test: games proved, stored once and ranked, refusals, paging, the rate limit, the game of the day
with its par, the static site, the schema's version, and two server processes sharing one
PostgreSQL.

server_test.py SERVER GAMES_TOOL WORK_FOLDER"""

import json
import os
import shutil
import sqlite3
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pg_cluster import PostgresCluster  # noqa: E402
from server_process import ServerProcess, games  # noqa: E402

SERVER, GAMES_TOOL, WORK = sys.argv[1:4]
cluster = None


def setUpModule():
    global cluster
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    cluster = PostgresCluster().start()


def tearDownModule():
    cluster.stop()


def with_line(text, number, line):
    lines = text.split("\r\n")
    lines[number - 1] = line
    return "\r\n".join(lines)


class ServerBehaviour:
    """The tests every database passes; a subclass says how a fresh database is made."""

    def new_database(self):
        raise NotImplementedError

    def run_sql(self, database, statement):
        raise NotImplementedError

    def start(self, *options, database=None):
        server = ServerProcess(SERVER, database or self.new_database(), "--rate-limit", "0", "--par-nodes", "2000",
                               "--date", "2027-01-01", *options)
        self.addCleanup(self.stopped_cleanly, server)
        return server

    def stopped_cleanly(self, server):
        status, errors = server.stop()
        self.assertEqual(status, 0, f"the server's exit on SIGTERM: {errors}")

    def test_games_are_proved_stored_once_and_ranked_by_game(self):
        server = self.start()
        ours = games(GAMES_TOOL, 183, 1, plays=3) + games(GAMES_TOOL, 184, 1)
        answers = [server.post_game("ann", game["text"]) for game in ours]
        self.assertEqual([status for status, _ in answers], [201] * 4)
        for number, (game, (_, answer)) in enumerate(zip(ours, answers)):
            self.assertEqual(answer["score"], game["score"])
            self.assertEqual(answer["zavevos"], game["zavevos"])
            # Its place among the games of its number sent so far; of equal scores the later first.
            before = [other["score"] for other in ours[:number] if other["game"] == game["game"]]
            self.assertEqual(answer["rank"], 1 + sum(score > game["score"] for score in before))

        # The same game again, under any name: stored once, the first entry answers.
        status, again = server.post_game("bob", ours[1]["text"])
        self.assertEqual(status, 200)
        self.assertEqual(again["id"], answers[1][1]["id"])

        status, hall = server.json("GET", "/api/hall?game=183")
        self.assertEqual(status, 200)
        entries = hall["entries"]
        self.assertEqual([entry["score"] for entry in entries], sorted((g["score"] for g in ours[:3]), reverse=True))
        self.assertEqual([entry["rank"] for entry in entries], [1, 2, 3])
        for entry in entries:
            self.assertEqual((entry["name"], entry["game"], entry["date"]), ("ANN", 183, "2027-01-01"))
        _, everything = server.json("GET", "/api/hall")
        self.assertEqual(len(everything["entries"]), 4)
        self.assertEqual(set(everything["entries"][0]), {"rank", "name", "score", "zavevos", "game", "date", "id"})

        # The stored file is a saved game the game loads; sent back, it is the same game.
        status, text, headers = server.call("GET", f"/api/games/{answers[0][1]['id']}")
        self.assertEqual(status, 200)
        self.assertTrue(headers["Content-Type"].startswith("text/plain"))
        self.assertEqual(len(text.decode("ascii").split("\r\n")), 228)  # a kept game: 227 lines
        status, again = server.post_game("ann", text.decode("latin-1"))
        self.assertEqual((status, again["id"]), (200, answers[0][1]["id"]))
        self.assertEqual(again["rank"], next(e["rank"] for e in entries if e["id"] == again["id"]), "its rank now")

    def test_of_equal_scores_the_later_ranks_first(self):
        server = self.start()
        short = games(GAMES_TOOL, 300, 1, plays=40, moves=1)
        by_score = {}
        for game in short:
            by_score.setdefault(game["score"], {})[game["text"]] = game
        pair = next(list(same.values())[:2] for same in by_score.values() if len(same) >= 2)
        first = server.post_game("first", pair[0]["text"])[1]
        second = server.post_game("second", pair[1]["text"])[1]
        self.assertEqual(second["rank"], first["rank"])
        _, hall = server.json("GET", "/api/hall?game=300")
        names = [entry["name"] for entry in hall["entries"]]
        self.assertLess(names.index("SECOND"), names.index("FIRST"))

    def test_refusals_say_why_and_store_nothing(self):
        server = self.start()
        text = games(GAMES_TOOL, 183, 1)[0]["text"]
        score_line = text.split("\r\n")[144]
        cases = [
            ("a forged score", {"name": "ann", "game": with_line(text, 145, " 9" + score_line[1:])}, 422, "score"),
            ("a stone on a taken square", {"name": "ann", "game": with_line(with_line(text, 13, " 5 "), 14, " 3 ")},
             422, "taken"),
            ("a wrong deal", {"name": "ann", "game": with_line(text, 218, " 184 =Game number")}, 422, "dealt"),
            ("a truncated file", {"name": "ann", "game": text[:900]}, 422, "not a whole saved game"),
            ("an empty name", {"name": " ", "game": text}, 422, "name"),
            ("a control character", {"name": "a\u0007", "game": text}, 422, "name"),
            ("no game", {"name": "ann"}, 400, "game"),
            ("not JSON", b"{{", 400, "JSON"),
        ]
        for what, body, status, says in cases:
            with self.subTest(what):
                answer_status, answer = server.json("POST", "/api/games", body)
                self.assertEqual(answer_status, status)
                self.assertIn(says, answer["error"])
        status, answer = server.json("POST", "/api/games", {"name": "ann", "game": text}, content_type="text/plain")
        self.assertEqual((status, answer["error"]), (415, "the body must be application/json"))
        status, answer = server.json("POST", "/api/games", {"name": "ann", "game": text + " " * 17000})
        self.assertEqual(status, 413)
        self.assertIn("16 KB", answer["error"])
        self.assertEqual(server.json("GET", "/api/hall"), (200, {"entries": []}))

    def test_pages_of_twenty(self):
        server = self.start()
        for game in games(GAMES_TOOL, 500, 25):
            self.assertEqual(server.post_game("ann", game["text"])[0], 201)
        pages = [server.json("GET", f"/api/hall?page={page}")[1]["entries"] for page in (1, 2, 3)]
        self.assertEqual([len(page) for page in pages], [20, 5, 0])
        self.assertEqual([entry["rank"] for entry in pages[0] + pages[1]], list(range(1, 26)))
        scores = [entry["score"] for entry in pages[0] + pages[1]]
        self.assertEqual(scores, sorted(scores, reverse=True))
        self.assertEqual(server.json("GET", "/api/hall?game=510&page=1")[1]["entries"][0]["game"], 510)
        for query in ("page=0", "page=x", "game=0", "game=abc", "page=1000001"):
            with self.subTest(query):
                self.assertEqual(server.call("GET", f"/api/hall?{query}")[0], 400)

    def test_an_address_sends_so_many_games_a_minute(self):
        server = self.start("--rate-limit", "3")
        text = games(GAMES_TOOL, 183, 1)[0]["text"]
        statuses = [server.post_game("ann", text)[0] for _ in range(3)]
        self.assertEqual(statuses, [201, 200, 200])
        status, answer, headers = server.call("POST", "/api/games", {"name": "ann", "game": text})
        self.assertEqual(status, 429)
        self.assertGreaterEqual(int(headers["Retry-After"]), 1)
        self.assertEqual(server.call("GET", "/api/hall")[0], 200, "reading is not limited")

    def test_the_game_of_the_day_has_its_par_stored_once(self):
        database = self.new_database()
        server = self.start(database=database)
        status, today = server.json("GET", "/api/today")
        self.assertEqual(status, 200)
        self.assertEqual(today["date"], "2027-01-01")
        self.assertTrue(1 <= today["game"] <= 32000)
        for _ in range(600):
            if today["par"] is not None:
                break
            threading.Event().wait(0.1)
            today = server.json("GET", "/api/today")[1]
        self.assertIsInstance(today["par"], int)
        server.stop()
        # Another server with another budget finds the stored par, not a new one.
        again = self.start("--par-nodes", "3000", database=database)
        self.assertEqual(again.json("GET", "/api/today")[1], today)
        other_day = self.start("--date", "2027-01-02", "--par-nodes", "1000", database=database)
        self.assertNotEqual(other_day.json("GET", "/api/today")[1]["game"], today["game"])

    def test_the_site_is_served_at_the_root(self):
        site = os.path.join(WORK, f"site-{type(self).__name__}")
        os.makedirs(site, exist_ok=True)
        with open(os.path.join(site, "index.html"), "w") as page:
            page.write("<p>Lapidora</p>")
        with open(os.path.join(site, "lapidora.wasm"), "wb") as program:
            program.write(b"\0asm")
        server = self.start("--site", site)
        status, body, headers = server.call("GET", "/")
        self.assertEqual((status, body), (200, b"<p>Lapidora</p>"))
        self.assertEqual(server.call("GET", "/lapidora.wasm")[2]["Content-Type"], "application/wasm")
        self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
        self.assertEqual(server.call("GET", "/../server_test.py")[0], 404)
        self.assertEqual(server.json("GET", "/api/nothing"), (404, {"error": "no such page"}))
        self.assertEqual(server.call("GET", "/api/games/12345")[0], 404)

    def test_a_database_of_a_newer_schema_is_left_alone(self):
        database = self.new_database()
        first = self.start(database=database)
        self.assertEqual(first.post_game("ann", games(GAMES_TOOL, 183, 1)[0]["text"])[0], 201)
        first.stop()
        self.run_sql(database, "UPDATE schema_version SET version = 99")
        with self.assertRaises(RuntimeError) as refused:
            ServerProcess(SERVER, database)
        self.assertIn("newer than this server's", str(refused.exception))
        self.run_sql(database, "UPDATE schema_version SET version = 1")
        again = self.start(database=database)
        self.assertEqual(len(again.json("GET", "/api/hall")[1]["entries"]), 1, "a restart keeps what was stored")


class SqliteServer(ServerBehaviour, unittest.TestCase):
    count = 0

    def new_database(self):
        SqliteServer.count += 1
        return os.path.join(WORK, f"hall{SqliteServer.count}.db")

    def run_sql(self, database, statement):
        with sqlite3.connect(database) as connection:
            connection.execute(statement)

    def test_the_file_is_in_write_ahead_log_mode(self):
        database = self.new_database()
        self.start(database=database)
        with sqlite3.connect(database) as connection:
            self.assertEqual(connection.execute("PRAGMA journal_mode").fetchone()[0], "wal")


class PostgresServer(ServerBehaviour, unittest.TestCase):
    def new_database(self):
        return cluster.new_database()

    def run_sql(self, database, statement):
        cluster.sql(database, statement)

    def test_two_processes_store_a_game_once(self):
        database = self.new_database()
        servers = [self.start(database=database), self.start(database=database)]
        same = games(GAMES_TOOL, 183, 1)[0]["text"]
        distinct = games(GAMES_TOOL, 600, 40)
        answers_same = []
        answers = []
        start = threading.Barrier(16)

        def send(number):
            start.wait()
            answers_same.append(servers[number % 2].post_game("ann", same))
            for game in distinct[number::16]:
                answers.append(servers[number % 2].post_game("bob", game["text"]))

        threads = [threading.Thread(target=send, args=(number,)) for number in range(16)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        statuses = sorted(status for status, _ in answers_same)
        self.assertEqual(statuses, [200] * 15 + [201], "the game sent sixteen times at once is stored once")
        self.assertEqual(len({answer["id"] for _, answer in answers_same}), 1)
        self.assertEqual([status for status, _ in answers], [201] * 40)
        self.assertEqual(len({answer["id"] for _, answer in answers + answers_same}), 41)
        total = sum(len(servers[0].json("GET", f"/api/hall?page={page}")[1]["entries"]) for page in (1, 2, 3))
        self.assertEqual(total, 41)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
