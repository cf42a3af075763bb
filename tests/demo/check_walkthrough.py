#!/usr/bin/env python3
"""Checks the demo walkthrough (tests/demo/walkthrough.txt): the end state; that loading slot 2
took the hero from the lighthouse back to where he stood on the shore when he saved; that the
verb coin opened over the hook in the boathouse; that every room change used its own kind of
transition; that the lit beacon brightened the tower, spoke and glowed; and that the ending film
was playing."""
import glob, json, os, sys

out = sys.argv[1]


def load(name):
    return json.load(open(os.path.join(out, name)))


def hero_of(s):
    return next(c for c in s["characters"] if c["name"] == "hero")


def room_of(s, name):
    return next(r for r in s["rooms"] if r["name"] == name)


def object_of(s, room, name):
    return next(o for o in room_of(s, room)["objects"] if o["name"] == name)


state, saved, loaded = load("end.json"), load("after-save.json"), load("after-load.json")
coin, beacon, film = load("coin.json"), load("beacon.json"), load("film.json")
hero = hero_of(state)
carried = sorted(entry["item"] for entry in hero["inventories"][0])
# One dump per room change, taken while the new room is shown: the room and the transition.
changes = sorted((int(os.path.basename(f)[5:-5]), json.load(open(f)))
                 for f in glob.glob(os.path.join(out, "room-*.json")))
changes = [(s["currentRoom"], s["transition"]["type"]) for _, s in changes]
glow = object_of(beacon, "tower", "beaconglow")
checks = [
    ("room when saved", saved["currentRoom"], "shore"),
    ("room after loading", loaded["currentRoom"], "shore"),
    ("hero after loading", hero_of(loaded)["position"], hero_of(saved)["position"]),
    ("coin open", coin["interaction"]["coin"]["open"], True),
    ("coin opened over", coin["interaction"]["coin"]["element"], "obj2"),
    ("room changes", changes, [("shore", "fadeblack"), ("village", "shutters"),
                               ("boathouse", "blend"), ("village", "direct"),
                               ("shore", "clock"), ("tower", "circle"),
                               ("shore", "rectangle"), ("shore", "blendslow")]),
    ("fog in the village", load("room-4050.json")["effects"]["fog"]["on"], True),
    ("tower light when lit", room_of(beacon, "tower")["light"], [255, 235, 200]),
    ("beacon glow", [glow["state"], glow["light"]], [2, [255, 220, 150]]),
    ("voice of the hero", beacon["sound"]["voicePlaying"], True),
    ("film", [film["film"][k] for k in ("name", "playing", "decodable")], ["ending", True, True]),
    ("room", state["currentRoom"], "shore"),
    ("hero's room", hero["room"], "shore"),
    ("booleans", state["booleans"], {"door_open": True, "finished": True, "heard_story": True,
                                     "lamp_found": True, "lamp_returned": True}),
    ("beacon state", object_of(state, "tower", "beacon")["state"], 2),
    ("door state", object_of(state, "shore", "towerdoor")["state"], 2),
    ("hook taken", object_of(state, "boathouse", "hook")["state"], 0),
    ("lighthouse glow", object_of(state, "shore", "lampglow")["state"], 2),
    ("inventory", carried, ["grapnel", "key"]),
    ("text scene level", state["textScene"]["level"], 2),
]
failed = [f"{name}: expected {want!r}, found {got!r}" for name, got, want in checks if got != want]
print("\n".join(failed) or "the demo was played to its end")
sys.exit(1 if failed else 0)
