#!/usr/bin/env python3
"""Writes the property lists that the engine tests read, with Python's own plistlib.

Run it from anywhere; the files land next to this script. The outputs are committed, so the tests
do not need Python; rerun only when the values below change (and update the tests to match).
"""
import datetime
import pathlib
import plistlib

HERE = pathlib.Path(__file__).resolve().parent

EVERY_TYPE = {
    "integer": 42,
    "negative": -7,
    "int64max": 2**63 - 1,
    "int64min": -(2**63),
    "real": 0.119,
    "realWhole": 3.0,
    "bigReal": 1.5e300,
    "tinyReal": 5e-324,
    "infinity": float("inf"),
    "string": "plain",
    "japanese": "鍵を手に入れた。引き出しが開いた",
    "emoji": "😀",
    "escaped": "a < b & c > d \"q\" 'a' ]]>",
    "empty": "",
    "spaces": "  ",
    "multiline": "line1\nline2\tend",
    "yes": True,
    "no": False,
    "date": datetime.datetime(2024, 1, 2, 3, 4, 5),
    "data": b"\x00\x01binary\xff",
    "emptyData": b"",
    "array": [1, "two", 3.5, [], {}],
    "nested": {"4": {"supplements": {"back_4_box.png": {"x": 120, "y": 340.5}}}, "deep": [[[1]]]},
    "emptyDict": {},
    "emptyArray": [],
}

TOP_LEVEL_ARRAY = [3, 1, 2, "item"]


def main():
    with open(HERE / "python_every_type.plist", "wb") as f:
        plistlib.dump(EVERY_TYPE, f)
    with open(HERE / "python_array.plist", "wb") as f:
        plistlib.dump(TOP_LEVEL_ARRAY, f)


if __name__ == "__main__":
    main()
