#!/usr/bin/env python3
"""Writes the level-0 form of the schema files: the area files as they stood before upgrade level 1, that is
less every column, width, table, index and view column that levels 1 to 30 add. The upgrade test loads these
files into an empty database, applies every level and expects the catalog of a new database.

The output is a frozen fixture: run this once when the fixture is first made and commit the files as they
are. Never regenerate it after a schema change; a change to the area files needs a new upgrade level, and
the upgrade test fails until that level exists.

    tests/schema/level0/make_level0.py src/schema tests/schema/level0
"""
import os
import re
import sys

AREAS = ("core masters products partners discounts costing ledger finance purchasing sales receivables "
         "payables stock tax service admin").split()

# The declared width of each widened column before the level that widens it.
WIDTH_BEFORE = {
    ("inv_order_penjualan_detail", "stockalias"): 100,
    ("inv_penjualan_detail", "stockalias"): 100,
    ("inv_quotation_detail", "stockalias"): 100,
    ("inv_tax", "taxno"): 30,
}


def statements(text):
    """(statement, only) pairs and directives of a schema or level file, comment lines left out."""
    out, cur, only = [], [], None
    for line in text.splitlines():
        m = re.match(r"\s*--\s*only:\s*(\w+)", line)
        if m:
            only = m.group(1).lower()
            continue
        d = re.match(r"\s*--\s*(add-column|widen|rights-module):\s*(.*)$", line)
        if d:
            out.append(("dir", d.group(1), d.group(2).strip()))
            continue
        if line.strip().startswith("--"):
            continue
        cur.append(line)
        if line.rstrip().endswith(";"):
            out.append(("sql", "\n".join(cur).strip(), only))
            cur, only = [], None
    return out


def level_changes(schema_dir):
    added, widened, tables, indexes = set(), {}, set(), set()
    leveldir = os.path.join(schema_dir, "levels")
    for name in sorted(os.listdir(leveldir)):
        if not re.match(r"level-\d+\.sql$", name):
            continue
        for item in statements(open(os.path.join(leveldir, name)).read()):
            if item[0] == "dir" and item[1] == "add-column":
                t, c = item[2].split()[:2]
                added.add((t.lower(), c.lower()))
            elif item[0] == "dir" and item[1] == "widen":
                t, c, n = item[2].split()
                widened[(t.lower(), c.lower())] = int(n)
            elif item[0] == "sql":
                m = re.match(r"CREATE TABLE IF NOT EXISTS (\w+)", item[1], re.I)
                if m:
                    tables.add(m.group(1).lower())
                m = re.match(r"CREATE (?:UNIQUE )?INDEX IF NOT EXISTS (\w+)", item[1], re.I)
                if m:
                    indexes.add(m.group(1).lower())
    return added, widened, tables, indexes


def table_level0(stmt, table, added, widened):
    lines = []
    for ln in stmt.split("\n"):
        m = re.match(r'\s*"?(\w+)"?\s+[A-Z]', ln)
        key = (table, m.group(1).lower()) if m else None
        if key in added:
            continue
        if key in widened:
            if key not in WIDTH_BEFORE:
                sys.exit("no width before the widening of %s.%s" % key)
            ln = re.sub(r"VARCHAR\(\d+\)", "VARCHAR(%d)" % WIDTH_BEFORE[key], ln)
        lines.append(ln)
    return re.sub(r",(\s*)\)\s*;\s*$", r"\1);", "\n".join(lines))


def split_top(text):
    """Splits at the commas that are not inside parentheses or quotes."""
    parts, depth, cur, quote = [], 0, "", None
    for ch in text:
        if quote:
            cur += ch
            if ch == quote:
                quote = None
            continue
        if ch in "'\"":
            quote = ch
        elif ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(cur)
            cur = ""
            continue
        cur += ch
    parts.append(cur)
    return parts


def view_level0(stmt, added, removed_view_cols, level_tables):
    """The view less its select items that read a column a level adds; None when it reads a level's table.
    Each SELECT of a UNION is handled alike. Returns (text, removed output column names)."""
    name = re.match(r"CREATE VIEW (\w+)", stmt, re.I).group(1).lower()
    out, removed = [], set()
    pieces = re.split(r"(\bUNION(?:\s+ALL)?\b)", stmt, flags=re.I)
    for piece in pieces:
        if re.fullmatch(r"UNION(?:\s+ALL)?", piece.strip(), re.I):
            out.append(piece)
            continue
        m = re.search(r"\bSELECT\b(.*?)\bFROM\b(.*)$", piece, re.I | re.S)
        aliases = {}
        for t, a in re.findall(r"\b(?:FROM|JOIN)\s+(\w+)(?:\s+(?!ON\b|WHERE\b|INNER\b|LEFT\b|GROUP\b)(\w+))?",
                               "FROM " + m.group(2), re.I):
            if t.lower() in level_tables:
                return None, set()
            aliases[(a or t).lower()] = t.lower()
        single = list(aliases.values())[0] if len(aliases) == 1 else None

        def reads_added(item):
            for a, c in re.findall(r"\b(\w+)\.\"?(\w+)\"?", item):
                t = aliases.get(a.lower())
                if t and ((t, c.lower()) in added or (t, c.lower()) in removed_view_cols):
                    return True
            if single:
                for w in re.findall(r"\b(\w+)\b", item):
                    if (single, w.lower()) in added or (single, w.lower()) in removed_view_cols:
                        return True
            return False

        items = split_top(m.group(1))
        kept = []
        for item in items:
            if reads_added(item):
                alias = re.search(r"\bAS\s+\"?(\w+)\"?\s*$", item.strip(), re.I)
                col = alias.group(1) if alias else re.sub(r'.*\.', "", item.strip()).strip('"')
                removed.add((name, col.lower()))
            else:
                kept.append(item)
        select = ",".join(kept)
        out.append(piece[:m.start(1)] + select + piece[m.end(1):])
    return "".join(out), removed


def main():
    schema_dir, out_dir = sys.argv[1], sys.argv[2]
    added, widened, level_tables, level_indexes = level_changes(schema_dir)
    removed_view_cols = set()
    for suffix in ("", "_views"):
        for area in AREAS:
            src = os.path.join(schema_dir, area + suffix + ".sql")
            if not os.path.exists(src):
                continue
            parts = ["-- %s%s.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).\n"
                     % (area, suffix)]
            for item in statements(open(src).read()):
                if item[0] != "sql":
                    continue
                stmt, only = item[1], item[2]
                m = re.match(r"CREATE TABLE IF NOT EXISTS (\w+)", stmt, re.I)
                if m:
                    t = m.group(1).lower()
                    if t in level_tables:
                        continue
                    stmt = table_level0(stmt, t, added, widened)
                m = re.match(r"CREATE (?:UNIQUE )?INDEX IF NOT EXISTS (\w+) ON (\w+)\s*\(([^)]*)\)", stmt, re.I)
                if m:
                    t = m.group(2).lower()
                    cols = [c.strip().strip('"').lower() for c in m.group(3).split(",")]
                    if m.group(1).lower() in level_indexes or t in level_tables or any((t, c) in added for c in cols):
                        continue
                if re.match(r"CREATE VIEW", stmt, re.I):
                    stmt, removed = view_level0(stmt, added, removed_view_cols, level_tables)
                    if stmt is None:
                        continue
                    removed_view_cols |= removed
                parts.append(("-- only: %s\n" % only if only else "") + stmt + "\n")
            with open(os.path.join(out_dir, area + suffix + ".sql"), "w") as f:
                f.write("\n".join(parts))


main()
