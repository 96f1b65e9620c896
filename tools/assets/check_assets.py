#!/usr/bin/env python3
"""Checks that everything the content and the code name ships in Resources/.

    tools/assets/check_assets.py        (exit 1 with a list of problems)

- every frame that the content lists or the game's code names is a frame of the atlases that
  Resources/atlases.plist and Resources/game/atlases.plist list (the game's own frames in the latter),
  every atlas texture exists, has the size its list says, and holds its frames;
- every sound is an MP3 in Resources/res, every image file a PNG there, every particle file exists
  and its texture is a frame or a file, every font is a file there or an installed face that
  Resources/fonts/faces.plist names;
- the room itself has no reference that leads nowhere;
- the shipped files are those the current sources give (the manifest of tools/assets/manifest.py);
- the atlases' texture memory stays under 128 MB.
"""
import os
import plistlib
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "room"))
sys.path.insert(0, HERE)
import content_names  # noqa: E402
import make_content  # noqa: E402
import manifest  # noqa: E402
import room  # noqa: E402

RESOURCES = os.path.join(REPO, "Resources")
RES = os.path.join(RESOURCES, "res")
CONTENT = ["back.plist", "touch.plist", "item.plist", "animation.plist", "minigame.plist", "panelAd.plist",
           "flag.plist"]
TEXTURE_LIMIT = 128 * 1024 * 1024


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def is_mp3(path):
    with open(path, "rb") as f:
        head = f.read(3)
    return head == b"ID3" or (len(head) >= 2 and head[0] == 0xFF and (head[1] & 0xE0) == 0xE0)


def load(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def listed_atlases(folder, problems):
    """The atlas property lists that folder's atlases.plist names, as paths."""
    listing = os.path.join(folder, "atlases.plist")
    if not os.path.exists(listing):
        problems.append("%s is missing" % os.path.relpath(listing, RESOURCES))
        return []
    manifest = load(listing)
    if manifest.get("formatVersion") != 1 or not isinstance(manifest.get("atlases"), list):
        problems.append("%s is not a list of atlases of format 1" % os.path.relpath(listing, RESOURCES))
        return []
    return [os.path.join(folder, name) for name in manifest["atlases"]]


def check_atlases(problems):
    """The frames of the room's atlases and of the game's own (in game/), each checked."""
    frames = set()
    memory = 0
    for listing in listed_atlases(RESOURCES, problems) + listed_atlases(os.path.join(RESOURCES, "game"), problems):
        shown = os.path.relpath(listing, RESOURCES)
        if not os.path.exists(listing):
            problems.append("%s is missing" % shown)
            continue
        atlas = load(listing)
        meta = atlas.get("metadata", {})
        texture = os.path.join(os.path.dirname(listing), meta.get("texture", ""))
        size = png_size(texture) if os.path.isfile(texture) else None
        if meta.get("formatVersion") != 1 or size is None:
            problems.append("%s has wrong metadata or its picture is missing" % shown)
            continue
        if size != (meta.get("size", {}).get("width"), meta.get("size", {}).get("height")):
            problems.append("%s does not have the size its list gives" % os.path.relpath(texture, RESOURCES))
            continue
        memory += size[0] * size[1] * 4
        for name, f in atlas.get("frames", {}).items():
            r = f["frame"]
            if r["x"] < 0 or r["y"] < 0 or r["x"] + r["width"] > size[0] or r["y"] + r["height"] > size[1]:
                problems.append("frame %s lies outside %s" % (name, os.path.relpath(texture, RESOURCES)))
            if name in frames:
                problems.append("frame %s is in two atlases" % name)
            frames.add(name)
    if memory >= TEXTURE_LIMIT:
        problems.append("the atlases take %.1f MB of texture memory, 128 MB at most" % (memory / 2 ** 20))
    return frames


def main():
    problems = list("room: " + p for p in make_content.check())
    frames = check_atlases(problems)
    content = {name: load(os.path.join(RES, name)) for name in CONTENT}

    for name in sorted(content_names.frames(content) | set(room.CODE_FRAMES)):
        if name not in frames:
            problems.append("frame %s is not in any atlas" % name)
    for name in sorted(content_names.sounds(content) | set(room.CODE_SOUNDS)):
        path = os.path.join(RES, name)
        if not os.path.exists(path) or not is_mp3(path):
            problems.append("sound %s is missing or not an MP3" % name)
    for name in sorted(set(room.CODE_FILES) | set(room.AD_FILES)):
        path = os.path.join(RES, name)
        if not os.path.exists(path) or png_size(path) is None:
            problems.append("image file %s is missing or not a PNG" % name)
    for name in sorted(content_names.particle_files(content) | set(room.PARTICLE_FILES)):
        path = os.path.join(RES, name)
        if not os.path.exists(path):
            problems.append("particle file %s is missing" % name)
            continue
        texture = load(path).get("texture", "")
        if texture and texture not in frames and not os.path.exists(os.path.join(RES, texture)):
            problems.append("particle file %s names texture %s, which is neither frame nor file" % (name, texture))
    faces_path = os.path.join(RESOURCES, "fonts", "faces.plist")
    faces = load(faces_path) if os.path.exists(faces_path) else {}
    for name in sorted(content_names.fonts(content) | set(room.FONT_FILES)):
        face = faces.get(name, {})
        if os.path.exists(os.path.join(RESOURCES, name)):
            continue
        if not (isinstance(face, dict) and face.get("family") and face.get("package")):
            problems.append("font %s is neither a file nor an installed face of fonts/faces.plist "
                            "(with its family and package)" % name)
    problems += ["manifest: " + p for p in manifest.differences()]

    for p in problems:
        print(p)
    checked = len(frames)
    print("%d problems; %d frames in the atlases" % (len(problems), checked))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
