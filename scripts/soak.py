#!/usr/bin/env python3
"""soak.py GAME CONTENT SECONDS [SEED]: drives `GAME --headless` with random console lines (commands with
random, edge and out-of-range arguments, on the classes and operations the sources describe) for SECONDS,
one line at a time, each answer read before the next line. Prints the count of lines and error replies, the
resident memory every 30 s, and how the game ended; exit status 1 if it crashed or stopped answering."""
import os, random, re, subprocess, sys, tempfile, time, glob

game, content, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
seed = int(sys.argv[4]) if len(sys.argv) > 4 else int(time.time())
rng = random.Random(seed)
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

classes, operations, fields = [], [], []
for path in glob.glob(os.path.join(root, "src", "**", "*.hpp"), recursive=True) + \
        glob.glob(os.path.join(root, "src", "**", "*.cpp"), recursive=True):
    text = open(path, errors="replace").read()
    names = re.findall(r'type_name = "(\w+)"', text)
    classes += names
    cls = names[0] if names else None
    for op in re.findall(r'\.operation\("(\w+)"', text):
        operations.append((cls, op))
    for f in re.findall(r'\.field\("(\w+)"', text):
        fields.append((cls, f))
classes = sorted(set(classes)) or ["MainMenuScript"]

def number():
    return rng.choice(["-1", "0", "1", "2", "5", "10", "11", "2147483647", "-2147483648", "2147483648",
                       "1e40", "-0.5", "3.5", "nan", "inf", "-inf", "99999999999999999999", str(rng.randint(-50, 50))])

def text():
    return '"' + rng.choice(["", "x" * rng.choice([1, 100, 5000]), "Apple", "a\\\"b", "\\\\", "Ünï"]) + '"'

def arg():
    return rng.choice([number, number, text, ref])()

def ref():
    return rng.choice(["/", "/Canvas", "/Canvas/MainMenu/PlayBtn", "@" + rng.choice(classes), "#Player", "#Player[3]",
                       "@MainMenuScript.LevelSelection", "@LevelSelectionScript.locks[" + number() + "]", "/0/1/..", "/x/y"])

def owner(pair):
    return pair[0] or rng.choice(classes)

def line():
    kind = rng.random()
    if kind < 0.30 and operations:
        c, op = rng.choice(operations)
        return "call %s.%s %s" % (c or rng.choice(classes), op, " ".join(arg() for _ in range(rng.randint(0, 3))))
    if kind < 0.40:
        return "frames " + rng.choice(["1", "2", "5", "30", "0", "-1", "x"])
    if kind < 0.45:
        return "load " + rng.choice(["0", "1", "2", "3", "4", "MainMenu", "99", "-1", "Nope"])
    if kind < 0.55 and fields:
        c, f = rng.choice(fields)
        return "get %s.%s" % (c or rng.choice(classes), f)
    if kind < 0.60 and fields:
        c, f = rng.choice(fields)
        return "set %s.%s %s" % (c or rng.choice(classes), f, arg())
    if kind < 0.68:
        key = rng.choice(["Cash", "Diamond", "CurrentLevel", "totalLevels", "Name", "LastChestOpen", "DayNo",
                          "HealthAmount", "Bus2Status", "Soak" + str(rng.randint(0, 20))])
        return rng.choice(["setpref %s int %s" % (key, number()), "setpref %s float %s" % (key, number()),
                           "setpref %s text %s" % (key, text()), "pref " + key, "prefs"])
    if kind < 0.72:
        return rng.choice(["clock " + number(), "clock +" + number(), "clock real", "seed " + number()])
    if kind < 0.80:
        return rng.choice(["press " + ref(), "type %s %s" % (ref(), text()), "screenpos " + ref(),
                           "pointer %s %s %s" % (rng.choice(["down", "move", "up", "sideways"]), number(), number()),
                           "drag %s %s %s 0.1" % (ref(), number(), number()), "touch %s %s" % (ref(), ref()),
                           "untouch %s %s" % (ref(), ref())])
    if kind < 0.88:
        return rng.choice(["scene", "log", "analytics", "timescale", "find Player", "tree /Canvas", "ads shown",
                           "ads interstitial on", "ads rewarded off", "ads finish true", "wait 0.05"])
    # garbage
    return "".join(rng.choice("abc @#/\"[]{}.0123456789-\\ \t") for _ in range(rng.randint(0, 60)))

profile = tempfile.mkdtemp(prefix="yearling-soak-")
env = dict(os.environ)
# The settings panel writes the settings file: random presses write this run's own, never the user's.
proc = subprocess.Popen([game, "--headless", "--content", content, "--profile", profile,
                         "--settings", os.path.join(profile, "settings.json")],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                        text=True, bufsize=1, errors="replace")

def rss_mb():
    try:
        for l in open("/proc/%d/status" % proc.pid):
            if l.startswith("VmRSS:"):
                return int(l.split()[1]) / 1024.0
    except OSError:
        return None

start = time.time()
lines = errors = 0
curve = []
next_sample = start
hung = False
try:
    while time.time() - start < seconds:
        if time.time() >= next_sample:
            curve.append((round(time.time() - start), rss_mb()))
            next_sample += 30
            # As it goes, so that a soak cut short still leaves its counts.
            print("at %d s: %d lines, %d errors, %.1f MB" % (curve[-1][0], lines, errors, curve[-1][1] or 0),
                  flush=True)
        l = line()
        if l.strip() == "" or l.lstrip().startswith("#"):
            continue
        proc.stdin.write(l.replace("\n", " ") + "\n")
        reply = proc.stdout.readline()
        if reply == "":
            break
        lines += 1
        if reply.startswith("error:"):
            errors += 1
except BrokenPipeError:
    pass
curve.append((round(time.time() - start), rss_mb()))
try:
    proc.stdin.close()
except BrokenPipeError:
    pass
try:
    code = proc.wait(timeout=120)
except subprocess.TimeoutExpired:
    hung = True
    proc.kill()
    code = proc.wait()
err = proc.stderr.read()
crashed = hung or code not in (0, 1) or "Sanitizer" in err or "runtime error" in err
print("soak: seed %d, %.0f s, %d lines answered, %d error replies, exit %d%s" %
      (seed, time.time() - start, lines, errors, code, " (hung)" if hung else ""))
print("memory (s, MB): " + " ".join("%d:%.1f" % (t, m) for t, m in curve if m is not None))
if crashed:
    print("CRASH: last stderr lines:\n" + "\n".join(err.splitlines()[-30:]))
sys.exit(1 if crashed else 0)
