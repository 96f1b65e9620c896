#!/usr/bin/env python3
"""Writes the small atlases and particle files that the engine tests read.

Run it from anywhere; the files land next to this script. The outputs are committed, so the tests
do not need Python; rerun only when the values below change (and update the tests to match).

The picture is 64 x 32. Every frame area is filled with one colour so a test can check that the
right pixels were cut out: the colour of a frame is (x * 4, y * 8, 200, 255) of its top-left corner.
"""
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
WIDTH, HEIGHT = 64, 32


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def rect(x, y, w, h):
    return {"x": x, "y": y, "width": w, "height": h}


FRAMES = {
    "whole.png": {"frame": rect(0, 0, 16, 16)},
    # A 32 x 20 picture whose visible 8 x 4 part starts 10 from its left and 2 from its top.
    "trimmed.png": {"frame": rect(16, 0, 8, 4), "trim": {"x": 10, "y": 2},
                    "sourceSize": {"width": 32, "height": 20}},
    "nine.png": {"frame": rect(32, 0, 12, 12)},
    "outside.png": {"frame": rect(60, 0, 10, 10)},
    "overhanging_trim.png": {"frame": rect(0, 16, 8, 8), "trim": {"x": 30, "y": 0},
                             "sourceSize": {"width": 32, "height": 32}},
    "rotated.png": {"frame": rect(16, 16, 8, 8), "rotated": True},
    "no_height.png": {"frame": {"x": 0, "y": 0, "width": 4}},
}


def frame_colour(x, y):
    for entry in FRAMES.values():
        r = entry["frame"]
        if "height" in r and r["x"] <= x < r["x"] + r["width"] and r["y"] <= y < r["y"] + r["height"]:
            return (r["x"] * 4 % 256, r["y"] * 8 % 256, 200, 255)
    return (0, 0, 0, 0)


def main():
    (HERE / "test_atlas.png").write_bytes(png(WIDTH, HEIGHT, frame_colour))
    metadata = {"formatVersion": 1, "texture": "test_atlas.png", "size": {"width": WIDTH, "height": HEIGHT}}
    with open(HERE / "test_atlas.plist", "wb") as f:
        plistlib.dump({"metadata": metadata, "frames": FRAMES}, f)
    future = dict(metadata, formatVersion=2)
    with open(HERE / "future_atlas.plist", "wb") as f:
        plistlib.dump({"metadata": future, "frames": {"future.png": {"frame": rect(0, 0, 4, 4)}}}, f)
    (HERE / "dot.png").write_bytes(png(4, 4, lambda x, y: (255, 255, 255, 255)))
    burst = {
        "formatVersion": 1, "maxParticles": 20, "duration": 0.5, "emissionRate": 40.0,
        "life": 1.0, "lifeVariance": 0.0, "startSize": 8.0, "endSize": 2.0,
        "speed": 100.0, "speedVariance": 20.0, "angle": 90.0, "angleVariance": 30.0,
        "gravity": {"x": 0.0, "y": -50.0}, "positionVariance": {"x": 10.0, "y": 0.0},
        "startColor": {"red": 1.0, "green": 0.5, "blue": 0.0, "alpha": 1.0},
        "endColor": {"red": 1.0, "green": 0.5, "blue": 0.0, "alpha": 0.0},
        "texture": "atlas/dot.png", "additiveBlending": True,
    }
    with open(HERE / "burst.plist", "wb") as f:
        plistlib.dump(burst, f)


if __name__ == "__main__":
    main()
