#!/usr/bin/python3
"""The balance report of a run of many bot seeds (`tidytrio bot --seeds S..T --out DIR`).

    tools/balance_report.py DIR [--base DIR2 [--data-change]] [--out FOLDER]

Reads DIR's aggregate.json and its seed-N.jsonl level lines and writes report.html with PNG plots
beside it (into DIR, or FOLDER): first-try completion, time left with its 10th to 90th percentile
band, offers met and ads watched, coins in and out, and why levels failed, per level. With --base,
every plot and the table show DIR2's run beside DIR's and the table the difference (what a change
did). Two runs over other data (their data hashes differ) are compared only with --data-change,
which lists the data files that differ.

Exit codes: 0 written, 2 a run that cannot be read or compared (the message names file and line).
"""

import argparse
import html
import json
import math
import os
import re
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no window
import matplotlib.pyplot as plt  # noqa: E402
import pandas as pd  # noqa: E402

PLOTS = ["completion", "time_left", "offers", "coins", "failures"]
FAIL_REASONS = ["time", "tray", "quit", "other"]
END_OFFERS = ["TimeIsUp", "NoFreePlaces", "AdditionalPlace", "GetMoreHints", "GetMoreLives", "ClaimStars"]


class ReportError(Exception):
    """A run that cannot be read or compared; the message says where and why."""


def read_aggregate(folder):
    path = os.path.join(folder, "aggregate.json")
    try:
        with open(path, encoding="utf-8") as f:
            aggregate = json.load(f)
    except OSError as e:
        raise ReportError(f"{path}: cannot be read: {e.strerror}")
    except json.JSONDecodeError as e:
        raise ReportError(f"{path} line {e.lineno}: is not JSON: {e.msg}")
    for key in ("dataHash", "perLevel", "seeds", "policy"):
        if key not in aggregate:
            raise ReportError(f"{path}: has no {key}: is it the aggregate of `tidytrio bot --seeds`?")
    return aggregate


def seed_files(folder):
    found = []
    for name in os.listdir(folder):
        match = re.fullmatch(r"seed-(\d+)\.jsonl", name)
        if match:
            found.append((int(match.group(1)), os.path.join(folder, name)))
    return sorted(found)


def read_lines(folder):
    """Every level line of the run's seeds, with its seed and its place in the seed's run."""
    rows = []
    for seed, path in seed_files(folder):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, start=1):
                where = f"{path} line {number}"
                try:
                    line = json.loads(text)
                except json.JSONDecodeError as e:
                    raise ReportError(f"{where}: is not JSON: {e.msg}")
                if not isinstance(line, dict):
                    raise ReportError(f"{where}: is not a JSON object")
                if not isinstance(line.get("levelId"), int) or not isinstance(line.get("outcome"), str):
                    raise ReportError(f"{where}: needs a whole-number levelId and an outcome")
                for key in ("coins", "coinsSpent", "coinsEarned", "timeLeft"):
                    value = line.get(key)
                    if value is not None and not isinstance(value, (int, float)):
                        raise ReportError(f"{where}: {key} must be a number")
                rows.append({"seed": seed, "played": number, "levelId": line["levelId"],
                             "outcome": line["outcome"], "coins": line.get("coins"),
                             "coinsSpent": line.get("coinsSpent"), "coinsEarned": line.get("coinsEarned")})
    return pd.DataFrame(rows, columns=["seed", "played", "levelId", "outcome", "coins", "coinsSpent",
                                       "coinsEarned"])


def number(value):
    return float("nan") if value is None else float(value)


def per_level(aggregate, path):
    """One row per level; a field the run could not see is NaN (shown as absent), never zero."""
    try:
        return per_level_rows(aggregate)
    except (KeyError, TypeError, AttributeError) as e:
        raise ReportError(f"{path}: a perLevel entry cannot be read ({type(e).__name__}: {e})")


def per_level_rows(aggregate):
    rows = []
    for place, level in enumerate(aggregate["perLevel"]):
        seeds = level["seeds"] or float("nan")
        attempts = level["attempts"] or float("nan")
        time_left = level.get("timeLeft") or {}
        timer = level.get("timerSecondsAtStart") or {}
        offers = level.get("offers")
        failed = level.get("failedBy")
        row = {
            # The cycled levels come round again: a level is its place in the order played.
            "level": level.get("levelNumber", place),
            "levelId": level["levelId"],
            "round": level.get("levelLoopId", 0),
            "seeds": level["seeds"],
            "attempts": level["attempts"],
            "first try": level["firstTry"]["share"] if level["seeds"] else float("nan"),
            "first try, no offer": number((level.get("firstTryUnaided") or {}).get("share"))
            if level["seeds"] else float("nan"),
            "in the end": level["cleared"]["share"] if level["seeds"] else float("nan"),
            "time left p10": number(time_left.get("p10")),
            "time left median": number(time_left.get("median")),
            "time left p90": number(time_left.get("p90")),
            "clock": number(timer.get("median")),
            "ads per seed": number(level.get("adsWatched")) / seeds,
            "coins earned per seed": number(level.get("coinsEarned")) / seeds,
            "coins spent per seed": number(level.get("coinsSpent")) / seeds,
            "hints per seed": number(level.get("hintsUsed")) / seeds,
            "lives lost per seed": number(level.get("livesLost")) / seeds,
        }
        for offer in END_OFFERS:
            met = (offers or {}).get(offer, {}).get("met", 0) if offers is not None else None
            row[f"{offer} met"] = number(met) / attempts
        for reason in FAIL_REASONS:
            row[f"failed: {reason}"] = number(failed.get(reason) if failed is not None else None) / attempts
        rows.append(row)
    return pd.DataFrame(rows).set_index("level")


def compare_data(aggregate, base, base_dir, run_dir, data_change):
    """The data files that differ between the runs; refuses other data unless asked."""
    if aggregate["dataHash"] == base["dataHash"]:
        return []
    if not data_change:
        raise ReportError(
            f"--base {base_dir} played on other data: its data hash is {base['dataHash']}, that of "
            f"{run_dir} is {aggregate['dataHash']}; give --data-change to compare what a data change did")
    ours, theirs = aggregate.get("dataFiles", {}), base.get("dataFiles", {})
    return sorted(name for name in set(ours) | set(theirs) if ours.get(name) != theirs.get(name))


def band(ax, frame, label, style, colour):
    ax.plot(frame.index, frame["time left median"], style, color=colour, label=f"{label}: median")
    ax.fill_between(frame.index, frame["time left p10"], frame["time left p90"], color=colour, alpha=0.2,
                    label=f"{label}: 10th to 90th percentile")


def new_plot(title, ylabel):
    fig, ax = plt.subplots(figsize=(9, 4.2), dpi=100)
    ax.set_title(title)
    ax.set_xlabel("level")
    ax.set_ylabel(ylabel)
    ax.grid(True, alpha=0.3)
    return fig, ax


def save(fig, ax, folder, name):
    if ax.get_legend_handles_labels()[0]:
        ax.legend(fontsize=8, loc="best")
    fig.tight_layout()
    fig.savefig(os.path.join(folder, f"{name}.png"))
    plt.close(fig)


def plot_completion(runs, folder):
    fig, ax = new_plot("Levels cleared", "share of seeds")
    for label, frame, style, colour in runs:
        ax.plot(frame.index, frame["first try"], style, marker="o", color=colour, label=f"{label}: at the first try")
        ax.plot(frame.index, frame["in the end"], style, color=colour, alpha=0.45, label=f"{label}: in the end")
        if frame["first try, no offer"].notna().any():
            ax.plot(frame.index, frame["first try, no offer"], style, marker="^", color=colour, alpha=0.8,
                    label=f"{label}: at the first try with no offer taken")
    ax.set_ylim(-0.03, 1.03)
    save(fig, ax, folder, "completion")


def plot_time_left(runs, folder):
    fig, ax = new_plot("Countdown seconds left when the level is cleared", "seconds")
    for label, frame, style, colour in runs:
        band(ax, frame, label, style, colour)
        ax.plot(frame.index, frame["clock"], ":", color=colour, alpha=0.6, label=f"{label}: the clock given")
    save(fig, ax, folder, "time_left")


def plot_offers(runs, folder):
    fig, (ax, ads) = plt.subplots(1, 2, figsize=(11, 4.2), dpi=100)
    colours = dict(zip(END_OFFERS, plt.rcParams["axes.prop_cycle"].by_key()["color"]))
    for label, frame, style, colour in runs:
        for offer in END_OFFERS:
            if frame[f"{offer} met"].fillna(0).any():
                ax.plot(frame.index, frame[f"{offer} met"], style, marker=".", color=colours[offer],
                        label=f"{label}: {offer}")
        ads.plot(frame.index, frame["ads per seed"], style, marker="s", color=colour, label=label)
    ax.set_title("Offers met per attempt")
    ax.set_ylabel("share of attempts")
    ads.set_title("Ads watched per seed")
    ads.set_ylabel("ads")
    for axis in (ax, ads):
        axis.set_xlabel("level")
        axis.grid(True, alpha=0.3)
        if axis.get_legend_handles_labels()[0]:
            axis.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(folder, "offers.png"))
    plt.close(fig)


def plot_coins(runs, lines_of_runs, folder):
    fig, (ax, balance) = plt.subplots(1, 2, figsize=(11, 4.2), dpi=100)
    width = 0.8 / len(runs)
    for n, (label, frame, style, colour) in enumerate(runs):
        shift = (n - (len(runs) - 1) / 2) * width
        ax.bar(frame.index + shift, frame["coins earned per seed"], width, color=colour, alpha=0.8,
               label=f"{label}: earned")
        ax.bar(frame.index + shift, -frame["coins spent per seed"], width, color=colour, alpha=0.4,
               label=f"{label}: spent")
        lines = lines_of_runs[n]
        if not lines.empty and lines["coins"].notna().any():
            held = lines.groupby("played")["coins"]
            balance.plot(held.median().index, held.median(), style, color=colour, label=f"{label}: median")
            balance.fill_between(held.median().index, held.quantile(0.1), held.quantile(0.9), color=colour,
                                 alpha=0.2)
    ax.axhline(0, color="grey", linewidth=0.8)
    ax.set_title("Coins in (up) and out (down) per seed")
    ax.set_xlabel("level")
    ax.set_ylabel("coins")
    ax.grid(True, alpha=0.3)
    balance.set_title("Coins held after each level played")
    balance.set_xlabel("levels played")
    balance.set_ylabel("coins")
    balance.grid(True, alpha=0.3)
    for axis in (ax, balance):
        if axis.get_legend_handles_labels()[0]:
            axis.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(folder, "coins.png"))
    plt.close(fig)


def plot_failures(runs, folder):
    fig, ax = new_plot("Attempts that did not clear, by why", "share of attempts")
    width = 0.8 / len(runs)
    colours = {"time": "tab:red", "tray": "tab:orange", "quit": "tab:purple", "other": "tab:grey"}
    for n, (label, frame, _, _) in enumerate(runs):
        shift = (n - (len(runs) - 1) / 2) * width
        bottom = pd.Series(0.0, index=frame.index)
        for reason in FAIL_REASONS:
            share = frame[f"failed: {reason}"].fillna(0)
            ax.bar(frame.index + shift, share, width, bottom=bottom, color=colours[reason],
                   alpha=0.9 if n == 0 else 0.45, label=f"{label}: {reason}")
            bottom += share
    save(fig, ax, folder, "failures")


def cell(value, digits=2):
    if value is None or (isinstance(value, float) and math.isnan(value)):
        return "absent"
    if digits == 0:
        return str(int(value))
    if isinstance(value, float):
        return f"{value:.{digits}f}"
    return str(value)


TABLE_COLUMNS = ["levelId", "round", "seeds", "attempts", "first try", "in the end", "time left median", "clock",
                 "TimeIsUp met", "NoFreePlaces met", "ads per seed", "coins earned per seed",
                 "coins spent per seed", "lives lost per seed"]
DIFFERENCE_COLUMNS = ["first try", "in the end", "time left median", "TimeIsUp met", "ads per seed"]


def table(frame, base):
    head = ["level"] + TABLE_COLUMNS + ([f"Δ {c}" for c in DIFFERENCE_COLUMNS] if base is not None else [])
    rows = ["<tr>" + "".join(f"<th>{html.escape(h)}</th>" for h in head) + "</tr>"]
    for level, row in frame.iterrows():
        cells = [str(level)] + [cell(row[c], 0 if c in ("levelId", "round", "seeds", "attempts") else 2) for c in TABLE_COLUMNS]
        if base is not None:
            for c in DIFFERENCE_COLUMNS:
                before = base[c].get(level, float("nan")) if level in base.index else float("nan")
                difference = row[c] - before
                cells.append("absent" if math.isnan(difference) else f"{difference:+.2f}")
        rows.append("<tr>" + "".join(f"<td>{html.escape(c)}</td>" for c in cells) + "</tr>")
    return "<table>\n" + "\n".join(rows) + "\n</table>"


def describe(aggregate, folder):
    missing = aggregate.get("missing", [])
    text = (f"<p><b>{html.escape(folder)}</b>: policy {html.escape(str(aggregate['policy']))}, "
            f"seeds {html.escape(str(aggregate['seeds']))} ({aggregate.get('seedsPlayed', '?')} played), "
            f"{aggregate.get('levels', '?')} levels each, data {html.escape(aggregate['dataHash'])}</p>")
    if missing:
        text += "<p>Missing seeds (their figures are left out):</p><ul>" + "".join(
            f"<li>seed {m['seed']}: {html.escape(m['why'])}<br><code>{html.escape(m['replay'])}</code></li>"
            for m in missing) + "</ul>"
    return text


def write_report(args):
    aggregate = read_aggregate(args.dir)
    lines = read_lines(args.dir)
    frame = per_level(aggregate, os.path.join(args.dir, "aggregate.json"))
    runs = [("this run", frame, "-", "tab:blue")]
    lines_of_runs = [lines]
    base_frame = None
    changed = []
    if args.base:
        base = read_aggregate(args.base)
        changed = compare_data(aggregate, base, args.base, args.dir, args.data_change)
        base_frame = per_level(base, os.path.join(args.base, "aggregate.json"))
        runs.append(("base", base_frame, "--", "tab:grey"))
        lines_of_runs.append(read_lines(args.base))
    out = args.out or args.dir
    os.makedirs(out, exist_ok=True)
    plot_completion(runs, out)
    plot_time_left(runs, out)
    plot_offers(runs, out)
    plot_coins(runs, lines_of_runs, out)
    plot_failures(runs, out)
    parts = ["<!doctype html><html><head><meta charset='utf-8'><title>Tidy Trio balance report</title>",
             "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;font-size:13px}"
             "td,th{border:1px solid #ccc;padding:2px 6px;text-align:right}img{max-width:100%}</style>",
             "</head><body><h1>Tidy Trio balance report</h1>", describe(aggregate, args.dir)]
    if args.base:
        parts.append("<h2>Compared with the base run</h2>" + describe(base, args.base))
        if changed:
            parts.append("<p>Data files that differ: " + ", ".join(html.escape(c) for c in changed) + "</p>")
        else:
            parts.append("<p>Both runs played on the same data.</p>")
    for name, heading in zip(PLOTS, ["Cleared at the first try and in the end", "Time left", "Offers and ads",
                                     "Coins in and out", "Why levels failed"]):
        parts.append(f"<h2>{heading}</h2><img src='{name}.png' alt='{heading}'>")
    parts.append("<h2>Per level</h2><p>Levels in the order played: the cycled levels come round again "
                 "(round 1, 2, ...) as levels of their own. Shares are of the seeds that started the level "
                 "(cleared) or of its attempts (offers met); \"absent\": the run's lines do not carry the "
                 "field.</p>")
    parts.append(table(frame, base_frame))
    parts.append("</body></html>\n")
    with open(os.path.join(out, "report.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    return os.path.join(out, "report.html")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("dir", help="the folder of a run of many seeds (tidytrio bot --seeds ... --out DIR)")
    parser.add_argument("--base", metavar="DIR2", help="a run to compare with, e.g. before a data change")
    parser.add_argument("--data-change", action="store_true",
                        help="compare with a base run over other data, listing the files that differ")
    parser.add_argument("--out", metavar="FOLDER", help="write report.html and its plots here (default: DIR)")
    args = parser.parse_args(argv)
    try:
        written = write_report(args)
    except ReportError as e:
        print(f"balance_report: {e}", file=sys.stderr)
        return 2
    print(f"balance_report: wrote {written}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
