"""The server's load test, on this machine's loopback only: 50 clients send 5,000 distinct games
the engine played, then 20 readers read each back and page through the Hall of Fame; for SQLite,
for PostgreSQL with one server process and with two on one database. Prints games per second,
latencies, games lost or stored twice, and each server's peak memory. With --slow N, N slow
connections (slow_clients.py) drip beside the load on every server.

load_test.py [--slow N] SERVER SERVER_LOAD [WORK_FOLDER]   (build-test/src/server/lapidora-server,
build-test/bench/server/server_load)"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "server"))
from pg_cluster import PostgresCluster  # noqa: E402
from server_process import ServerProcess  # noqa: E402

SLOW_CLIENTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "slow_clients.py")


def run(title, server_binary, client, databases, slow):
    servers = [ServerProcess(server_binary, database, "--rate-limit", "0", "--read-limit", "0", "--par-nodes", "1000")
               for database in databases]
    drippers = []
    try:
        ports = [server.url.rsplit(":", 1)[1] for server in servers]
        drippers = [subprocess.Popen([sys.executable, SLOW_CLIENTS, port, str(slow), "400"], stdout=subprocess.PIPE,
                                     text=True) for port in ports if slow]
        time.sleep(3 if slow else 0)  # the slow connections are open before the load begins
        result = subprocess.run([client, ",".join(ports)], capture_output=True, text=True, timeout=300)
        memory = ", ".join(f"{server.memory_kb() / 1024:.0f} MB" for server in servers)
    finally:
        for dripper in drippers:
            dripper.terminate()
            dripper.wait()
        for server in servers:
            server.stop()
    beside = f" beside {slow} slow connections a process" if slow else ""
    print(f"{title}{beside}\n  {result.stdout.strip().replace(chr(10), chr(10) + '  ')}\n"
          f"  peak memory per process: {memory}")
    return result.returncode == 0


def main():
    arguments = sys.argv[1:]
    slow = 0
    if arguments[:1] == ["--slow"]:
        slow = int(arguments[1])
        arguments = arguments[2:]
    server_binary, client = arguments[:2]
    work = arguments[2] if len(arguments) > 2 else tempfile.mkdtemp(prefix="lapidora-load-")
    os.makedirs(work, exist_ok=True)
    passed = run("SQLite, one process", server_binary, client, [os.path.join(work, "load.db")], slow)
    cluster = PostgresCluster().start()
    try:
        passed &= run("PostgreSQL, one process", server_binary, client, [cluster.new_database()], slow)
        shared = cluster.new_database()
        passed &= run("PostgreSQL, two processes on one database", server_binary, client, [shared, shared],
                      slow)
    finally:
        cluster.stop()
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(0 if passed else 1)


if __name__ == "__main__":
    main()
