#!/usr/bin/env python3
"""The room editor's saves, read back with Python's plistlib: a moved area's fractions, a key the
editor does not know kept, the records it did not touch byte for byte as they were, and an edit
undone writing the original bytes.

usage: check_edit.py PROGRAM ROOM WORK
"""
import difflib
import os
import plistlib
import shutil
import subprocess
import sys
from pathlib import Path

INTO_THE_ROOM = """wait 3.5
settle
button NO
settle
button START
settle
""" + "touch 0.5 0.5\nsettle\n" * 6 + "expect back 4\nedit on\nsettle\n"


def play(program, room, work, name, lines):
    script = work / (name + ".play")
    script.write_text(INTO_THE_ROOM + lines)
    save = work / ("save-" + name)
    shutil.rmtree(save, ignore_errors=True)
    run = subprocess.run([program, "--headless", "--language", "en", "--resources", str(room), "--save", str(save),
                          "--script", str(script), "--log", str(work / (name + ".log"))],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{name}: tamarku exited {run.returncode}\n{run.stdout}{run.stderr}")


def lock_folder(folder, locked):
    """Makes the folder read-only even for root (the immutable attribute), or for anyone else by its
    mode; False when neither can be had."""
    if os.geteuid() == 0:
        if not shutil.which("chattr"):
            return False
        return subprocess.run(["chattr", "+i" if locked else "-i", str(folder)],
                              capture_output=True).returncode == 0
    folder.chmod(0o555 if locked else 0o755)
    return True


def main():
    program, source, work = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    room = work / "room"
    shutil.copytree(source, room)
    touch = room / "touch.plist"
    # A key of the author's own, which no reader of the game knows, on the drawer's record.
    content = plistlib.loads(touch.read_bytes())
    content["4"][1]["authorNote"] = "the drawer with the key"
    touch.write_bytes(plistlib.dumps(content))
    original = touch.read_bytes()

    # The poster (area 2 of back 4) dragged down by a third of the view, and saved.
    play(program, room, work, "move", "drag-room 0.75 0.6364 0.75 0.3\nedit save\nedit expect status saved\n")
    saved = touch.read_bytes()
    expected = plistlib.loads(original)
    got = plistlib.loads(saved)
    failures = []
    moved_to = got["4"][2]["y"]
    if abs(moved_to - 0.1182) > 0.0002:
        failures.append(f"the poster's area moved to y {moved_to}, not 0.1182")
    expected["4"][2]["y"] = moved_to
    if got != expected:
        failures.append("the saved file is not the original with the poster moved")
    if got["4"][1].get("authorNote") != "the drawer with the key":
        failures.append("the author's own key was lost")
    changed = [line for line in difflib.ndiff(original.decode().splitlines(), saved.decode().splitlines())
               if line.startswith(("- ", "+ "))]
    if changed != ["- \t\t\t<real>0.45454545454545453</real>", f"+ \t\t\t<real>{moved_to}</real>"]:
        failures.append("lines other than the moved area's changed:\n  " + "\n  ".join(changed))

    # Moved and moved back by undo: the save writes the bytes that were read at the start.
    touch.write_bytes(original)
    play(program, room, work, "undo",
         "drag-room 0.75 0.6364 0.75 0.3\nedit save\nedit undo\nedit save\nedit expect status saved\n")
    if touch.read_bytes() != original:
        failures.append("an edit undone and saved did not give back the original bytes")

    # A folder no file can be written into: the save fails, the old file stays, the panel says so.
    touch.write_bytes(original)
    checks = 3
    if lock_folder(room, True):
        try:
            play(program, room, work, "read-only",
                 "drag-room 0.75 0.6364 0.75 0.3\nedit save\n"
                 "edit expect panel save failed\nedit expect panel touch.plist on disk is unchanged\n")
        finally:
            lock_folder(room, False)
        if touch.read_bytes() != original:
            failures.append("a save into a read-only folder changed the file")
        checks += 1
    else:
        print("no way to make a read-only folder here (root without chattr): that case is skipped")

    if failures:
        sys.exit("\n".join(failures))
    print(f"the editor's saves read back as expected: {checks} checks passed")


if __name__ == "__main__":
    main()
