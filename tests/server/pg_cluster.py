"""A throwaway PostgreSQL cluster for the server's tests: made under a temporary folder with
Debian's postgresql, served on a free loopback port, removed at the end. As root the cluster runs
as the postgres user, since PostgreSQL refuses to run as root."""

import glob
import os
import pwd
import shutil
import socket
import subprocess
import tempfile


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class PostgresCluster:
    USER = "lapidora"

    def __init__(self):
        found = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"), key=lambda p: int(p.split("/")[4]))
        if not found:
            raise RuntimeError("PostgreSQL is not installed (Debian's postgresql package)")
        self.bin = os.path.dirname(found[-1])
        self.folder = tempfile.mkdtemp(prefix="lapidora-pg-")
        self.data = os.path.join(self.folder, "data")
        self.as_owner = []
        if os.geteuid() == 0:
            owner = pwd.getpwnam("postgres")
            os.chown(self.folder, owner.pw_uid, owner.pw_gid)
            self.as_owner = ["runuser", "-u", "postgres", "--"]
        self.port = None
        self.databases = 0

    def _run(self, *command):
        subprocess.run(self.as_owner + [os.path.join(self.bin, command[0]), *command[1:]], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)

    def start(self):
        self._run("initdb", "-D", self.data, "-U", self.USER, "--auth=trust", "--no-sync", "-E", "UTF8")
        for attempt in range(5):
            self.port = free_port()
            try:
                self._run("pg_ctl", "-D", self.data, "-l", os.path.join(self.folder, "log"), "-w", "-t", "60",
                          "-o", f"-p {self.port} -k {self.folder} -c listen_addresses=127.0.0.1 "
                                "-c max_connections=200", "start")
                return self
            except subprocess.CalledProcessError:
                if attempt == 4:
                    raise
        return self

    def new_database(self):
        """A URL of a database of its own."""
        self.databases += 1
        name = f"hall{self.databases}"
        self.sql("postgres", f"CREATE DATABASE {name}")
        return f"postgresql://{self.USER}@127.0.0.1:{self.port}/{name}"

    def sql(self, database, statement):
        if database.startswith("postgresql://"):
            database = database.rsplit("/", 1)[1]
        result = subprocess.run([os.path.join(self.bin, "psql"), "-h", "127.0.0.1", "-p", str(self.port), "-U",
                                 self.USER, "-d", database, "-v", "ON_ERROR_STOP=1", "-tAc", statement],
                                check=True, capture_output=True, text=True, timeout=60)
        return result.stdout.strip()

    def processes(self):
        """The cluster's processes: the postmaster and its children."""
        with open(os.path.join(self.data, "postmaster.pid")) as pid_file:
            postmaster = int(pid_file.readline())
        found = [postmaster]
        for entry in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    if int(stat.read().rsplit(")", 1)[1].split()[1]) == postmaster:
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def stop(self):
        try:
            if self.port is not None:
                self._run("pg_ctl", "-D", self.data, "-m", "immediate", "-w", "stop")
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)
