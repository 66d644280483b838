#!/usr/bin/python3
"""The real window as a player meets it, under Xvfb: driven with xdotool, read back from
screenshots, closed the way a window manager closes it.

window_test.py LAPIDORA SCREEN_TEXT DATA_DIR WORK_DIR

Checks: the first window takes nine tenths of the screen's height at 4:3; with --scale it fits the
screen; without a sound device one line says so on standard error and on the title screen, and
the menu shows the sounds off; the board is drawn; the time line shows the system's time of day;
the cursor frame shows and blinks after an arrow key, also with a mouse present; a stone is laid
by a burst of keys that arrives all at once, also typed ahead from the menu; the Hall of Fame entry
carries today's date; closing the window ends the program within a second with status 0, in a
game (which is kept) and while the game waits for a Hall of Fame that another process holds
locked; a kept game is not dropped for a new one without asking; a game killed after a stone
goes on with it at the next start, and a hang-up ends the program keeping the game.
"""
import datetime
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import ImageGrab
from Xlib import X, display as xlib_display, protocol

SCREEN = (1366, 768)
FIRST_WINDOW = (920, 690)
# The sound libraries find no device whatever the machine has.
NO_SOUND_DEVICE = {"SDL_AUDIODRIVER": "alsa", "ALSA_CONFIG_PATH": "/nonexistent"}
PICTURE = (640, 350)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Xvfb:
    def __init__(self):
        number = 90 + os.getpid() % 100
        while os.path.exists(f"/tmp/.X{number}-lock"):
            number += 1
        self.name = f":{number}"
        self.process = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 15
        while True:
            try:
                self.x = xlib_display.Display(self.name)
                return
            except Exception:
                check(time.monotonic() < deadline, "Xvfb did not start")
                time.sleep(0.1)

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Game:
    """The window program running in its own play directory."""

    def __init__(self, xvfb, lapidora, work, *options, audio=None, extra=None):
        self.xvfb = xvfb
        # The window's options are kept in the play directory's own configuration folder, never the
        # home directory's.
        environment = dict(os.environ, DISPLAY=xvfb.name, XDG_CONFIG_HOME=os.path.join(work, "config"),
                           **(audio or {"SDL_AUDIODRIVER": "dummy"}), **(extra or {}))
        self.errors = tempfile.TemporaryFile()
        # The X pointer away from where the window opens: the game's own pointer, which shows while
        # the intro waits for a key (at once when a kept game waits), stays off the text read.
        subprocess.run(["xdotool", "mousemove", "0", "0"], env=dict(os.environ, DISPLAY=xvfb.name), check=True)
        self.process = subprocess.Popen([lapidora, *options], cwd=work, env=environment, stderr=self.errors)
        self.window = self.find_window()

    def find_window(self):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "^Lapidora$"], env=self.environment(),
                                   capture_output=True, text=True).stdout.split()
            if found:
                return int(found[0])
            check(self.process.poll() is None, f"the program ended with status {self.process.returncode}")
            time.sleep(0.1)
        raise Failure("no window appeared")

    def environment(self):
        return dict(os.environ, DISPLAY=self.xvfb.name)

    def geometry(self):
        window = self.xvfb.x.create_resource_object("window", self.window)
        size = window.get_geometry()
        origin = window.translate_coords(self.xvfb.x.screen().root, 0, 0)
        return -origin.x, -origin.y, size.width, size.height

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--window", str(self.window), *names], env=self.environment(), check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--window", str(self.window), text], env=self.environment(), check=True)

    def picture(self):
        """The 640 x 350 screen as shown, letterboxed one to one in the window."""
        x, y, width, height = self.geometry()
        shot = ImageGrab.grab(xdisplay=self.xvfb.name).convert("RGB")
        left = x + (width - PICTURE[0]) // 2
        top = y + (height - PICTURE[1]) // 2
        return shot.crop((left, top, left + PICTURE[0], top + PICTURE[1]))

    def close(self):
        """What a window manager does when the player closes the window."""
        x = self.xvfb.x
        window = x.create_resource_object("window", self.window)
        event = protocol.event.ClientMessage(
            window=window, client_type=x.intern_atom("WM_PROTOCOLS"),
            data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        x.flush()

    def close_and_check_it_ends(self, when):
        """Closes the window and checks that the program ends within a second with status 0."""
        self.close()
        closed = time.monotonic()
        try:
            status = self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure(f"closing the window {when} did not end the program")
        took = time.monotonic() - closed
        check(took < 1, f"the program took {took:.2f} s to end after the window was closed {when}")
        check(status == 0, f"the program ended with status {status} after the window was closed {when}")

    def error_output(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.errors.close()


def screen_text(screen_text_tool, picture):
    result = subprocess.run([screen_text_tool], input=picture.tobytes(), capture_output=True, check=True)
    return result.stdout.decode().split("\n")


def text_at(lines, row, column, length):
    return lines[row - 1][column - 1:column - 1 + length]


def wait_for(game, tool, row, column, text, seconds=20):
    deadline = time.monotonic() + seconds
    while True:
        lines = screen_text(tool, game.picture())
        if text_at(lines, row, column, len(text)) == text:
            return lines
        check(game.process.poll() is None, f"the program ended with status {game.process.returncode}")
        check(time.monotonic() < deadline,
              f'waited for "{text}" at row {row}, column {column}; the screen shows '
              f'"{text_at(lines, row, column, len(text))}"')
        time.sleep(0.2)


def through_the_intro(game, tool):
    """The intro takes its ten seconds whatever is pressed; then a key goes on to the title."""
    deadline = time.monotonic() + 60
    while True:
        game.keys("space")
        try:
            return wait_for(game, tool, 23, 15, "           Press SPACEBAR to continue", seconds=2)
        except Failure:
            check(time.monotonic() < deadline, "the intro did not end")


def to_the_menu(game, tool):
    """From the intro through the title to the menu; its screen's text."""
    wait_for(game, tool, 11, 24, "A tile-laying puzzle for one player")
    through_the_intro(game, tool)
    game.keys("x")
    return wait_for(game, tool, 1, 60, " ** Lapidora **")


def play(xvfb, lapidora, tool, work):
    game = Game(xvfb, lapidora, work, "--scale", "1", "--square-pixels", audio=NO_SOUND_DEVICE)
    try:
        x, y, width, height = game.geometry()
        check(x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1],
              f"the window {width}x{height} at {x},{y} does not fit the screen")
        # The intro takes its ten seconds from when it shows, whatever is pressed; then a key goes
        # on to the title.
        wait_for(game, tool, 11, 24, "A tile-laying puzzle for one player")
        title = through_the_intro(game, tool)
        shown = text_at(title, 21, 24, 33)
        check(shown == "no sound device: playing silently", f'the title screen shows "{shown}" at row 21')
        game.keys("x")
        menu = wait_for(game, tool, 1, 60, " ** Lapidora **")
        shown = text_at(menu, 23, 1, 10)
        check(shown == "Sounds:OFF", f'without a sound device the menu shows "{shown}"')
        game.keys("3")
        wait_for(game, tool, 15, 60, "Game Number:")
        game.type("183")
        game.keys("Return")
        lines = wait_for(game, tool, 8, 60, "Stones left: 65")

        # The clock runs in the player's time.
        shown = text_at(lines, 1, 60, 10)
        now = datetime.datetime.now()
        near = {(now + datetime.timedelta(minutes=m)).strftime("Time:%H:%M") for m in (-1, 0, 1)}
        check(shown in near, f'the time line shows "{shown}", the system clock {now:%H:%M}')

        # The board: grid lines in the Board colour, the edge ring in the Edge colour.
        picture = game.picture()
        check(picture.getpixel((38, 10)) == (255, 255, 255), "no grid line at x = 38")
        check(picture.getpixel((56, 18)) == (85, 85, 85), "the edge square (1, 0) is not filled")

        # An arrow key shows the cursor frame on (1, 3), blinking, although a mouse is present.
        game.keys("Left")
        seen = set()
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and len(seen) < 2:
            seen.add(game.picture().getpixel((50, 115)))
            time.sleep(0.05)
        check((255, 255, 255) in seen, "the cursor frame did not show after an arrow key")
        check((0, 0, 0) in seen, "the cursor frame does not blink")

        # Down and six times Right: (7, 4), where stone 33 fits. The keys come in one burst while
        # the program is stopped, so it meets them all at once: each counts, in its order.
        game.process.send_signal(signal.SIGSTOP)
        try:
            game.keys("Down", "Right", "Right", "Right", "Right", "Right", "Right", "Return")
        finally:
            game.process.send_signal(signal.SIGCONT)
        wait_for(game, tool, 8, 60, "Stones left: 64")

        game.keys("F10")
        wait_for(game, tool, 23, 1, "Score Save. Name of Player", seconds=30)
        game.type("ann")
        game.keys("Return")
        wait_for(game, tool, 24, 50, "  Press SPACE to continue")
        with open(os.path.join(work, "lapidora.scr"), encoding="ascii", newline="") as scores:
            entries = [line for line in scores.read().split("\r\n") if line.startswith("ANN ")]
        today = datetime.date.today().strftime("%m-%d-%Y")
        check(len(entries) == 1 and entries[0][14:24] == today,
              f"the Hall of Fame entry {entries} does not carry today's date {today}")
        game.keys("space")
        wait_for(game, tool, 1, 60, " ** Lapidora **")

        # Typed ahead from the menu in one burst: the choice, the Game number and the moves that
        # lay stone 33 count in their order, the arrows too, although they arrive before the
        # board is drawn.
        game.process.send_signal(signal.SIGSTOP)
        try:
            game.keys("3", "1", "8", "3", "Return", "Left", "Down", *["Right"] * 6, "Return")
        finally:
            game.process.send_signal(signal.SIGCONT)
        wait_for(game, tool, 8, 60, "Stones left: 64")

        game.close_and_check_it_ends("in a game")
        check(os.path.exists(os.path.join(work, "lapidora.kept")), "closing the window in a game kept no game")
        errors = game.error_output()
        check(errors == "lapidora: no sound device: playing silently\n",
              f"standard error holds more than the one line on the missing sound device: {errors!r}")
    finally:
        game.stop()


def close_while_the_lock_is_held(xvfb, lapidora, tool, work):
    """Another process holds the Hall of Fame's lock: the score save waits for it with the window
    alive and says so; closing the window ends the program at once and keeps the score in the kept
    game's place, and the next start ranks it."""
    with open(os.path.join(work, "lapidora.lck"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        game = Game(xvfb, lapidora, work, "--scale", "1", "--square-pixels")
        try:
            to_the_menu(game, tool)
            # The game closed before is kept: a new one asks first, and N keeps it.
            wait_for(game, tool, 16, 60, "C=Continue game")
            game.keys("3")
            wait_for(game, tool, 25, 1, "Game 183 is kept, 1 stone laid. Drop it and start a new game? Y/N")
            game.keys("n")
            wait_for(game, tool, 16, 60, "C=Continue game")
            game.keys("3")
            wait_for(game, tool, 25, 1, "Game 183 is kept")
            game.keys("y")
            wait_for(game, tool, 15, 60, "Game Number:")
            game.type("183")
            game.keys("Return")
            wait_for(game, tool, 8, 60, "Stones left: 65")
            game.keys("F10")
            wait_for(game, tool, 23, 1, "Score Save. Name of Player", seconds=30)
            game.type("bea")
            game.keys("Return")
            wait_for(game, tool, 23, 1, "Waiting for the Hall of Fame...", seconds=4)
            game.close_and_check_it_ends("while the lock was awaited")
        finally:
            game.stop()
    with open(os.path.join(work, "lapidora.kept"), encoding="ascii", newline="") as kept:
        lines = kept.read().split("\r\n")
    check(lines[0] == "This game has ended." and lines[1].startswith("Score to rank: BEA ") and lines[2:] == [""],
          f"the score cut short is not kept whole: {lines!r}")
    game = Game(xvfb, lapidora, work, "--scale", "1", "--square-pixels")
    try:
        to_the_menu(game, tool)
        check(not os.path.exists(os.path.join(work, "lapidora.kept")), "the score kept at the close was not ranked")
    finally:
        game.stop()
    with open(os.path.join(work, "lapidora.scr"), encoding="ascii", newline="") as scores:
        entries = [line for line in scores.read().split("\r\n") if line.startswith("BEA ")]
    check(len(entries) == 1, f"the score kept at the close is ranked {len(entries)} times")


def killed_and_hung_up(xvfb, lapidora, tool, work):
    """A game is kept as it is played: killed after a stone, the next start goes on with it; a
    hang-up (the terminal closed) ends the program as closing the window does, keeping the game."""
    game = Game(xvfb, lapidora, work, "--scale", "1", "--square-pixels")
    try:
        to_the_menu(game, tool)
        game.keys("3")
        wait_for(game, tool, 15, 60, "Game Number:")
        game.type("183")
        game.keys("Return", "Left", "Down", *["Right"] * 6, "Return")
        wait_for(game, tool, 8, 60, "Stones left: 64")
        game.process.kill()
        game.process.wait()
    finally:
        game.stop()
    game = Game(xvfb, lapidora, work, "--scale", "1", "--square-pixels")
    try:
        to_the_menu(game, tool)
        wait_for(game, tool, 16, 60, "C=Continue game")
        game.keys("c")
        wait_for(game, tool, 8, 60, "Stones left: 64")
        check(game.picture().getpixel((283, 168)) == (255, 255, 255), "stone 33 is not on (7, 4) after the kill")
        game.keys("percent", "percent")  # the first brings the cursor onto the board
        wait_for(game, tool, 8, 60, "Stones left: 63")
        game.process.send_signal(signal.SIGHUP)
        try:
            status = game.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure("a hang-up did not end the program")
        check(status == 0, f"the program ended with status {status} after a hang-up")
    finally:
        game.stop()
    with open(os.path.join(work, "lapidora.kept"), encoding="ascii", newline="") as kept:
        lines = kept.read().split("\r\n")
    check(lines[222] == " 9 =Move number next", f"the game kept at the hang-up stands at {lines[222]!r}")


def default_size(xvfb, lapidora, work):
    """Without --scale the window takes nine tenths of the screen's height at 4:3, centred."""
    game = Game(xvfb, lapidora, work)
    try:
        deadline = time.monotonic() + 5
        while game.geometry()[2:] != FIRST_WINDOW and time.monotonic() < deadline:
            time.sleep(0.1)
        x, y, width, height = game.geometry()
        check((width, height) == FIRST_WINDOW, f"the first window is {width} x {height}, not {FIRST_WINDOW}")
        check((x, y) == ((SCREEN[0] - width) // 2, (SCREEN[1] - height) // 2),
              f"the first window stands at {x},{y}, not in the middle of the screen")
    finally:
        game.stop()


def main():
    lapidora, tool, data, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in os.listdir(data):
        shutil.copy(os.path.join(data, name), work)
    xvfb = Xvfb()
    try:
        default_size(xvfb, lapidora, work)
        play(xvfb, lapidora, tool, work)
        close_while_the_lock_is_held(xvfb, lapidora, tool, work)
        second = os.path.join(work, "killed")
        os.makedirs(second)
        for name in os.listdir(data):
            shutil.copy(os.path.join(data, name), second)
        killed_and_hung_up(xvfb, lapidora, tool, second)
    except Failure as failure:
        print(f"window test: {failure}")
        return 1
    finally:
        xvfb.stop()
    print("2 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
