#!/usr/bin/env python3
"""Keeps a fuzz target's seeds as one text file, fuzz/corpus/<target>.seeds: a line per seed, its name,
a tab and its bytes in base64, sorted by name. libFuzzer reads a folder, so scripts/fuzz unpacks the
seeds into the build before a run and packs the folder back after --keep.

    fuzz/seeds.py unpack fuzz/corpus/NAME.seeds DIR   writes every seed to DIR/<name>
    fuzz/seeds.py pack DIR fuzz/corpus/NAME.seeds     writes every file of DIR as a seed"""
import base64
import os
import sys


def unpack(archive, folder):
    os.makedirs(folder, exist_ok=True)
    with open(archive, "r", encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            name, sep, data = line.partition("\t")
            if not sep or not name or "/" in name or name in (".", ".."):
                sys.exit(f"seeds: {archive}:{number}: not a seed line")
            with open(os.path.join(folder, name), "wb") as out:
                out.write(base64.b64decode(data, validate=True))


def pack(folder, archive):
    lines = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path) or "\t" in name or "\n" in name:
            continue
        with open(path, "rb") as f:
            data = f.read()
        lines.append(f"{name}\t{base64.b64encode(data).decode('ascii')}\n")
    with open(archive + ".tmp", "w", encoding="ascii") as out:
        out.writelines(lines)
    os.replace(archive + ".tmp", archive)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("pack", "unpack"):
        sys.exit(__doc__)
    (unpack if sys.argv[1] == "unpack" else pack)(sys.argv[2], sys.argv[3])
