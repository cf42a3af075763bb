#pragma once

namespace qm {

// Table limits. Every table is 1-based: valid indices run from 1 to the limit.

inline constexpr int kMaxItems = 1000;
inline constexpr int kMaxObjectDefs = 3000;
inline constexpr int kMaxLooks = 300;
inline constexpr int kMaxCharacters = 300;
// Only characters 1..kMaxActiveCharacters are moved, animated and drawn.
inline constexpr int kMaxActiveCharacters = 127;
inline constexpr int kMaxRooms = 1000;
inline constexpr int kMaxRoomObjects = 200;
inline constexpr int kMaxFxShapes = 3;
inline constexpr int kLightningBolts = 10;
inline constexpr int kMaxCutscenes = 5000;
inline constexpr int kMaxGameBools = 1000;
inline constexpr int kMaxGameInts = 3000;
inline constexpr int kMaxGroups = 25;
inline constexpr int kMaxGroupMembers = 20;
inline constexpr int kMaxCursors = 10;
inline constexpr int kCursorFrames = 25;
inline constexpr int kMaxActionCommands = 20;
inline constexpr int kMaxMediaEntries = 15000;
inline constexpr int kMaxDspPresets = 25;
inline constexpr int kDspValues = 36;
inline constexpr int kMaxLanguages = 10;  // besides the base language 0
inline constexpr int kMaxFonts = 100;
inline constexpr int kFontChars = 224;  // character codes 32..255
inline constexpr int kFontSheets = 30;
inline constexpr int kMaxTextLines = 1000;
inline constexpr int kMaxFunctionSlots = 100;

// Walkmap grid: the fine map fills it, a coarse map only its top-left quarter.
inline constexpr int kWalkmapWidth = 192;
inline constexpr int kWalkmapHeight = 96;
inline constexpr int kCoarseWalkmapWidth = 96;
inline constexpr int kCoarseWalkmapHeight = 48;

// Animation layout of items, object definitions and looks.
inline constexpr int kItemStates = 10;
inline constexpr int kItemFrames = 25;
inline constexpr int kObjectStates = 10;
inline constexpr int kObjectFrames = 30;
inline constexpr int kLookAnimations = 36;
inline constexpr int kLookFrames = 30;
inline constexpr int kLookExtraNames = 20;

// Per-record array sizes.
inline constexpr int kStateQueue = 10;  // zustand_speicher / zustandspeicher
inline constexpr int kPathSteps = 255;  // Rroomchar.steps
inline constexpr int kInventories = 5;  // Rroomchar.inventory
inline constexpr int kWaitFlags = 100;  // Rroomchar.dowait5

// Text scenes: row state per named script, level and row.
inline constexpr int kTextSceneLevels = 9;
inline constexpr int kTextSceneRows = 9;

}  // namespace qm
