#!/usr/bin/python3
"""The desktop player's comforts in the real window, under Xvfb without a window manager.

desktop_window_test.py LAPIDORA SCREEN_TEXT DATA_DIR WORK_DIR

Checks: without a display the program says so in one line and ends with status 1; Alt+Enter fills
the screen at the picture's shape and comes back to the window as it was, and a click in
fullscreen lands on its square; a game controller (SDL's virtual one, plugged in while the game
runs, pulled out and in again) lays a stone, takes it back, passes and pauses; a timed game hidden
pauses and says so when it comes back; the options screen's changes, fullscreen and the window's
place survive a restart, and the command line wins without being kept; F12 saves the screen as
PNG files at 640 x 350 and 1280 x 960 and says so on the bottom row; square pixels, whole pixels
and the CRT look change the picture from the options screen and survive a restart, and F12 saves
the game's own picture under the look.
"""
import contextlib
import datetime
import os
import shutil
import signal
import subprocess
import sys
import time

from PIL import Image, ImageGrab

from window_test import SCREEN, Failure, Game, Xvfb, check, screen_text, text_at, through_the_intro, wait_for

NO_DISPLAY = "lapidora: no display to show the window on"
# The window's first size and place on the screen.
FIRST_WINDOW = (223, 39, 920, 690)
# Stone 33 on square (7, 4) of game 183, where the keys of the window test lay it.
STONE_PIXEL = (283, 168)


@contextlib.contextmanager
def stage(name):
    """Names the part of a check that failed."""
    try:
        yield
    except Failure as failure:
        raise Failure(f"{name}: {failure}") from None


def geometry_becomes(game, wanted, what):
    deadline = time.monotonic() + 5
    while game.geometry() != wanted and time.monotonic() < deadline:
        time.sleep(0.05)
    check(game.geometry() == wanted, f"{what}: the window is {game.geometry()}, not {wanted}")


def to_the_menu(game, tool):
    wait_for(game, tool, 11, 24, "A tile-laying puzzle for one player")
    through_the_intro(game, tool)
    game.keys("x")
    return wait_for(game, tool, 1, 60, " ** Lapidora **")


def options_file(work):
    with open(os.path.join(work, "config", "lapidora", "options.conf"), encoding="utf-8") as kept:
        return {name.strip(): value.strip() for name, _, value in
                (line.partition("=") for line in kept if "=" in line and not line.startswith("#"))}


def no_display(lapidora, work):
    """No display, no window: one line on standard error and status 1, at once."""
    environment = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment["XDG_CONFIG_HOME"] = os.path.join(work, "config")
    for display in ("", ":99.7"):
        result = subprocess.run([lapidora], cwd=work, env=dict(environment, DISPLAY=display), capture_output=True,
                                text=True, timeout=10)
        lines = result.stderr.splitlines()
        check(result.returncode == 1, f"without a display ({display!r}) the program ended with {result.returncode}")
        check(len(lines) == 1 and lines[0].startswith(NO_DISPLAY) and "--headless" in lines[0],
              f"without a display ({display!r}) standard error holds {result.stderr!r}")


def send(game, *steps, seconds=0.3):
    """Runs steps of the test controller, one signal a step (real-time signals: none is lost)."""
    for _ in steps:
        game.process.send_signal(signal.SIGRTMIN)
        time.sleep(seconds)


def fullscreen_gamepad_and_hiding(xvfb, lapidora, tool, work):
    steps = ["attach", "dpleft", "dpdown", *["dpright"] * 6, "a", "b", "x", "x", "detach", "attach", "start"]
    game = Game(xvfb, lapidora, work, "--scale", "1", "--square-pixels",
                extra={"LAPIDORA_TEST_GAMEPAD": " ".join(steps)})
    try:
        window = game.geometry()
        to_the_menu(game, tool)
        game.keys("4")
        wait_for(game, tool, 15, 60, "Minutes:")
        game.keys("Return", "3")
        wait_for(game, tool, 15, 60, "Game Number:")
        game.type("183")
        game.keys("Return")
        wait_for(game, tool, 3, 60, "Minutes left: 4")

        # A controller plugged in while the game runs: the D-pad to (7, 4), A lays stone 33 there.
        with stage("the controller's D-pad and A"):
            send(game, *steps[:9], seconds=0.15)
            send(game, "a")
            wait_for(game, tool, 8, 60, "Stones left: 64")
            check(game.picture().getpixel(STONE_PIXEL) == (255, 255, 255), "A did not lay stone 33 on (7, 4)")
        with stage("the controller's B"):
            send(game, "b")
            wait_for(game, tool, 8, 60, "Stones left: 65")

        # Alt+Enter fills the bare X screen at the picture's shape (square pixels here), letterboxed.
        game.keys("alt+Return")
        geometry_becomes(game, (0, 0, *SCREEN), "fullscreen")
        time.sleep(0.5)
        shot = ImageGrab.grab(xdisplay=xvfb.name).convert("RGB")
        scale = SCREEN[0] / 640
        top = (SCREEN[1] - round(350 * scale)) // 2
        check(shot.getpixel((3, 3)) == (0, 0, 0), "fullscreen: no black border above the picture")
        edge = shot.getpixel((round(56 * scale), top + round(18 * scale)))
        check(edge == (85, 85, 85), f"fullscreen: the edge square (1, 0) shows {edge}")
        # A click in fullscreen lands on its square: stone 33 on (7, 4) again.
        square = (round(STONE_PIXEL[0] * scale), top + round((STONE_PIXEL[1] + 2) * scale))
        subprocess.run(["xdotool", "mousemove", str(square[0]), str(square[1]), "click", "1"],
                       env=game.environment(), check=True)
        time.sleep(0.5)
        game.keys("alt+Return")
        geometry_becomes(game, window, "after fullscreen")
        with stage("the click in fullscreen"):
            wait_for(game, tool, 8, 60, "Stones left: 64")
            check(game.picture().getpixel(STONE_PIXEL) == (255, 255, 255), "the click missed (7, 4)")
        # F11 does the same.
        game.keys("F11")
        geometry_becomes(game, (0, 0, *SCREEN), "F11")
        game.keys("F11")
        geometry_becomes(game, window, "F11 again")

        # X passes (the first only brings the cursor onto the board); pulled out and plugged in
        # again, Start pauses.
        with stage("the controller's X"):
            send(game, "x", "x")
            wait_for(game, tool, 8, 60, "Stones left: 63")
        with stage("the controller plugged in again"):
            send(game, "detach", "attach", "start", seconds=0.4)
            wait_for(game, tool, 24, 4, " T i m e  O u t")
        game.keys("space")

        # Hidden (unmapped, as a window manager does when minimising), the timed game pauses and
        # says so when the window comes back.
        subprocess.run(["xdotool", "windowunmap", "--sync", str(game.window)], env=game.environment(), check=True)
        time.sleep(1)
        subprocess.run(["xdotool", "windowmap", "--sync", str(game.window)], env=game.environment(), check=True)
        with stage("the window hidden"):
            wait_for(game, tool, 24, 4, " Paused while the window was hidden.  Press SPACE to continue game")
            game.keys("space")
            wait_for(game, tool, 24, 4, "          ")
        game.close_and_check_it_ends("after the controller played")
    finally:
        game.stop()


def options_survive_a_restart(xvfb, lapidora, tool, work):
    # The options screen: whole pixels, the volume down a step, the signal tones off, stones shown at
    # once; then F12 and fullscreen. The size set by --scale is not kept.
    game = Game(xvfb, lapidora, work, "--scale", "1", "--square-pixels")
    try:
        menu = to_the_menu(game, tool)
        check(text_at(menu, 24, 55, 9) == "O=Options", "the menu does not offer O=Options")
        game.keys("o")
        wait_for(game, tool, 3, 31, "** Window options **")
        game.keys("s", "minus", "1", "a")
        lines = wait_for(game, tool, 15, 52, "ON ")
        check(text_at(lines, 7, 52, 12) == "whole pixels" and text_at(lines, 10, 52, 4) == "45 %" and
              text_at(lines, 11, 52, 3) == "OFF",
              f"the options screen shows {text_at(lines, 7, 52, 12)!r}, {text_at(lines, 10, 52, 4)!r}, "
              f"{text_at(lines, 11, 52, 3)!r}")
        game.keys("Escape")
        wait_for(game, tool, 1, 60, " ** Lapidora **")
        game.keys("F12")
        note = wait_for(game, tool, 25, 1, "Screenshot saved: lapidora-")
        stem = "lapidora-" + datetime.date.today().strftime("%Y-%m-%d-")
        shots = sorted(name for name in os.listdir(work) if name.startswith(stem) and name.endswith(".png"))
        check(len(shots) == 2, f"F12 wrote {shots}")
        check(text_at(note, 25, 19, len(shots[1])) == shots[1], f"the note names {text_at(note, 25, 19, 30)!r}")
        sizes = [Image.open(os.path.join(work, name)).size for name in shots]
        check(sizes == [(1280, 960), (640, 350)], f"the screenshots measure {sizes}")
        game.keys("alt+Return")
        geometry_becomes(game, (0, 0, *SCREEN), "fullscreen")
        game.close_and_check_it_ends("in fullscreen")
    finally:
        game.stop()
    kept = options_file(work)
    check(kept.get("fullscreen") == "on" and kept.get("scaling") == "whole" and kept.get("volume") == "45" and
          kept.get("tones") == "off" and "width" not in kept and kept.get("square-pixels") == "off" and
          kept.get("stones-at-once") == "on",
          f"the options kept: {kept}")

    # The next start is fullscreen; leaving it gives the first window, whose picture is 640 x 350
    # at whole pixels. Moved, it is kept where it was put.
    game = Game(xvfb, lapidora, work)
    try:
        geometry_becomes(game, (0, 0, *SCREEN), "the start after fullscreen")
        game.keys("alt+Return")
        geometry_becomes(game, FIRST_WINDOW, "leaving the kept fullscreen")
        to_the_menu(game, tool)
        game.keys("o")
        lines = wait_for(game, tool, 3, 31, "** Window options **")
        check(text_at(lines, 7, 52, 12) == "whole pixels" and text_at(lines, 10, 52, 4) == "45 %" and
              text_at(lines, 11, 52, 3) == "OFF", "the options did not survive the restart")
        game.keys("Escape")
        subprocess.run(["xdotool", "windowmove", "--sync", str(game.window), "100", "40"], env=game.environment(),
                       check=True)
        geometry_becomes(game, (100, 40, 920, 690), "moved")
        game.close_and_check_it_ends("after it was moved")
    finally:
        game.stop()
    kept = options_file(work)
    check((kept.get("x"), kept.get("y"), kept.get("width"), kept.get("fullscreen")) == ("100", "40", "920", "off"),
          f"the window kept: {kept}")

    # The command line wins for the run and is not kept.
    game = Game(xvfb, lapidora, work, "--volume", "20")
    try:
        geometry_becomes(game, (100, 40, 920, 690), "the kept place")
        to_the_menu(game, tool)
        game.keys("o")
        wait_for(game, tool, 10, 52, "20 %")
        game.close_and_check_it_ends("with --volume")
    finally:
        game.stop()
    check(options_file(work).get("volume") == "45", "--volume was kept")


class ShotGame(Game):
    """A game whose screen is read from its F12 screenshots: the game's own picture, however the
    window lays it out and whatever it draws over it."""

    def __init__(self, xvfb, lapidora, work, *options):
        self.work = work
        super().__init__(xvfb, lapidora, work, *options)

    def picture(self):
        before = set(os.listdir(self.work))
        self.keys("F12")
        deadline = time.monotonic() + 5
        while True:
            new = sorted(name for name in set(os.listdir(self.work)) - before if name.endswith(".png"))
            if len(new) == 2:
                break
            check(time.monotonic() < deadline, f"F12 wrote {new}")
            time.sleep(0.05)
        shot = Image.open(os.path.join(self.work, new[1])).convert("RGB")
        shot.load()
        for name in new:
            os.remove(os.path.join(self.work, name))
        return shot


# Fullscreen on the bare screen at whole pixels: each screen pixel two window pixels across and down.
WHOLE_PICTURE = ((SCREEN[0] - 1280) // 2, (SCREEN[1] - 700) // 2, 1280, 700)
EGA = {(r, g, b) for r, g, b in ((0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
                                 (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
                                 (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255))}


def line_rows(xvfb):
    """The two window rows of every screen line of the whole picture: (upper, lower) byte strings."""
    left, top, width, height = WHOLE_PICTURE
    shot = ImageGrab.grab(xdisplay=xvfb.name).convert("L").crop((left, top, left + width, top + height)).tobytes()
    return [(shot[2 * n * width:(2 * n + 1) * width], shot[(2 * n + 1) * width:(2 * n + 2) * width])
            for n in range(height // 2)]


def scanlines_shown(xvfb, what):
    """Each screen line is a lit row and a darker gap below it: no gap is brighter than its band,
    and where text lights a band (the glow alone stays dimmer), the gap is clearly darker."""
    lines = line_rows(xvfb)
    check(all(all(b <= a for a, b in zip(upper, lower)) for upper, lower in lines),
          f"{what}: a scanline's gap is brighter than its band")
    lit = [(max(upper), max(lower)) for upper, lower in lines if max(upper) > 100]
    check(len(lit) >= 20, f"{what}: only {len(lit)} lines lit")
    check(all(gap <= 0.8 * band for band, gap in lit), f"{what}: no scanlines")


def look_survives_a_restart(xvfb, lapidora, tool, work):
    """The options screen's square pixels, whole pixels and CRT look change the picture at once and
    are kept; F12 saves the game's own picture under the look."""
    game = ShotGame(xvfb, lapidora, work)
    try:
        to_the_menu(game, tool)
        game.keys("o")
        wait_for(game, tool, 3, 31, "** Window options **")
        game.keys("f")
        geometry_becomes(game, (0, 0, *SCREEN), "fullscreen")

        # Sharp at 4:3 the title is 1.6 times as wide as on the screen; with square pixels 2.13 times.
        def title_width():
            time.sleep(0.3)
            shot = ImageGrab.grab(xdisplay=xvfb.name).convert("RGB")
            red = [x for x in range(SCREEN[0]) for y in range(40, 130, 2) if shot.getpixel((x, y)) == (255, 85, 85)]
            return max(red) - min(red) + 1 if red else 0
        width = title_width()
        check(abs(width - 1.6 * 157) < 4, f"sharp at 4:3, the title is {width} pixels wide")
        game.keys("p")
        width = title_width()
        check(abs(width - SCREEN[0] / 640 * 157) < 4, f"with square pixels the title is {width} pixels wide")
        # Whole pixels: both rows of every screen line the same, until the CRT look comes on.
        game.keys("s")
        time.sleep(0.3)
        check(all(upper == lower for upper, lower in line_rows(xvfb)), "at whole pixels a line's rows differ")
        game.keys("c")
        time.sleep(0.3)
        scanlines_shown(xvfb, "the CRT look switched on")
        lines = wait_for(game, tool, 3, 31, "** Window options **")
        check([text_at(lines, row, 52, 12) for row in (7, 8, 9)] == ["whole pixels", "ON          ", "ON          "],
              f"the options screen shows {[text_at(lines, row, 52, 12) for row in (7, 8, 9)]}")
        game.close_and_check_it_ends("with the CRT look")
    finally:
        game.stop()
    kept = options_file(work)
    check((kept.get("scaling"), kept.get("square-pixels"), kept.get("crt"), kept.get("fullscreen")) ==
          ("whole", "on", "on", "on"), f"the look kept: {kept}")

    # The next start shows the intro so; its screenshot is the game's own picture, read as ever.
    game = ShotGame(xvfb, lapidora, work)
    try:
        geometry_becomes(game, (0, 0, *SCREEN), "the start with the look kept")
        lines = wait_for(game, tool, 11, 24, "A tile-laying puzzle for one player")
        scanlines_shown(xvfb, "the CRT look after a restart")
        shot = game.picture()
        colours = {colour for _, colour in shot.getcolors(16 * 640 * 350)}
        check(colours <= EGA, f"the screenshot holds colours of no screen: {sorted(colours - EGA)[:4]}")
        game.close_and_check_it_ends("at the intro with the look")
    finally:
        game.stop()


def main():
    lapidora, tool, data, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    folders = {}
    for name in ("controller", "options", "look"):
        folders[name] = os.path.join(work, name)
        os.makedirs(folders[name])
        for file in os.listdir(data):
            shutil.copy(os.path.join(data, file), folders[name])
    try:
        no_display(lapidora, folders["options"])
    except Failure as failure:
        print(f"desktop window test: {failure}")
        return 1
    xvfb = Xvfb()
    try:
        fullscreen_gamepad_and_hiding(xvfb, lapidora, tool, folders["controller"])
        options_survive_a_restart(xvfb, lapidora, tool, folders["options"])
        look_survives_a_restart(xvfb, lapidora, tool, folders["look"])
    except Failure as failure:
        print(f"desktop window test: {failure}")
        return 1
    finally:
        xvfb.stop()
    print("4 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
