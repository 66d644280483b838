#!/usr/bin/python3
"""Key-to-picture latency of the window program under Xvfb: an arrow key is sent to the window
(an X key event, stamped when it is sent), and the time until the moved cursor frame shows on
the new square is measured by reading that pixel of the screen. Prints the median and the 95th
percentile over the presses.

key_latency.py LAPIDORA DATA_DIR [PRESSES]   (needs xvfb and python3-xlib, Debian packages)
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display as xlib_display, protocol

SCREEN = (1024, 768)
PICTURE = (640, 350)
# Row 3 of the board: the cursor frame's top left corner on squares (1, 3) and (2, 3).
FRAME_PIXEL = {1: (50, 115), 2: (88, 115)}


def main():
    # The program runs in a folder of its own: paths given relative to here are made absolute.
    lapidora, data = (os.path.abspath(path) for path in sys.argv[1:3])
    presses = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    name = f":{150 + os.getpid() % 50}"
    xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    work = tempfile.mkdtemp()
    game = None
    try:
        for file in os.listdir(data):
            shutil.copy(os.path.join(data, file), work)
        for _ in range(100):
            try:
                x = xlib_display.Display(name)
                break
            except Exception:
                time.sleep(0.1)
        # The player's kept window options (fullscreen, scaling) are not this run's.
        environment = dict(os.environ, DISPLAY=name, SDL_AUDIODRIVER="dummy",
                           XDG_CONFIG_HOME=os.path.join(work, "config"))
        game = subprocess.Popen([lapidora, "--scale", "1", "--square-pixels", "--no-mouse"], cwd=work, env=environment)
        window = None
        for _ in range(150):
            found = subprocess.run(["xdotool", "search", "--name", "^Lapidora$"], env=environment,
                                   capture_output=True, text=True).stdout.split()
            if found:
                window = x.create_resource_object("window", int(found[0]))
                break
            time.sleep(0.1)
        root = x.screen().root

        def send(keysym_name):
            keycode = x.keysym_to_keycode(XK.string_to_keysym(keysym_name))
            for kind in (protocol.event.KeyPress, protocol.event.KeyRelease):
                event = kind(time=X.CurrentTime, root=root, window=window, same_screen=1, child=X.NONE,
                             root_x=0, root_y=0, event_x=0, event_y=0, state=0, detail=keycode)
                window.send_event(event, propagate=True)
            x.flush()

        def origin():
            geometry = window.get_geometry()
            corner = window.translate_coords(root, 0, 0)
            return (-corner.x + (geometry.width - PICTURE[0]) // 2, -corner.y + (geometry.height - PICTURE[1]) // 2)

        def white(point):
            left, top = origin()
            pixel = root.get_image(left + point[0], top + point[1], 1, 1, X.ZPixmap, 0xFFFFFFFF).data
            return pixel[:3] == b"\xff\xff\xff"

        time.sleep(11)
        for key, pause in (("space", 2), ("x", 3), ("3", 1), ("1", 0.2), ("8", 0.2), ("3", 0.2), ("Return", 2),
                           ("Left", 1)):
            send(key)
            time.sleep(pause)
        column = 1
        latencies = []
        for _ in range(presses):
            column = 3 - column
            target = FRAME_PIXEL[column]
            sent = time.perf_counter()
            send("Right" if column == 2 else "Left")
            while not white(target) and time.perf_counter() - sent < 1:
                pass
            latencies.append((time.perf_counter() - sent) * 1000)
            time.sleep(random.uniform(0.15, 0.35))
        latencies.sort()
        p95 = latencies[min(len(latencies) - 1, int(len(latencies) * 0.95))]
        print(f"window key to picture: median {statistics.median(latencies):.1f} ms, "
              f"95th percentile {p95:.1f} ms, worst {latencies[-1]:.1f} ms ({presses} arrow keys)")
    finally:
        if game:
            game.kill()
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
