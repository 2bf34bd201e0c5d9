#!/usr/bin/env python3
"""Checks that the source paths docs/ARCHITECTURE.md and CONTRIBUTING.md name
exist: every path in `code` (a file, a folder, or a file named without its
.h/.cpp), and the files a document lists after a folder, as in
"`cashier/` (`Cashier`, `CashierRoads`)" or "Data: `Floor`, `OrderFlow`."
(a folder's name resolves as a path ending in it, so `order/` is
app/Pages/order/). Prints each missing one; exits 1 when there is one."""
import re
import subprocess
import sys

DOCS = ["docs/ARCHITECTURE.md", "CONTRIBUTING.md"]
# Named by the payment lines of ARCHITECTURE.md, which the payment work
# rewrites: reported, not failed, until it lands (then take them off).
LEFT_TO_PAYMENTS: set[str] = set()
# Build outputs and examples a document names, not sources.
NOT_SOURCES = re.compile(r"^(data/|build|out/)")

files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                       capture_output=True, text=True, check=True).stdout.split()
paths = set(files)
for f in files:
    parts = f.split("/")
    for i in range(1, len(parts)):
        paths.add("/".join(parts[:i]) + "/")


def exists(p, stems=("", ".h", ".cpp", "/")):
    for s in stems:
        q = p + s
        for have in paths:
            if have == q or have.endswith("/" + q):
                return True
    return False


def listed_in(folder, name):
    # A file of `folder` (at any depth below it for Models/).
    for have in paths:
        for stem in (".h", ".cpp", "/"):
            if have.endswith("/" + name + stem) or have == name + stem:
                at = have[: -len(name + stem)]
                if at.endswith(folder) or (folder == "Models/" and "/Models/" in "/" + at):
                    return True
    return False


missing = []
for doc in DOCS:
    text = open(doc, encoding="utf-8").read()
    for token in re.findall(r"`([^`\n]+)`", text):
        for p in re.split(r"[ ,;]+", token):
            p = re.sub(r"[(:].*$", "", p)
            if "/" not in p and not re.search(r"\.(h|cpp|sh|py|txt|json|cmake)$", p):
                continue
            if re.search(r"[<>*…\"]|^/|^https?:|::", p) or re.fullmatch(r"\.[a-z]+", p) or NOT_SOURCES.match(p):
                continue
            if not exists(p):
                missing.append(f"{doc}: {p}")
    # A folder and the files it holds: `folder/` (`A`, `B`).
    for folder, inside in re.findall(r"`([A-Za-z/-]+/)` \(([^)]*)\)", text):
        for name in re.findall(r"`([A-Za-z_][A-Za-z0-9_]*)`", inside):
            if not listed_in(folder if "/" in folder[:-1] or exists(folder, ("",)) else folder, name):
                missing.append(f"{doc}: {folder}{name}")
    # Data: `A`, `B`.  Models: `C`, `D/`.
    for folder, inside in re.findall(r"\b(Data|Models): ([^.]*)\.", text):
        for name in re.findall(r"`([A-Za-z_][A-Za-z0-9_]*)/?`", inside):
            if not listed_in(folder + "/", name):
                missing.append(f"{doc}: {folder}/{name}")

missing = sorted(set(missing))
left = [m for m in missing if m in LEFT_TO_PAYMENTS]
missing = [m for m in missing if m not in LEFT_TO_PAYMENTS]
if left:
    print("doc-paths: stale payment paths left to the payment work: " + ", ".join(m.split(": ")[1] for m in left),
          file=sys.stderr)
if missing:
    print("the documents name paths that do not exist:")
    print("\n".join(missing))
    sys.exit(1)
print("doc-paths: every source path the documents name exists")
