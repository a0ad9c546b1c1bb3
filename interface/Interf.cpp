/*
 * Runs the game's interface: a bar sliding up from the bottom edge, the panels opened from it,
 * sprites laid over them, and the save, confirmation and credits screens. InterfaceInit must run
 * first; it copies the constant panel table into g_ui, the state shared by the functions here, and
 * loads the sprites. InterfaceClick first lets a button change which panels are visible, then
 * passes the same point to PanelClick for the panel under it. InterfaceDraw paints the result. The
 * dialog and the save screen run loops of their own and draw through InterfaceDraw while their
 * sprite is on the overlay list.
 */
#include "interface/Interf.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "interface/Inventory.h"
#include "interface/MyFont.h"
#include "interface/Object.h"
#include "interface/SaveGame.h"
#include "interface/ScrollText.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTimer.h"
#include "scene/Background.h"
#include "scene/Music.h"
#include "scene/PuzzleDispatch.h"
#include "scene/SceneEngine.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"
#include "sprites/ResourceSprite.h"
#include "state/Disc.h"
#include "state/GameVars.h"

namespace {

struct Rect {
    int32_t top, left, bottom, right;  // bounds inclusive
};

// Top lies below bottom, so Inside fails for every point: y cannot be at least 1 and at most 0.
constexpr Rect kNever = {1, 1, 0, 0};

// The target is the id of the panel the button opens, not an action.
struct Button {
    Rect rect;
    int32_t target;
};

// Place, parent and buttons come from kPanels. The sprite is owned here and freed by
// InterfaceShutdown; visible is what drawing and hit tests go by.
struct Panel {
    int32_t id;
    Rect rect;
    int32_t visible;
    ResourceSprite* sprite;
    int32_t parent;
    int32_t buttonCount;
    Button buttons[10];
};

struct PanelDef {
    const char* sprite;
    Rect rect;
    int32_t parent;
    int32_t buttonCount;
    Button buttons[5];
};

constexpr Button kNoButton = {kNever, kPanelNone};

// Panels 0 to 10 have a sprite and a place; the others stay empty.
constexpr int32_t kDefinedPanels = 11;
// A row's position is its panel id, which the parents, the button targets and the cases in
// PanelClick all use, so rows cannot be reordered alone. Panel 1 leaves its second and third
// buttons blank because PanelClick tests kMission and kLoadSave in that gap itself.
const PanelDef kPanels[kDefinedPanels] = {
    {"decl.spr",
     {452, 0, 480, 640},
     kPanelNone,
     4,
     {{{450, 44, 480, 192}, 1},
      {{450, 210, 480, 340}, 2},
      {{450, 365, 480, 490}, 3},
      {{450, 518, 480, 617}, 4},
      kNoButton}},
    {"menu-decl.spr",
     {63, 0, 452, 216},
     0,
     5,
     {{{117, 54, 172, 186}, 5},
      kNoButton,
      kNoButton,
      {{291, 54, 350, 186}, 9},
      {{351, 54, 405, 186}, 10}}},
    {"inv1.spr", {112, 199, 452, 347}, 0, 0, {}},
    {"inv2.spr", {93, 355, 451, 501}, 0, 0, {}},
    {"inv3.spr", {106, 506, 452, 624}, 0, 0, {}},
    {"menu1-1.spr",
     {104, 186, 251, 435},
     1,
     5,
     {kNoButton, kNoButton, kNoButton, {{179, 210, 205, 405}, 6}, kNoButton}},
    {"menu1-2.spr",
     kNever,
     5,
     2,
     {{{282, 220, 303, 403}, 7}, {{304, 220, 324, 403}, 8}, kNoButton, kNoButton, kNoButton}},
    {"menu1-3.spr", {277, 404, 434, 555}, 6, 0, {}},
    {"menu1-4.spr", {290, 403, 447, 554}, 6, 0, {}},
    {"menu2.spr", {272, 187, 367, 373}, 1, 0, {}},
    {"menu3-off.spr", {178, 186, 444, 366}, 1, 0, {}},
};

// Hot spots inside panels.
constexpr Rect kMission = {173, 55, 219, 186};
constexpr Rect kLoadSave = {220, 55, 290, 186};
constexpr Rect kQuit = {407, 55, 439, 186};
constexpr Rect kIntro = {127, 210, 152, 403};
constexpr Rect kNewGame = {153, 210, 179, 403};
constexpr Rect kCredits = {206, 210, 230, 405};
// The index of the rectangle is the value stored in musicVolume, and InterfaceDraw uses it again
// to place the arrow. kSpeed works the same way for panSpeed.
constexpr Rect kVolume[5] = {{308, 420, 326, 545},
                             {327, 420, 345, 545},
                             {346, 420, 365, 545},
                             {366, 420, 384, 545},
                             {385, 420, 403, 545}};
constexpr Rect kSpeed[5] = {{321, 418, 340, 544},
                            {341, 418, 358, 544},
                            {359, 418, 378, 544},
                            {379, 418, 397, 544},
                            {398, 418, 417, 544}};
constexpr Rect kRandomClip = {308, 202, 329, 365};
constexpr Rect kVial = {442, 582, 479, 613};
// The mini-game menu's entries and the puzzles they start.
constexpr int32_t kMiniGames[9] = {4, 6, 5, 2, 17, 9, 15, 18, 19};
// Each entry is 18 rows high at a spacing of 20. Entry 0 covers rows 210 to 227 and entry 1 starts
// at 230, so the two rows between them hit nothing.
constexpr Rect MiniGameRect(int32_t k) {
    return Rect{210 + 20 * k, 204, 227 + 20 * k, 352};
}

// Confirmation dialog answers.
constexpr Rect kYes = {226, 273, 252, 323};
constexpr Rect kNo = {226, 357, 252, 417};

// The load and save screen.
constexpr Rect kScreenArea = {118, 198, 414, 485};
constexpr Rect kList = {163, 227, 322, 375};
constexpr Rect kScrollDown = {324, 290, 338, 310};
constexpr Rect kScrollUp = {152, 290, 166, 309};
constexpr Rect kLoad = {188, 380, 209, 478};
constexpr Rect kDelete = {233, 380, 253, 478};
constexpr Rect kCancel = {276, 380, 297, 478};
constexpr Rect kSave = {352, 213, 373, 284};
// Nine rows of 18 pixels start at y = 163. kList ends at 322, and (322 - 163) / 18 = 8, so a click
// cannot pick a tenth row.
constexpr int32_t kListRows = 9;
constexpr int32_t kListMax = 100;
constexpr int32_t kTypedMax = 10;

constexpr const char* kVialSprites[4] = {"fiole.spr", "fiole1.spr", "fiole2.spr", "fiole3.spr"};

// Owns every sprite it points to except through overlays, whose entries are borrowed and must
// leave the list before their sprite is freed.
struct InterfaceModule {
    Panel panels[kPanelCount] = {};
    ResourceSprite* vial[4] = {};
    ResourceSprite* arrow = nullptr;
    ResourceSprite* loadSave = nullptr;
    ResourceSprite* lit[9] = {};
    ResourceSprite* mission = nullptr;
    // Drawn from first to last, so the newest entry lies on top.
    ResourceSprite* overlays[5] = {};
    int32_t overlayCount = 0;
    int32_t vialFrame = 0;
    uint32_t vialTime = 0;
    std::vector<std::string> names;
    // Index in names of the entry shown in the top row.
    int32_t firstRow = 0;
    // The name that load, save and delete act on. It is typed, or copied whole from the list, so
    // it can be longer than kTypedMax.
    std::string typed;
};

InterfaceModule g_ui;

bool Inside(const Rect& r, int32_t x, int32_t y) {
    return y >= r.top && y <= r.bottom && x >= r.left && x <= r.right;
}

void HideAll() {
    for (Panel& p : g_ui.panels) p.visible = 0;
}

// Panel 7 also shows 6, 5, 1 and 0, following the parents up to the bar. The guard ends the walk
// even if the parents formed a loop.
void ShowWithAncestors(int32_t panel) {
    for (int32_t guard = 0; panel >= 0 && panel < kPanelCount && guard < kPanelCount; ++guard) {
        g_ui.panels[panel].visible = 1;
        panel = g_ui.panels[panel].parent;
    }
}

// Keeps the bar and the main menu as they are and closes whatever was opened beside them.
void HideAllBut01() {
    for (int32_t i = 2; i < kPanelCount; ++i) g_ui.panels[i].visible = 0;
}

// The sprite's hot spot serves as its position on the screen. A null sprite is skipped.
void DrawAtHot(uint16_t* surface, const ResourceSprite* s) {
    if (s != nullptr) ResourceSpriteDraw(s, surface, s->hotX, s->hotY);
}

void OverlayClear() {
    g_ui.overlayCount = 0;
}

void FreeMission() {
    if (g_ui.mission == nullptr) return;
    // The list must never hold a freed sprite.
    int32_t kept = 0;
    // Closes the gap while keeping the drawing order: if the mission is second of three, the third
    // entry moves to index 1 and the count becomes 2.
    for (int32_t i = 0; i < g_ui.overlayCount; ++i) {
        if (g_ui.overlays[i] != g_ui.mission) g_ui.overlays[kept++] = g_ui.overlays[i];
    }
    g_ui.overlayCount = kept;
    MemFree(g_ui.mission);
    g_ui.mission = nullptr;
}

// A loaded sprite is not enough: a button click clears the overlays but keeps the sprite for the
// next time.
bool MissionShown() {
    return g_ui.mission != nullptr && OverlayContains(g_ui.mission);
}

// Gives 0 without a bar sprite. The slide loops then do not run, which keeps DrawSlideFrame from
// using a null bar.
int32_t BarHeight() {
    const ResourceSprite* bar = g_ui.panels[0].sprite;
    return bar ? bar->height : 0;
}

// One frame of the bar sliding in or out: its top `shown` rows above the screen's bottom edge,
// the vial riding on it, the pointer moved by `movePointer`. False when the back surface
// cannot be taken.
bool DrawSlideFrame(int32_t shown, void (*movePointer)()) {
    const ResourceSprite* bar = g_ui.panels[0].sprite;
    const ResourceSprite* vial = g_ui.vial[0];
    GameRedrawBackground();
    uint16_t* surface = nullptr;
    if (Screen_GetBackSurface(&surface) != 0) return false;
    if (surface) {
        ResourceSpriteDraw(bar, surface, bar->hotX, 480 - shown);
        // The vial starts from its resting place and drops by the rows of the bar still hidden.
        // With a bar of 28 rows and 10 shown, it is drawn 18 rows lower.
        if (vial) ResourceSpriteDraw(vial, surface, vial->hotX, vial->hotY + BarHeight() - shown);
    }
    // Called after the sprites and before MouseDraw, so the pointer lands on top at its newest
    // position. It runs even when there is no surface to draw on.
    movePointer();
    if (surface) MouseDraw(surface);
    Screen_ReleaseBackSurface();
    Screen_Flip();
    return true;
}

std::string GamePath(const std::string& name) {
    return "Games\\" + name;
}

// A name from the listing is offered only when it stays a plain file name inside "Games".
bool SafeListedName(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.size() > 255) return false;
    for (unsigned char c : name) {
        if (c < 32 || c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

void DrawSaveList(uint16_t* surface) {
    int32_t count = static_cast<int32_t>(g_ui.names.size());
    // Twelve names with firstRow at 5 give min(9, 7), so seven rows are drawn. A zero or negative
    // result draws none.
    int32_t shown = std::min(kListRows, count - g_ui.firstRow);
    for (int32_t i = 0; i < shown; ++i) {
        // The pen takes x first while Rect starts with top, so this matches kList's left edge and
        // top row.
        FontSetPen(228, 163 + 18 * i);
        FontDrawSpriteText(surface, g_ui.names[g_ui.firstRow + i].c_str());
    }
    FontSetPen(291, 352);
    FontDrawSpriteText(surface, g_ui.typed.c_str());
}

// InterfaceClose leaves interfaceOpen set, so code that leaves for a scene must clear it as well.
void CloseForScene() {
    GameRedrawBackground();
    InterfaceClose();
    g_game.interfaceOpen = 0;
}

// Level 3 looks up "level3". Callers test the result for null before going there.
SceneProc LevelStart(int32_t level) {
    char name[16];
    std::snprintf(name, sizeof name, "level%d", level);
    return SceneFind(name);
}

// Only a regular file is removed, so a name that resolves to a folder is left alone. The
// error_code forms report a file system error as false instead of throwing.
bool DeleteSave(const std::string& name) {
    auto host = vl::media::Paths().Resolve(GamePath(name));
    if (!host) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*host, ec)) return false;
    return std::filesystem::remove(*host, ec);
}

}  // namespace

// Returns 0 when all five places are taken. The caller still owns the sprite in either case.
int32_t OverlayPush(ResourceSprite* sprite) {
    if (g_ui.overlayCount >= 5) return 0;
    g_ui.overlays[g_ui.overlayCount++] = sprite;
    return 1;
}

// Drops the newest entry without freeing it. The test for empty matters: after a load or save,
// InterfaceClose has already cleared the list when PanelClick pops.
void OverlayPop() {
    if (g_ui.overlayCount > 0) --g_ui.overlayCount;
}

int32_t OverlayContains(const ResourceSprite* sprite) {
    for (int32_t i = 0; i < g_ui.overlayCount; ++i) {
        if (g_ui.overlays[i] == sprite) return 1;
    }
    return 0;
}

int32_t OverlayCount() {
    return g_ui.overlayCount;
}

// Shuts down first, so a repeated call releases the earlier sprites instead of losing them.
// Returns 0, or 3 when a sprite is missing; those loaded before the failure stay in g_ui until the
// next shutdown.
int32_t InterfaceInit() {
    InterfaceShutdown();
    for (int32_t i = 0; i < kPanelCount; ++i) {
        Panel& p = g_ui.panels[i];
        p.id = i;
        p.rect = kNever;
        p.parent = kPanelNone;
        for (Button& b : p.buttons) b = kNoButton;
        // Panels beyond the table keep an empty rectangle, no buttons and no sprite, so no click
        // can reach them.
        if (i >= kDefinedPanels) continue;
        const PanelDef& d = kPanels[i];
        p.rect = d.rect;
        p.parent = d.parent;
        p.buttonCount = d.buttonCount;
        for (int32_t k = 0; k < d.buttonCount; ++k) p.buttons[k] = d.buttons[k];
    }
    // Stores the result even when it is null. The ok flag then stops every later load.
    auto load = [](const char* name, ResourceSprite** out) {
        *out = ResourceSpriteLoadRequired(name);
        return *out != nullptr;
    };
    bool ok = true;
    for (int32_t i = 0; i < kDefinedPanels && ok; ++i) {
        ok = load(kPanels[i].sprite, &g_ui.panels[i].sprite);
    }
    for (int32_t i = 0; i < 4 && ok; ++i) ok = load(kVialSprites[i], &g_ui.vial[i]);
    if (ok) ok = load("fleche.spr", &g_ui.arrow);
    if (ok) ok = load("load-save.spr", &g_ui.loadSave);
    for (int32_t i = 0; i < 9 && ok; ++i) {
        char name[32];
        // Gives menu3-on01.spr to menu3-on09.spr. The 0 is part of the text, so a tenth name would
        // not follow the pattern.
        std::snprintf(name, sizeof name, "menu3-on0%d.spr", i + 1);
        ok = load(name, &g_ui.lit[i]);
    }
    if (!ok) {
        ErrorReport(0, "Interface Init Failure.", nullptr, "Interf", __LINE__);
        return 3;
    }
    return 0;
}

// The mission goes first because it must leave the overlay list before it is freed. Resetting g_ui
// at the end clears the freed pointers, the saved names and the panel places, so InterfaceInit is
// needed before further use.
int32_t InterfaceShutdown() {
    FreeMission();
    for (Panel& p : g_ui.panels) MemFree(p.sprite);
    for (ResourceSprite* s : g_ui.vial) MemFree(s);
    for (ResourceSprite* s : g_ui.lit) MemFree(s);
    MemFree(g_ui.arrow);
    MemFree(g_ui.loadSave);
    g_ui = InterfaceModule{};
    return 0;
}

// Raises the bar one row per frame up to one short of its height; InterfaceDraw shows the full bar
// once panel 0 is visible. A frame that cannot be drawn ends the slide early, but the interface
// still opens.
void InterfaceOpen() {
    GameRedrawBackground();
    // With an object in hand, the cursor is left as it is.
    if (ObjectGetHeld() == kObjectNone) MouseSetCursor(CURSOR_INTERFACE);
    for (int32_t i = 1, h = BarHeight(); i <= h - 1; ++i) {
        if (!DrawSlideFrame(i, MouseUpdate)) break;
    }
    g_ui.panels[0].visible = 1;
    g_ui.vialTime = TimerGetTime();
    g_game.rightClickTaken = 1;
}

// Lowers the bar, then hides the panels and empties the overlay list. Freeing the mission here
// makes the next opening load the one for the level then current.
void InterfaceClose() {
    GameRedrawBackground();
    MouseSetCursor(CURSOR_INTERFACE);
    for (int32_t i = BarHeight(); i >= 2; --i) {
        if (!DrawSlideFrame(i, MouseRefresh)) break;
    }
    HideAll();
    OverlayClear();
    FreeMission();
    g_game.rightClickTaken = 1;
}

int32_t PanelIsVisible(int32_t panel) {
    return (panel >= 0 && panel < kPanelCount) ? g_ui.panels[panel].visible : 0;
}

// The lowest id wins where visible panels overlap. Panel 6 has an empty rectangle, so it is never
// returned and only its buttons respond.
int32_t PanelHit(int32_t x, int32_t y) {
    for (const Panel& p : g_ui.panels) {
        if (p.visible && Inside(p.rect, x, y)) return p.id;
    }
    return kPanelNone;
}

// Returns the panel to open, not the button's index. Buttons are not clipped to their panel: the
// bar's start at row 450, although the bar itself starts at 452.
int32_t ButtonHit(int32_t x, int32_t y) {
    for (const Panel& p : g_ui.panels) {
        if (!p.visible) continue;
        for (int32_t k = 0; k < p.buttonCount && k < 10; ++k) {
            if (Inside(p.buttons[k].rect, x, y)) return p.buttons[k].target;
        }
    }
    return kPanelNone;
}

// A press at x = 100, y = 140 with the menu open hits the button for panel 5, which shows panels
// 5, 1 and 0. The same point then goes to panel 1, where no hot spot matches. Returns 0, or 3 when
// PanelClick cannot load the mission sprite.
int32_t InterfaceClick() {
    int32_t held = ObjectGetHeld();
    if (held != kObjectNone) {
        MouseSetSpriteCursor(ObjectGetSprite(held));
    } else {
        MouseSetCursor(CURSOR_INTERFACE);
    }
    if (!g_game.leftDown) return 0;
    int32_t x = 0;
    int32_t y = 0;
    MouseGetHotSpot(&x, &y);
    // Tested before the buttons because the vial overlaps the bar's fourth button, which would
    // otherwise take the click.
    if (Inside(kVial, x, y)) {
        EndOfLevelCheck();
        return 0;
    }
    int32_t b = ButtonHit(x, y);
    if (b != kPanelNone) {
        // While the mission is shown only targets 1 to 4, the bar's own buttons, respond. Using
        // one clears the overlays and so puts the mission away.
        if (MissionShown() && (b < 1 || b > 4)) return 0;
        // The menu stays shut while an object is held, but the inventories still open so that it
        // can be dropped.
        if (b == 1 && ObjectGetHeld() != kObjectNone) return 0;
        // Everything is hidden first, so panels from another branch do not stay open beside the
        // new one.
        HideAll();
        OverlayClear();
        ShowWithAncestors(b);
    }
    int32_t p = PanelHit(x, y);
    if (p != kPanelNone) return PanelClick(p, x, y);
    return 0;
}

// Acts on a click inside a visible panel. While the mission covers the screen, only the bar is let
// through.
int32_t PanelClick(int32_t panel, int32_t x, int32_t y) {
    if (MissionShown() && panel != 0) return 0;
    int32_t level = VarGet(0);
    switch (panel) {
        case 0:
            g_game.leftClickTaken = 1;
            break;
        case 1:
            if (Inside(kMission, x, y)) {
                // Loaded on the first click, such as mission2.spr for level 2, and kept until the
                // interface closes.
                if (g_ui.mission == nullptr) {
                    char name[32];
                    std::snprintf(name, sizeof name, "mission%d.spr", level);
                    g_ui.mission = ResourceSpriteLoadRequired(name);
                    if (g_ui.mission == nullptr) return 3;
                }
                HideAllBut01();
                // Without this test, repeated clicks would fill the five overlay places with the
                // same sprite.
                if (!OverlayContains(g_ui.mission)) OverlayPush(g_ui.mission);
            } else if (Inside(kLoadSave, x, y)) {
                HideAllBut01();
                if (!OverlayContains(g_ui.loadSave)) {
                    // The sprite must be on the list while the screen runs, since that is what
                    // makes InterfaceDraw paint it.
                    OverlayPush(g_ui.loadSave);
                    LoadSaveScreen();
                    OverlayPop();
                }
            } else if (Inside(kQuit, x, y)) {
                if (ConfirmDialog()) {
                    CloseForScene();
                    g_game.quit = 1;
                }
            }
            break;
        case 2:
        case 3:
        case 4:
            if (ObjectGetHeld() == kObjectNone) {
                // Panels 2 to 4 are inventory pages 0 to 2. An empty hand takes from the page; a
                // held object is dropped on it.
                InventoryTake(panel - 2, x, y);
            } else {
                InventoryDrop(panel - 2, x, y);
            }
            break;
        case 5:
            if (Inside(kIntro, x, y)) {
                PlayVideo(level == 1 ? "intro2" : "interok");
            } else if (Inside(kNewGame, x, y)) {
                if (ConfirmDialog()) {
                    CloseForScene();
                    if (SceneProc start = LevelStart(1)) SceneGoto(start);
                }
            } else if (Inside(kCredits, x, y)) {
                // Tested before and set after the credits, so a press already marked as taken does
                // not start them again.
                if (!g_game.leftClickTaken) {
                    ShowCredits();
                    g_game.leftClickTaken = 1;
                }
            }
            break;
        case 7:
            for (int32_t k = 0; k < 5; ++k) {
                if (!Inside(kVolume[k], x, y)) continue;
                g_game.musicVolume = k;
                SoundSetVolume(2, MusicVolumeLevel(k));
                SoundStop(2);
                SoundPlaySlot(2, 2);
                break;
            }
            break;
        case 8:
            for (int32_t k = 0; k < 5; ++k) {
                if (Inside(kSpeed[k], x, y)) {
                    g_game.panSpeed = k;
                    break;
                }
            }
            break;
        case 9:
            if (Inside(kRandomClip, x, y)) PlayRandomClip();
            break;
        case 10:
            for (int32_t k = 0; k < 9; ++k) {
                if (!Inside(MiniGameRect(k), x, y)) continue;
                // Variable 50 + k unlocks entry k: variable 52 opens the third entry, which starts
                // puzzle 5. InterfaceDraw lights an entry by the same test.
                if (VarGet(50 + k)) RunPuzzle(kMiniGames[k]);
                break;
            }
            break;
        default:
            break;
    }
    return 0;
}

// The surface passed in is ignored; the other overload takes the back surface itself.
int32_t InterfaceDraw(uint16_t*, int32_t withCursor) {
    return InterfaceDraw(withCursor);
}

// Paints panels in id order, then overlays, then the vial and last the pointer, each over the one
// before. Once the surface is taken, every way out releases it, and the caller does the flip.
int32_t InterfaceDraw(int32_t withCursor) {
    uint16_t* surface = nullptr;
    int32_t status = Screen_GetBackSurface(&surface);
    if (status != 0) return status;
    if (surface == nullptr) return Screen_ReleaseBackSurface();
    for (const Panel& p : g_ui.panels) {
        if (!p.visible) continue;
        DrawAtHot(surface, p.sprite);
        if (p.id >= 2 && p.id <= 4) {
            int32_t page = p.id - 2;
            for (int32_t slot = 0; slot < InventoryUsableSlots(page); ++slot) {
                int32_t n = InventoryGetSlot(page, slot);
                const ResourceSprite* s = ObjectGetSprite(n);
                const InventoryRect* r = InventoryPictureRect(page, slot);
                if (s != nullptr && r != nullptr) ResourceSpriteDraw(s, surface, r->left, r->top);
            }
        } else if ((p.id == 7 || p.id == 8) && g_ui.arrow != nullptr) {
            int32_t k = p.id == 7 ? g_game.musicVolume : g_game.panSpeed;
            if (k >= 0 && k < 5) {
                const Rect& r = p.id == 7 ? kVolume[k] : kSpeed[k];
                // The tables that take the clicks also place the arrow: volume 2 puts it at x =
                // 430, y = 351.
                ResourceSpriteDraw(g_ui.arrow, surface, r.left + 10, r.top + 5);
            }
        } else if (p.id == 10) {
            for (int32_t k = 0; k < 9; ++k) {
                if (VarGet(50 + k)) DrawAtHot(surface, g_ui.lit[k]);
            }
        }
    }
    for (int32_t i = 0; i < g_ui.overlayCount; ++i) {
        DrawAtHot(surface, g_ui.overlays[i]);
        // The names are written straight after their background sprite, so an overlay pushed
        // later, such as the confirmation, covers them.
        if (g_ui.overlays[i] == g_ui.loadSave) DrawSaveList(surface);
    }
    if (g_ui.panels[0].visible) {
        // While variable 19 is zero the vial shows its first picture; otherwise it cycles through
        // all four.
        if (!VarGet(19)) {
            DrawAtHot(surface, g_ui.vial[0]);
        } else {
            DrawAtHot(surface, g_ui.vial[g_ui.vialFrame]);
            uint32_t now = TimerGetTime();
            // The unsigned difference stays correct when the timer wraps round. At most one
            // picture is advanced per draw, however long the gap was.
            if (now - g_ui.vialTime > 50) {
                g_ui.vialFrame = (g_ui.vialFrame + 1) % 4;
                g_ui.vialTime = now;
            }
        }
    }
    if (withCursor) MouseDraw(surface);
    return Screen_ReleaseBackSurface();
}

// Waits in its own loop for an answer and returns 1 for yes. It returns 0 for no, and also when
// the sprite is missing, the overlay list is full or a frame cannot be drawn, so a failure never
// counts as consent.
int32_t ConfirmDialog() {
    ResourceSprite* ok = ResourceSpriteLoadRequired("ok.spr");
    if (ok == nullptr) return 0;
    if (!OverlayPush(ok)) {
        MemFree(ok);
        return 0;
    }
    int32_t answer = -1;
    // The press that opened the dialog may still be down and could land on an answer: x = 390, y =
    // 240 lies in both kDelete and kNo. Clicks count only after the button has been seen up.
    bool waitRelease = g_game.leftDown != 0;
    while (answer < 0) {
        WindPumpMessages();
        if (GameRedrawBackground() != 0) answer = 0;
        MouseUpdate();
        if (InterfaceDraw(1) != 0 || Screen_Flip() != 0) answer = 0;
        if (answer >= 0) break;
        if (!g_game.leftDown) {
            waitRelease = false;
            continue;
        }
        if (waitRelease) continue;
        int32_t x = 0;
        int32_t y = 0;
        MouseGetHotSpot(&x, &y);
        if (Inside(kYes, x, y)) answer = 1;
        if (Inside(kNo, x, y)) answer = 0;
    }
    // Taken off the list before it is freed, so the next draw cannot reach a freed sprite.
    OverlayPop();
    MemFree(ok);
    return answer;
}

void ListSavedGames() {
    if (!vl::media::Paths().Exists("Games")) return;
    std::vector<std::string> names;
    for (const std::string& name : vl::media::Paths().List("Games", true)) {
        if (SafeListedName(name)) names.push_back(name);
    }
    // Sorting comes before the cut, so the names kept are the first hundred in byte order, with
    // capitals ahead of small letters.
    std::sort(names.begin(), names.end());
    if (names.size() > kListMax) names.resize(kListMax);
    g_ui.names = std::move(names);
}

// Loops until a load, a save, Cancel, Escape, a press outside kScreenArea or a drawing failure.
// The caller must have pushed the load-save sprite. Each pass draws the interface, handles the
// mouse, then the keyboard, and finally writes the list and the pointer on top.
void LoadSaveScreen() {
    g_ui.typed.clear();
    ListSavedGames();
    g_ui.firstRow = 0;
    WindPumpMessages();
    // Ignores the press that opened the screen. After the first release it stays false, so a
    // button held on a scroll arrow moves the list one row per pass.
    bool waitRelease = g_game.leftDown != 0;
    for (;;) {
        WindPumpOne();
        if (GameRedrawBackground() != 0) return;
        MouseUpdate();
        if (InterfaceDraw(0) != 0) return;
        int32_t x = 0;
        int32_t y = 0;
        MouseGetHotSpot(&x, &y);
        if (!g_game.leftDown) waitRelease = false;
        if (g_game.leftDown && !waitRelease) {
            int32_t count = static_cast<int32_t>(g_ui.names.size());
            if (!Inside(kScreenArea, x, y)) {
                return;
            } else if (Inside(kList, x, y)) {
                // y = 200 gives (200 - 163) / 18 = 2, the third visible row. A row past the last
                // name clears the typed name.
                int32_t row = (y - 163) / 18;
                g_ui.typed = g_ui.firstRow + row < count ? g_ui.names[g_ui.firstRow + row] : "";
            } else if (Inside(kScrollDown, x, y)) {
                // Stops once the last name is in the bottom row: with 12 names, firstRow goes no
                // further than 3.
                if (g_ui.firstRow + kListRows < count) ++g_ui.firstRow;
            } else if (Inside(kScrollUp, x, y)) {
                if (g_ui.firstRow > 0) --g_ui.firstRow;
            } else if (Inside(kLoad, x, y)) {
                if (!g_ui.typed.empty()) {
                    std::string path = GamePath(g_ui.typed);
                    CloseForScene();
                    // Variable 0 is read after the load because the disc depends on the loaded
                    // game's level: up to 2 means disc 1, above that disc 2.
                    if (GameLoad(path.c_str()) == 0) SelectDisc(VarGet(0) <= 2 ? 1 : 2);
                    return;
                }
            } else if (Inside(kDelete, x, y)) {
                // FileExist gives 0 when the file is found. The question is asked only for a name
                // that has a file behind it.
                if (!g_ui.typed.empty() && FileExist(GamePath(g_ui.typed).c_str()) == 0 &&
                    ConfirmDialog()) {
                    DeleteSave(g_ui.typed);
                    ListSavedGames();
                    g_ui.typed.clear();
                }
            } else if (Inside(kCancel, x, y)) {
                return;
            } else if (Inside(kSave, x, y)) {
                if (!g_ui.typed.empty()) {
                    std::string path = GamePath(g_ui.typed);
                    // A new name is saved at once; an existing file is replaced only after a yes.
                    // Answering no keeps the screen open.
                    if (FileExist(path.c_str()) != 0 || ConfirmDialog()) {
                        GameSave(path.c_str());
                        CloseForScene();
                        return;
                    }
                }
            }
        }
        // Tests the key's state, so holding it removes one character per pass. A character typed
        // in the same pass is dropped.
        if (KeybIsDown(SCAN_BACKSPACE)) {
            if (!g_ui.typed.empty()) g_ui.typed.pop_back();
        } else {
            uint8_t c = g_game.typedChar;
            // Only ASCII letters and digits can be typed, so a typed name holds no dot, colon or
            // path separator. Names from the list have passed SafeListedName instead.
            bool letter =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (letter && static_cast<int32_t>(g_ui.typed.size()) < kTypedMax) g_ui.typed += c;
        }
        // A typed character counts once, however many frames pass before the next message.
        g_game.typedChar = 0;
        uint16_t* surface = nullptr;
        if (Screen_GetBackSurface(&surface) != 0) return;
        if (surface) {
            // InterfaceDraw(0) left the pointer out so that it can go on here, above the list
            // rewritten with this pass's changes.
            DrawSaveList(surface);
            MouseDraw(surface);
        }
        if (Screen_ReleaseBackSurface() != 0 || Screen_Flip() != 0) return;
        if (KeybIsDown(SCAN_ESCAPE)) return;
    }
}

// Does nothing until variable 19 is set, the same one that animates the vial. After that, a click
// on the vial always closes the interface: to the next level, to the ending or to the failure
// video.
void EndOfLevelCheck() {
    if (!VarGet(19)) return;
    int32_t level = VarGet(0);
    struct Goal {
        int32_t relic;
        int32_t count;
    };
    // Row level - 1 holds an object that must have left its initial state and the least count
    // required. Level 1 needs object 14 and a count of 6; level 5 has -1, so only its count of 7
    // matters.
    constexpr Goal kGoals[5] = {{14, 6}, {31, 8}, {51, 6}, {70, 13}, {-1, 7}};
    bool met = false;
    if (level >= 1 && level <= 5) {
        const Goal& g = kGoals[level - 1];
        met = (g.relic < 0 || ObjectGetState(g.relic) != OBJECT_INITIAL) &&
              ObjectCountAnachronistic(level) >= g.count;
    }
    if (met && level <= 4) {
        // Closed before the video and the scene change, so no panel or overlay stays behind in the
        // next level.
        InterfaceClose();
        g_game.interfaceOpen = 0;
        MusicForget();
        PlayVideo("interok");
        if (SceneProc next = LevelStart(level + 1)) SceneGoto(next);
        return;
    }
    if (met && level == 5) {
        QueueVoice("go121");
        QueueVoice("jo078");
        QueueVoice("go122");
        // Any result but 1 falls through to the failure ending below, even though the goal was
        // met.
        if (RunPuzzle(20) == 1) {
            InterfaceClose();
            Screen_Clear();
            for (const char* video : {"5a20v02", "5a20h01", "conclu1", "conclu2"}) PlayVideo(video);
            g_game.quit = 1;
            g_game.interfaceOpen = 0;
            return;
        }
    }
    // Reached when the goal was missed, the level is outside 1 to 5, or the last puzzle was not
    // won.
    InterfaceClose();
    g_game.interfaceOpen = 0;
    PlayVideo("interbad");
}

// Returns quietly when the file cannot be loaded. The scroller's lines point into the block, so
// they are dropped before it is freed.
void ShowCredits() {
    char root[256];
    DataRoot(root);
    std::string path = std::string(root) + "credits.dat";
    void* block = nullptr;
    uint32_t length = 0;
    if (FileLoad(path.c_str(), &block, &length) != 0) return;
    ScrollTextLoad(static_cast<const uint8_t*>(block), static_cast<int32_t>(length));
    ScrollTextRun(0, 639);
    ScrollTextLoad(nullptr, 0);
    MemFree(block);
}

int32_t SavedGameCount() {
    return static_cast<int32_t>(g_ui.names.size());
}

// Null for an index out of range. The pointer holds only until the list is rebuilt or the
// interface is shut down.
const char* SavedGameName(int32_t i) {
    return (i >= 0 && i < SavedGameCount()) ? g_ui.names[i].c_str() : nullptr;
}

int32_t SavedGameFirstRow() {
    return g_ui.firstRow;
}

// The pointer is good only until the typed name next changes.
const char* SavedGameTypedName() {
    return g_ui.typed.c_str();
}

namespace {

// What each panel's buttons open, as a person reads it.
constexpr const char* kPanelLabels[kDefinedPanels] = {
    "", "MENU", "INV 1", "INV 2", "INV 3", "JEU", "OPTIONS", "MUSIQUE", "VITESSE", "FILMS", "JEUX"};

InterfaceSpot Spot(const Rect& r, const char* label) {
    return InterfaceSpot{r.top, r.left, r.bottom, r.right, label};
}

}  // namespace

// Gives the labelled click areas of one screen, named by its sprite file. It reads the same
// rectangles as the click code, so a moved hot spot moves here too. A name that matches no screen
// gives an empty list.
std::vector<InterfaceSpot> InterfaceSpots(const std::string& sprite) {
    static const char* const kNumbers[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    static const char* const kLevels[5] = {"0", "1", "2", "3", "4"};
    static const char* const kGames[9] = {"JEU 1", "JEU 2", "JEU 3", "JEU 4", "JEU 5",
                                          "JEU 6", "JEU 7", "JEU 8", "JEU 9"};
    std::vector<InterfaceSpot> out;
    if (sprite == "load-save.spr") {
        return {Spot(kScreenArea, "ECRAN"), Spot(kList, "LISTE"),   Spot(kScrollUp, "HAUT"),
                Spot(kScrollDown, "BAS"),   Spot(kLoad, "CHARGER"), Spot(kDelete, "EFFACER"),
                Spot(kCancel, "ANNULER"),   Spot(kSave, "SAUVER")};
    }
    if (sprite == "ok.spr") return {Spot(kYes, "OUI"), Spot(kNo, "NON")};
    for (int32_t id = 0; id < kDefinedPanels; ++id) {
        const PanelDef& p = kPanels[id];
        if (sprite != p.sprite) continue;
        for (int32_t b = 0; b < p.buttonCount; ++b) {
            const Button& button = p.buttons[b];
            // Skips the blank buttons and keeps the index within kPanelLabels.
            if (button.target >= 0 && button.target < kDefinedPanels) {
                out.push_back(Spot(button.rect, kPanelLabels[button.target]));
            }
        }
        switch (id) {
            case 1:
                out.push_back(Spot(kMission, "MISSION"));
                out.push_back(Spot(kLoadSave, "CHARGER / SAUVER"));
                out.push_back(Spot(kQuit, "QUITTER"));
                break;
            case 2:
            case 3:
            case 4:
                for (int32_t slot = 0; slot < InventoryUsableSlots(id - 2); ++slot) {
                    const InventoryRect* r = InventoryPictureRect(id - 2, slot);
                    if (r != nullptr) {
                        // kNumbers has ten labels, so a page may have no more than ten usable
                        // slots.
                        out.push_back(
                            InterfaceSpot{r->top, r->left, r->bottom, r->right, kNumbers[slot]});
                    }
                }
                break;
            case 5:
                out.push_back(Spot(kIntro, "INTRO"));
                out.push_back(Spot(kNewGame, "NOUVEAU"));
                out.push_back(Spot(kCredits, "CREDITS"));
                break;
            case 7:
            case 8:
                for (int32_t k = 0; k < 5; ++k) {
                    out.push_back(Spot(id == 7 ? kVolume[k] : kSpeed[k], kLevels[k]));
                }
                break;
            case 9:
                out.push_back(Spot(kRandomClip, "AU HASARD"));
                break;
            case 10:
                for (int32_t k = 0; k < 9; ++k) out.push_back(Spot(MiniGameRect(k), kGames[k]));
                break;
            default:
                break;
        }
    }
    return out;
}

// Lists the names InterfaceSpots answers to: the panels in id order, then the two screens it
// handles apart.
std::vector<std::string> InterfaceSpotScreens() {
    std::vector<std::string> out;
    for (const PanelDef& p : kPanels) out.push_back(p.sprite);
    out.push_back("load-save.spr");
    out.push_back("ok.spr");
    return out;
}
