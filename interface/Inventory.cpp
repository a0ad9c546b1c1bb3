/*
 * Stores object numbers in three pages of slots and moves objects between a slot and the hand when
 * the player clicks. All of it works on g_slots, one flat array indexed by page *
 * kInventorySlotsPerPage + slot, so page 1 slot 3 is entry 13. Taking and dropping change three
 * things together: the slot, the held object and the object's state. Both also claim the click
 * through leftClickTaken, so a click that took an object cannot drop it again at once.
 */
#include "interface/Inventory.h"

#include "base/GameState.h"
#include "interface/Object.h"
#include "state/SaveIo.h"

namespace {

// The last page uses only 5 of its 10 slots: entries 25 to 29 exist in g_slots and in the save
// data, but adding, taking and dropping never reach them.
constexpr int32_t kUsable[kInventoryPages] = {10, 10, 5};

const InventoryRect kPicture[kInventoryPages][kInventorySlotsPerPage] = {
    {{144, 224, 195, 274},
     {206, 213, 256, 264},
     {266, 223, 316, 274},
     {327, 213, 377, 263},
     {391, 223, 440, 273},
     {152, 286, 202, 336},
     {213, 276, 263, 327},
     {274, 286, 324, 336},
     {335, 276, 386, 327},
     {397, 286, 447, 336}},
    {{144, 370, 196, 420},
     {206, 380, 256, 431},
     {267, 369, 316, 419},
     {328, 379, 378, 430},
     {390, 369, 439, 419},
     {136, 432, 187, 483},
     {198, 442, 247, 493},
     {258, 433, 309, 483},
     {320, 442, 371, 493},
     {383, 432, 433, 482}},
    {{145, 541, 197, 591},
     {206, 549, 257, 600},
     {268, 540, 318, 590},
     {329, 549, 380, 600},
     {390, 540, 439, 590}},
};

// Drop areas are larger than the pictures and meet without a gap. On page 0 slot 0 ends at y 198
// and slot 1 starts at 199, so at x 250 a click at y 200 can drop into slot 1 but takes nothing,
// as that picture starts at y 206.
const InventoryRect kDrop[kInventoryPages][kInventorySlotsPerPage] = {
    {{128, 209, 198, 274},
     {199, 209, 260, 274},
     {261, 209, 321, 274},
     {322, 209, 384, 274},
     {385, 209, 451, 274},
     {128, 275, 206, 341},
     {207, 275, 267, 341},
     {268, 275, 329, 341},
     {330, 275, 390, 341},
     {391, 275, 451, 341}},
    {{120, 363, 199, 431},
     {200, 363, 260, 431},
     {261, 363, 321, 431},
     {322, 363, 382, 431},
     {383, 363, 450, 431},
     {120, 432, 190, 498},
     {191, 432, 251, 498},
     {252, 432, 313, 498},
     {314, 432, 376, 498},
     {377, 432, 449, 498}},
    {{132, 515, 199, 620},
     {200, 515, 262, 620},
     {263, 515, 324, 620},
     {325, 515, 383, 620},
     {384, 515, 451, 620}},
};

int32_t g_slots[kInventorySlots] = {
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
};

bool ValidSlot(int32_t page, int32_t slot) {
    return page >= 0 && page < kInventoryPages && slot >= 0 && slot < kUsable[page];
}

bool Inside(const InventoryRect& r, int32_t x, int32_t y) {
    return y >= r.top && y <= r.bottom && x >= r.left && x <= r.right;
}

}  // namespace

// First empty slot in page order. n is stored as given, without a range or duplicate check, and
// its state is left to the caller.
int32_t InventoryAdd(int32_t n) {
    for (int32_t page = 0; page < kInventoryPages; ++page) {
        for (int32_t slot = 0; slot < kUsable[page]; ++slot) {
            int32_t& s = g_slots[page * kInventorySlotsPerPage + slot];
            if (s == kObjectNone) {
                s = n;
                return page * kInventorySlotsPerPage + slot;
            }
        }
    }
    return -1;
}

void InventoryClear() {
    for (int32_t& s : g_slots) s = kObjectNone;
}

int32_t InventoryGetSlot(int32_t page, int32_t slot) {
    if (page < 0 || page >= kInventoryPages || slot < 0 || slot >= kInventorySlotsPerPage) {
        return kObjectNone;
    }
    return g_slots[page * kInventorySlotsPerPage + slot];
}

// Unlike InventoryAdd this overwrites what the slot held, and an object number outside the table
// empties it.
void InventorySetSlot(int32_t page, int32_t slot, int32_t object) {
    if (page < 0 || page >= kInventoryPages || slot < 0 || slot >= kInventorySlotsPerPage) return;
    g_slots[page * kInventorySlotsPerPage + slot] =
        (object >= 0 && object < kObjectCount) ? object : kObjectNone;
}

int32_t InventoryUsableSlots(int32_t page) {
    return (page >= 0 && page < kInventoryPages) ? kUsable[page] : 0;
}

const InventoryRect* InventoryPictureRect(int32_t page, int32_t slot) {
    return ValidSlot(page, slot) ? &kPicture[page][slot] : nullptr;
}

const InventoryRect* InventoryDropRect(int32_t page, int32_t slot) {
    return ValidSlot(page, slot) ? &kDrop[page][slot] : nullptr;
}

void InventoryTake(int32_t page, int32_t x, int32_t y) {
    if (g_game.leftClickTaken || page < 0 || page >= kInventoryPages) return;
    for (int32_t slot = 0; slot < kUsable[page]; ++slot) {
        int32_t& s = g_slots[page * kInventorySlotsPerPage + slot];
        if (!Inside(kPicture[page][slot], x, y) || s == kObjectNone) continue;
        int32_t m = s;
        // The slot is emptied as the object goes to the hand, so it is never in both places.
        // Whatever was held before is replaced, not put back in a slot.
        s = kObjectNone;
        ObjectSetHeld(m);
        ObjectSetState(m, OBJECT_HELD);
        g_game.leftClickTaken = 1;
        return;
    }
}

void InventoryDrop(int32_t page, int32_t x, int32_t y) {
    if (g_game.leftClickTaken || page < 0 || page >= kInventoryPages) return;
    int32_t h = ObjectGetHeld();
    if (h == kObjectNone) return;
    for (int32_t slot = 0; slot < kUsable[page]; ++slot) {
        int32_t& s = g_slots[page * kInventorySlotsPerPage + slot];
        // An occupied slot is passed over: there is no swap, the object stays in the hand and the
        // click stays unclaimed.
        if (!Inside(kDrop[page][slot], x, y) || s != kObjectNone) continue;
        ObjectSetHeld(kObjectNone);
        ObjectSetState(h, OBJECT_STORED);
        s = h;
        g_game.leftClickTaken = 1;
        return;
    }
}

int32_t InventorySave(FileHandle file) {
    return SaveWriteWords(file, g_slots, kInventorySlots) == 0 ? 0 : 1;
}

int32_t InventoryLoad(FileHandle file) {
    FileSaveReader source(file);
    return InventoryLoad(source);
}

int32_t InventoryLoad(SaveReader& source) {
    // The words go to a local buffer first, so a failed read returns 1 with the slots unchanged.
    // Only the first got slots are replaced.
    int32_t words[kInventorySlots];
    int32_t got = 0;
    if (SaveReadWords(source, words, kInventorySlots, &got) != 0) return 1;
    for (int32_t i = 0; i < got; ++i) {
        // Slots index the object table when drawn; anything but an object number is empty.
        g_slots[i] = (words[i] >= 0 && words[i] < kObjectCount) ? words[i] : kObjectNone;
    }
    return 0;
}
