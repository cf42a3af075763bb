#!/usr/bin/env python3
"""Speaks the demo's lines with espeak-ng into OUT_DIR/voices/NAME.wav.

usage: make-voices.py DEMO_DIR OUT_DIR [ESPEAK_NG]

Every `speech (CHARACTER; TEXT; VOICE)` in the demo's scripts names its voice file in the third
field; the line is spoken with the character's voice below. A spoken line without a voice name,
one voice name used for two different texts, or a character without a voice is an error, so no
line of the game ends up silent. Voices no longer named by a script are removed, and
OUT_DIR/voices.stamp lists the voices written (the build depends on it)."""
import pathlib, re, subprocess, sys

# espeak-ng settings per character: voice (language + variant), words per minute, pitch 0..99.
VOICES = {
    "hero": ["-v", "en-gb+m3", "-s", "150", "-p", "55"],
    "keeper": ["-v", "en-gb-scotland+m7", "-s", "125", "-p", "30"],
}
SPEECH = re.compile(r"\bspeech\s*\(([^()]*)\)")


def spoken_lines(demo):
    lines = {}
    for script in sorted(demo.rglob("*.script")):
        for number, text in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
            for match in SPEECH.finditer(text):
                fields = [f.strip() for f in match.group(1).split(";")]
                where = f"{script}:{number}"
                if len(fields) < 3 or not fields[2]:
                    sys.exit(f"{where}: the spoken line has no voice name: {match.group(0)}")
                character, line, voice = fields[0].lower(), fields[1], fields[2].lower()
                if character not in VOICES:
                    sys.exit(f"{where}: no voice for the character '{character}'")
                if voice in lines and lines[voice][1] != line:
                    sys.exit(f"{where}: the voice '{voice}' is already used for another line")
                lines[voice] = (character, line)
    return lines


def main():
    demo, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    espeak = sys.argv[3] if len(sys.argv) > 3 else "espeak-ng"
    folder = out / "voices"
    folder.mkdir(parents=True, exist_ok=True)
    lines = spoken_lines(demo)
    for old in folder.glob("*.wav"):
        if old.stem not in lines:
            old.unlink()
    for voice, (character, line) in sorted(lines.items()):
        subprocess.run([espeak, *VOICES[character], "-w", str(folder / f"{voice}.wav"), line],
                       check=True)
    (out / "voices.stamp").write_text("".join(f"{v}\n" for v in sorted(lines)))


main()
