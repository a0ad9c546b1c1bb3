// The zone editor (--edit-zones): fits the zones to the real pictures in the running game. The
// hotspot display is on; in editing mode the left button picks the zone under the pointer and
// drags its edges, its corners or, from inside, the whole zone (in a panorama in the picture's
// own coordinates, through the projection), the arrow keys pan the view, and the game sees no
// click. Keys the game never tests:
//   Ctrl+E  editing <-> playing (in playing mode the game has the mouse; Tab hides the zones)
//   Ctrl+S  save the zone file (zones.txt in the installation folder, written atomically)
//   Ctrl+R  the picked zone back to its built-in rectangle
// The picked zone is drawn in white with its handles; a box at the top shows its scene, index,
// kind and values (and the built-in ones when they differ).
#pragma once

#include <cstdint>

constexpr int32_t kScanE = 0x12, kScanR = 0x13, kScanS = 0x1F;

// Switches the editor on or off for the run (start-up), in editing mode, nothing picked.
void ZoneEditorStart(bool enabled);
bool ZoneEditorEnabled();
// At shut-down: warns when zones were changed since the last save.
void ZoneEditorStop();
// True while the editor is on and in editing mode (not playing).
bool ZoneEditorEditing();

// Once a frame after the mouse is read, with the panel closed: the editor's keys, picking and
// dragging. True when the editor took the pointer this frame: the game then picks no zone and
// the click is taken.
bool ZoneEditorFrame();
// While editing in a panorama the view pans by the arrow keys, not at the screen's edges: the
// point to pan at (the screen's centre for no motion). False when the game's own panning holds.
bool ZoneEditorPanPoint(int32_t* x, int32_t* y);
// Before the flip of a scene frame: arms the editor's overlay (the hotspot display with the
// pick and its values) in place of the plain display.
void ZoneEditorArmOverlay();

// What the editor shows, for tests and the overlay.
int32_t ZoneEditorPicked();  // the picked zone's index, -1 for none
