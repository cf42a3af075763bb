#!/usr/bin/env python3
"""Makes the demo's ending film OUT_DIR/films/ending.avi: the lighthouse at night, its beam
sweeping over the sea, and the closing words. Each frame is drawn as SVG, rendered with
rsvg-convert and the frames are encoded with ffmpeg (MPEG-4 part 2 in AVI, which every FFmpeg
build decodes).

usage: make-film.py OUT_DIR [RSVG_CONVERT] [FFMPEG]"""
import math, pathlib, subprocess, sys, tempfile

FPS, SECONDS, W, H = 12, 5, 640, 480
LAMP = (118, 96)


def frame(i):
    t = i / FPS
    # The beam turns round the tower: seen from the side it sweeps out to one side, shrinks
    # while it points at the viewer or away, and comes back on the other side.
    turn = math.cos(1.4 * t)
    angle = math.radians(4 if turn >= 0 else 176)
    spread = math.radians(5)
    far = 60 + 900 * abs(turn)
    tip1 = (LAMP[0] + far * math.cos(angle - spread), LAMP[1] + far * math.sin(angle - spread))
    tip2 = (LAMP[0] + far * math.cos(angle + spread), LAMP[1] + far * math.sin(angle + spread))
    words = max(0.0, min(1.0, (t - 2.5) / 1.2))
    stars = "".join(f'<circle cx="{(97 * k) % W}" cy="{(53 * k) % 220}" r="1.3" fill="#fff" '
                    f'opacity="{0.4 + 0.6 * abs(math.sin(k + t * 2))}"/>' for k in range(1, 40))
    wave_y = 300 + 4 * math.sin(t * 2)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">
<defs>
 <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#050a1e"/><stop offset="1" stop-color="#1c2c55"/></linearGradient>
 <radialGradient id="glow"><stop offset="0" stop-color="#fff6c0"/>
  <stop offset="1" stop-color="#ffd060" stop-opacity="0"/></radialGradient>
 <linearGradient id="beam" gradientUnits="userSpaceOnUse" x1="{LAMP[0]}" y1="{LAMP[1]}"
  x2="{(tip1[0] + tip2[0]) / 2}" y2="{(tip1[1] + tip2[1]) / 2}">
  <stop offset="0" stop-color="#fff4b0" stop-opacity="0.85"/>
  <stop offset="1" stop-color="#fff4b0" stop-opacity="0"/></linearGradient>
</defs>
<rect width="{W}" height="{H}" fill="url(#sky)"/>
{stars}
<rect y="300" width="{W}" height="180" fill="#0d2240"/>
<path d="M0 {wave_y} Q160 {wave_y - 8} 320 {wave_y} T640 {wave_y}" stroke="#3c6a9a" stroke-width="2" fill="none"/>
<path d="M0 {wave_y + 40} Q160 {wave_y + 48} 320 {wave_y + 40} T640 {wave_y + 40}" stroke="#2c5480" stroke-width="2" fill="none"/>
<path d="M0 330 L170 310 L230 480 L0 480Z" fill="#1e1a16"/>
<rect x="90" y="110" width="56" height="210" fill="#b8b0a0"/>
<rect x="90" y="150" width="56" height="22" fill="#803030"/><rect x="90" y="220" width="56" height="22" fill="#803030"/>
<rect x="82" y="102" width="72" height="10" fill="#303030"/>
<rect x="96" y="76" width="44" height="26" fill="#fff0a0"/>
<path d="M92 76 L118 54 L144 76Z" fill="#303030"/>
<polygon points="{LAMP[0]},{LAMP[1]} {tip1[0]:.1f},{tip1[1]:.1f} {tip2[0]:.1f},{tip2[1]:.1f}" fill="url(#beam)"/>
<circle cx="{LAMP[0]}" cy="{LAMP[1] - 6}" r="46" fill="url(#glow)"/>
<text x="400" y="400" font-family="DejaVu Sans" font-size="30" fill="#ffe8a0" text-anchor="middle"
 opacity="{words:.2f}">The lighthouse shines again.</text>
</svg>
"""


def main():
    out = pathlib.Path(sys.argv[1]) / "films"
    rsvg = sys.argv[2] if len(sys.argv) > 2 else "rsvg-convert"
    ffmpeg = sys.argv[3] if len(sys.argv) > 3 else "ffmpeg"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        frames = pathlib.Path(tmp)
        for i in range(FPS * SECONDS):
            svg = frames / f"frame-{i:03d}.svg"
            svg.write_text(frame(i))
            subprocess.run([rsvg, "-o", str(frames / f"frame-{i:03d}.png"), str(svg)], check=True)
        subprocess.run([ffmpeg, "-y", "-loglevel", "error", "-framerate", str(FPS),
                        "-i", str(frames / "frame-%03d.png"), "-c:v", "mpeg4", "-q:v", "3",
                        "-pix_fmt", "yuv420p", str(out / "ending.avi")], check=True)


main()
