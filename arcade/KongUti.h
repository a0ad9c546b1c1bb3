// The arcade game's own small engine: SPZ pictures (one 16-bit picture a file with a default
// place and a key colour), a table of 100 loaded sprites, 100 game objects that each carry a
// sprite, a place, a type and an optional behaviour, a box collision test and a whole-sprite
// copy with one key colour. Engine coordinates sit against the screen: an object at (x, y) is
// drawn at screen column x + 6, row y - 31.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int32_t kSpzMaxSprites = 100;
constexpr int32_t kObjCount = 100;
constexpr int32_t kSpzHeaderSize = 48;
// Larger pictures are refused: nothing the game shows comes near them.
constexpr int32_t kSpzMaxSide = 8192;
constexpr int32_t kSpzScreenDx = 6;
constexpr int32_t kSpzScreenDy = -31;

// One sprite record. The file header holds the same fields (offsets 0, 8, 12, 36, 40, 44);
// pixels is the loaded picture (a memory block), null when nothing is to be drawn.
struct SpzSprite {
    int32_t kind = 0;
    uint16_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t defaultX = 0;
    int32_t defaultY = 0;
    uint16_t key = 0;
};

// Object slot values.
constexpr int32_t kObjFree = 1;
constexpr int32_t kObjUsed = 2;

using ObjBehaviour = void (*)(int32_t index);

struct KongObject {
    int32_t state = 0;
    int32_t facing = 0;
    int32_t slot = kObjFree;
    int32_t counter = 0;
    int32_t reload = 0;
    int32_t timer = 0;
    int32_t sprite = 0;
    int32_t type = 0;
    int32_t x = 0, y = 0;
    int32_t dx = 0, dy = 0;
    ObjBehaviour behaviour = nullptr;
};

// ---- SPZ files and the sprite table

// What a file holds once checked: the header's fields and where the pixels start.
struct SpzHeader {
    int32_t kind, width, height, defaultX, defaultY;
    uint16_t key;
};

// Reads a whole SPZ picture from an open file (from its current position): the header into
// *out and the pixels into a new memory block (MemAlloc), converted to 5-5-5 when pixelBits is
// 15. Returns null on success, or the failure text ("ptf=0" for a file too short for its header
// or its pixels, "Malloc NULL" for sizes no block can be made for); *out is then all zero.
const char* SpzReadStream(std::FILE* file, int32_t pixelBits, SpzSprite* out);
// The header of a file image, checked against the bytes that follow it. Same texts.
const char* SpzParseHeader(const uint8_t* data, size_t size, SpzHeader* out);

void SpzSetFolder(const char* path);
const char* SpzGetFolder();
// Every record's pixels forgotten (not freed), count 0.
void SpzReset();
// Loads "<folder><name>" with ".TGA" replaced by ".SPZ"; *outIndex is the index it takes (the
// count before the load; the count grows by one also after a failure, which is shown at once).
// 0, or 3 after a failure.
int32_t SpzLoad(const char* name, int32_t* outIndex);
// Adds a record of the caller's own (no file); its index, or -1 when the table is full.
int32_t SpzAddRecord(const SpzSprite& record);
int32_t SpzCount();
// The record of an index (null outside the table).
SpzSprite* SpzGet(int32_t index);
// 1 when 0 <= index < count and pixels, width and height are all non-zero.
int32_t SpzIsValid(int32_t index);
// Frees the pixels of every loaded record (MemFree) and empties the table.
void SpzFreeAll();
void SpzSetTarget(uint16_t* buffer, int32_t rowBytes);
// Whole sprite at engine (x, y), skipping the key colour; nothing unless it fits entirely.
void SpzDraw(int32_t index, int32_t x, int32_t y);
// The same copy into any buffer (`rowPixels` long rows of `rows` rows), at screen (sx, sy).
void SpzBlit(const SpzSprite& sprite, uint16_t* target, int32_t rowPixels, int32_t rows, int32_t sx,
             int32_t sy);

// ---- objects
void ObjResetAll();
void ObjFree(int32_t index);
void ObjSetOrigin(int32_t ox, int32_t oy);
// The first free object from index 0 up, or -1 (shown at once) when none is free.
int32_t ObjCreate(int32_t sprite, int32_t x, int32_t y, ObjBehaviour behaviour);
int32_t ObjCreateAt(int32_t sprite, int32_t x, int32_t y);
int32_t ObjCreateAbs(int32_t sprite, int32_t x, int32_t y);
int32_t ObjLastCreated();
KongObject& Obj(int32_t index);  // index taken modulo the table: callers pass 0..99
void ObjSetPos(int32_t index, int32_t x, int32_t y);
void ObjMove(int32_t index, int32_t dx, int32_t dy);
void ObjSetSpriteAtDefault(int32_t index, int32_t sprite);
// Keeps the bottom centre of the object.
void ObjSetSprite(int32_t index, int32_t sprite);
// The first other object of `type` whose box edges fall into object n's box, else 0.
int32_t ObjCollide(int32_t n, int32_t type);
void ObjDrawAll();
void ObjRunAll();
// Text of font slot 0 at engine (x, y) into `target`.
void ArcadeText(uint16_t* target, int32_t y, int32_t x, const char* text);
