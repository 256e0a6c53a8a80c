#!/usr/bin/env python3
"""lifebench and bgolly side by side, in one run, on the same tori.

    bench/golly_side_by_side.py [BUILD_DIR] [--runs N] [--quick]

Each world is an RLE this script writes (a soup of half live cells from a
fixed seed, a settled soup) or images/gosper.rle (a Gosper gun in the
middle of a large empty torus), and both
programs run it for the same generations on a torus of the world's size:
lifebench --headless --world WxH --generations N FILE, and bgolly -a
QuickLife (and -a HashLife) -r B3/S23:TW,H -m N FILE. Before the timing,
both are run for a few generations and their populations compared (they
must be equal, else the world is not the same in both and the script
stops). A generation's time is the median of the runs' wall times for N
generations less the median for 0 (the start-up: the pattern read, the
planes made), over N. The table gives lifebench's time, bgolly's, and the
ratio, with the machine (lscpu's model name, the cores) and lifebench's
threads; --quick runs each world once with fewer generations.
"""

import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BGOLLY = shutil.which("bgolly") or "/usr/bin/bgolly"
GUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "gosper.rle")


def rle_rows(rows, width, height, rule):
    """An RLE of rows of '.'/'o' strings on a torus of width x height."""
    body = []
    for row in rows:
        row = row.rstrip(".")
        out, i = [], 0
        while i < len(row):
            j = i
            while j < len(row) and row[j] == row[i]:
                j += 1
            n = j - i
            out.append((str(n) if n > 1 else "") + ("o" if row[i] == "o" else "b"))
            i = j
        body.append("".join(out))
    text = "$".join(body) + "!"
    lines = [text[k:k + 70] for k in range(0, len(text), 70)]
    return f"x = {width}, y = {height}, rule = {rule}:T{width},{height}\n" + "\n".join(lines) + "\n"


def soup_rows(side_w, side_h, seed):
    rnd = random.Random(seed)
    rows = []
    for _ in range(side_h):
        bits = rnd.getrandbits(side_w)
        rows.append("".join("o" if (bits >> c) & 1 else "." for c in range(side_w)))
    return rows


def decode_rle(text):
    """Rows of '.'/'o' of an RLE's cells, the header's width and height."""
    lines = [l for l in text.splitlines() if l and not l.startswith("#")]
    m = re.match(r"x\s*=\s*(\d+)\s*,\s*y\s*=\s*(\d+)", lines[0])
    w, h = int(m.group(1)), int(m.group(2))
    rows, row, n = [], [], ""
    for ch in "".join(lines[1:]):
        if ch.isdigit():
            n += ch
            continue
        k = int(n) if n else 1
        n = ""
        if ch == "!":
            break
        if ch == "$":
            rows.append("".join(row).ljust(w, "."))
            rows += ["." * w] * (k - 1)
            row = []
        elif ch in "bo":
            row.append(("o" if ch == "o" else ".") * k)
    rows.append("".join(row).ljust(w, "."))
    rows += ["." * w] * (h - len(rows))
    return rows, w, h


def settled_soup(path, side, tmp):
    """A settled soup of side x side: a 256 x 256 soup on its own torus run
    30,000 generations by bgolly, repeated side/256 times each way (so the
    large torus runs exactly as the small one does)."""
    small = os.path.join(tmp, "soup256.rle")
    with open(small, "w") as f:
        f.write(rle_rows(soup_rows(256, 256, 7), 256, 256, "B3/S23"))
    out = os.path.join(tmp, "settled256.rle")
    subprocess.run([BGOLLY, "-q", "-q", "-a", "QuickLife", "-r", "B3/S23:T256,256", "-m", "30000", "-o", out, small],
                   check=True, stdout=subprocess.DEVNULL)
    rows, w, h = decode_rle(open(out).read())
    assert (w, h) == (256, 256), (w, h)
    k = side // 256
    with open(path, "w") as f:
        f.write(rle_rows([r * k for r in rows] * k, side, side, "B3/S23"))


def wall(cmd, env=None):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    return time.perf_counter() - start


def lifebench_cmd(build, size, n, path, extra=()):
    return [os.path.join(build, "lifebench"), "--headless", "--world", f"{size[0]}x{size[1]}", "--generations",
            str(n), *extra, path, "--keys", ""]


def bgolly_cmd(algo, size, n, path):
    return [BGOLLY, "-q", "-q", "-a", algo, "-r", f"B3/S23:T{size[0]},{size[1]}", "-m", str(n), path]


def lifebench_population(build, size, n, path, tmp):
    csv = os.path.join(tmp, "population.csv")
    subprocess.run(lifebench_cmd(build, size, n, path, ("--population", csv)), check=True, stdout=subprocess.DEVNULL)
    return int(open(csv).read().split()[-1].split(",")[1])


def bgolly_population(size, n, path):
    out = subprocess.run([BGOLLY, "-a", "QuickLife", "-r", f"B3/S23:T{size[0]},{size[1]}", "-m", str(n), path],
                         check=True, capture_output=True, text=True).stdout
    return int(out.strip().splitlines()[-1].split(":")[1].replace(",", "").split("(")[0])


def per_generation(make_cmd, n, runs):
    """Seconds a generation: the median of `runs` runs of n generations less
    the median of `runs` runs of 0, over n."""
    zero = statistics.median(wall(make_cmd(0)) for _ in range(runs))
    full = statistics.median(wall(make_cmd(n)) for _ in range(runs))
    return max(full - zero, 0.0) / n


def shown(seconds):
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.3g} ms"
    if seconds >= 1e-6:
        return f"{seconds * 1e6:.3g} µs"
    return f"{seconds * 1e9:.3g} ns"


def machine():
    model, cores = "?", os.cpu_count()
    try:
        for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
            if line.startswith("Model name:"):
                model = line.split(":", 1)[1].strip()
    except OSError:
        pass
    load = os.getloadavg()[0]
    return f"{model}, {cores} cores, load average {load:.1f} at the start"


def main():
    args = sys.argv[1:]
    quick = "--quick" in args
    runs = 1 if quick else 5
    if "--runs" in args:
        runs = int(args[args.index("--runs") + 1])
    build = next((a for a in args if not a.startswith("--") and os.path.isdir(a)), "build")
    tmp = tempfile.mkdtemp(prefix="lifebench-golly-")
    try:
        # (name, size, file, generations, HashLife too)
        worlds = []
        small = os.path.join(tmp, "soup136x60.rle")
        with open(small, "w") as f:
            f.write(rle_rows(soup_rows(136, 60, 1), 136, 60, "B3/S23"))
        worlds.append(("136 × 60 soup", (136, 60), small, 2000 if quick else 20000, True))
        for side, n in ((1024, 500), (4096, 100 if quick else 300)):
            path = os.path.join(tmp, f"soup{side}.rle")
            with open(path, "w") as f:
                f.write(rle_rows(soup_rows(side, side, 1), side, side, "B3/S23"))
            worlds.append((f"{side} × {side} soup", (side, side), path, n, side == 1024))
        settled = os.path.join(tmp, "settled4096.rle")
        settled_soup(settled, 4096, tmp)
        worlds.append(("4096 × 4096 settled soup", (4096, 4096), settled, 300 if quick else 1000, True))
        # The gun as it is: lifebench stamps it in the middle of the world,
        # bgolly at the origin, the middle of its torus.
        worlds.append(("a Gosper gun in 4096 × 4096", (4096, 4096), GUN, 2000 if quick else 10000, True))

        threads = os.environ.get("LIFEBENCH_THREADS", "one a core while they pay (the step's choice)")
        print(f"machine: {machine()}; lifebench's threads: {threads}")
        print(f"each figure: the median of {runs} runs, start-up taken off\n")
        print("| world | generations | lifebench a generation | bgolly QuickLife | bgolly HashLife | lifebench / QuickLife |")
        print("|---|---|---|---|---|---|")
        for name, size, path, n, hashlife in worlds:
            check = min(n, 100)
            ours, theirs = lifebench_population(build, size, check, path, tmp), bgolly_population(size, check, path)
            if ours != theirs:
                sys.exit(f"{name}: populations after {check} generations differ: lifebench {ours}, bgolly {theirs}")
            lb = per_generation(lambda k: lifebench_cmd(build, size, k, path), n, runs)
            ql = per_generation(lambda k: bgolly_cmd("QuickLife", size, k, path), n, runs)
            hl = per_generation(lambda k: bgolly_cmd("HashLife", size, k, path), n, runs) if hashlife else None
            print(f"| {name} | {n} | {shown(lb)} | {shown(ql)} | {shown(hl) if hl is not None else '-'} | "
                  f"{lb / ql:.3g} |", flush=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
