#!/usr/bin/env python3
"""Writes the demo's walkmap masks (walkmaps/*.png): white is floor, black is blocked.
Each mask is a picture in room pixels: a band of floor with the obstacles cut out."""
import struct, zlib, pathlib

def png(path, width, height, free):
    rows = b"".join(b"\0" + bytes(255 if free(x, y) else 0 for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
    body += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    pathlib.Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + body)

def inside(x, y, box):
    return box[0] <= x < box[2] and box[1] <= y < box[3]

ROOMS = {
    # room: (size, floor band, obstacles as [left, top, right, bottom])
    "shore": ((960, 480), (20, 310, 950, 410), [(390, 300, 540, 370)]),      # the rock
    "village": ((960, 480), (20, 310, 950, 410), [(540, 300, 680, 370)]),    # the well
    "tower": ((960, 480), (20, 310, 950, 410), [(690, 300, 850, 340)]),      # the table
    "boathouse": ((640, 480), (20, 330, 620, 430), [(300, 320, 520, 380)]),  # the boat
}
here = pathlib.Path(__file__).resolve().parent.parent / "walkmaps"
for room, ((width, height), band, blocks) in ROOMS.items():
    png(here / f"{room}.png", width, height,
        lambda x, y: inside(x, y, band) and not any(inside(x, y, b) for b in blocks))
