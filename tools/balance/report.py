#!/usr/bin/python3
"""Draws the balance report from the runs farm-sim wrote into a folder (<strategy>-<ads>.json).

  python3 tools/balance/report.py DIR

Writes DIR/index.html, which opens with the strategies side by side, and its plots as PNG files in DIR:
gold and income per minute (log axis), the unlock timeline with every wait of more than five minutes of
play marked as a wall, money with each withdrawal tier's threshold and the day it is first taken, the
share of income from adverts, and per strategy the bottleneck view (animals, belt, store, vehicles).
The table gives per run the cash paid and held, yuan paid per 1,000 videos and the store headroom; a
second table checks the week's targets (progress, store, cash) with a pass/fail column, and the
verdicts are printed too.
"""
import glob
import html
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
STRATEGIES = ["idle", "casual", "greedy", "tapper"]
ADS = ["never", "sometimes", "always"]
COLOURS = {"idle": "#8c8c8c", "casual": "#2c7fb8", "greedy": "#d95f0e", "tapper": "#31a354"}
STYLES = {"never": ":", "sometimes": "--", "always": "-"}
DAY = 86400.0
WALL = 300.0


def load_runs(folder):
    runs = []
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        with open(path, encoding="utf-8") as f:
            run = json.load(f)
        if "samples" in run and "summary" in run:
            runs.append(run)
    order = {(s, a): i for i, (s, a) in enumerate((s, a) for s in STRATEGIES for a in ADS)}
    runs.sort(key=lambda r: order.get((r["strategy"], r["ads"]), 99))
    return runs


def withdraw_table():
    with open(os.path.join(ROOT, "assets", "Config", "WithDraw.json"), encoding="utf-8") as f:
        return json.load(f)


def tiers():
    return {t["id"]: t["amount"] for t in withdraw_table()}


def label(run):
    return f'{run["strategy"]}/{run["ads"]}'


def line(ax, run, xs, ys):
    ax.plot(xs, ys, color=COLOURS.get(run["strategy"], "k"), linestyle=STYLES.get(run["ads"], "-"),
            linewidth=1.2, label=label(run))


def days(samples):
    return [s["t"] / DAY for s in samples]


def when(seconds):
    """A game time as the report shows it: minutes in the first hour, hours in the first day, else days."""
    if seconds is None:
        return "—"
    if seconds < 3600:
        return f"{seconds / 60:.1f} min"
    if seconds < DAY:
        return f"{seconds / 3600:.1f} h"
    return f"day {seconds / DAY + 1:.1f}"


def save(fig, folder, name):
    path = os.path.join(folder, name)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)
    return name


def plot_gold(runs, folder):
    fig, (a, b) = plt.subplots(2, 1, figsize=(11, 8), sharex=True)
    for r in runs:
        s = r["samples"]
        line(a, r, days(s), [max(x["gold"], 1) for x in s])
        played = [x for x in s if x["open"] and x["incomePerMin"] > 0]
        line(b, r, days(played), [x["incomePerMin"] for x in played])
    a.set_yscale("log")
    a.set_ylabel("gold")
    a.set_title("Gold held")
    b.set_yscale("log")
    b.set_ylabel("delivery gold per minute")
    b.set_title("Income per minute while playing")
    b.set_xlabel("day")
    a.legend(fontsize=7, ncol=4)
    return save(fig, folder, "gold.png")


def progress_events(run):
    return [e for e in run["events"] if e["kind"] != "withdraw"]


def walls_played(run):
    """The walls as (from, to) in seconds of play: gaps of more than five minutes between unlocks."""
    marks = sorted(e["played"] for e in progress_events(run))
    marks.append(run["samples"][-1]["played"] if run["samples"] else 0)
    spans, last = [], 0.0
    for m in marks:
        if m - last > WALL:
            spans.append((last, m))
        last = m
    return spans


def plot_unlocks(runs, folder):
    rows = {"level": 0, "farm": 1, "star": 2, "store": 3, "farmLevel": 4}
    n = len(runs)
    cols = 3
    fig, axes = plt.subplots((n + cols - 1) // cols, cols, figsize=(15, 3.0 * ((n + cols - 1) // cols)), squeeze=False)
    for ax, r in zip(axes.flat, runs):
        hours = r["samples"][-1]["played"] / 3600 if r["samples"] else 1
        for kind, y in rows.items():
            xs = [e["played"] / 3600 for e in r["events"] if e["kind"] == kind]
            ax.scatter(xs, [y] * len(xs), s=6, color=COLOURS.get(r["strategy"], "k"))
        for begin, end in walls_played(r):
            ax.axvspan(begin / 3600, end / 3600, color="#e34a33", alpha=0.25)
        ax.set_yticks(list(rows.values()))
        ax.set_yticklabels(list(rows.keys()), fontsize=7)
        ax.set_xlim(0, max(hours, 0.01))
        ax.set_title(f'{label(r)}: {len(r["summary"]["walls"])} walls', fontsize=9)
        ax.set_xlabel("hours played", fontsize=8)
    for ax in list(axes.flat)[n:]:
        ax.axis("off")
    fig.suptitle("Unlocks (red: more than five minutes of play without any)", fontsize=11)
    return save(fig, folder, "unlocks.png")


def plot_money(runs, folder, amounts):
    fig, ax = plt.subplots(figsize=(11, 6))
    top = 1
    for r in runs:
        s = r["samples"]
        line(ax, r, days(s), [x["money"] / 10000 for x in s])
        top = max([top] + [x["money"] / 10000 for x in s])
        for tier, t in r["summary"]["tierAt"].items():
            ax.scatter([t / DAY], [amounts.get(int(tier), 0)], color=COLOURS.get(r["strategy"], "k"), s=18, zorder=3)
    for tier, amount in sorted(amounts.items()):
        ax.axhline(amount, color="#444", linewidth=0.6, linestyle="-.")
        ax.text(0, amount, f" tier {tier}: {amount:g} yuan", fontsize=7, va="bottom")
    ax.set_yscale("symlog", linthresh=0.1)
    ax.set_ylim(bottom=0)
    ax.set_xlabel("day")
    ax.set_ylabel("red-packet money (yuan)")
    ax.set_title("Money, the withdrawal tiers (dots: the first withdrawal of a tier)")
    ax.legend(fontsize=7, ncol=4)
    return save(fig, folder, "money.png")


def plot_ads(runs, folder):
    fig, (a, b) = plt.subplots(1, 2, figsize=(13, 4.5))
    names = [label(r) for r in runs]
    shares = [100 * r["summary"]["adShare"] for r in runs]
    a.barh(names, shares, color=[COLOURS.get(r["strategy"], "k") for r in runs])
    a.invert_yaxis()
    a.set_xlabel("% of all gold earned")
    a.set_title("Gold from adverts over the whole run")
    for r in runs:
        s = [x for x in r["samples"] if x["earned"] > 0]
        line(b, r, days(s), [100 * x["adEarned"] / x["earned"] for x in s])
    b.set_xlabel("day")
    b.set_ylabel("% so far")
    b.set_title("Share of gold from adverts so far")
    return save(fig, folder, "ads.png")


def plot_bottlenecks(run, folder):
    # Closed stretches break the lines (nothing runs then).
    every = run["samples"]
    s = [x for x in every if x["open"]]
    if not s:
        return None
    nan = float("nan")

    def series(f):
        return [f(x) if x["open"] else nan for x in every]

    fig, (a, b, c) = plt.subplots(3, 1, figsize=(11, 9), sharex=True,
                                  gridspec_kw={"height_ratios": [2, 1, 2]})
    xall = days(every)
    a.plot(xall, series(lambda x: max(x["production"], 1e-3)), label="animals' production /s", color="#31a354")
    a.plot(xall, series(lambda x: x["throughput"] if x["throughput"] > 0 else nan), label="vehicles can carry /s",
           color="#2c7fb8")
    a.set_yscale("log")
    a.set_title(f"{label(run)}: where the gold waits")
    a.legend(fontsize=8)
    b.plot(xall, series(lambda x: 100 * x["stock"] / x["storeLimit"] if x["storeLimit"] else 0), color="#d95f0e",
           label="store full %")
    b.plot(xall, series(lambda x: x["goodsOnBelt"]), color="#756bb1", label="goods on the belt")
    b.legend(fontsize=8)
    xs = days(s)
    farms = max((len(x["farms"]) for x in s), default=0)
    grid = [[0.0] * len(s) for _ in range(max(farms, 1))]
    for j, x in enumerate(s):
        for f in x["farms"]:
            type_, _lv, _star, animals, capacity, _prod = f
            if type_ - 1 < len(grid):
                grid[type_ - 1][j] = animals / capacity if capacity else 0
    c.imshow(grid, aspect="auto", origin="lower", cmap="YlGn", vmin=0, vmax=1,
             extent=[xs[0], xs[-1] if len(xs) > 1 else xs[0] + 1e-3, 0.5, len(grid) + 0.5])
    c.set_ylabel("farm")
    c.set_title("animals / animal slots per farm (dark: full)")
    c.set_xlabel("day")
    return save(fig, folder, f'bottleneck-{run["strategy"]}-{run["ads"]}.png')


# ---------------------------------------------------------------- cash and the week's targets
PLAYING = ["casual", "greedy", "tapper"]
DAY_RANGES = [(0, 3, 30 * 60), (3, 7, 2 * 3600)]  # (first day, last day, longest wait allowed in played seconds)
STORE_HEADROOM = 2.0
CASH_PER_1000_VIDEOS = 40.0
HELD_OVER_NEXT_TIER = 3.0


def withdrawals(run):
    """The withdrawals taken, as (game time, tier id), in order."""
    return [(e["t"], e["value"]) for e in run["events"] if e["kind"] == "withdraw"]


def cash(run, amounts):
    """Yuan paid out, yuan held at the end, videos watched and yuan paid per 1,000 of them."""
    paid = sum(amounts.get(tier, 0) for _t, tier in withdrawals(run))
    last = run["samples"][-1] if run["samples"] else {}
    held = last.get("money", 0) / 10000
    videos = last.get("videos", 0)
    per = 1000 * paid / videos if videos else (0.0 if paid == 0 else float("inf"))
    return paid, held, videos, per


def next_tier(taken, table):
    """The lowest tier not yet used up: the one a player works toward (None once all are)."""
    for t in sorted(table, key=lambda t: t["id"]):
        used = taken.get(t["id"], 0)
        if t["maxCount"] == 0:
            return None
        if (t["maxCount"] == -1 and used == 0) or (t["maxCount"] > 0 and used < t["maxCount"]):
            return t
    return None


def held_over_next(run, table):
    """The largest balance held as a multiple of the tier it works toward, and when (game time)."""
    taken, done, worst = {}, withdrawals(run), (0.0, None)
    i = 0
    for x in run["samples"]:
        while i < len(done) and done[i][0] <= x["t"]:
            taken[done[i][1]] = taken.get(done[i][1], 0) + 1
            i += 1
        tier = next_tier(taken, table)
        if tier and tier["amount"] > 0:
            ratio = x["money"] / 10000 / tier["amount"]
            if ratio > worst[0]:
                worst = (ratio, x["t"])
    return worst


def store_headroom(run):
    """The most production ever outran what the vehicles carry, as a factor (1: they keep up)."""
    worst = 0.0
    for x in run["samples"]:
        if x["open"] and x["throughput"] > 0:
            worst = max(worst, x["production"] / x["throughput"])
    return worst


def longest_wait(run, first_day, last_day):
    """The longest stretch of play without progress that ends (or is still open) between two days."""
    marks = sorted((e["t"], e["played"]) for e in progress_events(run))
    if run["samples"]:
        marks.append((run["seconds"], run["samples"][-1]["played"]))
    lo, hi, last, best = first_day * DAY, last_day * DAY, (0.0, 0.0), 0.0
    for t, played in marks:
        # A wait counts in a day range when any of its game time falls there.
        if t >= lo and last[0] < hi:
            best = max(best, played - last[1])
        last = (t, played)
    return best


def tier_within(run, tier, days_):
    t = run["summary"]["tierAt"].get(str(tier))
    return t is not None and t <= days_ * DAY, when(t)


def targets(runs, amounts, table):
    """The week's targets, each (what, run, measured, held)."""
    by = {(r["strategy"], r["ads"]): r for r in runs}
    seven = [r for r in runs if r["seconds"] >= 7 * DAY]
    out = []
    for r in seven:
        if r["strategy"] in PLAYING:
            for first, last, limit in DAY_RANGES:
                wait = longest_wait(r, first, last)
                out.append((f"progress at least every {limit / 60:g} min of play, days {first + 1}-{last}", label(r),
                            f"{wait / 60:.0f} min", wait <= limit))
    for r in seven:
        h = store_headroom(r)
        out.append((f"production at most {STORE_HEADROOM:g}x what the vehicles carry", label(r), f"{h:.2f}x",
                    h <= STORE_HEADROOM))
    tapper = by.get(("tapper", "always"))
    if tapper and tapper in seven:
        for tier, d in ((3, 3), (4, 7)):
            ok, at = tier_within(tapper, tier, d)
            out.append((f"tier {tier} within {d} days", label(tapper), at, ok))
        paid = cash(tapper, amounts)[0]
        out.append(("paid at most 20 yuan in 7 days", label(tapper), f"{paid:g} yuan", paid <= 20))
    casual = by.get(("casual", "sometimes"))
    if casual and casual in seven:
        for tier, d in ((1, 1), (2, 7)):
            ok, at = tier_within(casual, tier, d)
            out.append((f"tier {tier} within {d} day{'s' if d > 1 else ''}", label(casual), at, ok))
    for r in seven:
        # Every tier asks for ad coins, which only videos bring: a player who never watches one has no
        # tier to work toward, and what it holds says nothing of the tiers.
        if r["ads"] != "never":
            ratio, t = held_over_next(r, table)
            out.append((f"held at most {HELD_OVER_NEXT_TIER:g}x the next tier", label(r),
                        f"{ratio:.1f}x" + (f" ({when(t)})" if t is not None else ""), ratio <= HELD_OVER_NEXT_TIER))
        per = cash(r, amounts)[3]
        out.append((f"at most {CASH_PER_1000_VIDEOS:g} yuan per 1,000 videos", label(r), f"{per:.1f} yuan",
                    per <= CASH_PER_1000_VIDEOS))
    return out


def targets_table(rows):
    if not rows:
        return "<p>No run of 7 days: the week's targets are not measured.</p>"
    out = ["<table><tr><th>target</th><th>run</th><th>measured</th><th>verdict</th></tr>"]
    for what, who, measured, ok in rows:
        verdict = "pass" if ok else "FAIL"
        out.append(f"<tr><td style='text-align:left'>{html.escape(what)}</td><td>{html.escape(who)}</td>"
                   f"<td>{html.escape(measured)}</td><td class='{verdict.lower()}'>{verdict}</td></tr>")
    out.append("</table>")
    return "\n".join(out)


def summary_table(runs, amounts):
    tier_ids = sorted(amounts)
    head = ["strategy", "ads", "level 1 h", "level 1 d", "level 7 d"] + [f"tier {t} ({amounts[t]:g})" for t in tier_ids]
    head += ["longest wall", "walls", "ad share", "farms", "cash paid", "cash held", "videos", "yuan / 1,000 videos",
             "store headroom", "speed"]
    rows = []
    for r in runs:
        s = r["summary"]
        last = r["samples"][-1] if r["samples"] else {}
        lvl = lambda k: "—" if s.get(k, -1) < 0 else str(s[k])  # noqa: E731
        row = [r["strategy"], r["ads"], lvl("level1h"), lvl("level1d"), lvl("level7d")]
        row += [when(s["tierAt"].get(str(t))) for t in tier_ids]
        row += [f'{s["longestWall"] / 60:.1f} min', str(len(s["walls"])), f'{100 * s["adShare"]:.0f}%',
                str(last.get("farmsOpen", 0))]
        paid, held, videos, per = cash(r, amounts)
        row += [f"{paid:g}", f"{held:.2f}", str(videos), f"{per:.1f}", f"{store_headroom(r):.2f}x"]
        speed = r["seconds"] / r["realSeconds"] if r.get("realSeconds") else 0
        row.append(f'{speed:,.0f}×')
        rows.append(row)
    out = ["<table><tr>" + "".join(f"<th>{html.escape(h)}</th>" for h in head) + "</tr>"]
    for row in rows:
        out.append("<tr>" + "".join(f"<td>{html.escape(c)}</td>" for c in row) + "</tr>")
    out.append("</table>")
    return "\n".join(out)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    folder = argv[1]
    runs = load_runs(folder)
    if not runs:
        print(f"report: no farm-sim runs in {folder}")
        return 1
    amounts = tiers()
    week = targets(runs, amounts, withdraw_table())
    images = [plot_gold(runs, folder), plot_unlocks(runs, folder), plot_money(runs, folder, amounts),
              plot_ads(runs, folder)]
    for strategy in STRATEGIES:
        pick = [r for r in runs if r["strategy"] == strategy]
        pick = [r for r in pick if r["ads"] == "sometimes"] or pick
        if pick:
            name = plot_bottlenecks(pick[0], folder)
            if name:
                images.append(name)
    errors = [f'{label(r)}: {r["errors"]} error lines, the last: {r["lastError"]}' for r in runs if r["errors"]]
    page = ["<!doctype html><html><head><meta charset='utf-8'><title>Balance report</title>",
            "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
            "td,th{border:1px solid #bbb;padding:3px 8px;text-align:right}th{background:#eee}"
            "img{max-width:100%;display:block;margin:1.5em 0}.fail{color:#b00;font-weight:bold}.pass{color:#070}</style></head><body>",
            "<h1>Balance report</h1>",
            f"<p>{len(runs)} runs of farm-sim, {max(r['seconds'] for r in runs) / DAY:g} days of game time each. "
            "Walls are stretches of more than five minutes of play without a level, farm, farm level, star or store "
            "level; tiers show when the first withdrawal of each was taken.</p>",
            summary_table(runs, amounts),
            "<h2>The week's targets</h2>",
            "<p>Progress is a level, a farm, a farm level, a star or a store level; a wait counts in each day range "
            "its game time touches. Cash is in yuan; the next tier is the lowest one not yet used up (not measured for "
            "players who watch no video: every tier asks for ad coins).</p>",
            targets_table(week)]
    if errors:
        page.append("<h2>Error lines logged by the game</h2><ul>" +
                    "".join(f"<li>{html.escape(e)}</li>" for e in errors) + "</ul>")
    page += [f"<img src='{html.escape(i)}' alt='{html.escape(i)}'>" for i in images]
    page.append("</body></html>")
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(page))
    for what, who, measured, ok in week:
        print(f"{'pass' if ok else 'FAIL'}  {who}: {what}: {measured}")
    print(f"report: {os.path.join(folder, 'index.html')} ({len(runs)} runs, {len(images)} plots)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
