#!/usr/bin/python3
"""The man page stays whole: every key of README's table of keys is in its KEYS, every option
and switch of --help in its OPTIONS and SWITCHES.

man_page_test.py README MAN_PAGE PROGRAM   (README "-": a program without keys, the server)
"""
import re
import subprocess
import sys


def man_sections(path):
    """The man page's sections as plain text, by their names."""
    sections, name = {}, None
    with open(path, encoding="utf-8") as page:
        for line in page:
            line = line.rstrip("\n")
            if line.startswith(".SH "):
                name = line[4:].strip()
                sections[name] = ""
                continue
            if line.startswith("."):
                line = line.partition(" ")[2]
            line = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-").replace('"', "")
            if name:
                sections[name] += line + "\n"
    return sections


def words(text):
    found = set()
    for word in text.split():
        found.add(word)
        if word.rstrip(",.;:") and word[-1:] in ",.;:":
            found.add(word.rstrip(",.;:"))
    return found


def readme_keys(path):
    """The keys named in the first column of README's table of keys."""
    with open(path, encoding="utf-8") as readme:
        text = readme.read()
    table = text[text.index("## Keys"):]
    table = table[:table.index("\n\n", table.index("| key"))]
    keys = []
    for row in table.splitlines():
        if not row.startswith("| ") or row.startswith("| key"):
            continue
        cell = row.split("|")[1].strip()
        for part in cell.split(", "):
            quoted = re.findall(r"`([^`]+)`", part)
            if quoted:
                keys += quoted
            elif re.match(r"F\d+ ", part):
                keys.append(part.split()[0])
            else:
                keys.append(part)
    return keys


def main():
    readme, man_page, lapidora = sys.argv[1:4]
    sections = man_sections(man_page)
    usage = subprocess.run([lapidora, "--help"], capture_output=True, text=True, check=True).stdout
    missing = []
    keys_text = sections.get("KEYS", "")
    for key in readme_keys(readme) if readme != "-" else []:
        present = key in keys_text if " " in key else key in words(keys_text)
        if not present:
            missing.append(f"key {key} (README) is not in KEYS")
    options_part, _, switches_part = usage.partition("Game switches")
    for option in sorted(set(re.findall(r"--[a-z][a-z-]*", options_part))):
        if option not in words(sections.get("OPTIONS", "")):
            missing.append(f"option {option} (--help) is not in OPTIONS")
    for switch in sorted(set(re.findall(r"/[A-Z]{1,2}\b", switches_part))):
        if switch not in words(sections.get("SWITCHES", "")):
            missing.append(f"switch {switch} (--help) is not in SWITCHES")
    if missing:
        print("\n".join(missing))
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
