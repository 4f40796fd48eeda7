#!/usr/bin/env python3
"""kill_trials.py GAME CONTENT TRIALS MODE [SEED]: kill -9 trials against the headless game.

MODE play: each trial goes on with the same profile and plays a script (care scene buttons and coins, a
level loaded and played, the quest board), writing the step number KillTrialStep before each `frames 1`;
the game is killed at a random moment. MODE recovery: before each trial the profile's header is wiped, so
the game starts by moving it aside and restoring its backup, and the kill lands early (mostly inside the
restore). After each kill the profile is reopened by the game: it must pass integrity_check, and hold
every step whose frame ended (its `frames 1` answered) and everything its backup held before the trial.
Prints one line of counts; exit status 1 if any trial lost something."""
import os, random, signal, sqlite3, subprocess, sys, tempfile, threading, time

game, content, trials, mode = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
seed = int(sys.argv[5]) if len(sys.argv) > 5 else int(time.time())
rng = random.Random(seed)
folder = tempfile.mkdtemp(prefix="yearling-kill-")
db = os.path.join(folder, "profile.sqlite")

PLAY = [
    "scene", "call MainMenuScript.AddCash 50", "press /Canvas/MainMenu/QuestsBtn",
    "call DailyQuestScript.UpdateTaskWithKills", "setpref FoxKilled int 3", "press /Canvas/MainMenu/PlayBtn",
    "call LevelSelectionScript.LevelButtonClicked 1", "frames 10", "load 1", "frames 5",
    "call GameplayHandlerScript.AddCash 50", "call GameplayHandlerScript.AddDiamond 2",
    "call GameplayHandlerScript.AddExperience 50", "call GameplayHandlerScript.UpdateKillCount 1", "frames 5",
    "load 0", "frames 3",
]

def step_in(path):
    try:
        con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
        row = con.execute("SELECT value FROM profile WHERE key = 'KillTrialStep'").fetchone()
        con.close()
        return int(row[0]) if row else 0
    except sqlite3.Error:
        return 0

def reopen():
    """The game opens the profile and reports the step; returns (step, stderr)."""
    out = subprocess.run([game, "--headless", "--content", content, "--profile", folder],
                         input="pref KillTrialStep\n", capture_output=True, text=True, timeout=120)
    value = out.stdout.strip().splitlines()[0] if out.stdout.strip() else "null"
    return (0 if value == "null" else int(value)), out.returncode, out.stderr

def integrity():
    con = sqlite3.connect("file:%s?mode=ro" % db, uri=True)
    verdict = con.execute("PRAGMA integrity_check").fetchone()[0]
    con.close()
    return verdict

step = 0
lost = bad = restores = told_by_child = alarms = 0
for trial in range(trials):
    before_backup = step_in(db + ".backup")
    if mode == "recovery" and os.path.exists(db):
        with open(db, "r+b") as f:
            f.write(b"\0" * 100)
    child_err = tempfile.TemporaryFile(mode="w+")
    proc = subprocess.Popen([game, "--headless", "--content", content, "--profile", folder],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=child_err,
                            text=True, bufsize=1)
    ended = [0]

    def drive():
        global step
        i = 0
        try:
            while True:
                line = PLAY[i % len(PLAY)]
                i += 1
                proc.stdin.write(line + "\n")
                if not proc.stdout.readline():
                    return
                step += 1
                proc.stdin.write("setpref KillTrialStep int %d\nframes 1\n" % step)
                if not proc.stdout.readline():
                    return
                if proc.stdout.readline().strip() == "ok":
                    ended[0] = step
                else:
                    return
        except (BrokenPipeError, ValueError, OSError):
            return

    driver = threading.Thread(target=drive, daemon=True)
    driver.start()
    # The restore is done a few milliseconds after the process starts; the play goes on for seconds.
    delay = rng.uniform(0.0, 0.06) if mode == "recovery" else rng.uniform(0.1, 3.0)
    time.sleep(delay)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    driver.join(timeout=10)
    try:
        proc.stdin.close()
    except (BrokenPipeError, OSError):
        pass
    child_err.seek(0)
    if "last good copy" in child_err.read():
        told_by_child += 1
    child_err.close()
    got, code, err = reopen()
    if "last good copy" in err:
        restores += 1
    if mode == "play" and "yearling: Your profile" in err:
        alarms += 1 # a kill during play leaves nothing to repair
        print("trial %d: the reopen repaired something: %s" % (trial, err.strip()[-300:]))
    verdict = integrity()
    must = max(ended[0], before_backup if mode == "recovery" else 0)
    if code not in (0, 1) or verdict != "ok":
        bad += 1
        print("trial %d: reopen exit %d, integrity %s: %s" % (trial, code, verdict, err.strip()[-300:]))
    if got < must:
        lost += 1
        print("trial %d: lost steps: holds %d, needs %d (ended %d, backup %d)" %
              (trial, got, must, ended[0], before_backup))
    step = max(step, got)

print("kill trials (%s): seed %d, %d trials, %d lost a step, %d failed integrity or reopen, %d false alarms; "
      "the killed game had told of a restore in %d, the reopen finished one in %d; last step %d" %
      (mode, seed, trials, lost, bad, alarms, told_by_child, restores, step))
sys.exit(1 if lost or bad or alarms else 0)
