// The game's mouse module: the pointer on the 640 x 480 screen, the button flags of g_game,
// the eleven cursor sprites and the current cursor, drawn in software into every frame.
#pragma once

#include <cstdint>

#include "base/SpriteRecord.h"
#include "base/SystemCursor.h"

namespace vl::media {
class Mouse;
}
// Cursor numbers of the eleven cursor sprites.
enum CursorNumber : int32_t {
    CURSOR_LEFT = 0,       // "left-2.spr"
    CURSOR_RIGHT = 1,      // "right-2.spr"
    CURSOR_UP = 2,         // "up-2.spr"
    CURSOR_DOWN = 3,       // "down-2.spr"
    CURSOR_FORWARD = 4,    // "up.spr"
    CURSOR_LOOK = 5,       // "voir.spr"
    CURSOR_TAKE = 6,       // "prendre.spr"
    CURSOR_INACTIVE = 7,   // "inactif.spr"
    CURSOR_BACK = 8,       // "back.spr"
    CURSOR_INTERFACE = 9,  // "inter.spr"
    CURSOR_USE = 10,       // "util.spr"
};
constexpr int32_t kCursorCount = 11;

// What the mouse takes from the floors above it, handed over at start-up: the cursor sprites'
// loader and drawer, and the scene's choice of cursor.
struct MouseCursorHooks {
    ResourceSprite* (*load)(const char* name) = nullptr;
    void (*draw)(const ResourceSprite* sprite, uint16_t* dest, int32_t x, int32_t y) = nullptr;
    void (*chooseDefault)() = nullptr;  // the cursor when nothing else is chosen
    void (*chooseFree)() = nullptr;     // the cursor for the pointer's place on the screen
};
void MouseSetCursorHooks(const MouseCursorHooks& hooks);

// The hot-spot offsets MouseInit gives cursor `number`, whatever its file holds: 0 (the middle
// on that axis) for all but the interface arrow's 1, 45.
void CursorHotSpotOffsets(int32_t number, int32_t* hotX, int32_t* hotY);
// Where a sprite of that size with those offsets has its hot spot, from its top-left corner.
void HotSpotFromOffsets(int32_t hotX, int32_t hotY, int32_t width, int32_t height, int32_t* x,
                        int32_t* y);

// Cursor sprite files by number (CursorNumber).
extern const char* const kCursorFiles[11];

// Device, the eleven cursors (hot spots 0, cursor 9's 1, 45), pointer at 320, 240; 0 or 2.
int32_t MouseInit();
int32_t MouseShutdown();
vl::media::Mouse* MouseGetDevice();
// Pointer motion, buttons (exactly one button counts), click-flag release, clamping.
void MouseUpdate();
// The puzzles' variant: leftDown = raw button bits; clamp to 0..640 and 0..480.
void MouseUpdateFree();
void MouseSetCursor(int32_t number);
void MouseSetSpriteCursor(ResourceSprite* sprite);
// MouseUpdate, then CursorChooseFree.
void MouseRefresh();
// Draws the current cursor with its top-left corner at the pointer.
void MouseDraw(uint16_t* frame);
void MouseGetHotSpot(int32_t* x, int32_t* y);
// 1 when the hot spot lies in the rectangle (top, left, bottom, right; edges included).
int32_t MouseInRect(const int32_t* rect);
int32_t MouseInRect(const uint32_t* rect);
void MouseSetSize(int32_t width, int32_t height);
void MouseGetSize(int32_t* width, int32_t* height);

// The current cursor sprite (null before MouseInit), its number (-1 for a sprite cursor such
// as a held object), and the cursor sprite of a number (null outside 0..10 or before init).
ResourceSprite* MouseGetCursor();
int32_t MouseGetCursorNumber();
ResourceSprite* MouseGetCursorSprite(int32_t number);
