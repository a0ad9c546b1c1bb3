/*
 * Keeps the game's pointer, button flags and current cursor in step with the mouse device. Each
 * read goes through ReadDelta, which sets the pointer in g_game; MouseUpdate and MouseUpdateFree
 * then derive the flags and clamp the position. The pointer is the cursor's top-left corner, while
 * hit tests use its hot spot, worked out from the sprite's offsets and the size held in g_mouse.
 * MouseSetCursorHooks must run before MouseInit, which needs the loader for its sprites.
 */
#include "platform/MyMouse.h"

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Mouse.h"
#include "media/WindowHelper.h"
#include "platform/MyFile.h"

// MouseInit loads by index, so the order must stay that of CursorNumber.
const char* const kCursorFiles[11] = {
    "left-2.spr",  "right-2.spr", "up-2.spr", "down-2.spr", "up.spr",   "voir.spr",
    "prendre.spr", "inactif.spr", "back.spr", "inter.spr",  "util.spr",
};

namespace {

struct MouseState {
    // Half the host screen's size, not the middle of the 640 x 480 frame: the spot where ReadDelta
    // puts the host cursor back.
    int32_t centreX = 0;
    int32_t centreY = 0;
    ResourceSprite* cursors[kCursorCount] = {};
    // Not owned: it may be a sprite from outside cursors, which must stay alive while it is
    // current, since drawing and hot-spot tests read it.
    ResourceSprite* current = nullptr;
    int32_t currentNumber = -1;
    // Kept apart from the sprite's own size because MouseSetSize can override it until the next
    // cursor change; clamping and centred hot spots use these values.
    int32_t width = 0;
    int32_t height = 0;
    int32_t leftUp = 1;
    int32_t rightUp = 1;
    vl::media::Mouse* device = nullptr;
};
MouseState g_mouse;
MouseCursorHooks g_hooks;

}  // namespace

void CursorHotSpotOffsets(int32_t number, int32_t* hotX, int32_t* hotY) {
    const bool arrow = number == CURSOR_INTERFACE;
    *hotX = arrow ? 1 : 0;
    *hotY = arrow ? 45 : 0;
}

// Each axis is settled by itself. For a 32 x 32 sprite, offsets 0, 0 give 16, 16, while 1, 45 are
// taken as they are. Since 0 stands for the middle, it cannot name the left or top edge.
void HotSpotFromOffsets(int32_t hotX, int32_t hotY, int32_t width, int32_t height, int32_t* x,
                        int32_t* y) {
    *x = hotX != 0 ? hotX : width / 2;
    *y = hotY != 0 ? hotY : height / 2;
}

namespace {

// The offset of the current cursor's hot spot from the pointer (MouseGetHotSpot's rule).
void HotOffset(int32_t* x, int32_t* y) {
    const int32_t hotX = g_mouse.current ? g_mouse.current->hotX : 0;
    const int32_t hotY = g_mouse.current ? g_mouse.current->hotY : 0;
    HotSpotFromOffsets(hotX, hotY, g_mouse.width, g_mouse.height, x, y);
}

// Moves the pointer and returns the button bits: where the game's pointer follows the system
// pointer, the current cursor's hot spot goes under it; otherwise the motion since the last
// read is added (recentring the host cursor).
uint32_t ReadDelta() {
    int32_t x = 0, y = 0;
    if (g_mouse.device && g_mouse.device->GetPointerPosition(&x, &y)) {
        int32_t dx = 0, dy = 0;
        uint32_t buttons = 0;
        // Called for the buttons alone; the motion is dropped because the position is already
        // absolute.
        g_mouse.device->GetMouseState(&dx, &dy, &buttons);
        int32_t hotX = 0, hotY = 0;
        HotOffset(&hotX, &hotY);
        // With a centred 32 x 32 cursor and the system pointer at 100, 100 this gives 84, 84;
        // MouseGetHotSpot adds the 16 back and reports 100, 100.
        g_game.pointerX = x - hotX;
        g_game.pointerY = y - hotY;
        return buttons;
    }
    vl::media::SetCursorPosition(g_mouse.centreX, g_mouse.centreY);
    int32_t dx = 0, dy = 0;
    uint32_t buttons = 0;
    if (g_mouse.device) g_mouse.device->GetMouseState(&dx, &dy, &buttons);
    g_game.pointerX += dx;
    g_game.pointerY += dy;
    return buttons;
}

void ReadMotion() {
    uint32_t buttons = ReadDelta();
    g_game.leftDown = buttons == 1 ? 1 : 0;
    // Exactly one button counts: holding both sets neither.
    g_game.rightDown = buttons == 2 ? 1 : 0;
}

void MakeCurrent(ResourceSprite* sprite, int32_t number) {
    if (!sprite) return;
    // The old size is needed for the shift below: changing from 32 x 32 at 100, 100 to 48 x 40
    // moves the pointer to 84, 92.
    int32_t oldWidth = g_mouse.width;
    int32_t oldHeight = g_mouse.height;
    g_mouse.current = sprite;
    g_mouse.currentNumber = number;
    g_mouse.width = sprite->width;
    g_mouse.height = sprite->height;
    if (g_game.renderMode == RENDER_STILL) {
        // In a still the cursor's bottom-right corner stays where it was.
        g_game.pointerX += oldWidth - g_mouse.width;
        g_game.pointerY += oldHeight - g_mouse.height;
        // Reads the device and clamps with the new sprite and size, so both must be in place by
        // now.
        MouseUpdate();
    }
}

}  // namespace

void MouseSetCursorHooks(const MouseCursorHooks& hooks) {
    g_hooks = hooks;
}

int32_t MouseInit() {
    int32_t screenWidth = 0, screenHeight = 0;
    vl::media::GetScreenSize(&screenWidth, &screenHeight);
    g_mouse.centreX = screenWidth / 2;
    g_mouse.centreY = screenHeight / 2;
    g_game.pointerX = 320;
    g_game.pointerY = 240;

    if (int32_t status = ErrorCreate(g_mouse.device, "Mouse init Failure.", "MyMouse", __LINE__)) {
        return status;
    }
    int32_t code = g_mouse.device->Init(g_game.instance, g_game.window);
    if (code != 0) {
        ErrorReport(code, "Mouse init Failure.", nullptr, "MyMouse", __LINE__);
        return 2;
    }
    for (int32_t i = 0; i < kCursorCount; ++i) {
        // Slots already filled are kept, so a repeated MouseInit loads just what is missing.
        if (!g_mouse.cursors[i] && g_hooks.load) g_mouse.cursors[i] = g_hooks.load(kCursorFiles[i]);
        if (!g_mouse.cursors[i]) {
            ErrorReport(0, "Mouse init Failure.", kCursorFiles[i], "MyMouse", __LINE__);
            return 2;
        }
        CursorHotSpotOffsets(i, &g_mouse.cursors[i]->hotX, &g_mouse.cursors[i]->hotY);
    }

    // Gives MakeCurrent a real old size to work from when chooseDefault picks a cursor during a
    // still.
    g_mouse.width = g_mouse.cursors[0]->width;
    g_mouse.height = g_mouse.cursors[0]->height;
    if (g_hooks.chooseDefault) g_hooks.chooseDefault();

    g_mouse.leftUp = 1;
    g_mouse.rightUp = 1;
    g_game.leftDown = 0;
    g_game.rightDown = 0;
    return 0;
}

int32_t MouseShutdown() {
    for (ResourceSprite*& cursor : g_mouse.cursors) {
        // The sprites are released with MemFree, so the load hook must return blocks that came
        // from MemAlloc.
        if (cursor) MemFree(cursor);
        cursor = nullptr;
    }
    if (g_mouse.device) {
        g_mouse.device->Close();
        delete g_mouse.device;
    }
    // g_hooks lies outside this state and stays set for the next MouseInit.
    g_mouse = MouseState{};
    return 0;
}

vl::media::Mouse* MouseGetDevice() {
    return g_mouse.device;
}

void MouseUpdate() {
    ReadMotion();
    g_mouse.leftUp = g_game.leftDown ? 0 : 1;
    g_mouse.rightUp = g_game.rightDown ? 0 : 1;
    // A click marked as taken stays so while its button is held, and is cleared by the first
    // update that finds the button up. Holding both buttons counts as up for each, so that clears
    // both marks.
    if (g_mouse.leftUp) g_game.leftClickTaken = 0;
    if (g_mouse.rightUp) g_game.rightClickTaken = 0;
    // The whole cursor stays on screen; with the panel open its lower half may leave it.
    int32_t h = g_game.interfaceOpen ? g_mouse.height / 2 : g_mouse.height;
    // A cursor 32 pixels wide keeps the pointer within 0 to 608.
    if (g_game.pointerX > 640 - g_mouse.width) {
        g_game.pointerX = 640 - g_mouse.width;
    } else if (g_game.pointerX < 0) {
        g_game.pointerX = 0;
    }
    if (g_game.pointerY < 0) {
        g_game.pointerY = 0;
    } else if (g_game.pointerY > 480 - h) {
        g_game.pointerY = 480 - h;
    }
}

void MouseUpdateFree() {
    uint32_t buttons = ReadDelta();
    // The right button alone gives 2 here, so it too makes leftDown non-zero; rightDown and the
    // click marks keep their earlier values.
    g_game.leftDown = static_cast<int32_t>(buttons);
    // The cursor's size plays no part, so the draw hook can be handed a corner at 640, 480, just
    // outside the frame.
    if (g_game.pointerX < 0) g_game.pointerX = 0;
    if (g_game.pointerX > 640) g_game.pointerX = 640;
    if (g_game.pointerY < 0) g_game.pointerY = 0;
    if (g_game.pointerY > 480) g_game.pointerY = 480;
}

void MouseSetCursor(int32_t number) {
    if (number < 0 || number >= kCursorCount) return;
    MakeCurrent(g_mouse.cursors[number], number);
}

void MouseSetSpriteCursor(ResourceSprite* sprite) {
    int32_t number = -1;
    for (int32_t i = 0; i < kCursorCount; ++i) {
        if (g_mouse.cursors[i] == sprite) number = i;
    }
    MakeCurrent(sprite, number);
}

void MouseRefresh() {
    MouseUpdate();
    if (g_hooks.chooseFree) g_hooks.chooseFree();
}

void MouseDraw(uint16_t* frame) {
    if (!g_mouse.current || !frame || !g_hooks.draw) return;
    g_hooks.draw(g_mouse.current, frame, g_game.pointerX, g_game.pointerY);
}

void MouseGetHotSpot(int32_t* x, int32_t* y) {
    int32_t hotX = 0, hotY = 0;
    HotOffset(&hotX, &hotY);
    if (x) *x = g_game.pointerX + hotX;
    if (y) *y = g_game.pointerY + hotY;
}

int32_t MouseInRect(const int32_t* rect) {
    int32_t x = 0, y = 0;
    MouseGetHotSpot(&x, &y);
    return (rect[0] <= y && y <= rect[2] && rect[1] <= x && x <= rect[3]) ? 1 : 0;
}

int32_t MouseInRect(const uint32_t* rect) {
    int32_t x = 0, y = 0;
    MouseGetHotSpot(&x, &y);
    // A negative coordinate turns into a huge one: -1 becomes 4294967295 and lies beyond any right
    // or bottom edge below that value.
    auto ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    return (rect[0] <= uy && uy <= rect[2] && rect[1] <= ux && ux <= rect[3]) ? 1 : 0;
}

void MouseSetSize(int32_t width, int32_t height) {
    g_mouse.width = width;
    g_mouse.height = height;
}

void MouseGetSize(int32_t* width, int32_t* height) {
    if (width) *width = g_mouse.width;
    if (height) *height = g_mouse.height;
}

ResourceSprite* MouseGetCursor() {
    return g_mouse.current;
}

int32_t MouseGetCursorNumber() {
    return g_mouse.current ? g_mouse.currentNumber : -1;
}

ResourceSprite* MouseGetCursorSprite(int32_t number) {
    if (number < 0 || number >= kCursorCount) return nullptr;
    return g_mouse.cursors[number];
}
