// The three inventory pages of the interface panel: 30 stored slots, 25 usable.
#pragma once

#include <cstdint>

#include "platform/MyFile.h"

class SaveReader;

constexpr int32_t kInventoryPages = 3;
constexpr int32_t kInventorySlotsPerPage = 10;
constexpr int32_t kInventorySlots = kInventoryPages * kInventorySlotsPerPage;

struct InventoryRect {
    int32_t top, left, bottom, right;  // bounds inclusive
};

// Returns the slot index 0..29 that received n, or -1 when every usable slot is full.
int32_t InventoryAdd(int32_t n);
void InventoryClear();
// page 0..2, slot 0..9; kObjectNone when empty or outside the table.
int32_t InventoryGetSlot(int32_t page, int32_t slot);
void InventorySetSlot(int32_t page, int32_t slot, int32_t object);
// Usable slot count of a page (10, 10, 5) and the slot rectangles (null for unused slots).
int32_t InventoryUsableSlots(int32_t page);
const InventoryRect* InventoryPictureRect(int32_t page, int32_t slot);
const InventoryRect* InventoryDropRect(int32_t page, int32_t slot);
// Take from or drop on a page (0..2) at a screen point; nothing while leftClickTaken is set.
void InventoryTake(int32_t page, int32_t x, int32_t y);
void InventoryDrop(int32_t page, int32_t x, int32_t y);
// Save game section: 30 slot contents, 4 bytes little-endian each. 0, or 1 after closing
// the file on a failed transfer.
int32_t InventorySave(FileHandle file);
int32_t InventoryLoad(FileHandle file);
int32_t InventoryLoad(SaveReader& source);
