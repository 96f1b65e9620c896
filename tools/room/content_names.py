"""The picture, sound and file names that the content lists use.

Reads the content as parsed property lists (a dict of file name to value), so that the asset test
can run it on the shipped files. Names come from two places: every string value that ends in a
file extension, and the names the game derives from patterns (the background of each back, the
states of switches, the pieces of order slots, dynamic temporary supplements).
"""


def _strings(value):
    if isinstance(value, dict):
        for v in value.values():
            yield from _strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from _strings(v)
    elif isinstance(value, str):
        yield value


def _by_suffix(content, suffixes):
    return {s for v in content.values() for s in _strings(v) if s.endswith(suffixes)}


def _order_pieces(group):
    pieces = set()
    for slot in group.get("sprites", []):
        index = slot.get("index", {})
        pieces.add(int(index.get("default", 0)))
        if "withFlag" in index:
            pieces.add(int(index["withFlag"].get("index", 0)))
    for entry in group.get("setItem", []):
        pieces.add(int(entry.get("setIndex", 0)))
    answer = group.get("answer", {}).get("answer", "")
    pieces.update(int(c) for c in answer if c.isdigit())
    pieces.discard(0)
    return pieces


def frames(content):
    names = {n for n in _by_suffix(content, (".png",))}
    for back_id, back in content.get("back.plist", {}).items():
        names.add("back_%s.png" % back_id)
        switches = back.get("switchSprites", {})
        for n, sw in enumerate(switches.get("sprites", [])):
            first = 1 if sw.get("defaultEmpty", False) else 0
            for k in range(first, int(sw.get("count", 0))):
                names.add("%s_%d_%d.png" % (switches.get("name", ""), n, k))
        orders = back.get("orderSprites", {})
        pieces = _order_pieces(orders)
        for n in range(len(orders.get("sprites", []))):
            for k in pieces:
                names.add("%s_%d_%d.png" % (orders.get("name", ""), n, k))
        for sup in back.get("supplements_temporary", []):
            if sup.get("dynamic", False):
                for v in sup.get("values", []):
                    names.add("%s_%d.png" % (sup["name"], v))
    return names


def sounds(content):
    return _by_suffix(content, (".mp3",))


def particle_files(content):
    return _by_suffix(content, (".plist",))


def fonts(content):
    return _by_suffix(content, (".ttf", ".otf"))
