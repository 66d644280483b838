#!/usr/bin/python3
"""Every function key, Ctrl+Q, ESC and a click on every screen of the program, headless: no run
aborts or reports a fault, the files that were there stay as they were, and a screen that acts
on no function key of the game (the help viewer, quick help, the listings, the farewell) never
starts one of the game's dialogs.

screen_keys_test.py LAPIDORA DATA_DIR WORK_DIR
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

INTRO = 'wait 10\nkey SPACE\nkey x\nwait-for 1 60 " ** Lapidora **"\n'
GAME = INTRO + 'key 3\ntype 183\nkey ENTER\nwait-for 8 60 "Stones left: 65"\n'

# A screen: how to reach it, and whether the game's function keys may act there.
SCREENS = {
    "menu": (INTRO, True),
    "game": (GAME, True),
    "pause": (GAME + 'key F3\nwait-for 24 4 " T i m e  O u t"\n', True),
    "save prompt": (GAME + 'key F4\nwait-for 23 1 "Game Save."\n', True),
    "load prompt": (INTRO + 'key 6\nwait-for 23 5 "Game to Load:"\n', True),
    "game number prompt": (INTRO + 'key 3\nwait-for 15 60 "Game Number:"\n', True),
    "minutes prompt": (INTRO + 'key 4\nwait-for 15 60 "Minutes:"\n', True),
    "set-up letter": (INTRO + 'key S\nwait-for 23 1 "Press a letter or a number:"\n', True),
    "score save prompt": (GAME + 'key F10\nwait-for 23 1 "Score Save."\n', True),
    "F9 question": (GAME + 'key F9\nwait-for 24 61 " R=Reset M=Menu"\n', True),
    "kept game question": (INTRO + 'key 1\nwait-for 25 1 "Game 183 is kept"\n', True),
    "help viewer": (INTRO + 'key 7\nwait-for 25 1 "ENTER/PgDn=Next"\n', False),
    "quick help": (GAME + 'key H\nwait 1\n', False),
    "Hall of Fame": (INTRO + 'key 8\nwait-for 1 25 " The best 20 scores "\n', False),
    "saved games": (INTRO + 'key 5\nwait-for 23 60 "Press ENTER"\n', False),
    "demo": (INTRO + 'key D\nwait-for 23 1 "D E M O"\n', True),
    "farewell": (INTRO + 'key 9\nwait 5\n', False),
}
INPUTS = [f"key F{n}" for n in range(1, 11)] + ["key CTRL+Q", "key ESC", "click 300 150"]
# What only the game's function keys bring up.
GAME_DIALOGS = ["Score Save.", "R=Reset M=Menu", "T i m e  O u t", "Game Save.", "Press a letter or a number:"]
FAULTS = ["terminate called", "runtime error", "AddressSanitizer", "LeakSanitizer", "Aborted"]


def fixture(folder, data, with_kept_game):
    os.makedirs(folder)
    for name in os.listdir(data):
        shutil.copy(os.path.join(data, name), folder)
    with open(os.path.join(folder, "lapidora.scr"), "w", newline="") as scores:
        scores.write("Name          Date        Zavevo    Takeback   Game No.           Score\r\n"
                     + "-" * 72 + "\r\nANN           01-01-2027     1          0         183              1234\r\n")
    if with_kept_game:
        shutil.copy(os.path.join(os.path.dirname(__file__), "scenarios", "kept_game_when_closed.expected",
                                 "lapidora.kept"), folder)


def contents(folder):
    """The files of the folder that a key on its own must not change."""
    found = {}
    for name in os.listdir(folder):
        if name in ("dirdir", "run.script", "final.txt"):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            found[name] = f.read()
    return found


def run(lapidora, data, work, screen, entry, number):
    prefix, game_keys = SCREENS[screen]
    folder = os.path.join(work, f"{number:03}")
    fixture(folder, data, screen == "kept game question")
    before = contents(folder)
    if screen != "kept game question":
        before.pop("lapidora.kept", None)
    with open(os.path.join(folder, "run.script"), "w") as script:
        script.write("final-text final.txt\n" + prefix + entry + "\nwait 3\n")
    done = subprocess.run([lapidora, "--headless", "--script", "run.script"], cwd=folder, capture_output=True,
                          text=True, timeout=120)
    problems = []
    if done.returncode != 0:
        problems.append(f"status {done.returncode}")
    problems += [f'"{fault}" on standard error' for fault in FAULTS if fault in done.stderr]
    after = contents(folder)
    problems += [f"{name} changed" for name, data in before.items() if after.get(name) != data]
    if not game_keys:
        with open(os.path.join(folder, "final.txt"), encoding="utf-8") as final:
            text = final.read()
        problems += [f'"{dialog}" came up' for dialog in GAME_DIALOGS if dialog in text]
    if problems:
        return f"{screen}, {entry}: " + "; ".join(problems) + (f"\n{done.stderr.strip()}" if done.stderr else "")
    shutil.rmtree(folder)
    return None


def main():
    lapidora, data, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    cases = [(screen, entry) for screen in SCREENS for entry in INPUTS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda c: run(lapidora, data, work, c[1][0], c[1][1], c[0]), enumerate(cases)))
    failures = [r for r in results if r]
    for failure in failures:
        print(failure)
    print(f"{len(cases) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
