// The save game loader on arbitrary bytes, over a game state like the tests': whatever the
// file holds, the inventory ends with object numbers or empty slots and the states in 0..3.
#include <cstddef>
#include <cstdint>

#include "interface/Inventory.h"
#include "interface/Object.h"
#include "interface/SaveGame.h"
#include "state/GameVars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartLevel(2);
    VarSet(19, 1);
    ObjectSetState(18, OBJECT_STORED);
    InventorySetSlot(0, 0, 18);
    ObjectSetState(25, OBJECT_DESTROYED);
    GameLoadBytes(data, static_cast<uint32_t>(size));
    for (int page = 0; page < kInventoryPages; ++page) {
        for (int slot = 0; slot < kInventorySlotsPerPage; ++slot) {
            int32_t n = InventoryGetSlot(page, slot);
            if (n != kObjectNone && (n < 0 || n >= kObjectCount)) __builtin_trap();
            if (ObjectGetRecord(n) == nullptr && n != kObjectNone) __builtin_trap();
        }
    }
    for (int n = 0; n < kObjectCount; ++n) {
        int32_t s = ObjectGetState(n);
        if (s < OBJECT_INITIAL || s > OBJECT_DESTROYED) __builtin_trap();
    }
    return 0;
}
