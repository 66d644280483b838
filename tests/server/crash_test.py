"""kill -9 in the middle of a load: every game the server answered for is there after a restart,
stored once, in SQLite and in PostgreSQL.

crash_test.py SERVER GAMES_TOOL WORK_FOLDER"""

import os
import queue
import shutil
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pg_cluster import PostgresCluster  # noqa: E402
from server_process import ServerProcess, games  # noqa: E402

SENDERS = 8
KILL_AFTER = 150  # acknowledged games


def crash_during_load(server_binary, database, sent_games):
    server = ServerProcess(server_binary, database, "--rate-limit", "0", "--read-limit", "0")
    work = queue.Queue()
    for index in range(len(sent_games)):
        work.put(index)
    acknowledged = {}  # game index -> id
    lock = threading.Lock()
    enough = threading.Event()

    def send():
        while not work.empty():
            index = work.get()
            try:
                status, answer = server.post_game("crash", sent_games[index]["text"])
            except OSError:
                return
            if status in (200, 201):
                with lock:
                    acknowledged[index] = answer["id"]
                    if len(acknowledged) >= KILL_AFTER:
                        enough.set()

    senders = [threading.Thread(target=send) for _ in range(SENDERS)]
    for sender in senders:
        sender.start()
    enough.wait(120)
    server.kill()
    for sender in senders:
        sender.join()
    with lock:
        answered = dict(acknowledged)
    if len(answered) < KILL_AFTER or len(answered) == len(sent_games):
        raise AssertionError(f"the kill came at {len(answered)} of {len(sent_games)} games, not during the load")

    restarted = ServerProcess(server_binary, database, "--rate-limit", "0", "--read-limit", "0")
    try:
        for index, game_id in answered.items():
            status, text, _ = restarted.call("GET", f"/api/games/{game_id}")
            if status != 200:
                raise AssertionError(f"game {game_id}, answered before the kill, is lost ({status})")
            status, answer = restarted.post_game("again", sent_games[index]["text"])
            if (status, answer["id"]) != (200, game_id):
                raise AssertionError(f"game {game_id} came back as {status} {answer}")
        # The rest: stored now, or already stored when the kill came before the answer.
        for index in set(range(len(sent_games))) - set(answered):
            status, _ = restarted.post_game("again", sent_games[index]["text"])
            if status not in (200, 201):
                raise AssertionError(f"an unanswered game is refused after the restart: {status}")
        stored = 0
        for page in range(1, len(sent_games) // 20 + 3):
            stored += len(restarted.json("GET", f"/api/hall?page={page}")[1]["entries"])
        if stored != len(sent_games):
            raise AssertionError(f"{stored} games stored of {len(sent_games)} distinct ones")
    finally:
        status, errors = restarted.stop()
    if status != 0:
        raise AssertionError(f"the restarted server did not stop cleanly ({status}): {errors}")
    return len(answered)


def main():
    server_binary, games_tool, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    sent_games = games(games_tool, 1000, 400)
    answered = crash_during_load(server_binary, os.path.join(work, "hall.db"), sent_games)
    print(f"SQLite: killed after {answered} acknowledged games; all of them there after the restart")
    cluster = PostgresCluster().start()
    try:
        answered = crash_during_load(server_binary, cluster.new_database(), sent_games)
        print(f"PostgreSQL: killed after {answered} acknowledged games; all of them there after the restart")
    finally:
        cluster.stop()


if __name__ == "__main__":
    main()
