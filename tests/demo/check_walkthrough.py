#!/usr/bin/env python3
"""Checks the demo walkthrough (tests/demo/walkthrough.txt): the end state, and that loading
slot 2 took the hero from the lighthouse back to where he stood on the shore when he saved."""
import json, os, sys

out = sys.argv[1]
state = json.load(open(os.path.join(out, "end.json")))
saved = json.load(open(os.path.join(out, "after-save.json")))
loaded = json.load(open(os.path.join(out, "after-load.json")))
def hero_of(s):
    return next(c for c in s["characters"] if c["name"] == "hero")
hero = hero_of(state)
rooms = {r["name"]: r for r in state["rooms"]}
beacon = next(o for o in rooms["tower"]["objects"] if o["name"] == "beacon")
door = next(o for o in rooms["shore"]["objects"] if o["name"] == "towerdoor")
carried = sorted(entry["item"] for entry in hero["inventories"][0])
checks = [
    ("room when saved", saved["currentRoom"], "shore"),
    ("room after loading", loaded["currentRoom"], "shore"),
    ("hero after loading", hero_of(loaded)["position"], hero_of(saved)["position"]),
    ("room", state["currentRoom"], "tower"),
    ("hero's room", hero["room"], "tower"),
    ("booleans", state["booleans"], {"door_open": True, "finished": True, "heard_story": True,
                                     "lamp_found": True, "lamp_returned": True}),
    ("beacon state", beacon["state"], 2),
    ("door state", door["state"], 2),
    ("inventory", carried, ["grapnel", "key"]),
    ("text scene level", state["textScene"]["level"], 2),
]
failed = [f"{name}: expected {want!r}, found {got!r}" for name, got, want in checks if got != want]
print("\n".join(failed) or "the demo was played to its end")
sys.exit(1 if failed else 0)
