#!/usr/bin/env python3
"""Synthesises the game's four sound clips into assets/sounds/ as OGG Vorbis.

    main.ogg       background music, a 16-second seamless loop (played looped at volume 0.8)
    click.ogg      button click, a short soft wooden "tock"
    money.ogg      money reward, a two-note coin chime
    turntable.ogg  roulette spin, ticks that slow down and a small bell at the stop

Pure Python (wave, math) renders 16-bit mono WAV at 22050 Hz; sox (Debian package "sox")
encodes it to OGG. Deterministic: the noise comes from a fixed-seed generator. The output is
committed; the build does not run this script.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sounds"))


def note_freq(n):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def add_tone(buf, start, dur, freq, vol, shape="pluck", wrap=False, attack=0.005, partials=((1, 1.0),)):
    """Adds one note to buf (list of floats) starting at sample `start`."""
    n = int(dur * RATE)
    a = max(1, int(attack * RATE))
    two_pi = 2 * math.pi
    length = len(buf)
    for i in range(n):
        t = i / RATE
        if shape == "pluck":
            env = math.exp(-t * 6.0 / dur)
        elif shape == "pad":
            env = min(1.0, t / 0.04) * (1.0 - i / n) ** 1.5
        else:  # bell
            env = math.exp(-t * 4.0 / dur)
        if i < a:
            env *= i / a
        s = 0.0
        for mul, amp in partials:
            s += amp * math.sin(two_pi * freq * mul * t)
        j = start + i
        if j >= length:
            if not wrap:
                break
            j %= length
        buf[j] += vol * env * s


def write_ogg(name, buf, quality):
    peak = max(1e-9, max(abs(x) for x in buf))
    scale = 0.85 / peak  # every clip peaks at the same level
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x * scale)) * 32767)) for x in buf)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, name + ".wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)
        out_path = os.path.join(OUT, name + ".ogg")
        subprocess.run(["sox", wav_path, "-C", str(quality), out_path], check=True)
    print(f"{name}.ogg {os.path.getsize(out_path)} bytes, {len(buf) / RATE:.2f} s")


def music():
    bpm = 112
    beat = 60.0 / bpm
    bars = 8
    length = int(bars * 4 * beat * RATE)
    buf = [0.0] * length
    # I - V - vi - IV, twice, in C major
    chords = [(48, 52, 55), (43, 47, 50), (45, 48, 52), (41, 45, 48)] * 2
    melody = [  # (beat offset within the bar, length in beats, MIDI note); None = rest
        [(0, 1, 72), (1, 0.5, 74), (1.5, 0.5, 76), (2, 1, 79), (3, 1, 76)],
        [(0, 1.5, 74), (1.5, 0.5, 71), (2, 1, 67), (3, 1, 71)],
        [(0, 1, 72), (1, 1, 76), (2, 0.5, 74), (2.5, 0.5, 72), (3, 1, 69)],
        [(0, 1.5, 69), (1.5, 0.5, 72), (2, 2, 77)],
        [(0, 1, 76), (1, 0.5, 77), (1.5, 0.5, 79), (2, 1, 81), (3, 1, 79)],
        [(0, 1, 79), (1, 1, 74), (2, 0.5, 71), (2.5, 0.5, 74), (3, 1, 79)],
        [(0, 1, 81), (1, 0.5, 79), (1.5, 0.5, 76), (2, 1, 72), (3, 1, 76)],
        [(0, 1, 74), (1, 1, 71), (2, 2, 72)],
    ]
    bright = ((1, 1.0), (2, 0.35), (3, 0.12))
    soft = ((1, 1.0), (2, 0.15))
    for bar in range(bars):
        b0 = bar * 4 * beat
        root = chords[bar][0]
        # bass: root on beats 1 and 3, fifth on 2 and 4 (a light "oom-pah")
        for k, n in enumerate((root - 12, root - 5, root - 12, root - 5)):
            add_tone(buf, int((b0 + k * beat) * RATE), beat * 0.9, note_freq(n), 0.32, "pluck", wrap=True, partials=soft)
        # off-beat chord stabs
        for k in range(4):
            for n in chords[bar]:
                add_tone(buf, int((b0 + (k + 0.5) * beat) * RATE), beat * 0.45, note_freq(n + 12), 0.07, "pluck",
                         wrap=True, partials=bright)
        # melody
        for off, dur, n in melody[bar]:
            add_tone(buf, int((b0 + off * beat) * RATE), dur * beat * 1.1, note_freq(n), 0.22, "pluck", wrap=True,
                     partials=bright)
        # a soft shaker on every eighth note
        rng = random.Random(1000 + bar)
        for k in range(8):
            s = int((b0 + k * beat / 2) * RATE)
            n = int(0.03 * RATE)
            accent = 0.05 if k % 2 else 0.03
            for i in range(n):
                buf[(s + i) % length] += accent * (rng.random() * 2 - 1) * math.exp(-i / (0.006 * RATE))
    return buf


def click():
    n = int(0.09 * RATE)
    buf = [0.0] * n
    rng = random.Random(7)
    for i in range(n):
        t = i / RATE
        f = 900 * math.exp(-t * 30) + 500
        buf[i] = 0.8 * math.sin(2 * math.pi * f * t) * math.exp(-t * 60)
        if i < int(0.004 * RATE):
            buf[i] += 0.3 * (rng.random() * 2 - 1) * (1 - i / (0.004 * RATE))
    return buf


def money():
    buf = [0.0] * int(0.75 * RATE)
    bell = ((1, 1.0), (2.0, 0.5), (3.0, 0.25), (4.2, 0.12))
    add_tone(buf, 0, 0.35, note_freq(83), 0.45, "bell", partials=bell)              # B5
    add_tone(buf, int(0.09 * RATE), 0.65, note_freq(88), 0.5, "bell", partials=bell)  # E6
    # a little sparkle on top
    add_tone(buf, int(0.14 * RATE), 0.3, note_freq(100), 0.12, "bell", partials=((1, 1.0),))
    return buf


def turntable():
    total = 3.2
    buf = [0.0] * int(total * RATE)
    rng = random.Random(3)
    t = 0.0
    gap = 0.045
    while t < 2.6:
        s = int(t * RATE)
        n = int(0.018 * RATE)
        for i in range(n):
            if s + i < len(buf):
                tt = i / RATE
                buf[s + i] += (0.5 * math.sin(2 * math.pi * 2200 * tt) + 0.25 * (rng.random() * 2 - 1)) * math.exp(-tt * 300)
        t += gap
        if t > 1.0:
            gap *= 1.09  # the wheel slows down
    add_tone(buf, int(2.65 * RATE), 0.55, note_freq(84), 0.4, "bell", partials=((1, 1.0), (2.4, 0.3), (3.9, 0.1)))
    return buf


def main():
    if shutil.which("sox") is None:
        sys.exit("sox is needed: apt-get install sox libsox-fmt-all")
    os.makedirs(OUT, exist_ok=True)
    write_ogg("click", click(), 4)
    write_ogg("money", money(), 4)
    write_ogg("turntable", turntable(), 3)
    write_ogg("main", music(), 2)


if __name__ == "__main__":
    main()
