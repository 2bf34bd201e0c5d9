#!/usr/bin/env python3
"""Adds screen-text keys to the four bundled language files.

usage: scripts/add-lang-keys.py KEYS.json
KEYS.json: {"key": {"tr": "...", "en": "...", "de": "...", "ru": "..."}, ...}

Keys already present keep their text; new keys are appended in the order given.
The files are rewritten under a lock so that several people can add keys at once.
"""
import fcntl
import json
import os
import sys
from collections import OrderedDict

LANGS = ("tr", "en", "de", "ru")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "assets", "language")


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        new = json.load(f, object_pairs_hook=OrderedDict)
    for key, texts in new.items():
        missing = [l for l in LANGS if not str(texts.get(l, "")).strip()]
        if missing:
            print(f"{key}: no text for {', '.join(missing)}", file=sys.stderr)
            return 1
    with open(os.path.join(ROOT, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        added = 0
        for lang in LANGS:
            path = os.path.join(ROOT, f"{lang}.json")
            with open(path, encoding="utf-8") as f:
                data = json.load(f, object_pairs_hook=OrderedDict)
            for key, texts in new.items():
                if key not in data:
                    data[key] = texts[lang]
                    added += 1
            tmp = path + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                json.dump(data, f, ensure_ascii=False, indent=2)
                f.write("\n")
            os.replace(tmp, path)
    print(f"added {added} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
