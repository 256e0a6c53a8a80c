#!/usr/bin/env python3
"""Golly's pattern collection, run by lifebench and by bgolly, compared.

Every pattern file of Golly's Life and Life-Like collections (or the files
named) whose rule is Life-like is opened in lifebench in a world that holds
it: the torus its rule names (":T72,48", its width rounded up to a multiple
of 8), else 136 x 60 when it fits there, else the world lifebench offers for
it (its size and half as much again on each side). lifebench runs it for
GENERATIONS generations headless and copies the whole world as RLE to a test
clipboard; bgolly runs the same file on the same torus (its rule given as
RULE:TW,H, the pattern centred on Golly's origin so that its torus holds it
whole) and writes RLE. The two worlds must be equal up to a shift round the
torus (bgolly's RLE holds its pattern's bounding box, not where it lies).

Golly's Life 1.05/1.06 files (.lif), which lifebench does not read, are
turned into RLE by bgolly first (generation 0, the cells as they are); the
RLE files of a zip archive are checked each.

Usage: scripts/golly-check.py [--generations N] [--list] LIFEBENCH [FILE...]
Prints one line a pattern (equal, DIFFERENT, or why it was not run) and a
count; exits 1 when any run pattern differs or fails, else 0.
"""
import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile
import zipfile

COLLECTION = "/usr/share/golly/Patterns"
FOLDERS = ("Life", "Life-Like", "Non-Totalistic", "Generations")
SYSTEM_WORLD = (136, 60)
MAX_SIDE = 4096


def collection_files():
    files = []
    for folder in FOLDERS:
        for root, _dirs, names in os.walk(os.path.join(COLLECTION, folder)):
            files += [os.path.join(root, n) for n in names]
    return sorted(files)


def read_text(path):
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data.decode("latin-1")


def rle_header(text):
    """(width, height, rule text) of an RLE, or None."""
    for line in text.splitlines():
        s = line.strip()
        if not s or s.startswith("#"):
            continue
        m = re.match(r"x\s*=\s*(\d+)\s*,\s*y\s*=\s*(\d+)(.*)$", s)
        if not m:
            return None
        rule = ""
        r = re.search(r"rule\s*=\s*(.*)$", m.group(3))
        if r:
            rule = r.group(1).strip()
        return int(m.group(1)), int(m.group(2)), rule
    return None


def life_like(rule):
    """The rule part of a rule text in B/S notation, or None if not Life-like."""
    part = re.sub(r"\s", "", rule.split(":")[0])
    if part == "" or part.lower() == "life":
        return "B3/S23"
    if RULE_BEYOND.fullmatch(part) and (part.count("/") == 2 or not re.fullmatch(r"[BbSs0-8/]*", part)):
        return part
    m = re.fullmatch(r"[Bb]([0-8]*)/?[Ss]([0-8]*)", part) or None
    if m:
        b, s = m.group(1), m.group(2)
    else:
        m = re.fullmatch(r"[Ss]([0-8]*)/?[Bb]([0-8]*)", part)
        if m:
            s, b = m.group(1), m.group(2)
        else:
            m = re.fullmatch(r"([0-8]*)/([0-8]*)", part)
            if not m:
                return None
            s, b = m.group(1), m.group(2)
    return "B" + "".join(sorted(set(b))) + "/S" + "".join(sorted(set(s)))


# Rules beyond Life-like that lifebench runs: Hensel's shape letters, the
# H and V neighbourhoods, Generations' third part. Passed on as written.
RULE_BEYOND = re.compile(r"[BbSs0-8a-z_/\-]*(/[Cc]?\d+)?[HV]?")


def generations_rule(rule):
    """Whether a rule text names a Generations rule (three parts)."""
    return rule.split(":")[0].count("/") == 2


def torus_of(rule):
    m = re.search(r":\s*[Tt]\s*(\d+)\s*,\s*(\d+)\s*$", rule)
    if not m or int(m.group(1)) == 0 or int(m.group(2)) == 0:
        return None
    return int(m.group(1)), int(m.group(2))


def round8(n):
    return max(8, (n + 7) // 8 * 8)


def world_for(width, height, rule):
    """The world lifebench opens the pattern in, or None if none holds it."""
    torus = torus_of(rule)
    if torus:
        world = (round8(torus[0]), max(8, torus[1]))
    elif width <= SYSTEM_WORLD[0] and height <= SYSTEM_WORLD[1]:
        world = SYSTEM_WORLD
    else:
        def roomy(side, world_side):
            return min(MAX_SIDE, max(world_side, side + max(16, side // 2)))
        world = (round8(roomy(width, SYSTEM_WORLD[0])), max(8, roomy(height, SYSTEM_WORLD[1])))
    if world[0] > MAX_SIDE or world[1] > MAX_SIDE or width > world[0] or height > world[1]:
        return None
    return world


def rle_cells(text):
    """The cells (column, row) of an RLE's first pattern that are not dead,
    each with its state (1 live; 2, 3, ... for "B", "C", ... of a
    multi-state RLE)."""
    cells = {}
    prefix = 0
    body = []
    seen_header = False
    for line in text.splitlines():
        s = line.strip()
        if not seen_header:
            if s.startswith("x") or s.startswith("X"):
                seen_header = True
            continue
        if s.startswith("#"):
            continue
        body.append(s)
    x = y = 0
    count = ""
    for c in "".join(body):
        if c.isdigit():
            count += c
            continue
        n = int(count) if count else 1
        count = ""
        if c == "!":
            break
        if c == "$":
            y += n
            x = 0
        elif c in "b.":
            x += n
        elif "p" <= c <= "y":
            prefix = (ord(c) - ord("p") + 1) * 24
            count = str(n) if n != 1 else ""
        elif c.isalpha():
            state = 1 if c == "o" else prefix + ord(c) - ord("A") + 1
            prefix = 0
            for i in range(n):
                cells[(x + i, y)] = state
            x += n
    return cells


def equal_round_the_torus(a, b, columns, rows):
    """Whether cell sets a and b are equal up to a shift round the torus."""
    if len(a) != len(b):
        return False
    if not a:
        return True
    a = {(c % columns, r % rows): v for (c, r), v in a.items()}
    b = {(c % columns, r % rows): v for (c, r), v in b.items()}
    by_row_a, by_row_b = {}, {}
    for c, r in a:
        by_row_a.setdefault(r, []).append(c)
    for c, r in b:
        by_row_b.setdefault(r, []).append(c)
    # A cell of a's sparsest row must land on a cell of a row of b as sparse.
    key = min(by_row_a, key=lambda r: len(by_row_a[r]))
    a0 = (by_row_a[key][0], key)
    width = len(by_row_a[key])
    for r, cols in by_row_b.items():
        if len(cols) != width:
            continue
        for c in cols:
            dx, dy = c - a0[0], r - a0[1]
            if all(b.get(((x + dx) % columns, (y + dy) % rows)) == v for (x, y), v in a.items()):
                return True
    return False


def patterns_in(path, scratch):
    """(file, name) of each pattern `path` holds: itself, or the RLE files of
    a zip archive (as Golly opens them), each written to `scratch`."""
    name = os.path.relpath(path, COLLECTION) if path.startswith(COLLECTION) else path
    if not path.endswith(".zip"):
        return [(path, name)]
    out = []
    with zipfile.ZipFile(path) as archive:
        for i, info in enumerate(archive.infolist()):
            if info.filename.startswith("__MACOSX/") or not info.filename.endswith(".rle"):
                continue
            member = os.path.join(scratch, "member-%d.rle" % i)
            with open(member, "wb") as f:
                f.write(archive.read(info))
            out.append((member, name + ":" + info.filename))
    return out


def check(lifebench, path, generations, scratch, name=None):
    """(verdict, detail) for one file."""
    if name is None:
        name = os.path.relpath(path, COLLECTION) if path.startswith(COLLECTION) else path
    if path.endswith((".zip", ".lua", ".mc", ".mc.gz", ".rule", ".colors", ".txt", ".html", ".py")):
        return "skipped", name + ": not a pattern file lifebench reads (" + os.path.splitext(path)[1] + ")"
    text = read_text(path)
    source = path
    if text.lstrip().startswith("#Life"):
        source = os.path.join(scratch, "converted.rle")
        subprocess.run(["bgolly", "-q", "-q", "-m", "0", "-o", source, path], check=True, capture_output=True)
        text = read_text(source)
    elif text.lstrip().startswith("#MCell"):
        # lifebench reads the MCell file itself; bgolly is given it as RLE.
        converted = os.path.join(scratch, "converted.rle")
        algorithm = ["-a", "Generations"] if re.search(r"#GAME\s+Generations", text) else []
        subprocess.run(["bgolly", "-q", "-q"] + algorithm + ["-m", "0", "-o", converted, path], check=True,
                       capture_output=True)
        text = read_text(converted)
    header = rle_header(text)
    if not header:
        return "skipped", name + ": no RLE header"
    width, height, rule_text = header
    rule = life_like(rule_text)
    if not rule:
        return "skipped", name + ": rule " + rule_text + " is not Life-like"
    world = world_for(width, height, rule_text)
    if not world:
        return "too large", "%s: %d x %d does not fit a world of 4096 x 4096" % (name, width, height)
    columns, rows = world
    clipboard = os.path.join(scratch, "clipboard.rle")
    if os.path.exists(clipboard):
        os.remove(clipboard)
    run = subprocess.run([lifebench, "--headless", "--world", "%dx%d" % world, "--rule", rule, "--clipboard", clipboard,
                          "--generations", str(generations), "--keys", "[P] wait:2 do:mark-world wait:2 do:copy wait:2",
                          "--", source],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0 or not os.path.exists(clipboard):
        return "FAILED", "%s: lifebench ended with %d: %s" % (name, run.returncode, run.stderr.strip()[:200])
    ours = rle_cells(open(clipboard, encoding="latin-1").read())
    # Golly's torus spans -W/2 .. W/2 - 1 and drops the cells a pattern
    # holds outside it: the pattern is given to bgolly centred on 0, 0.
    golly_in, golly_out = os.path.join(scratch, "golly-in.rle"), os.path.join(scratch, "golly.rle")
    with open(golly_in, "w", encoding="latin-1") as f:
        f.write("#CXRLE Pos=%d,%d\n" % (-(width // 2), -(height // 2)))
        f.write("\n".join(line for line in text.splitlines() if not line.startswith("#CXRLE")) + "\n")
    # bgolly runs a Generations rule only with its algorithm named.
    algorithm = ["-a", "Generations"] if generations_rule(rule) else []
    subprocess.run(["bgolly", "-q", "-q"] + algorithm + ["-m", str(generations), "-r", "%s:T%d,%d" % (rule, columns, rows),
                    "-o", golly_out, golly_in], check=True, capture_output=True, timeout=600)
    theirs = rle_cells(read_text(golly_out))
    detail = "%s: %s in %dx%d, %d cells after %d generations" % (name, rule, columns, rows, len(theirs), generations)
    if equal_round_the_torus(ours, theirs, columns, rows):
        return "equal", detail
    return "DIFFERENT", detail + " (lifebench %d cells)" % len(ours)


# Rules a random soup is run in by --soups: isotropic, hexagonal, von
# Neumann and Generations rules, each on a torus of its own.
SOUP_RULES = (
    ("B3/S2-i34q", 136, 60), ("B37/S2-i34q", 96, 80), ("B2-a/S12", 136, 60), ("B2cek3i_S12cei", 64, 64),
    ("B3-ej6e/S234i", 136, 60), ("B2ak3nr4iy/S3-nr4ent5er", 72, 48), ("B2-a5/S1e2-a35678", 40, 40),
    ("B2aei3r4kn5jnr6k/S2ai3k4iknqr5r6ai", 136, 60), ("B2/S34H", 136, 60), ("B2/S013V", 136, 60),
    ("B245/S3H", 80, 64), ("B13/S012V", 64, 30), ("345/2/4", 136, 60), ("/2/3", 136, 60), ("B2/S345/C4", 96, 64),
    ("2/13/21", 136, 60), ("012478/36/18", 64, 64), ("3/2a/4", 136, 60), ("B2/S34/5H", 136, 60),
    ("12/34/5V", 136, 60), ("B3/S23/3", 120, 50),
)


def golly_rule(rule):
    """A rule text as bgolly reads it: Generations in S/B/C order."""
    m = re.fullmatch(r"[Bb]([^/]*)/[Ss]([^/]*)/[Cc]?(\d+)([HV]?)", rule)
    return "%s/%s/%s%s" % (m.group(2), m.group(1), m.group(3), m.group(4)) if m else rule


def soup_file(rule, columns, rows, seed, scratch):
    """A soup that fills a torus: every cell live by a fair coin."""
    import random
    rng = random.Random(seed)
    lines = []
    for _ in range(rows):
        lines.append("".join("o" if rng.random() < 0.5 else "b" for _ in range(columns)))
    path = os.path.join(scratch, "soup-%d.rle" % seed)
    with open(path, "w") as f:
        f.write("x = %d, y = %d, rule = %s:T%d,%d\n" % (columns, rows, golly_rule(rule), columns, rows))
        f.write("$\n".join(lines) + "!\n")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--generations", type=int, default=100)
    parser.add_argument("--soups", action="store_true", help="run a soup under each rule of a table instead")
    parser.add_argument("lifebench")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    files = args.files or collection_files()
    counts = {}
    with tempfile.TemporaryDirectory() as scratch:
        if args.soups:
            files = [soup_file(rule, w, h, i, scratch) for i, (rule, w, h) in enumerate(SOUP_RULES)]
        for path in files:
            for member, name in patterns_in(path, scratch):
                verdict, detail = check(args.lifebench, member, args.generations, scratch, name)
                counts[verdict] = counts.get(verdict, 0) + 1
                print("%-10s %s" % (verdict, detail), flush=True)
    print("; ".join("%s %d" % (k, v) for k, v in sorted(counts.items())) + " (of %d files)" % len(files))
    return 1 if counts.get("DIFFERENT") or counts.get("FAILED") else 0


if __name__ == "__main__":
    sys.exit(main())
