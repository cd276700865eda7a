#!/usr/bin/env python3
"""Writes the config_database target's seeds from the packaged databases of a build: per database an SQL
script (its schema and the first rows of every table, selector "@" to "C") and a small database file
(selector "`" to "c"). Usage: fuzz/db_seeds.py build/fuzz/assets DIR, then fuzz/seeds.py pack DIR fuzz/corpus/config_database.seeds"""
import os
import sqlite3
import sys

DATABASES = ["Static.db", "LevelConfig.db", "ADConfig.db", "EndlessLevelConfig.db"]
ROWS = 3


def script(path):
    db = sqlite3.connect(path)
    lines = []
    for name, sql in db.execute("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql IS NOT NULL"):
        lines.append(sql + ";")
        quoted = '"' + name.replace('"', '""') + '"'
        for row in db.execute(f"SELECT * FROM {quoted} LIMIT {ROWS}"):
            values = ", ".join(literal(v) for v in row)
            lines.append(f"INSERT INTO {quoted} VALUES ({values});")
    return "\n".join(lines) + "\n"


def literal(v):
    if v is None:
        return "NULL"
    if isinstance(v, (int, float)):
        return repr(v)
    if isinstance(v, bytes):
        return "X'" + v.hex() + "'"
    return "'" + str(v).replace("'", "''") + "'"


def main():
    assets, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for i, name in enumerate(DATABASES):
        text = script(os.path.join(assets, name))
        stem = name[:-3]
        with open(os.path.join(out, f"{stem}.sql"), "w") as f:
            f.write(chr(0x40 + i) + text)
        small = os.path.join(out, f"{stem}.tmp")
        if os.path.exists(small):
            os.remove(small)
        db = sqlite3.connect(small)
        db.execute("PRAGMA page_size = 512")
        db.executescript(text)
        db.commit()
        db.close()
        with open(small, "rb") as f:
            data = f.read()
        os.remove(small)
        with open(os.path.join(out, f"{stem}.db"), "wb") as f:
            f.write(bytes([0x60 + i]) + data)


if __name__ == "__main__":
    main()
