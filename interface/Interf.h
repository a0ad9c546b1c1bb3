// The in-play interface panel: bar, side menu, inventory pages, options, load and save screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

int32_t InterfaceInit();
int32_t InterfaceShutdown();
void InterfaceOpen();
void InterfaceClose();
// Per-frame click handler while the panel is open; the frame ignores the code.
int32_t InterfaceClick();
// Draws the visible panels into the back surface (taken here), with the cursor if asked.
int32_t InterfaceDraw(int32_t withCursor);
int32_t InterfaceDraw(uint16_t* surface, int32_t withCursor);

constexpr int32_t kPanelCount = 15;
constexpr int32_t kPanelNone = 11;

int32_t PanelHit(int32_t x, int32_t y);
int32_t ButtonHit(int32_t x, int32_t y);
int32_t PanelClick(int32_t panel, int32_t x, int32_t y);
int32_t PanelIsVisible(int32_t panel);

int32_t ConfirmDialog();
void LoadSaveScreen();
void ListSavedGames();
void EndOfLevelCheck();
void ShowCredits();

struct ResourceSprite;
// The overlay list: up to 5 sprites drawn over the panels in the order pushed.
int32_t OverlayPush(ResourceSprite* sprite);
void OverlayPop();
int32_t OverlayContains(const ResourceSprite* sprite);
int32_t OverlayCount();

// The load and save screen's list (sorted by name), first shown row and typed name.
int32_t SavedGameCount();
const char* SavedGameName(int32_t i);
int32_t SavedGameFirstRow();
const char* SavedGameTypedName();

// The rectangles the panel tests on each screen it draws: the buttons and entries of a panel,
// the slots of an inventory page, the load and save screen's area, list and buttons, the
// confirmation box's answers. Screen pixels, bounds included; the screen is named by its
// sprite file ("decl.spr", "inv1.spr", "load-save.spr", "ok.spr" ...). Tools and tests read
// them so that what is drawn is what is tested.
struct InterfaceSpot {
    int32_t top, left, bottom, right;
    const char* label;
};
std::vector<InterfaceSpot> InterfaceSpots(const std::string& sprite);
// The screens that have spots, by sprite file.
std::vector<std::string> InterfaceSpotScreens();
