"""lapidora-server run by the tests, and calls to it over HTTP (urllib, loopback only)."""

import json
import os
import re
import select
import signal
import subprocess
import urllib.error
import urllib.request


class ServerProcess:
    def __init__(self, binary, database, *options, folder=None):
        self.process = subprocess.Popen([binary, "--db", database, "--listen", "127.0.0.1:0", *options],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=folder, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], 60)
        line = self.process.stdout.readline() if ready else ""
        found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not found:
            self.process.kill()
            self.process.wait()
            raise RuntimeError(f"the server did not start: {line}{self._close()}")
        self.url = f"http://127.0.0.1:{found.group(1)}"

    def memory_kb(self):
        """The most resident memory the process has had (VmHWM)."""
        with open(f"/proc/{self.process.pid}/status") as status:
            return int(re.search(r"VmHWM:\s+(\d+) kB", status.read()).group(1))

    def stop(self):
        """Stops it as systemd does (SIGTERM) and returns its exit status and what it wrote on stderr."""
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        return self.process.returncode, self._close()

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self._close()

    def _close(self):
        if self.process.stdout.closed:
            return ""
        errors = self.process.stderr.read()
        self.process.stdout.close()
        self.process.stderr.close()
        return errors

    def call(self, method, path, body=None, content_type="application/json"):
        """(status, body, headers) of one request."""
        data = None
        headers = {}
        if body is not None:
            data = body if isinstance(body, bytes) else json.dumps(body).encode()
            headers["Content-Type"] = content_type
        request = urllib.request.Request(self.url + path, data=data, method=method, headers=headers)
        try:
            with urllib.request.urlopen(request, timeout=30) as response:
                return response.status, response.read(), response.headers
        except urllib.error.HTTPError as error:
            return error.code, error.read(), error.headers

    def json(self, method, path, body=None, **options):
        status, answer, _ = self.call(method, path, body, **options)
        return status, json.loads(answer)

    def post_game(self, name, text):
        return self.json("POST", "/api/games", {"name": name, "game": text})


def games(tool, first, count, plays=1, moves=None):
    """Games made by the engine (tests/server/server_games): dicts of game, text, score, zavevos."""
    command = [tool, str(first), str(count), str(plays)] + ([str(moves)] if moves is not None else [])
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in output.splitlines()]
