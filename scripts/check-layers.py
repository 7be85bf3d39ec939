#!/usr/bin/env python3
"""The layers of the tree, checked from the includes (standard library only, under a second).

Every `#include "..."` in the source folders is written from one of the include roots that
scripts/layers.txt lists (`roster/CRoster.h`, `ui/qt/CInstallerDlg.h`, `support/TempFolder.h`),
never bare and never relative. Each include is an edge from the including file's folder to the
folder of the header; every edge must be in the table of allowed edges of scripts/layers.txt, and
every edge of the table must be used. The table itself must hold no circle, and the README's
Layout shows it as --table prints it.

    python3 scripts/check-layers.py          check; names each fault's file and line; exit 1 on any
    python3 scripts/check-layers.py --fix    first rewrite bare and relative includes from a root
                                             (the header found as the compiler would, else by its
                                             path's end, else by its file name) and the README's
                                             copy of the table, then check
    python3 scripts/check-layers.py --table  print the table as the README's Layout shows it
"""

import os
import re
import subprocess
import sys

TABLE = "scripts/layers.txt"


def find_repository():
    """The tree this script lies in; for a copy elsewhere, the git tree of the current folder."""
    mine = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    if os.path.isfile(os.path.join(mine, TABLE)):
        return mine
    return subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                          check=True).stdout.strip()


REPO = find_repository()
SOURCE_TYPES = (".cpp", ".h", ".hpp", ".rc", ".rc.in")
HEADER_TYPES = (".h", ".hpp")
INCLUDE = re.compile(r'^(\s*#\s*include\s*")([^"]+)(".*)$')
# Headers CMake writes into the build folder: "generated/X" is made from cmake/X.in and found in
# the build's include root.
GENERATED = "generated/"


def read_table():
    roots, edges, faults = [], {}, []
    with open(os.path.join(REPO, TABLE), encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            where = f"{TABLE}:{number}"
            words = text.split()
            if len(words) == 2 and words[0] == "root":
                roots.append(words[1])
            elif len(words) == 3 and words[1] == "->":
                if (words[0], words[2]) in edges:
                    faults.append(f"{where}: {words[0]} -> {words[2]} is listed twice")
                edges[(words[0], words[2])] = where
            else:
                faults.append(f"{where}: neither 'root FOLDER' nor 'FROM -> TO': {text}")
    for folder in roots + [end for edge in edges for end in edge]:
        if not os.path.isdir(os.path.join(REPO, folder)):
            faults.append(f"{TABLE}: no folder {folder}")
    return roots, edges, faults


def source_files(roots):
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", *roots],
        cwd=REPO, capture_output=True, text=True, check=True).stdout.splitlines()
    return sorted({path for path in listed
                   if path.endswith(SOURCE_TYPES) and os.path.isfile(os.path.join(REPO, path))})


def exists(path):
    return os.path.isfile(os.path.join(REPO, path))


def under_roots(spelling, roots):
    return [os.path.join(root, spelling) for root in roots if exists(os.path.join(root, spelling))]


def root_of(path, roots):
    return next(root for root in roots if path.startswith(root + "/"))


def common_head(a, b):
    a, b, n = a.split("/"), b.split("/"), 0
    while n < min(len(a), len(b)) and a[n] == b[n]:
        n += 1
    return n


def nearest(candidates, score):
    best = max(score(c) for c in candidates)
    chosen = [c for c in candidates if score(c) == best]
    return chosen if best > 0 and len(chosen) == 1 else candidates


def common_tail(a, b):
    a, b, n = a.split("/"), b.split("/"), 0
    while n < min(len(a), len(b)) and a[-1 - n] == b[-1 - n]:
        n += 1
    return n


def find_header(path, spelling, roots, headers, neighbours):
    """The header a bare or relative include means, or a reason why it cannot be told."""
    folder = os.path.dirname(path)
    beside = os.path.normpath(os.path.join(folder, spelling))
    if exists(beside) and any(beside.startswith(root + "/") for root in roots):
        return beside, None  # what the compiler takes first
    found = under_roots(spelling, roots)
    if len(found) == 1:
        return found[0], None
    if "/" not in spelling and exists(os.path.join("cmake", spelling + ".in")):
        return GENERATED + spelling, None
    name = os.path.basename(spelling)
    tail = spelling.lstrip("./")
    candidates = [h for h in headers if h.endswith("/" + tail)] or \
                 [h for h in headers if os.path.basename(h) == name]
    if len(candidates) > 1:  # the installer's own header before the launcher's, and so on
        mine = [c for c in candidates if root_of(c, roots) == root_of(path, roots)]
        candidates = mine or candidates
    if len(candidates) > 1:  # the one nearest in name: tests/ui/qt means installer/ui/qt
        candidates = nearest(candidates, lambda c: common_tail(os.path.dirname(c), folder))
    if len(candidates) > 1:  # else the one nearest the file's other headers
        candidates = nearest(candidates, lambda c: max(
            (common_head(os.path.dirname(c), near) for near in neighbours), default=0))
    if len(candidates) == 1:
        return candidates[0], None
    if not candidates:
        return None, "no such header under any root"
    return None, "which one is meant: " + ", ".join(candidates)


def spelling_of(header, roots):
    if header.startswith(GENERATED):
        return header
    return os.path.relpath(header, root_of(header, roots))


def told_headers(path, lines, roots):
    """The headers that `lines` of `path` include from a root."""
    told = []
    for line in lines:
        match = INCLUDE.match(line)
        found = under_roots(match.group(2), roots) if match else []
        if len(found) == 1 and not relative(path, match.group(2), roots):
            told.append(found[0])
    return told


def rewrite(path, lines, roots, headers):
    """One pass over a file's includes; the faults of those it could not tell."""
    neighbours = {os.path.dirname(path)}
    for header in told_headers(path, lines, roots):  # and what those include in turn
        neighbours.add(os.path.dirname(header))
        with open(os.path.join(REPO, header), encoding="utf-8", errors="replace") as source:
            neighbours.update(os.path.dirname(h) for h in told_headers(header, source, roots))
    faults = []
    for index, line in enumerate(lines):
        match = INCLUDE.match(line)
        if not match or match.group(2).endswith(".moc"):
            continue
        spelling = match.group(2)
        if (spelling.startswith(GENERATED) or
                (under_roots(spelling, roots) and not relative(path, spelling, roots))):
            continue
        header, why = find_header(path, spelling, roots, headers, neighbours)
        if header is None:
            faults.append(f"{path}:{index + 1}: cannot rewrite \"{spelling}\": {why}")
            continue
        lines[index] = match.group(1) + spelling_of(header, roots) + match.group(3) + \
            line[len(line.rstrip("\r\n")):]
    return faults


def fix(files, roots, headers):
    changed, faults = 0, []
    for path in files:
        with open(os.path.join(REPO, path), encoding="utf-8", newline="") as source:
            original = source.read()
        lines = original.splitlines(keepends=True)
        # Again while it tells more: a header told helps tell its neighbours (ui/qt/CInstallerDlg.h
        # says which ResourceIds.h is meant).
        for _ in range(4):
            before = list(lines)
            left = rewrite(path, lines, roots, headers)
            if lines == before:
                break
        faults += left
        text = "".join(lines)
        if text == original:
            continue
        with open(os.path.join(REPO, path), "w", encoding="utf-8", newline="") as source:
            source.write(text)
        print(f"check-layers: rewrote the includes of {path}")
        changed += 1
    if changed:
        print(f"check-layers: rewrote {changed} files; run clang-format -i on them (include order)")
    return faults


def relative(path, spelling, roots):
    """Whether the compiler would find `spelling` beside `path` rather than under a root."""
    if spelling.startswith(("./", "../")) or "/../" in spelling or "/./" in spelling:
        return True
    folder = os.path.dirname(path)
    if folder in roots:
        return False
    return exists(os.path.join(folder, spelling))


def folder_of(path):
    return os.path.dirname(path)


def check(files, roots, table):
    faults, used = [], {}
    for path in files:
        with open(os.path.join(REPO, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                where, spelling = f"{path}:{number}", match.group(2)
                if spelling.endswith(".moc") and "/" not in spelling:
                    continue  # Qt's moc output, included by its bare name as AUTOMOC wants
                if spelling.startswith(GENERATED):
                    if not exists(os.path.join("cmake", spelling[len(GENERATED):] + ".in")):
                        faults.append(f"{where}: \"{spelling}\": no cmake/"
                                      f"{spelling[len(GENERATED):]}.in makes it")
                    continue
                if "/" not in spelling:
                    faults.append(f"{where}: bare include \"{spelling}\": write it from an "
                                  "include root")
                    continue
                if relative(path, spelling, roots):
                    faults.append(f"{where}: \"{spelling}\" is relative to the file's folder: "
                                  "write it from an include root")
                    continue
                found = under_roots(spelling, roots)
                if not found:
                    faults.append(f"{where}: \"{spelling}\" is under no include root")
                    continue
                if len(found) > 1:
                    faults.append(f"{where}: \"{spelling}\" is under two roots: {found}")
                    continue
                edge = (folder_of(path), folder_of(found[0]))
                if edge[0] == edge[1]:
                    continue
                if edge not in table:
                    faults.append(f"{where}: {edge[0]} -> {edge[1]} (\"{spelling}\") is not in "
                                  f"the allowed edges of {TABLE}")
                used.setdefault(edge, where)
    for edge, where in sorted(table.items(), key=lambda item: item[1]):
        if edge not in used:
            faults.append(f"{where}: {edge[0]} -> {edge[1]}: no include uses it any more; "
                          "take it out")
    return faults


def duplicate_spellings(files, roots):
    seen, faults = {}, []
    for path in files:
        if path.endswith(HEADER_TYPES):
            spelling = spelling_of(path, roots)
            if spelling in seen:
                faults.append(f"{path}: \"{spelling}\" would also name {seen[spelling]}")
            seen.setdefault(spelling, path)
    return faults


def circles(table):
    after = {}
    for source, target in table:
        after.setdefault(source, []).append(target)
    faults, state = [], {}

    def visit(folder, trail):
        state[folder] = "open"
        for target in sorted(after.get(folder, [])):
            if state.get(target) == "open":
                loop = trail[trail.index(target):] + [folder, target]
                faults.append(f"{TABLE}: the table has a circle: {' -> '.join(loop)}")
            elif target not in state:
                visit(target, trail + [folder])
        state[folder] = "done"

    for folder in sorted(after):
        if folder not in state:
            visit(folder, [])
    return faults


def readme_table(table):
    after = {}
    for source, target in table:
        after.setdefault(source, []).append(target)
    lines = ["| Folder | may include from |", "|---|---|"]
    for source in after:  # in the table's order: the core first
        lines.append(f"| `{source}` | " +
                     ", ".join(f"`{target}`" for target in after[source]) + " |")
    return "\n".join(lines)


def readme_with_table(readme, table):
    """The README with its copy of the table replaced by the table as it is."""
    lines = readme.split("\n")
    header = readme_table(table).split("\n")[0]
    if header not in lines:
        return readme
    start = lines.index(header)
    end = start
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return "\n".join(lines[:start] + readme_table(table).split("\n") + lines[end:])


def main(arguments):
    roots, table, faults = read_table()
    if "--table" in arguments:
        print(readme_table(table))
        return 0
    files = source_files(roots)
    if "--fix" in arguments:
        headers = [path for path in files if path.endswith(HEADER_TYPES)]
        faults += fix(files, roots, headers)
        with open(os.path.join(REPO, "README.md"), encoding="utf-8") as readme:
            text = readme.read()
        if readme_with_table(text, table) != text:
            with open(os.path.join(REPO, "README.md"), "w", encoding="utf-8") as readme:
                readme.write(readme_with_table(text, table))
            print("check-layers: wrote the table into README.md")
    faults += duplicate_spellings(files, roots)
    faults += circles(table)
    faults += check(files, roots, table)
    with open(os.path.join(REPO, "README.md"), encoding="utf-8") as readme:
        if readme_table(table) not in readme.read():
            faults.append(f"README.md: its Layout does not show the table of {TABLE} as it is: "
                          "put the output of scripts/check-layers.py --table there")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} faults; roots and allowed edges are in {TABLE}",
              file=sys.stderr)
        return 1
    print(f"check-layers: {len(files)} files, {len(table)} allowed edges, no fault")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
