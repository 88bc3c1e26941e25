#!/usr/bin/python3
"""Makes every sound of the game into assets/audio/ from scratch with sox and espeak-ng.

- One short effect per clip of the sound player (click1 ... spin), synthesised with sox.
- voice1 ... voice5: spoken praise and warnings from espeak-ng, brightened, given a little
  room and normalised.
- music1, music2: two looping tunes written out below as notes and rendered with sox synth.
  Each loop is cut from the second pass of a tune played twice, so the reverb tail of the
  loop's end is already present at its start and the join is seamless.

Everything is synthesised at 44.1 kHz and stored as mono Ogg Vorbis at 22.05 kHz. sox runs
with -R (repeatable random numbers), so the same tools give the same files. A clipping
warning from sox stops the script. At the end it prints each file's peak and length
(decoded again with sox) as a Markdown table and checks the loops' joins.

Usage: tools/make_audio.py [--out assets/audio] [--only NAME ...]
"""

import argparse
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

RATE = 44100  # synthesis rate (sox's pluck needs 44.1 kHz or more)
OUT_RATE = 22050
EFFECT_QUALITY = 3  # Vorbis quality for effects and voices
MUSIC_QUALITY = 0  # and for the longer tunes
PEAK_LIMIT = 0.9

WORK = Path(".")  # replaced by a temporary directory in main()
_counter = [0]


def tmp(stem="t"):
    _counter[0] += 1
    return WORK / f"{stem}{_counter[0]}.wav"


def run(cmd):
    r = subprocess.run([str(c) for c in cmd], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"failed: {' '.join(map(str, cmd))}\n{r.stderr}")
    if "WARN" in r.stderr:  # clipping, pads not applied and the like all spoil a clip
        sys.exit(f"warning from: {' '.join(map(str, cmd))}\n{r.stderr}")
    return r


def sox(*args):
    return run(["sox", "-R", "-V2", *args])


# ---------------------------------------------------------------- building blocks


def synth(length, *tones, chain=(), voices=1):
    """A new file from `sox -n ... synth length tones... chain...`; several voices are mixed."""
    out = tmp("s")
    head = ["-r", RATE, "-c", voices, "-n", "-c", 1] if voices > 1 else ["-r", RATE, "-c", 1, "-n"]
    # synth writes at full scale; the headroom keeps filters and fades after it from clipping
    sox(*head, out, "synth", length, *tones, "gain", -6, *chain)
    return out


def fx(src, *chain):
    out = tmp("f")
    sox(src, out, *chain)
    return out


def mix(parts, length=None):
    """Mixes (file, start seconds, volume) parts; every volume is kept as given."""
    padded = []
    for f, start, vol in parts:
        p = fx(f, "pad", f"{start:.5f}") if start > 0 else f
        padded += ["-v", f"{vol:.4f}", p]
    out = tmp("m")
    if len(parts) == 1:
        sox(*padded, out)
    else:
        sox("-m", *padded, out)
    if length is not None:
        out = fx(fx(out, "pad", "0", f"{length:.4f}"), "trim", "0", f"{length:.4f}")
    return out


def concat(files):
    out = tmp("c")
    sox(*files, out)
    return out


def silence(seconds):
    return synth(f"{round(seconds * RATE)}s", "sine", "0", chain=("vol", "0"))


def noise_burst(length, colour="whitenoise", band=None, fade=("q", 0.001), gain=-3):
    """Noise of a given colour, optionally band-passed, that decays over `length`."""
    chain = []
    if band:
        chain += ["sinc", f"{band[0]}-{band[1]}"]
    chain += ["fade", fade[0], fade[1], length, length - fade[1], "gain", gain]
    return synth(length, colour, chain=chain)


def ping(note, length, wave="sine", gain=-3, attack=0.002, kind="l"):
    """A struck tone that dies away over its length (logarithmic fade: fast, then slow)."""
    return synth(length, wave, note, chain=("fade", kind, attack, length, length - attack, "gain", gain))


def pluck(note, length, gain=-3):
    return synth(length, "pluck", note, chain=("fade", "q", 0.002, length, min(0.05, length / 3), "gain", gain))


def room(src, length, fade_out, reverberance=25, hf=50, size=60, predelay=0, pre=(), tail=None):
    """Adds a little reverb and lets it ring out to `length` seconds (or for `tail` seconds
    after the sound), fading the last part. The padding needs its own sox run: a pad in the
    same chain as the reverb is not applied."""
    padded = fx(src, "pad", 0, tail if tail is not None else length)
    cut = () if tail is not None else ("trim", 0, length)
    return fx(padded, *pre, "reverb", reverberance, hf, size, 0, predelay, 0, *cut, "fade", "q", 0, "-0", fade_out)


def finish(src, dest, peak_db, quality=EFFECT_QUALITY, extra=()):
    """Resamples to the stored rate, sets the peak, and writes Ogg Vorbis."""
    sox(src, "-r", OUT_RATE, "-c", 1, "-C", quality, dest, *extra, "gain", "-n", peak_db)


# ---------------------------------------------------------------- effects

def click1():
    # a light, high tick
    body = ping("2400:1500", 0.035, gain=-4)
    tick = noise_burst(0.008, band=(3000, 9000))
    return mix([(body, 0, 0.6), (tick, 0, 0.35)])


def click2():
    # the button click: a short, rounded "tock" with a bright edge
    body = ping("1300/650", 0.06, gain=-3)
    under = ping("650/420", 0.07, wave="triangle", gain=-6)
    tick = noise_burst(0.01, band=(2500, 8000))
    return mix([(body, 0, 0.5), (under, 0, 0.3), (tick, 0, 0.25)])


def click3():
    # a woody knock
    body = ping("760/430", 0.08, wave="triangle", gain=-3)
    wood = noise_burst(0.03, band=(900, 2600), gain=-4)
    return mix([(body, 0, 0.55), (wood, 0, 0.35)])


def block_click():
    # tapping a tile: a clack of two light wooden pieces
    body = ping("880/600", 0.09, gain=-3)
    second = ping("1760/1200", 0.05, gain=-6)
    clack = noise_burst(0.018, band=(1800, 6000), gain=-2)
    return mix([(body, 0, 0.45), (second, 0, 0.25), (clack, 0, 0.3)])


def whoosh(length, low, high, rising=True, gain=-3):
    """Air rushing past: two noise bands whose loudness peaks one after the other."""
    first, second = (low, high) if rising else (high, low)
    a = synth(length, "pinknoise", chain=("sinc", f"{first[0]}-{first[1]}", "fade", "q", length * 0.35, length, length * 0.6, "gain", gain))
    b = synth(length, "pinknoise", chain=("sinc", f"{second[0]}-{second[1]}", "fade", "q", length * 0.6, length, length * 0.35, "gain", gain))
    return mix([(a, 0, 0.5), (b, 0, 0.5)])


def sfx_wind():
    # a tile flying to the row
    return fx(whoosh(0.34, (300, 1400), (1200, 4200)), "fade", "h", 0.01, 0.34, 0.08)


def blockMoveFinish():
    # a tile landing in its slot: a soft thump with a little click on top
    thump = ping("240/130", 0.11, gain=-2)
    click = ping("1500/1100", 0.04, gain=-6)
    tap = noise_burst(0.012, band=(1500, 5000), gain=-6)
    return mix([(thump, 0, 0.55), (click, 0.003, 0.25), (tap, 0, 0.2)])


def sparkle(notes, step, length, gain=-4, start=0.0, vol=0.3):
    return [(pluck(n, length, gain), start + i * step, vol) for i, n in enumerate(notes)]


def free_block():
    # three alike vanish: a bubbly pop and a rising sparkle
    pop = ping("500/1500", 0.08, gain=-2)
    parts = [(pop, 0, 0.45)] + sparkle(["E6", "G#6", "B6"], 0.045, 0.32, vol=0.3, start=0.03)
    return room(mix(parts), 0.6, 0.15, 20)


def blockClear():
    # the board is cleared: a sweeping harp run up two octaves over a bright chord
    run_notes = ["C5", "E5", "G5", "C6", "E6", "G6", "C7"]
    parts = sparkle(run_notes, 0.06, 0.7, vol=0.22)
    chord = synth(1.3, "sine", "C5", "sine", "E5", "sine", "G5", "sine", "C6", voices=4, chain=("fade", "h", 0.35, 1.3, 0.9, "gain", -6))
    parts.append((chord, 0.3, 0.35))
    return room(mix(parts), 1.7, 0.3, 40, size=80, predelay=10)


def brass(note, length, vibrato=False, gain=-6):
    """A soft brass tone: sawtooth and square through a low-pass, with a swell."""
    tone = synth(length, "sawtooth", note, "square", note, voices=2, chain=("lowpass", 1100, "lowpass", 1800))
    chain = []
    if vibrato:
        # a slow wobble down in pitch, as a player running out of breath
        # each bend is "delay after the previous one, cents (adding up), duration"
        segs, t, depth = [], 0.15, 40
        while t + 0.2 < length - 0.2:
            segs.append(f"{0.15 if not segs else 0:.3f},{-depth},0.100")
            segs.append(f"0,{depth},0.100")
            t += 0.2
        chain += ["bend", "-f", 50, *segs]
    chain += ["fade", "h", 0.03, length, min(0.25, length / 3), "gain", gain]
    return fx(tone, *chain)


def game_over():
    # the level is lost: the sad trombone, four notes stepping down, the last one wobbling
    notes = [("G3", 0.38), ("F#3", 0.38), ("F3", 0.38)]
    parts, t = [], 0.0
    for n, d in notes:
        parts.append((brass(f"{n}", d + 0.06), t, 0.6))
        t += d
    parts.append((brass("E3", 1.3, vibrato=True), t, 0.6))
    return room(mix(parts), t + 1.45, 0.2, 25)


def gold():
    # a single coin: two quick bright notes
    a = ping("B5", 0.09, wave="square", gain=-6, kind="h")
    b = ping("E6", 0.45, wave="square", gain=-6)
    return room(mix([(a, 0, 0.4), (b, 0.075, 0.4)]), 0.6, 0.1, 15, size=40, pre=("lowpass", 5000))


def coin(note, length=0.28):
    """One small metal coin: a bright tone with an inharmonic overtone."""
    base = ping(note, length, gain=-4)
    over = synth(length, "sine", f"%{note_semitones(note) + 19.3:.2f}", chain=("fade", "l", 0.001, length * 0.6, length * 0.6 - 0.001, "gain", -9))
    return mix([(base, 0, 0.6), (over, 0, 0.35)])


def blockCash():
    # coins and goods received: a little cascade of coins
    rng = random.Random(4)
    notes = ["E6", "B6", "G#6", "E7", "B6", "E7"]
    parts, t = [], 0.0
    for n in notes:
        parts.append((coin(n), t, 0.22))
        t += 0.055 + rng.uniform(0.0, 0.03)
    return room(mix(parts), t + 0.35, 0.15, 20, size=50)


def no_more_move():
    # the row is full: a two-step buzzer going down
    a = synth(0.18, "square", "A3", chain=("lowpass", 1400, "tremolo", 18, 40, "fade", "h", 0.01, 0.18, 0.03, "gain", -6))
    b = synth(0.34, "square", "F3", chain=("lowpass", 1400, "tremolo", 18, 40, "fade", "h", 0.01, 0.34, 0.12, "gain", -6))
    return mix([(a, 0, 0.5), (b, 0.2, 0.5)])


def phaogiay():
    # a confetti popper: the pop, then paper crackling as it flutters down
    rng = random.Random(9)
    pop = noise_burst(0.05, band=(200, 3000), gain=-1)
    thump = ping("160/60", 0.12, gain=-2)
    parts = [(pop, 0, 0.5), (thump, 0, 0.45)]
    for _ in range(22):
        start = 0.06 + rng.uniform(0, 0.6) ** 1.3
        grain = noise_burst(0.006 + rng.uniform(0, 0.01), band=(2500, 9000), gain=-4)
        parts.append((grain, start, 0.12 + rng.uniform(0, 0.1)))
    parts += sparkle(["C7", "G6", "E7"], 0.09, 0.25, vol=0.08, start=0.08)
    return fx(mix(parts, length=0.9), "fade", "q", 0, "-0", 0.2)


def sfx_popup():
    # a popup opens: a round "bloop" upwards
    bloop = synth(0.14, "sine", "330/990", chain=("fade", "q", 0.005, 0.14, 0.09, "gain", -3))
    top = pluck("A5", 0.2, gain=-6)
    return room(mix([(bloop, 0, 0.55), (top, 0.07, 0.25)]), 0.32, 0.08, 15, size=40)


def showBoard():
    # a floor of tiles sweeps in and settles
    air = whoosh(0.26, (250, 1000), (800, 2600), gain=-4)
    settle = ping("180/110", 0.12, gain=-3)
    tick = noise_burst(0.02, band=(1200, 4000), gain=-6)
    return mix([(air, 0, 0.55), (settle, 0.2, 0.4), (tick, 0.2, 0.15)])


def fanfare():
    """A short brass call: three pick-up notes and a held major chord."""
    parts = [(brass(n, 0.14, gain=-6), i * 0.12, 0.35) for i, n in enumerate(["G4", "C5", "E5"])]
    for n in ["C5", "E5", "G5", "C6"]:
        parts.append((brass(n, 1.0, gain=-6), 0.36, 0.22))
    parts += sparkle(["C7", "G6", "E7", "C7"], 0.08, 0.3, vol=0.08, start=0.38)
    return room(mix(parts), 1.7, 0.3, 35, size=70)


def win():
    return fanfare()


def horeo():
    # a cheer: a spoken "Hooray!" over a sparkle
    voice = speak("Hooray!", pitch=70, speed=150, cents=250)
    return mix([(voice, 0, 0.7)] + sparkle(["C6", "E6", "G6", "C7"], 0.05, 0.4, vol=0.15, start=0.1))


def showView():
    # a screen's pieces slide in: a light swish upwards
    air = whoosh(0.3, (500, 2000), (2000, 7000), gain=-5)
    lift = synth(0.3, "sine", "500/1000", chain=("fade", "q", 0.12, 0.3, 0.15, "gain", -12))
    return mix([(air, 0, 0.55), (lift, 0, 0.3)])


def hideView():
    # the same swish falling away
    return fx(showView(), "reverse")


def winstarPop():
    # a star pops up: a bright "ting" with a small upward flick
    flick = synth(0.06, "sine", "1200/2400", chain=("fade", "q", 0.003, 0.06, 0.03, "gain", -6))
    ting = ping("E7", 0.5, gain=-4)
    ring = ping("B7", 0.35, gain=-9)
    return room(mix([(flick, 0, 0.3), (ting, 0.04, 0.45), (ring, 0.04, 0.2)]), 0.65, 0.12, 20, size=50)


def notification():
    # a toast: a gentle two-note chime
    a = ping("E6", 0.45, gain=-4, kind="q")
    b = ping("B6", 0.5, gain=-4, kind="q")
    return room(mix([(a, 0, 0.4), (b, 0.1, 0.4)]), 0.7, 0.15, 25)


def reward():
    # the reward popup: a magical rise of chimes with a shimmer
    parts = sparkle(["C6", "E6", "G6", "B6", "D7", "G7"], 0.05, 0.5, vol=0.2)
    shimmer = synth(1.0, "sine", "C7", chain=("tremolo", 12, 60, "fade", "h", 0.2, 1.0, 0.6, "gain", -12))
    parts.append((shimmer, 0.15, 0.3))
    return room(mix(parts), 1.3, 0.3, 40, size=80, predelay=10)


def spin():
    # the wheel passing a sector: a tiny peg tick, short enough for fast spins
    tick = ping("2600/1800", 0.022, gain=-4)
    snap = noise_burst(0.006, band=(3000, 9000), gain=-4)
    return mix([(tick, 0, 0.5), (snap, 0, 0.35)])


NOTE_OFFSETS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_semitones(note):
    """Semitones from A4 of a note like "F#5" or "Bb3"."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return NOTE_OFFSETS[name] + shift + 12 * (int(rest) - 4)


# ---------------------------------------------------------------- voices

def speak(text, pitch=60, speed=145, cents=150, variant="en-us+f3"):
    """espeak-ng's voice, trimmed, a touch higher and brighter, with a little room."""
    raw = tmp("v")
    run(["espeak-ng", "-v", variant, "-s", speed, "-p", pitch, "-a", 120, "-w", raw, text])
    trimmed = fx(raw, "rate", RATE, "silence", 1, 0.01, "-50d", "reverse", "silence", 1, 0.01, "-50d", "reverse")
    bright = fx(trimmed, "gain", -8, "pitch", cents, "tempo", "-s", 1.06, "highpass", 140, "equalizer", 3200, "1.2q", 4)
    # room for the reverb's tail (a pad in the same chain as the reverb is not applied)
    return room(fx(bright, "pad", 0.01), None, 0.25, 22, size=45, predelay=8, tail=0.3)


VOICES = {
    "voice1": ("Great!", 68),
    "voice2": ("Excellent!", 66),
    "voice3": ("Careful!", 58),
    "voice4": ("Hurry up!", 60),
    "voice5": ("Almost full!", 58),
}


# ---------------------------------------------------------------- music


def parse(line):
    """'E5:.5 R:1 C4+E4+G4:.5' -> [(notes or [], beats)]."""
    out = []
    for token in line.split():
        what, beats = token.split(":")
        out.append(([] if what == "R" else what.split("+"), float(beats)))
    return out


class Tune:
    def __init__(self, name, bpm, bars, beats_per_bar=4):
        self.name, self.bpm, self.bars, self.bpb = name, bpm, bars, beats_per_bar
        self.beat_samples = RATE * 60 / bpm
        assert self.beat_samples * 0.5 == int(self.beat_samples * 0.5), "half beats must be whole samples"
        self.lines = []  # (rendered file, volume)
        self.cache = {}

    def samples(self, beats):
        return int(round(beats * self.beat_samples))

    def render_line(self, events, instrument, volume):
        total = sum(b for _, b in events)
        assert total == self.bars * self.bpb, f"{self.name}: a line lasts {total} beats"
        files = []
        for notes, beats in events:
            key = (instrument.__name__, tuple(notes), beats)
            if key not in self.cache:
                n = self.samples(beats)
                self.cache[key] = instrument(notes, n) if notes else silence(n / RATE)
            files.append(self.cache[key])
        self.lines.append((concat(files), volume))

    def render(self, dest, reverb=(35, 50, 70)):
        length = self.samples(self.bars * self.bpb)
        one = mix([(f, 0, v) for f, v in self.lines])
        twice = concat([one, one])
        # Playing the loop twice and keeping the second pass gives a loop whose start already
        # carries the echo of its own end.
        wet = fx(twice, "gain", -4, "reverb", *reverb, 0, 0, 0, "trim", f"{length}s", f"{length}s")
        sox(wet, "-r", OUT_RATE, "-c", 1, "-C", MUSIC_QUALITY, dest, "gain", "-n", -3.5)


def inst_pluck(notes, n):
    length = f"{n}s"
    tones = [x for note in notes for x in ("pluck", note)]
    fade_out = min(0.04, n / RATE / 4)
    return synth(length, *tones, voices=len(notes), chain=("fade", "q", 0.002, "-0", fade_out, "gain", -2))


def inst_bell(notes, n):
    """A soft mallet: a sine and its octave that die away, like a small marimba."""
    length = f"{n}s"
    tones = []
    for note in notes:
        tones += ["sine", note, "sine", f"%{note_semitones(note) + 12}"]
    secs = n / RATE
    return synth(length, *tones, voices=2 * len(notes), chain=("fade", "l", 0.004, "-0", secs - 0.004, "gain", -2))


def inst_pad(notes, n):
    """Held chords: triangles through a low-pass with a slow swell and release."""
    length = f"{n}s"
    tones = [x for note in notes for x in ("triangle", note)]
    secs = n / RATE
    return synth(length, *tones, voices=len(notes), chain=("lowpass", 1200, "fade", "h", min(0.25, secs / 3), "-0", min(0.4, secs / 3), "gain", -3))


def inst_bass(notes, n):
    length = f"{n}s"
    secs = n / RATE
    tones = [x for note in notes for x in ("triangle", note)]
    return synth(length, *tones, voices=len(notes), chain=("lowpass", 600, "fade", "p", 0.005, "-0", secs * 0.7, "gain", -2))


def inst_kick(notes, n):
    secs = n / RATE
    hit = min(0.16, secs)
    kick = synth(hit, "sine", "130/45", chain=("fade", "l", 0.002, hit, hit - 0.002, "gain", -2))
    return fx(kick, "pad", 0, f"{n - round(hit * RATE)}s")


def inst_shaker(notes, n):
    secs = n / RATE
    hit = min(0.06, secs)
    shake = synth(hit, "whitenoise", chain=("highpass", 5000, "fade", "q", 0.008, hit, hit - 0.01, "gain", -4))
    return fx(shake, "pad", 0, f"{n - round(hit * RATE)}s")


def bars(pattern, chords, voicing):
    """Repeats a one-bar rhythm ('x:.5 R:.5 ...') over each chord of a progression."""
    tokens = []
    for ch in chords:
        for token in pattern.split():
            what, beats = token.split(":")
            tokens.append(f"{'+'.join(voicing[ch]) if what == 'x' else 'R'}:{beats}")
    return parse(" ".join(tokens))


def bass_line(chords, roots, pattern):
    """Bass notes per bar; pattern items are 'r' (root), 'f' (fifth), 'o' (octave) or 'R'."""
    tokens = []
    for ch in chords:
        root = roots[ch]
        for token in pattern.split():
            what, beats = token.split(":")
            note = {"r": root, "f": f"%{note_semitones(root) + 7}", "o": f"%{note_semitones(root) + 12}"}.get(what)
            tokens.append(f"{note if note else 'R'}:{beats}")
    return [([] if t.startswith("R:") else [t.rsplit(":", 1)[0]], float(t.rsplit(":", 1)[1])) for t in tokens]


def music1(dest):
    # Bright and bouncy, C major, 120 beats a minute, 16 bars (32 s).
    t = Tune("music1", 120, 16)
    chords = "C Am F G C Am F G F G Em Am F G C C".split()
    melody = """
        E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1
        A5:.5 G5:.5 E5:1 C5:.5 D5:.5 E5:1
        F5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1
        G5:1.5 F5:.5 E5:.5 D5:.5 B4:1
        E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1
        A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1
        A5:.5 G5:.5 F5:.5 A5:.5 C6:1 A5:1
        G5:1 D5:.5 E5:.5 F5:.5 E5:.5 D5:1
        C6:1 A5:.5 C6:.5 D6:1 C6:1
        B5:1 G5:.5 B5:.5 D6:1 B5:1
        G5:.5 E5:.5 G5:.5 B5:.5 E6:1 D6:1
        C6:1.5 B5:.5 A5:1 E5:1
        F5:.5 A5:.5 C6:.5 A5:.5 F6:1 E6:.5 D6:.5
        D6:1 B5:.5 G5:.5 A5:.5 B5:.5 D6:1
        E6:1 D6:.5 C6:.5 G5:1 E5:1
        C6:2 G5:.5 E5:.5 D5:1
    """
    voicing = {"C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["A3", "C4", "F4"],
               "G": ["B3", "D4", "G4"], "Em": ["B3", "E4", "G4"]}
    roots = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2"}
    t.render_line(parse(melody), inst_pluck, 0.36)
    t.render_line(bars("R:.5 x:.5 R:.5 x:.5 R:.5 x:.5 R:.5 x:.5", chords, voicing), inst_pluck, 0.2)
    t.render_line(bass_line(chords, roots, "r:1.5 f:.5 o:1 f:1"), inst_bass, 0.26)
    t.render_line(parse(" ".join(["x:1 R:1 x:1 R:1"] * 16).replace("x", "C2")), inst_kick, 0.12)
    t.render_line(parse(" ".join(["R:.5 x:.5"] * 64).replace("x", "C2")), inst_shaker, 0.05)
    t.render(dest)


def music2(dest):
    # Calm and warm, G major, 100 beats a minute, 16 bars (38.4 s).
    t = Tune("music2", 100, 16)
    chords = "G Em C D G Em C D C D Bm Em C D G G".split()
    melody = """
        D5:1 G5:1 B5:1.5 A5:.5
        G5:1 E5:1 B4:2
        C5:1 E5:1 G5:1 E5:1
        F#5:1.5 E5:.5 D5:2
        D5:1 G5:1 B5:1 D6:1
        B5:1.5 A5:.5 G5:1 E5:1
        E5:1 G5:1 C6:1 B5:.5 A5:.5
        A5:2 F#5:1 D5:1
        E5:.5 G5:.5 C6:1 B5:1 G5:1
        F#5:.5 A5:.5 D6:1 C6:1 A5:1
        B5:1 F#5:1 D5:1 F#5:1
        G5:1.5 F#5:.5 E5:2
        C5:1 E5:1 G5:1 C6:1
        B5:1 A5:1 F#5:1 A5:1
        G5:2 D5:1 B4:1
        G4:2 B4:1 C5:1
    """
    voicing = {"G": ["G3", "B3", "D4"], "Em": ["E3", "G3", "B3"], "C": ["G3", "C4", "E4"],
               "D": ["F#3", "A3", "D4"], "Bm": ["F#3", "B3", "D4"]}
    roots = {"G": "G2", "Em": "E2", "C": "C3", "D": "D3", "Bm": "B2"}
    t.render_line(parse(melody), inst_bell, 0.34)
    t.render_line(bars("x:4", chords, voicing), inst_pad, 0.2)
    t.render_line(bars("R:1 x:.5 R:.5 R:1 x:.5 R:.5", chords, voicing), inst_pluck, 0.12)
    t.render_line(bass_line(chords, roots, "r:2 f:1.5 r:.5"), inst_bass, 0.24)
    t.render_line(parse(" ".join(["x:2 R:2"] * 16).replace("x", "C2")), inst_kick, 0.09)
    t.render_line(parse(" ".join(["R:1 x:1"] * 32).replace("x", "C2")), inst_shaker, 0.04)
    t.render(dest, reverb=(45, 50, 80))


# ---------------------------------------------------------------- checks and output

EFFECTS = [
    # name, maker, peak in dBFS (loud moments louder, ticks softer)
    ("click1", click1, -6),
    ("click2", click2, -5),
    ("click3", click3, -6),
    ("block_click", block_click, -4),
    ("blockMoveFinish", blockMoveFinish, -4),
    ("blockCash", blockCash, -3),
    ("blockClear", blockClear, -2.5),
    ("free_block", free_block, -3),
    ("game_over", game_over, -2.5),
    ("gold", gold, -4),
    ("horeo", horeo, -2.5),
    ("no_more_move", no_more_move, -3.5),
    ("phaogiay", phaogiay, -3),
    ("sfx_popup", sfx_popup, -4),
    ("sfx_wind", sfx_wind, -5),
    ("showBoard", showBoard, -4),
    ("win", win, -2.5),
    ("showView", showView, -6),
    ("hideView", hideView, -6),
    ("winstarPop", winstarPop, -3.5),
    ("notification", notification, -4),
    ("reward", reward, -3),
    ("spin", spin, -6),
]


def decoded(path):
    """Samples of a stored file as floats, decoded by sox."""
    r = subprocess.run(["sox", str(path), "-t", "f32", "-c", "1", "-"], capture_output=True, check=True)
    return np.frombuffer(r.stdout, dtype=np.float32)


def stat(path):
    r = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True, check=True)
    values = {}
    for line in r.stderr.splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            try:
                values[k.strip()] = float(v)
            except ValueError:
                pass
    peak = max(abs(values["Maximum amplitude"]), abs(values["Minimum amplitude"]))
    return peak, values["Length (seconds)"], "clip" in r.stderr.lower()


def loop_join(path):
    """The jump at the loop point against the tune's typical and largest sample steps."""
    x = decoded(path).astype(np.float64)
    steps = np.abs(np.diff(x))
    return abs(x[0] - x[-1]), float(np.percentile(steps, 99)), float(steps.max())


def main():
    global WORK
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=root / "assets" / "audio")
    parser.add_argument("--only", nargs="*", help="make only these clips")
    args = parser.parse_args()
    for tool in ("sox", "espeak-ng"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install sox libsox-fmt-all espeak-ng")

    jobs = [(n, (lambda m=m, p=p: (m(), p))) for n, m, p in EFFECTS]
    jobs += [(n, (lambda t=t, p=p: (speak(t, pitch=p), -2))) for n, (t, p) in VOICES.items()]
    tunes = {"music1": music1, "music2": music2}
    wanted = set(args.only) if args.only else None
    args.out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        WORK = Path(work)
        for name, job in jobs:
            if wanted and name not in wanted:
                continue
            src, peak_db = job()
            finish(src, args.out / f"{name}.ogg", peak_db)
        for name, tune in tunes.items():
            if not wanted or name in wanted:
                tune(args.out / f"{name}.ogg")

    names = [n for n, _ in jobs] + list(tunes)
    print("| file | peak | length (s) | size (bytes) |")
    print("|---|---|---|---|")
    total, bad = 0, []
    for name in names:
        f = args.out / f"{name}.ogg"
        if not f.exists():
            bad.append(f"{name}: missing")
            continue
        peak, length, clipped = stat(f)
        size = f.stat().st_size
        total += size
        if peak >= PEAK_LIMIT or clipped:
            bad.append(f"{name}: peak {peak:.3f}")
        print(f"| audio/{name}.ogg | {peak:.3f} | {length:.3f} | {size} |")
    print(f"\ntotal {total} bytes in {len(names)} files")
    for name in tunes:
        f = args.out / f"{name}.ogg"
        if f.exists():
            jump, typical, largest = loop_join(f)
            print(f"{name} loop join: jump {jump:.4f}, 99th percentile step {typical:.4f}, largest step {largest:.4f}")
            if jump > largest:
                bad.append(f"{name}: the loop join jumps more than any step inside the tune")
    if bad:
        sys.exit("problems:\n  " + "\n  ".join(bad))


if __name__ == "__main__":
    main()
