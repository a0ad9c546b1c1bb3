// The object table, the object in the hand and the scene commands over objects.
#pragma once

#include <cstdint>

#include "platform/MyFile.h"

class SaveReader;

struct ResourceSprite;

constexpr int32_t kObjectCount = 100;
constexpr int32_t kObjectNone = 100;  // an empty hand, an empty inventory slot

enum ObjectState : int32_t {
    OBJECT_INITIAL = 0,    // "Etat initial"
    OBJECT_HELD = 1,       // "Curseur actif"
    OBJECT_STORED = 2,     // "Dans inventaire"
    OBJECT_DESTROYED = 3,  // "Detruit"
};

struct ObjectRecord {
    int32_t number;
    const char* name;        // upper case; empty on an unused row, null on the terminator
    const char* spriteName;  // without ".spr"; empty on an unused row, null on the terminator
    ResourceSprite* sprite;  // owned by the table
    int32_t state;
    int32_t spare;  // only saved and restored
    int32_t anachronistic;
};

int32_t ObjectInit();
int32_t ObjectShutdown();
void ObjectReset();
int32_t ObjectGetState(int32_t n);
void ObjectSetState(int32_t n, int32_t state);
const ObjectRecord* ObjectGetRecord(int32_t n);
ResourceSprite* ObjectGetSprite(int32_t n);
int32_t ObjectGetHeld();
void ObjectSetHeld(int32_t n);
int32_t ObjectCountAnachronistic(int32_t level);
// The state name shown by tools ("Etat initial", ... "Inconnu").
const char* ObjectStateName(int32_t state);

// Save game section: 100 pairs (state, spare), 4 bytes little-endian each. On a failed
// transfer the file is closed and the file module's code returned.
int32_t ObjectSave(FileHandle file);
int32_t ObjectLoad(FileHandle file);
int32_t ObjectLoad(SaveReader& source);

// Scene commands.
// The inventory's InventoryAdd, handed over at start-up: ObjectGive stores the object held before.
void ObjectSetStore(int32_t (*store)(int32_t n));
// The sprite of the held object, or null with an empty hand.
ResourceSprite* ObjectGetHeldSprite();
void ObjectGive(int32_t n);
void ObjectDestroy(int32_t n);
int32_t ObjectIsDestroyed(int32_t n);
int32_t ObjectWasTaken(int32_t n);
int32_t ObjectIsHeld(int32_t n);
