"""The server's load test, on this machine's loopback only: 50 clients send 5,000 distinct games
the engine played, then 20 readers read each back and page through the Hall of Fame; for SQLite,
for PostgreSQL with one server process and with two on one database. Prints games per second,
latencies, games lost or stored twice, and each server's peak memory.

load_test.py SERVER SERVER_LOAD [WORK_FOLDER]   (build-test/src/server/lapidora-server,
build-test/bench/server/server_load)"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "server"))
from pg_cluster import PostgresCluster  # noqa: E402
from server_process import ServerProcess  # noqa: E402


def run(title, server_binary, client, databases):
    servers = [ServerProcess(server_binary, database, "--rate-limit", "0", "--par-nodes", "1000")
               for database in databases]
    try:
        ports = ",".join(server.url.rsplit(":", 1)[1] for server in servers)
        result = subprocess.run([client, ports], capture_output=True, text=True, timeout=300)
        memory = ", ".join(f"{server.memory_kb() / 1024:.0f} MB" for server in servers)
    finally:
        for server in servers:
            server.stop()
    print(f"{title}\n  {result.stdout.strip().replace(chr(10), chr(10) + '  ')}\n  peak memory per process: {memory}")
    return result.returncode == 0


def main():
    server_binary, client = sys.argv[1:3]
    work = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="lapidora-load-")
    os.makedirs(work, exist_ok=True)
    passed = run("SQLite, one process", server_binary, client, [os.path.join(work, "load.db")])
    cluster = PostgresCluster().start()
    try:
        passed &= run("PostgreSQL, one process", server_binary, client, [cluster.new_database()])
        shared = cluster.new_database()
        passed &= run("PostgreSQL, two processes on one database", server_binary, client, [shared, shared])
    finally:
        cluster.stop()
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(0 if passed else 1)


if __name__ == "__main__":
    main()
