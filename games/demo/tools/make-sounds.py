#!/usr/bin/env python3
"""Writes the demo's sound effects as WAV files into OUT_DIR/sounds: the hero's steps on sand and
boards (a loop of two soft thumps, played while he walks) and a roll of thunder for the storm.
Shaped noise, made from a fixed seed so every build writes the same files."""
import math, random, struct, sys, wave, pathlib

RATE = 22050


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def lowpass(samples, keep):
    out, last = [], 0.0
    for s in samples:
        last = keep * last + (1 - keep) * s
        out.append(last)
    return out


def steps(rng):
    # One step every 0.3 seconds: a short, low crunch that dies away in 80 ms.
    period, length = int(RATE * 0.3), int(RATE * 0.08)
    samples = []
    for _ in range(2):
        noise = lowpass([rng.uniform(-1, 1) for _ in range(length)], 0.85)
        samples += [3.0 * n * math.exp(-6.0 * i / length) for i, n in enumerate(noise)]
        samples += [0.0] * (period - length)
    return samples


def thunder(rng):
    # A crack, then a rumble that swells and fades over two and a half seconds.
    n = int(RATE * 2.5)
    noise = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.97)
    crack = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.5)
    out = []
    for i in range(n):
        t = i / RATE
        swell = min(1.0, t / 0.3) * math.exp(-1.6 * t) * (0.8 + 0.2 * math.sin(9 * t))
        out.append(6.0 * noise[i] * swell + 0.6 * crack[i] * math.exp(-25 * t))
    return out


folder = pathlib.Path(sys.argv[1]) / "sounds"
folder.mkdir(parents=True, exist_ok=True)
rng = random.Random(7)
write(folder / "steps.wav", steps(rng))
write(folder / "thunder.wav", thunder(rng))
