#!/usr/bin/env python3
"""Writes the room's SVG drawings into assets/art/ from the drawing scripts beside this file.

    tools/room/make_art.py [ART_DIR]      (default: assets/art)

assets/art/frames/ holds the pictures packed into the atlases, assets/art/files/ the pictures the
game loads as image files. Each SVG carries the size it is rendered at: pictures of the room view
are drawn 1000 x 1100 and rendered at RENDER_SCALE, items and UI pictures at their drawn size.
Fails when a picture that the content or the code names has no drawing.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import art_closeups  # noqa: E402
import art_items  # noqa: E402
import art_kit  # noqa: E402
import art_walls  # noqa: E402
import make_content  # noqa: E402
import room  # noqa: E402

RENDER_SCALE = 0.8  # room-view pictures: 1000 x 1100 drawn, 800 x 880 shipped
VIEW_SIZES = {(room.VIEW_W, room.VIEW_H), room.CLOUD_SIZE}


def all_frames():
    frames = {}
    for module in (art_walls, art_closeups, art_items):
        for name, value in module.FRAMES.items():
            if name in frames:
                raise SystemExit("two drawings for %s" % name)
            frames[name] = value
    return frames


def document(size, body):
    w, h = size
    scale = RENDER_SCALE if size in VIEW_SIZES else 1.0
    return art_kit.svg(w, h, body).replace('width="%d" height="%d"' % (w, h),
                                           'width="%d" height="%d"' % (round(w * scale), round(h * scale)), 1)


def write_all(root):
    frames = all_frames()
    for sub, table in (("frames", frames), ("files", art_items.FILES)):
        folder = os.path.join(root, sub)
        os.makedirs(folder, exist_ok=True)
        wanted = set()
        for name, (size, draw) in sorted(table.items()):
            wanted.add(name + ".svg")
            with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(document(size, draw()))
        for old in os.listdir(folder):
            if old.endswith(".svg") and old not in wanted:
                os.remove(os.path.join(folder, old))
    return frames


def named_frames():
    """Frame names that the content and the code use (without the particle textures)."""
    import content_names
    return content_names.frames(make_content.content()) | set(room.CODE_FRAMES)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(make_content.REPO, "assets", "art")
    frames = write_all(root)
    drawn = {n + ".png" for n in frames}
    missing = sorted(named_frames() - drawn)
    files_missing = sorted(set(room.CODE_FILES + room.AD_FILES) - {n + ".png" for n in art_items.FILES})
    if missing or files_missing:
        print("no drawing for: " + ", ".join(missing + files_missing), file=sys.stderr)
        return 1
    print("%d frames and %d files drawn into %s" % (len(frames), len(art_items.FILES), root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
