#!/usr/bin/env python3
"""Runs the peer comparison side by side on one CSV: the kalvento command line rendering the peer
report, the same report written with ReportLab, and the floors (the same texts drawn through
QPdfWriter, the CSV read in plain C++ and through our CSV dataset). Prints wall time, peak resident memory, pages and bytes
per page of each, the ratios to Kalvento, and fails when the two reports' grand totals differ.

    run_peer.py [--build build/release] [--rows 100000] [--no-reportlab] [--work DIR]

ReportLab is Debian's python3-reportlab (scripts/install-deps.sh installs it); it is run with the
system's /usr/bin/python3, which sees the Debian packages.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def measure(command):
    """Runs command; returns (wall seconds, peak RSS in MB)."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}\n{process.stderr.read().decode(errors='replace')}")
    return wall, usage.ru_maxrss / 1024.0


def pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def grand_totals(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    line = next((l for l in text.splitlines() if "Grand totals" in l), None)
    return line.split()[2:] if line else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--rows", type=int, default=100000)
    parser.add_argument("--no-reportlab", action="store_true")
    parser.add_argument("--work")
    args = parser.parse_args()
    tool = os.path.join(args.build, "bench/peer/peer-tool")
    kalvento = os.path.join(args.build, "apps/kalvento/kalvento")
    work = args.work or tempfile.mkdtemp(prefix="klv-peer-")
    os.makedirs(work, exist_ok=True)
    csv, klv = os.path.join(work, "rows.csv"), os.path.join(work, "peer.klv")
    subprocess.run([tool, "data", str(args.rows), csv], check=True)
    subprocess.run([tool, "report", klv], check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))

    runs = {}
    out = os.path.join(work, "kalvento.pdf")
    runs["Kalvento"] = measure([kalvento, "render", klv, "--data", f"Rows=csv:{csv}", "-o", out]) + (out,)
    if not args.no_reportlab:
        out = os.path.join(work, "reportlab.pdf")
        runs["ReportLab"] = measure(["/usr/bin/python3", os.path.join(HERE, "peer_reportlab.py"), csv, out]) + (out,)
    out = os.path.join(work, "qpdfwriter.pdf")
    runs["raw QPdfWriter"] = measure([tool, "qpdf", csv, out]) + (out,)
    runs["plain CSV read"] = measure([tool, "plain", csv]) + (None,)
    runs["CSV dataset read"] = measure([tool, "dataset", csv]) + (None,)

    base_wall = runs["Kalvento"][0]
    print(f"{args.rows} rows, {os.path.getsize(csv) / 1e6:.1f} MB of CSV ({work})")
    print(f"{'':16} {'wall s':>8} {'peak MB':>8} {'pages':>7} {'KB/page':>8} {'time / Kalvento':>16}")
    for name, (wall, rss, pdf) in runs.items():
        count = pages(pdf) if pdf else 0
        per_page = f"{os.path.getsize(pdf) / count / 1024:.1f}" if pdf else "-"
        print(f"{name:16} {wall:8.2f} {rss:8.0f} {count or '-':>7} {per_page:>8} {wall / base_wall:15.2f}x")

    ours = grand_totals(runs["Kalvento"][2])
    print(f"grand totals: Kalvento {ours}")
    if "ReportLab" in runs:
        theirs = grand_totals(runs["ReportLab"][2])
        print(f"grand totals: ReportLab {theirs}")
        if not ours or ours != theirs:
            sys.exit("the grand totals differ")


if __name__ == "__main__":
    main()
