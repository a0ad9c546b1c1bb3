/*
 * Lets the user move and resize the current scene's zones with the mouse while the game runs, and
 * draws the frames, handles and text lines for it over the picture. ZoneEditorFrame handles the
 * key chords, drops a pick that no longer fits the scene, then turns the pointer into picture
 * coordinates and starts, continues or ends a drag. A drag writes each new rectangle both to the
 * live zone and to the override table, which Ctrl+S saves to the zone file. g_editor carries the
 * state from the frame logic to EditorOverlay, which ZoneEditorArmOverlay registers for drawing.
 */
#include "scene/ZoneEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/GameState.h"
#include "base/ScanCodes.h"
#include "media/DisplayDevice.h"
#include "media/Log.h"
#include "panorama/MyWarp.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "scene/HotspotOverlay.h"
#include "scene/SceneEngine.h"
#include "scene/ZoneFile.h"

namespace {

// Edge bits that combine into corners: top and left make 3. All four together, 15, mean that the
// whole zone moves.
constexpr int32_t kTop = 1, kLeft = 2, kBottom = 4, kRight = 8, kWhole = 15;
constexpr int32_t kGrabPixels = 8;       // how near an edge, on screen, grabs it
constexpr int32_t kStatusFrames = 120;   // how long a message stays in the box
constexpr int32_t kRightControl = 0x9D;  // set-1 extended

// Follow works out each position from this starting point and rectangle, not from the previous
// frame. A zone pushed against the border therefore comes back in step with the pointer.
struct Drag {
    bool active = false;
    int32_t handles = 0;  // the edges that follow the pointer
    int32_t startX = 0, startY = 0;
    uint32_t startRect[4] = {};
};

// picked is only an index, so pickedScene records the scene it belongs to; in another scene the
// same index would mean another zone. The three key flags hold each chord's state on the previous
// frame.
struct EditorState {
    bool enabled = false;
    bool editing = true;
    int32_t picked = -1;
    SceneProc pickedScene = nullptr;
    Drag drag;
    bool keyE = false, keyS = false, keyR = false;
    std::string status;
    int32_t statusFrames = 0;
};

EditorState g_editor;

bool Panorama() {
    return g_game.renderMode == RENDER_WARP;
}

bool ShowsPicture() {
    return g_game.renderMode == RENDER_WARP || g_game.renderMode == RENDER_STILL;
}

// Zone bounds are included, so the limit is the last column itself, 639 or 2047, and not the
// width.
int32_t MaxColumn() {
    return Panorama() ? kWarpWidth - 1 : 639;
}

int32_t MaxRow() {
    return Panorama() ? kWarpHeight - 1 : 479;
}

// A column difference the short way round the panorama.
int32_t ColumnDelta(int32_t to, int32_t from) {
    int32_t d = to - from;
    // From column 2040 to column 10 the plain difference is -2030; adding 2048 gives 18, the short
    // way over the seam. One correction is enough for two columns that both lie in the picture.
    if (Panorama()) {
        if (d > kWarpWidth / 2) d -= kWarpWidth;
        if (d < -kWarpWidth / 2) d += kWarpWidth;
    }
    return d;
}

// The picture point under the pointer's hot spot, and how many picture units a few screen
// pixels there make across and down (the grab distance).
void PointerOnPicture(int32_t* x, int32_t* y, int32_t* grabX, int32_t* grabY) {
    int32_t sx = 0, sy = 0;
    MouseGetHotSpot(&sx, &sy);
    // Keeps the point on the screen before it is projected.
    sx = std::clamp(sx, 0, 639);
    sy = std::clamp(sy, 0, 479);
    if (!Panorama()) {
        *x = sx, *y = sy;
        *grabX = *grabY = kGrabPixels;
        return;
    }
    WarpScreenToPicture(sx, sy, x, y);
    // The second sample lies 8 pixels towards the middle of the screen, so it never leaves it: 636
    // is compared with 628, 100 with 108.
    const int32_t ax = sx < 320 ? sx + 8 : sx - 8, ay = sy < 240 ? sy + 8 : sy - 8;
    int32_t cx = 0, cy = 0, rx = 0, ry = 0;
    WarpScreenToPicture(ax, sy, &cx, &cy);
    WarpScreenToPicture(sx, ay, &rx, &ry);
    // Picture units per screen pixel. If 8 pixels span 20 columns, perX is 2.5 and the grab
    // distance 20 columns, so an edge is as easy to catch at any place in the view. ColumnDelta
    // keeps a sample across the seam from giving a huge value, and the grab distance is at least
    // 1.
    const float perX = std::fabs(static_cast<float>(ColumnDelta(cx, *x))) / 8.0f;
    const float perY = std::fabs(static_cast<float>(ry - *y)) / 8.0f;
    *grabX = std::max(1, static_cast<int32_t>(std::lround(perX * kGrabPixels)));
    *grabY = std::max(1, static_cast<int32_t>(std::lround(perY * kGrabPixels)));
}

// Fills the caller's buffer in the order ZoneSetRect takes and returns it, so the call can stand
// inside another.
uint32_t* RectOf(const Zone& z, uint32_t rect[4]) {
    rect[0] = z.top, rect[1] = z.left, rect[2] = z.bottom, rect[3] = z.right;
    return rect;
}

// The edges of `rect` a press at (x, y) grabs: kWhole from inside, away from the edges; -1 when
// the point is not on the zone.
int32_t Grab(const uint32_t rect[4], int32_t x, int32_t y, int32_t grabX, int32_t grabY) {
    // Signed 64-bit copies, because an unsigned top of 3 minus a grab distance of 8 would wrap
    // round to a huge number instead of giving -5.
    const int64_t top = rect[0], left = rect[1], bottom = rect[2], right = rect[3];
    if (y < top - grabY || y > bottom + grabY) return -1;
    // A panorama's columns go round: the point may lie a turn away from the zone's numbers.
    int64_t column = x;
    bool across = column >= left - grabX && column <= right + grabX;
    // With a zone at columns 2030 to 2047, a grab distance of 8 and the pointer at column 3, the
    // test succeeds a turn further on: 2051 is within 2055. column keeps that value, so the edge
    // distances below are measured from the right side.
    for (int64_t turn : {-kWarpWidth, kWarpWidth}) {
        if (across || !Panorama()) break;
        column = x + turn;
        across = column >= left - grabX && column <= right + grabX;
    }
    if (!across) return -1;
    int32_t handles = 0;
    const int64_t toLeft = std::llabs(column - left), toRight = std::llabs(column - right);
    // In a zone narrower than twice the grab distance both edges are near; the closer one is
    // taken, and a tie goes to the left edge. The rows below work the same way, with ties going to
    // the top.
    if (std::min(toLeft, toRight) <= grabX) handles |= toLeft <= toRight ? kLeft : kRight;
    const int64_t toTop = std::llabs(y - top), toBottom = std::llabs(y - bottom);
    if (std::min(toTop, toBottom) <= grabY) handles |= toTop <= toBottom ? kTop : kBottom;
    if (handles != 0) return handles;
    return kWhole;
}

// Replaces the message being shown and starts its 120 frames again; the text also goes to the log.
void Say(const std::string& text) {
    g_editor.status = text;
    g_editor.statusFrames = kStatusFrames;
    VL_LOG_INFO("zone editor: %s", text.c_str());
}

std::string SceneName() {
    char name[256] = {};
    SceneGetName(name);
    return name;
}

std::string Values(const uint32_t rect[4]) {
    char text[64];
    std::snprintf(text, sizeof text, "%u %u %u %u", rect[0], rect[1], rect[2], rect[3]);
    return text;
}

const char* HandleName(int32_t handles) {
    switch (handles) {
        case kTop:
            return "top edge";
        case kBottom:
            return "bottom edge";
        case kLeft:
            return "left edge";
        case kRight:
            return "right edge";
        case kTop | kLeft:
            return "top-left corner";
        case kTop | kRight:
            return "top-right corner";
        case kBottom | kLeft:
            return "bottom-left corner";
        case kBottom | kRight:
            return "bottom-right corner";
        default:
            return "whole zone";
    }
}

// Rectangles already changed by the drag stay as they are; only the pick and the drag are
// forgotten.
void Drop() {
    g_editor.picked = -1;
    g_editor.pickedScene = nullptr;
    g_editor.drag = Drag{};
}

void Press(int32_t x, int32_t y, int32_t grabX, int32_t grabY) {
    uint32_t count = 0;
    const Zone* zones = SceneGetZones(&count);
    uint32_t rect[4];
    int32_t index = -1, handles = -1;
    // The zone already picked keeps its handles where zones overlap; then the first declared
    // that holds the point (the one a click finds); then one whose edge lies just beside it.
    if (g_editor.picked >= 0 && static_cast<uint32_t>(g_editor.picked) < count) {
        handles = Grab(RectOf(zones[g_editor.picked], rect), x, y, grabX, grabY);
        if (handles >= 0) index = g_editor.picked;
    }
    for (uint32_t i = 0; index < 0 && i < count; ++i) {
        // Zero distances make this a plain inside test. rect still holds the zone afterwards, so
        // the second call can use it to find the edges with the real grab distances.
        if (Grab(RectOf(zones[i], rect), x, y, 0, 0) >= 0) {
            index = static_cast<int32_t>(i);
            handles = Grab(rect, x, y, grabX, grabY);
        }
    }
    for (uint32_t i = 0; index < 0 && i < count; ++i) {
        handles = Grab(RectOf(zones[i], rect), x, y, grabX, grabY);
        if (handles >= 0) index = static_cast<int32_t>(i);
    }
    // A press on empty picture gives up the current pick.
    if (index < 0) {
        if (g_editor.picked >= 0) Say("no zone picked");
        Drop();
        return;
    }
    if (index != g_editor.picked) {
        Say(SceneName() + " zone " + std::to_string(index) + " picked");
    }
    g_editor.picked = index;
    g_editor.pickedScene = SceneGetCurrent();
    g_editor.drag.active = true;
    g_editor.drag.handles = handles;
    g_editor.drag.startX = x;
    g_editor.drag.startY = y;
    // RectOf copies the values, so the start stays fixed while Follow changes the live zone.
    RectOf(zones[index], g_editor.drag.startRect);
    VL_LOG_INFO("zone editor: dragging the %s of %s zone %d from %d,%d", HandleName(handles),
                SceneName().c_str(), index, x, y);
}

void Follow(int32_t x, int32_t y) {
    const Drag& drag = g_editor.drag;
    int64_t dx = ColumnDelta(x, drag.startX), dy = y - drag.startY;
    const int64_t maxC = MaxColumn(), maxR = MaxRow();
    int64_t top = drag.startRect[0], left = drag.startRect[1], bottom = drag.startRect[2],
            right = drag.startRect[3];
    if (drag.handles == kWhole) {
        // The limits keep the size unchanged: in a still picture a zone from column 10 to 60 can
        // move by -10 to 579.
        dx = std::clamp<int64_t>(dx, -left, maxC - right);
        dy = std::clamp<int64_t>(dy, -top, maxR - bottom);
        top += dy, bottom += dy, left += dx, right += dx;
    } else {
        // An edge stops at the picture's border and at the opposite edge.
        if (drag.handles & kTop) top = std::clamp<int64_t>(top + dy, 0, bottom);
        if (drag.handles & kBottom) bottom = std::clamp<int64_t>(bottom + dy, top, maxR);
        if (drag.handles & kLeft) left = std::clamp<int64_t>(left + dx, 0, right);
        if (drag.handles & kRight) right = std::clamp<int64_t>(right + dx, left, maxC);
    }
    const uint32_t rect[4] = {static_cast<uint32_t>(top), static_cast<uint32_t>(left),
                              static_cast<uint32_t>(bottom), static_cast<uint32_t>(right)};
    const Zone* z = ZoneGet(g_editor.picked);
    uint32_t now[4];
    // A press without movement changes nothing, so no override is recorded for a zone that was
    // merely picked.
    if (z == nullptr || std::equal(rect, rect + 4, RectOf(*z, now))) return;
    // The live zone takes effect at once; the override is what the scene gets when it declares its
    // zones again, and what Save writes.
    ZoneSetRect(g_editor.picked, rect);
    ZoneOverrideSet(SceneName().c_str(), g_editor.picked, rect);
}

// Follow has already stored the result, so this only logs a real change and ends the drag. The
// zone stays picked.
void Release() {
    const Zone* z = ZoneGet(g_editor.picked);
    uint32_t rect[4];
    if (z != nullptr &&
        !std::equal(g_editor.drag.startRect, g_editor.drag.startRect + 4, RectOf(*z, rect))) {
        VL_LOG_INFO("zone editor: %s zone %d now %s", SceneName().c_str(), g_editor.picked,
                    Values(rect).c_str());
    }
    g_editor.drag.active = false;
}

void Save() {
    std::string error;
    if (ZoneOverridesSave(kZoneFileName, &error)) {
        Say(std::string("saved ") + kZoneFileName);
    } else {
        Say("not saved: " + error);
    }
}

void BackToBuiltIn() {
    uint32_t rect[4];
    // Does nothing without a pick, or when the index is outside the declared zones.
    if (g_editor.picked < 0 || !ZoneBuiltInRect(g_editor.picked, rect)) return;
    ZoneSetRect(g_editor.picked, rect);
    ZoneOverrideRemove(SceneName().c_str(), g_editor.picked);
    // A drag still active would write its own rectangle over the restored one on the next frame.
    g_editor.drag.active = false;
    Say(SceneName() + " zone " + std::to_string(g_editor.picked) + " back to " + Values(rect));
}

bool ControlDown() {
    return KeybIsDown(SCAN_LCONTROL) != 0 || KeybIsDown(kRightControl) != 0;
}

// True on the frame a Ctrl+key chord is made.
bool Chord(int32_t key, bool* was) {
    const bool down = KeybIsDown(key) != 0 && ControlDown();
    // True only on the change from not held to held, whichever of the two keys came first, so
    // holding the chord acts once. This relies on a call in every frame to keep the flag current.
    const bool made = down && !*was;
    *was = down;
    return made;
}

// --- the overlay

bool ScreenOf(int32_t column, int32_t row, int* sx, int* sy) {
    // In a panorama this searches for the screen point whose picture point is nearest; the result
    // is false when the wanted point is out of view.
    if (!Panorama()) {
        *sx = column, *sy = row;
        return column >= 0 && column < 640 && row >= 0 && row < 480;
    }
    // The projection has no inverse here: the nearest screen point, coarse then fine.
    int64_t best = INT64_MAX;
    // Squared distance in picture units, with columns compared the short way round so that points
    // beside the seam count as near.
    auto distance = [&](int x, int y) {
        int32_t c = 0, r = 0;
        WarpScreenToPicture(x, y, &c, &r);
        const int64_t dc = ColumnDelta(c, column), dr = r - row;
        return dc * dc + dr * dr;
    };
    int bx = 0, by = 0;
    // 4800 samples, one every 8 pixels, followed by at most 289 around the best of them, in place
    // of all 307200 pixels.
    for (int y = 0; y < 480; y += 8) {
        for (int x = 0; x < 640; x += 8) {
            const int64_t d = distance(x, y);
            if (d < best) best = d, bx = x, by = y;
        }
    }
    // The centre is copied because the fine search moves bx and by while its bounds must stay put.
    const int cx = bx, cy = by;
    for (int y = std::max(0, cy - 8); y <= std::min(479, cy + 8); ++y) {
        for (int x = std::max(0, cx - 8); x <= std::min(639, cx + 8); ++x) {
            const int64_t d = distance(x, y);
            if (d < best) best = d, bx = x, by = y;
        }
    }
    *sx = bx, *sy = by;
    // best is a squared distance: 2 columns and 2 rows off gives 8 and passes, 3 columns off gives
    // 9 and does not.
    return best <= 8;
}

void DrawHandles(uint16_t* pixels, int width, int height, int pitch, int bits, const Zone& z) {
    // Widened to 64 bits before adding, so the sum of two unsigned bounds cannot wrap.
    const int64_t midC = (int64_t{z.left} + z.right) / 2, midR = (int64_t{z.top} + z.bottom) / 2;
    const int64_t points[8][2] = {
        {z.left, z.top},     {midC, z.top},    {z.right, z.top},   {z.right, midR},
        {z.right, z.bottom}, {midC, z.bottom}, {z.left, z.bottom}, {z.left, midR},
    };
    const uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    for (const auto& p : points) {
        int sx = 0, sy = 0;
        if (!ScreenOf(static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]), &sx, &sy)) continue;
        // The white square over a larger black one leaves a border one pixel wide, so a handle
        // shows on light and dark pictures alike.
        HotspotFillBox(pixels, width, height, pitch, bits, sx - 3, sy - 3, 7, 7, black);
        HotspotFillBox(pixels, width, height, pitch, bits, sx - 2, sy - 2, 5, 5, white);
    }
}

void EditorOverlay(uint16_t* pixels, int width, int height, int pitch, int bits) {
    // Playing with the zones hidden (Tab), the picture is the game's alone.
    if (!g_editor.editing && !HotspotsShown()) return;
    // Null while playing, which turns off the highlight, the handles and the zone's text together.
    const Zone* z = g_editor.editing ? ZoneGet(g_editor.picked) : nullptr;
    // The highlight is shared state of the hotspot display, so it is set for this one draw and
    // cleared straight after.
    HotspotsSetHighlight(z != nullptr ? g_editor.picked : -1);
    HotspotOverlayDraw(pixels, width, height, pitch, bits);
    HotspotsSetHighlight(-1);
    if (z != nullptr) DrawHandles(pixels, width, height, pitch, bits, *z);

    const uint8_t white[3] = {255, 255, 255}, yellow[3] = {255, 225, 0};
    std::string lines[3];
    if (g_editor.editing) {
        lines[0] = std::string("ZONE EDITOR - editing: drag an edge, a corner or the inside") +
                   (Panorama() ? "; arrows pan" : "");
        if (z != nullptr) {
            uint32_t rect[4], builtIn[4];
            RectOf(*z, rect);
            lines[1] = SceneName() + " zone " + std::to_string(g_editor.picked) + " " +
                       ZoneKindName(z->kind) + (z->disabled ? " off" : "") + ": top " +
                       std::to_string(rect[0]) + " left " + std::to_string(rect[1]) + " bottom " +
                       std::to_string(rect[2]) + " right " + std::to_string(rect[3]);
            if (ZoneBuiltInRect(g_editor.picked, builtIn) && !std::equal(rect, rect + 4, builtIn)) {
                lines[1] += "  (built-in " + Values(builtIn) + ")";
            }
        } else {
            lines[1] = SceneName() + ": click in a zone to pick it";
        }
    } else {
        lines[0] = "ZONE EDITOR - playing: the game has the mouse";
    }
    lines[2] = g_editor.editing ? "Ctrl+E play  Ctrl+S save  Ctrl+R built-in"
                                : "Ctrl+E edit  Ctrl+S save  Tab zones";
    // A recent message takes the place of the unsaved-changes note until its frames run out.
    if (g_editor.statusFrames > 0) {
        lines[2] += "  | " + g_editor.status;
    } else if (ZoneOverridesChanged()) {
        lines[2] += "  | unsaved changes";
    }
    int y = 2;
    for (int i = 0; i < 3; ++i) {
        // An empty line takes no room: while playing, the key help moves up from row 22 to row 12.
        if (lines[i].empty()) continue;
        HotspotDrawText(pixels, width, height, pitch, bits, 2, y, lines[i].c_str(),
                        i == 1 ? yellow : white);
        y += 10;
    }
}

}  // namespace

void ZoneEditorStart(bool enabled) {
    g_editor = EditorState{};
    g_editor.enabled = enabled;
    if (enabled) HotspotsSetShown(true);
}

void ZoneEditorStop() {
    // Must come before the reset below, which clears enabled.
    if (g_editor.enabled && ZoneOverridesChanged()) {
        VL_LOG_WARN("zone editor: the zones changed since the last Ctrl+S are not saved in %s",
                    kZoneFileName);
    }
    g_editor = EditorState{};
}

bool ZoneEditorEnabled() {
    return g_editor.enabled;
}

bool ZoneEditorEditing() {
    return g_editor.enabled && g_editor.editing;
}

// The index is checked against the scene only on editing frames, so while playing it can still be
// that of an earlier scene.
int32_t ZoneEditorPicked() {
    return g_editor.picked;
}

// Returns true only on a frame spent editing; then the click is marked as taken and no zone is
// current.
bool ZoneEditorFrame() {
    if (!g_editor.enabled) return false;
    if (g_editor.statusFrames > 0) --g_editor.statusFrames;
    if (Chord(kScanE, &g_editor.keyE)) {
        g_editor.editing = !g_editor.editing;
        // Changing mode ends a drag, so it cannot carry on when editing is resumed.
        g_editor.drag.active = false;
        if (g_editor.editing) HotspotsSetShown(true);
        Say(g_editor.editing ? "editing" : "playing");
    }
    if (Chord(kScanS, &g_editor.keyS)) Save();
    // Read before the mode test so that keyR stays current while playing. Otherwise a chord held
    // across the change to editing would count as newly made.
    const bool revert = Chord(kScanR, &g_editor.keyR);
    if (!g_editor.editing) return false;

    // Comes before the revert and the mouse handling, so neither can act on a zone of another
    // scene through an old index.
    if (!ShowsPicture() || !SceneIsEntered() || SceneGetCurrent() != g_editor.pickedScene ||
        ZoneGet(g_editor.picked) == nullptr) {
        if (g_editor.picked >= 0 || g_editor.drag.active) Drop();
    }
    if (revert) BackToBuiltIn();
    // Repeated on each editing frame, so the zones cannot stay hidden while they are being edited.
    HotspotsSetShown(true);
    // One cursor while editing, so that its hot spot stays where the drag began.
    MouseSetCursor(CURSOR_USE);
    if (ShowsPicture()) {
        int32_t x = 0, y = 0, grabX = 0, grabY = 0;
        PointerOnPicture(&x, &y, &grabX, &grabY);
        const bool down = g_game.leftDown != 0;
        // leftClickTaken is set at the end of the frame while the button is down, so one press
        // calls Press once. A press on empty picture does not pick up a zone by sliding onto it.
        if (down && !g_editor.drag.active && !g_game.leftClickTaken) {
            Press(x, y, grabX, grabY);
        } else if (down && g_editor.drag.active) {
            Follow(x, y);
        } else if (!down && g_editor.drag.active) {
            Release();
        }
    }
    // The game takes no click while the editor holds the pointer, nor when playing resumes
    // with the button still down.
    if (g_game.leftDown) g_game.leftClickTaken = 1;
    g_game.currentZone = -1;
    return true;
}

// Gives a pointer position made from the arrow keys: the centre with none held, a border for each
// direction, so right and up give 639, 0. Right wins over left and down over up. When not editing,
// the outputs are left untouched.
bool ZoneEditorPanPoint(int32_t* x, int32_t* y) {
    if (!ZoneEditorEditing()) return false;
    *x = 320, *y = 240;
    if (KeybIsDown(SCAN_LEFT)) *x = 0;
    if (KeybIsDown(SCAN_RIGHT)) *x = 639;
    if (KeybIsDown(SCAN_UP)) *y = 0;
    if (KeybIsDown(SCAN_DOWN)) *y = 479;
    return true;
}

void ZoneEditorArmOverlay() {
    // Nothing is drawn over the interface panel or when no picture is shown.
    if (!g_editor.enabled || g_game.interfaceOpen || !ShowsPicture()) return;
    vl::media::SetNextFrameOverlay(EditorOverlay);
}
