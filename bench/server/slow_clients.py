"""Slow clients beside a load: connections that each send a request's head a byte a second and
open again when the server closes them, every one from an address of its own on the loopback
range (127.0.1.1, 127.0.1.2, ...), as many attackers would. Loopback servers only; bounded in
time.

slow_clients.py PORT COUNT SECONDS   (prints how often the server closed a connection)"""

import selectors
import socket
import sys
import time

HEAD = (b"POST /api/games HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        b"Content-Length: 10000\r\n\r\n" + b"x" * 10000)


class Drip:
    def __init__(self, port, number):
        self.port = port
        self.address = f"127.0.1.{number % 250 + 1}" if number < 250 else f"127.0.2.{number % 250 + 1}"
        self.sock = None
        self.sent = 0
        self.closed = 0

    def open(self, selector):
        self.sock = socket.socket()
        self.sock.bind((self.address, 0))
        self.sock.setblocking(False)
        try:
            self.sock.connect(("127.0.0.1", self.port))
        except BlockingIOError:
            pass
        self.sent = 0
        selector.register(self.sock, selectors.EVENT_READ, self)

    def drip(self, selector):
        try:
            self.sock.send(HEAD[self.sent % len(HEAD):self.sent % len(HEAD) + 1])
            self.sent += 1
        except OSError:
            self.reopen(selector)

    def reopen(self, selector):
        selector.unregister(self.sock)
        self.sock.close()
        self.closed += 1
        self.open(selector)


def drip_for(port, count, seconds):
    selector = selectors.DefaultSelector()
    drips = [Drip(port, number) for number in range(count)]
    for drip in drips:
        drip.open(selector)
    end = time.monotonic() + seconds
    next_drip = time.monotonic()
    while time.monotonic() < end:
        for key, _ in selector.select(timeout=max(0.0, min(next_drip, end) - time.monotonic())):
            try:
                answer = key.fileobj.recv(4096)
            except OSError:
                answer = b""
            if not answer:
                key.data.reopen(selector)
        if time.monotonic() >= next_drip:
            for drip in drips:
                drip.drip(selector)
            next_drip += 1.0
    for drip in drips:
        drip.sock.close()
    return sum(drip.closed for drip in drips)


if __name__ == "__main__":
    port, count, seconds = (int(value) for value in sys.argv[1:4])
    print(f"{count} slow connections for {seconds} s: the server closed {drip_for(port, count, seconds)}")
