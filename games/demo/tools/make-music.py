#!/usr/bin/env python3
"""Writes the demo's two music loops as WAV files into OUT_DIR/music: a calm arpeggio for the
shore and the lighthouse, a livelier one for the village. Plain sine tones with a soft decay."""
import math, struct, sys, wave, pathlib

RATE = 22050

def note(freq, seconds, volume):
    n = int(RATE * seconds)
    return [volume * math.exp(-3.0 * i / n) * (math.sin(2 * math.pi * freq * i / RATE)
            + 0.3 * math.sin(4 * math.pi * freq * i / RATE)) for i in range(n)]

def tune(path, semitones, beat, bass):
    samples = []
    for bar, root in enumerate(bass):
        for step in semitones:
            samples += note(220.0 * 2 ** ((root + step) / 12), beat, 0.25)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))

folder = pathlib.Path(sys.argv[1]) / "music"
folder.mkdir(parents=True, exist_ok=True)
tune(folder / "sea.wav", [0, 7, 12, 16, 12, 7], 0.3, [0, -4, -7, -2])
tune(folder / "village.wav", [0, 4, 7, 12, 7, 4, 9, 4], 0.16, [3, 8, 5, 10])
