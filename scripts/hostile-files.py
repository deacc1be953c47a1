#!/usr/bin/env python3
"""Writes the hostile record files used to measure the game's peak memory:

  shared.level   2 MB: one tile record referenced 400,000 times from one stage
  nulls.level    88 bytes: a variant array declaring 1,040,000 nulls in one run
  huge.level     1 GiB, sparse: far over the 64 MiB read limit

  scripts/hostile-files.py OUT_DIR
then e.g. /usr/bin/time -v build/src/triptych dump OUT_DIR/shared.level > /dev/null
"""
import os
import struct
import sys


def u8(v):
    return struct.pack("<B", v)


def i32(v):
    return struct.pack("<i", v)


def text(s):
    b = s.encode()
    n, out = len(b), b""
    while n >= 0x80:
        out += u8((n & 0x7F) | 0x80)
        n >>= 7
    return out + u8(n) + b


def header(root=1):
    return u8(0) + i32(root) + i32(-1) + i32(1) + i32(0) + u8(12) + i32(3) + text("lib")


def export_info(final_infos_id):
    # ClassWithMembersAndTypes ExportInfo { FinalInfos: FinalInfo[], names: string[] }
    return (u8(5) + i32(1) + text("ExportInfo") + i32(2) + text("FinalInfos") + text("names")
            + u8(5) + u8(6) + i32(3) + u8(9) + i32(final_infos_id) + u8(10))


def shared(refs=400_000):
    """One stage whose tile list refers to the same tile record `refs` times."""
    b = header() + export_info(4)
    b += u8(16) + i32(4) + i32(1) + u8(9) + i32(5)  # FinalInfos: one variant
    b += (u8(5) + i32(5) + text("FinalInfo") + i32(2) + text("finalInfo") + text("attempts")
          + u8(5) + u8(0) + u8(8) + i32(3) + u8(9) + i32(6) + i32(0))
    b += u8(16) + i32(6) + i32(1) + u8(9) + i32(7)  # one stage
    b += u8(5) + i32(7) + text("FullInfo") + i32(8)
    for name in ("cardsType", "cards", "map", "uniqCount", "cardColors", "shuffleProbability",
                 "lowerProbability", "step"):
        b += text(name)
    b += u8(0) + u8(5) + u8(4) + u8(0) + u8(5) + u8(0) + u8(0) + u8(0)
    b += u8(8) + text("MapInfo") + i32(3) + u8(8) + u8(8) + u8(8) + u8(8) + i32(3)
    b += i32(0) + u8(9) + i32(9)  # cardsType, cards -> the array
    b += (u8(5) + i32(-8) + text("MapInfo") + i32(3) + text("maxRow") + text("height")
          + text("width") + u8(0) + u8(0) + u8(0) + u8(8) + u8(8) + u8(8) + i32(3)
          + i32(7) + i32(8) + i32(8))
    b += i32(0) + u8(10) + i32(0) + i32(0) + i32(0)
    b += u8(16) + i32(9) + i32(refs) + (u8(9) + i32(10)) * refs
    names = ("index", "parentIndex", "type", "layer", "count", "Xpos", "Ypos")
    b += u8(5) + i32(10) + text("CardInfo") + i32(len(names))
    for name in names:
        b += text(name)
    b += u8(0) * len(names) + u8(8) * len(names) + i32(3) + i32(0) * len(names)
    return b + u8(11)


def nulls(run=1_040_000):
    b = header() + export_info(4)
    b += u8(16) + i32(4) + i32(run) + u8(14) + i32(run)  # ObjectNullMultiple
    return b + u8(11)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "shared.level"), "wb") as f:
        f.write(shared())
    with open(os.path.join(out, "nulls.level"), "wb") as f:
        f.write(nulls())
    with open(os.path.join(out, "huge.level"), "wb") as f:
        f.truncate(1 << 30)
    for name in ("shared.level", "nulls.level", "huge.level"):
        print(name, os.path.getsize(os.path.join(out, name)))


if __name__ == "__main__":
    main()
