#!/usr/bin/env python3
"""The game's performance figures, each against a bare SDL2 + OpenGL program measured in the
same run, so that the load of a shared machine cancels out of the ratios.

    python3 scripts/bench.py                 # after a build in build/
    python3 scripts/bench.py --runs 5 --frames 1000

Measures, in a real window (under Xvfb when there is no display):
  start-up   exec -> first frame -> exit (--no-splash-delay --frames 1), median of --runs
  peak RSS   the whole process: the baseline's one frame against the first level in play
  level      --frames frames of the first level in play, uncapped (--fps 0): time the game
             spent on a frame, draw calls and texture switches a frame
  menu       the same for the main menu
  cap        the level at the default pacing: frames a second and CPU share of one core
The baseline is tests/bench/baseline (zephyra_baseline in the build folder).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAYER = ('<GameInfo version="1"><Profiles><Player name="Ann" firstMultIsShow="1" hintsEnabled="0"/></Profiles>'
          '<ActivePlayer name="Ann"/></GameInfo>')
# Play, Set sail on the map, then the level runs (as scripts/screenshots.sh).
LEVEL_EVENTS = "5 ldown 400 230\n6 lup\n60 ldown 720 510\n61 lup\n"
LEVEL_SKIP = 420  # frames until the level is in play
MENU_SKIP = 60


def run(cmd, cwd, env):
    """Runs cmd; returns (wall seconds, peak RSS in MB, standard output)."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit("bench: %s failed with %d" % (" ".join(cmd), proc.returncode))
    return wall, usage.ru_maxrss / 1024.0, out


def frame_stats(out):
    m = re.search(r"^frame-stats (.*)$", out, re.M)
    if not m:
        sys.exit("bench: no frame-stats line in the output")
    return {k: float(v) for k, v in (item.split("=") for item in m.group(1).split())}


def spread(values, unit, digits=1):
    fmt = "%%.%df" % digits
    return (fmt + " %s (%s-%s)") % (statistics.median(values), unit, fmt % min(values), fmt % max(values))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default build/)")
    ap.add_argument("--zephyra", help="the game's binary (default BUILD/zephyra)")
    ap.add_argument("--game-dir", help="its installation folder (default BUILD/game)")
    ap.add_argument("--runs", type=int, default=5, help="start-up runs of each program")
    ap.add_argument("--frames", type=int, default=1000, help="frames of the level and the menu")
    args = ap.parse_args()

    if not os.environ.get("DISPLAY") and not os.environ.get("ZEPHYRA_BENCH_XVFB"):
        if not shutil.which("xvfb-run"):
            sys.exit("bench: no display and no xvfb-run")
        env = dict(os.environ, ZEPHYRA_BENCH_XVFB="1")
        os.execvpe("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable]
                   + sys.argv, env)

    build = os.path.abspath(args.build)
    zephyra = os.path.abspath(args.zephyra or os.path.join(build, "zephyra"))
    game_src = os.path.abspath(args.game_dir or os.path.join(build, "game"))
    baseline = os.path.join(build, "zephyra_baseline")
    for path in (zephyra, baseline, game_src):
        if not os.path.exists(path):
            sys.exit("bench: %s is missing (build first)" % path)

    # An older binary without --fps and the frame figures: start-up and memory only.
    legacy = "--fps" not in subprocess.run([zephyra, "--help"], capture_output=True, text=True).stdout
    uncapped = [] if legacy else ["--fps", "0"]

    work = tempfile.mkdtemp(prefix="zephyra-bench-")
    try:
        game = os.path.join(work, "game")
        shutil.copytree(game_src, game)
        fsdata = os.path.join(os.path.dirname(game_src), "fsdata")
        if os.path.isdir(fsdata):
            shutil.copytree(fsdata, os.path.join(work, "fsdata"))
        with open(os.path.join(game, "GameInfo.xml"), "w") as f:
            f.write(PLAYER)
        with open(os.path.join(game, "level.txt"), "w") as f:
            f.write(LEVEL_EVENTS)
        env = dict(os.environ, ALSOFT_DRIVERS="null")

        def game_run(extra, stats_skip=None):
            e = dict(env, XDG_DATA_HOME=os.path.join(work, "home"))
            if stats_skip is not None:
                e["ZEPHYRA_FRAME_STATS"] = str(stats_skip)
            shutil.rmtree(os.path.join(work, "home"), ignore_errors=True)
            return run([zephyra, "--no-splash-delay", "--fixed-dt", "0.02", "--seed", "5"] + extra, game, e)

        def base_run(frames, stats=False):
            e = dict(env)
            if stats:
                e["ZEPHYRA_FRAME_STATS"] = "1"
            return run([baseline, "--frames", str(frames)], work, e)

        # Warm the file cache and the GL driver once each, then alternate so that the two
        # programs see the same load.
        base_run(1)
        game_run(["--frames", "1"] + uncapped)
        base_starts, game_starts, base_rss = [], [], []
        for _ in range(args.runs):
            wall, rss, _ = base_run(1)
            base_starts.append(wall * 1000)
            base_rss.append(rss)
            wall, _, _ = game_run(["--frames", "1"] + uncapped)
            game_starts.append(wall * 1000)

        level_args = ["--input", "level.txt", "--frames", str(LEVEL_SKIP + args.frames)] + uncapped
        _, level_rss, out = game_run(level_args, LEVEL_SKIP)
        if legacy:
            print("start-up %s, baseline %s, ratio %.2f; peak RSS %.1f MB, baseline %.1f MB, ratio %.2f" % (
                spread(game_starts, "ms", 0), spread(base_starts, "ms", 0),
                statistics.median(game_starts) / statistics.median(base_starts), level_rss,
                statistics.median(base_rss), level_rss / statistics.median(base_rss)))
            return
        level = frame_stats(out)
        _, _, out = game_run(["--fps", "0", "--frames", str(MENU_SKIP + args.frames)], MENU_SKIP)
        menu = frame_stats(out)
        _, _, out = base_run(args.frames, stats=True)
        base_frames = frame_stats(out)
        cap_frames = 300
        _, _, out = game_run(["--input", "level.txt", "--frames", str(LEVEL_SKIP + cap_frames)], LEVEL_SKIP)
        cap = frame_stats(out)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    b_start = statistics.median(base_starts)
    g_start = statistics.median(game_starts)
    b_rss = statistics.median(base_rss)
    b_work = base_frames["work_ms"]
    rows = [
        ("start-up, exec to first frame to exit", spread(game_starts, "ms", 0), spread(base_starts, "ms", 0),
         g_start / b_start, "<= 1.3"),
        ("peak RSS, level in play", "%.1f MB" % level_rss, "%.1f MB" % b_rss, level_rss / b_rss, "<= 1.25"),
        ("level frame (game's own time)", "%.2f ms" % level["work_ms"], "%.2f ms" % b_work,
         level["work_ms"] / b_work, ""),
        ("menu frame (game's own time)", "%.2f ms" % menu["work_ms"], "%.2f ms" % b_work,
         menu["work_ms"] / b_work, ""),
        ("level draw calls a frame", "%.1f" % level["draw_calls"], "1", level["draw_calls"], ""),
        ("level texture switches a frame", "%.1f (max %d)" % (level["texture_switches"],
                                                          level["max_texture_switches"]), "1",
         level["texture_switches"], "<= 10"),
        ("menu draw calls a frame", "%.1f" % menu["draw_calls"], "1", menu["draw_calls"], ""),
        ("menu texture switches a frame", "%.1f (max %d)" % (menu["texture_switches"],
                                                         menu["max_texture_switches"]), "1",
         menu["texture_switches"], ""),
        ("level at the default pace: fps", "%.1f" % cap["fps"], "", None, "60 +- 1"),
        ("level at the default pace: CPU of one core", "%.0f %%" % (cap["cpu"] * 100), "", None, "<= 35 %"),
    ]
    print("%-44s %-26s %-26s %-8s %s" % ("figure", "Zephyra", "baseline", "ratio", "goal"))
    for name, g, b, ratio, goal in rows:
        print("%-44s %-26s %-26s %-8s %s" % (name, g, b, "" if ratio is None else "%.2f" % ratio, goal))


if __name__ == "__main__":
    main()
