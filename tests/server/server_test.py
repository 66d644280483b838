"""lapidora-server over real HTTP, against SQLite and against a PostgreSQL cluster made for the
test: games proved, stored once whatever number of their deal they come under and ranked,
refusals, paging, the rate limits, the game of the day with its par, the static site confined
to its folder with its compressed and cached files, the schema's version and the migration of a
database of the first schema, two server processes sharing one PostgreSQL, a PostgreSQL stopped
under load, and the attacks of a slow or greedy client: a chunked body past the cap, slow
connections beside a client that must be answered, too many connections from one address.

server_test.py SERVER GAMES_TOOL WORK_FOLDER"""

import gzip
import json
import os
import selectors
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import threading
import time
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


def moves_text(text):
    """The moves of a saved game as the database keeps them (two characters a move, "--" a pass)."""
    lines = text.split("\r\n")
    moves = ""
    for stone in range(7, int(lines[222].split()[0])):
        column, row = int(lines[2 * stone - 2]), int(lines[2 * stone - 1])
        moves += "--" if (column, row) == (0, 0) else chr(65 + column) + str(row)
    return moves.rstrip("-")


def raw_request(port, data, source="127.0.0.1", timeout=10):
    """The bytes a server answers to bytes sent on a connection of their own."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout, source_address=(source, 0)) as connection:
        connection.sendall(data)
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
        return answer


def note_closes(selector, closed, until, wanted=None):
    """Adds to closed the keys of the connections the server closes before until (or once wanted are)."""
    while (left := until - time.monotonic()) > 0 and (wanted is None or len(closed) < wanted):
        for key, _ in selector.select(timeout=left):
            try:
                still_open = key.fileobj.recv(4096)
            except OSError:
                still_open = b""
            if not still_open:
                closed.add(key.data)
                selector.unregister(key.fileobj)


class ServerBehaviour:
    """The tests every database passes; a subclass says how a fresh database is made."""

    def new_database(self):
        raise NotImplementedError

    def run_sql(self, database, statement):
        """The first column of the rows a statement gives, as text."""
        raise NotImplementedError

    ID = ""   # the id column as the first schema made it
    REAL = ""

    def make_first_schema(self, database, rows):
        """A database as the first schema made it, with games (Game number, moves, name) in it."""
        for statement in [
            "CREATE TABLE schema_version (version INTEGER NOT NULL)",
            "INSERT INTO schema_version (version) VALUES (1)",
            f"CREATE TABLE games ({self.ID}, game {self.REAL} NOT NULL, moves TEXT NOT NULL, name TEXT NOT NULL, "
            f"score {self.REAL} NOT NULL, zavevos INTEGER NOT NULL, stones INTEGER NOT NULL, take_backs INTEGER NOT NULL, "
            "played_on TEXT NOT NULL, UNIQUE (game, moves))",
            "CREATE INDEX games_by_score ON games (score DESC, id DESC)",
            "CREATE INDEX games_by_game ON games (game, score DESC, id DESC)",
            f"CREATE TABLE daily_par (day TEXT PRIMARY KEY, game {self.REAL} NOT NULL, par {self.REAL} NOT NULL)",
            *(f"INSERT INTO games (game, moves, name, score, zavevos, stones, take_backs, played_on) "
              f"VALUES ({number}, '{moves}', '{name}', {100 - index}, 0, 40, 0, '2027-01-01')"
              for index, (number, moves, name) in enumerate(rows)),
        ]:
            self.run_sql(database, statement)

    def start(self, *options, database=None):
        server = ServerProcess(SERVER, database or self.new_database(), "--rate-limit", "0", "--read-limit", "0",
                               "--par-nodes", "2000", "--date", "2027-01-01", *options)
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

    def test_a_game_is_one_entry_whatever_number_of_its_deal_it_comes_under(self):
        server = self.start()
        # 1114111's single-precision seed is 17's, 178552's differs from 1438's: the same stones.
        for number, twin_number in ((1438, 178552), (17, 1114111)):
            game = games(GAMES_TOOL, number, 1)[0]
            status, first = server.post_game("ann", game["text"])
            self.assertEqual(status, 201)
            status, twin = server.post_game("bob", with_line(game["text"], 218, f" {twin_number} =Game number"))
            self.assertEqual((status, twin["id"], twin["rank"]), (200, first["id"], 1))
        for number in ("-17", "-1", "0"):
            with self.subTest(number):
                status, refused = server.post_game("cy", with_line(game["text"], 218, f" {number} =Game number"))
                self.assertEqual(status, 422)
                self.assertEqual(refused["error"], "only Game numbers above 0 are ranked")
        self.assertEqual(len(server.json("GET", "/api/hall")[1]["entries"]), 2)
        self.assertEqual([entry["game"] for entry in server.json("GET", "/api/hall?game=1114111")[1]["entries"]], [17])

    def test_a_database_of_the_first_schema_keeps_one_entry_a_game(self):
        database = self.new_database()
        game = games(GAMES_TOOL, 17, 1)[0]
        moves = moves_text(game["text"])
        rows = [(17, moves, "ANN"), (1114111, moves, "BOB"), (18, "A1", "CY"), (-5, "B2", "DEE"), (-7, "B2", "EVE")]
        self.make_first_schema(database, rows)
        server = self.start(database=database)
        hall = server.json("GET", "/api/hall")[1]["entries"]
        self.assertEqual(sorted(entry["name"] for entry in hall), ["ANN", "CY", "DEE"], "the later copies are merged")
        status, again = server.post_game("zed", with_line(game["text"], 218, " 1114111 =Game number"))
        self.assertEqual((status, again["id"]), (200, next(e["id"] for e in hall if e["name"] == "ANN")))
        self.assertEqual(self.run_sql(database, "SELECT name FROM merged_games ORDER BY name"), ["BOB", "EVE"])
        self.assertEqual(server.post_game("fay", games(GAMES_TOOL, 19, 1)[0]["text"])[0], 201)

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
        for query in ("page=0", "page=x", "game=0", "game=abc", "page=501", "page=%ZZ"):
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
        self.assertEqual(server.call("GET", "/api/hall")[0], 200, "reading is limited apart")
        reader = self.start("--read-limit", "3")
        statuses = [reader.call("GET", path)[0] for path in ("/api/hall", "/api/today", "/api/hall?page=2", "/api/hall")]
        self.assertEqual(statuses, [200, 200, 200, 429])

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
        os.makedirs(os.path.join(site, "sub"), exist_ok=True)
        with open(os.path.join(site, "index.html"), "w") as page:
            page.write("<p>Lapidora</p>")
        with open(os.path.join(site, "lapidora.wasm"), "wb") as program:
            program.write(b"\0asm" * 1000)
        with gzip.open(os.path.join(site, "lapidora.wasm.gz"), "wb") as packed:
            packed.write(b"\0asm" * 1000)
        with open(os.path.join(site, "sub", "index.html"), "w") as page:
            page.write("<p>inner</p>")
        server = self.start("--site", site)
        status, body, headers = server.call("GET", "/")
        self.assertEqual((status, body), (200, b"<p>Lapidora</p>"))
        self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
        self.assertEqual(headers["Cache-Control"], "no-cache")
        self.assertEqual(server.call("GET", "/sub/")[1], b"<p>inner</p>")
        self.assertEqual(server.call("GET", "/../server_test.py")[0], 404)
        self.assertEqual(server.json("GET", "/api/nothing"), (404, {"error": "no such page"}))
        self.assertEqual(server.call("GET", "/api/games/12345")[0], 404)

    def test_the_site_serves_its_own_regular_files_only(self):
        site = os.path.join(WORK, f"confined-{type(self).__name__}")
        os.makedirs(site, exist_ok=True)
        with open(os.path.join(site, "index.html"), "w") as page:
            page.write("<p>Lapidora</p>")
        with open(os.path.join(site, ".secret"), "w") as secret:
            secret.write("key")
        os.symlink("/etc", os.path.join(site, "etclink"))
        os.symlink("index.html", os.path.join(site, "inside.html"))
        os.mkfifo(os.path.join(site, "pipe.html"))
        server = self.start("--site", site)
        port = int(server.url.rsplit(":", 1)[1])
        for path, status in [("/etclink/passwd", 404), ("/inside.html", 404), ("/.secret", 404), ("/%2esecret", 404),
                             ("/pipe.html", 404), ("/index.html%00.wasm", 400), ("/index%01.html", 400),
                             ("/index.html", 200)]:
            with self.subTest(path):
                answer = raw_request(port, f"GET {path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode())
                self.assertTrue(answer.startswith(f"HTTP/1.1 {status} ".encode()), answer[:80])
                self.assertNotIn(b"root:", answer)

    def test_compressed_forms_go_to_clients_that_take_them_and_a_cache_revalidates(self):
        site = os.path.join(WORK, f"packed-{type(self).__name__}")
        os.makedirs(site, exist_ok=True)
        program = b"\0asm" + bytes(range(256)) * 64
        with open(os.path.join(site, "lapidora.wasm"), "wb") as plain:
            plain.write(program)
        with gzip.open(os.path.join(site, "lapidora.wasm.gz"), "wb") as packed:
            packed.write(program)
        server = self.start("--site", site)
        port = int(server.url.rsplit(":", 1)[1])

        def get(*headers):
            head = "".join(f"{header}\r\n" for header in headers)
            answer = raw_request(port, f"GET /lapidora.wasm HTTP/1.1\r\nHost: x\r\n{head}Connection: close\r\n\r\n".encode())
            top, _, body = answer.partition(b"\r\n\r\n")
            lines = top.decode().split("\r\n")
            return int(lines[0].split()[1]), {k.lower(): v for k, v in (line.split(": ", 1) for line in lines[1:])}, body

        status, headers, body = get("Accept-Encoding: gzip, deflate, br")
        self.assertEqual((status, headers["content-encoding"], headers["vary"]), (200, "gzip", "Accept-Encoding"))
        self.assertEqual(gzip.decompress(body), program)
        self.assertEqual(headers["content-type"], "application/wasm")
        status, plain_headers, body = get()
        self.assertEqual((status, body, "content-encoding" in plain_headers), (200, program, False))
        self.assertNotEqual(plain_headers["etag"], headers["etag"], "the two forms share an entity tag")
        self.assertEqual(get("Accept-Encoding: gzip;q=0")[2], program)
        # Checked again: unchanged is 304 without a body; changed, the new file.
        status, again, body = get("Accept-Encoding: gzip", f"If-None-Match: {headers['etag']}")
        self.assertEqual((status, body, again["etag"]), (304, b"", headers["etag"]))
        self.assertEqual(get(f"If-Modified-Since: {plain_headers['last-modified']}")[0], 304)
        later = os.stat(os.path.join(site, "lapidora.wasm")).st_mtime + 10
        with open(os.path.join(site, "lapidora.wasm"), "wb") as plain:
            plain.write(program + b"new")
        os.utime(os.path.join(site, "lapidora.wasm"), (later, later))
        status, changed, body = get("Accept-Encoding: gzip", f"If-None-Match: {headers['etag']}")
        self.assertEqual((status, body, "content-encoding" in changed), (200, program + b"new", False),
                         "a compressed form older than its file is stale")

    def test_a_database_of_a_newer_schema_is_left_alone(self):
        database = self.new_database()
        first = self.start(database=database)
        self.assertEqual(first.post_game("ann", games(GAMES_TOOL, 183, 1)[0]["text"])[0], 201)
        first.stop()
        self.run_sql(database, "UPDATE schema_version SET version = 99")
        with self.assertRaises(RuntimeError) as refused:
            ServerProcess(SERVER, database)
        self.assertIn("newer than this server's", str(refused.exception))
        self.run_sql(database, "UPDATE schema_version SET version = 2")
        again = self.start(database=database)
        self.assertEqual(len(again.json("GET", "/api/hall")[1]["entries"]), 1, "a restart keeps what was stored")


class SqliteServer(ServerBehaviour, unittest.TestCase):
    count = 0
    ID = "id INTEGER PRIMARY KEY"
    REAL = "REAL"

    def new_database(self):
        SqliteServer.count += 1
        return os.path.join(WORK, f"hall{SqliteServer.count}.db")

    def run_sql(self, database, statement):
        with sqlite3.connect(database) as connection:
            return [str(row[0]) for row in connection.execute(statement).fetchall()]

    def test_a_chunked_body_past_the_cap_is_refused_as_it_comes(self):
        server = self.start()
        port = int(server.url.rsplit(":", 1)[1])
        server.call("GET", "/api/hall")
        before = server.memory_kb()
        with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
            connection.sendall(b"POST /api/games HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                               b"Transfer-Encoding: chunked\r\n\r\n")
            chunk = b"10000\r\n" + b"x" * 0x10000 + b"\r\n"
            try:
                for _ in range(1024):  # 64 MB
                    connection.sendall(chunk)
            except OSError:
                pass  # the server closed the connection: sending more is refused too
            answer = connection.recv(4096)
        self.assertTrue(answer.startswith(b"HTTP/1.1 413 "), answer[:80])
        # 64 MB sent: the peak grows by far less than that (the server's own is some 15 MB).
        self.assertLess(server.memory_kb() - before, 16 * 1024, "the body was held")

    def test_slow_connections_hold_up_no_one(self):
        server = self.start()
        port = int(server.url.rsplit(":", 1)[1])
        head = b"POST /api/games HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 900\r\n\r\n"
        drips = []
        selector = selectors.DefaultSelector()
        for number in range(150):  # each from an address of its own, as many clients would be
            drip = socket.create_connection(("127.0.0.1", port), source_address=(f"127.0.1.{number + 1}", 0))
            self.addCleanup(drip.close)
            drip.setblocking(False)
            selector.register(drip, selectors.EVENT_READ, number)
            drips.append(drip)
        idle = socket.create_connection(("127.0.0.1", port), source_address=("127.0.2.1", 0))
        self.addCleanup(idle.close)
        selector.register(idle, selectors.EVENT_READ, "idle")
        closed = set()
        slowest = 0.0
        for second in range(8):
            for number, drip in enumerate(drips):
                if number not in closed:
                    try:
                        drip.send(head[second:second + 1])
                    except OSError:
                        closed.add(number)
            started = time.monotonic()
            status = raw_request(port, b"GET /api/hall HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
                                 source="127.0.0.2")[:12]
            slowest = max(slowest, time.monotonic() - started)
            self.assertEqual(status, b"HTTP/1.1 200")
            note_closes(selector, closed, until=started + 1)
        # Served at once: an answer held up behind them would take 3 s and be a 503.
        self.assertLess(slowest, 2.5, "a client waited behind the slow connections")
        # Each was cut at 5 s from its first byte; a loaded machine may take a while to say so.
        note_closes(selector, closed, until=time.monotonic() + 20, wanted=151)
        self.assertEqual(len(closed), 151, "a slow or idle connection was kept past its time")

        # One address holds so many connections, and no more.
        held = [socket.create_connection(("127.0.0.1", port), source_address=("127.0.3.1", 0)) for _ in range(128)]
        for connection in held:
            self.addCleanup(connection.close)
        self.assertTrue(raw_request(port, b"", source="127.0.3.1").startswith(b"HTTP/1.1 429 "))
        self.assertTrue(raw_request(port, b"GET /api/today HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
                                    source="127.0.3.2").startswith(b"HTTP/1.1 200 "))

    def test_the_file_is_in_write_ahead_log_mode(self):
        database = self.new_database()
        self.start(database=database)
        with sqlite3.connect(database) as connection:
            self.assertEqual(connection.execute("PRAGMA journal_mode").fetchone()[0], "wal")


class PostgresServer(ServerBehaviour, unittest.TestCase):
    ID = "id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"
    REAL = "DOUBLE PRECISION"

    def new_database(self):
        return cluster.new_database()

    def run_sql(self, database, statement):
        rows = cluster.sql(database, statement)
        return rows.split("\n") if rows else []

    def test_a_stopped_database_is_a_503_in_time_and_the_server_goes_on_after_it(self):
        server = self.start()
        sent = games(GAMES_TOOL, 2000, 60)
        acknowledged = {}
        answers = []
        stopped = threading.Event()

        def send(first):
            for game in sent[first::4]:
                started = time.monotonic()
                stopped_before = stopped.is_set()
                status, answer = server.post_game("stall", game["text"])
                answers.append((stopped_before and stopped.is_set(), status, time.monotonic() - started))
                if status in (200, 201):
                    acknowledged[game["game"]] = answer["id"]
                time.sleep(0.2)

        senders = [threading.Thread(target=send, args=(first,)) for first in range(4)]
        for sender in senders:
            sender.start()
        time.sleep(1)
        processes = cluster.processes()
        for pid in processes:
            os.kill(pid, signal.SIGSTOP)
        stopped.set()
        try:
            started = time.monotonic()
            status, _, headers = server.call("GET", "/api/hall")
            self.assertEqual((status, headers["Retry-After"]), (503, "5"))
            self.assertLess(time.monotonic() - started, 4.5)
            time.sleep(max(0.0, 10 - (time.monotonic() - started)))
        finally:
            stopped.clear()
            for pid in processes:
                os.kill(pid, signal.SIGCONT)
        for sender in senders:
            sender.join()
        during = [(status, seconds) for was_stopped, status, seconds in answers if was_stopped]
        self.assertGreaterEqual(len(during), 8)
        self.assertTrue(all(status == 503 and seconds < 4.5 for status, seconds in during), during)
        self.assertIn(201, [status for was_stopped, status, _ in answers[-8:] if not was_stopped], "no game after it")
        # Every game answered for is there; those answered 503 go again and are taken.
        for game in sent:
            status, answer = server.post_game("stall", game["text"])
            self.assertIn(status, (200, 201))
            if game["game"] in acknowledged:
                self.assertEqual((status, answer["id"]), (200, acknowledged[game["game"]]))
        _, errors = server.stop()
        lines = [line for line in errors.splitlines() if "lapidora-server" in line]
        self.assertLessEqual(len(lines), 4, f"the outage was logged a line a request: {lines}")
        self.assertTrue(any("answers again" in line for line in lines), lines)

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
