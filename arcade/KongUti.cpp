/*
 * Keeps a table of pictures and a table of objects in one static engine and draws the objects into
 * a caller's 16-bit buffer. Pictures are read from .SPZ files, converted to the display's pixel
 * layout and addressed by index; objects hold such an index, a position and an optional behaviour
 * callback. A frame needs SpzSetTarget before ObjDrawAll, and a step calls ObjRunAll. SpzFreeAll
 * releases the pixels and has to come before SpzReset, which merely forgets them.
 */
#include "arcade/KongUti.h"

#include <cstring>
#include <optional>
#include <string>

#include "base/ByteIo.h"
#include "base/GameState.h"
#include "base/MyError.h"
#include "interface/MyFont.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "platform/MyTga.h"

namespace {

using byte_io::Rd16;
using byte_io::Rd32;

constexpr const char* kModule = "kong_uti";

// Owns the pixel blocks its records point to, but not the target buffer. Objects refer to sprites
// by index, so a reset of the sprite table leaves their indexes without meaning.
struct Engine {
    char folder[256] = {};
    SpzSprite sprites[kSpzMaxSprites];
    int32_t count = 0;
    KongObject objects[kObjCount];
    int32_t ox = 0, oy = 0;
    int32_t lastCreated = 0;
    uint16_t* target = nullptr;
    int32_t targetPixels = 0;  // row length
};

Engine g_engine;

// The engine's failures are shown at once; the caller then goes on.
void Fail(const char* text, int32_t line) {
    ErrorReport(0, text, "version 1.01", kModule, line);
    ErrorShowFatal();
}

int32_t Rd32s(const uint8_t* p) {
    return static_cast<int32_t>(Rd32(p));
}

// Keeps the top five of the six green bits: 0xFFFF becomes 0x7FFF.
uint16_t To555(uint16_t p) {
    return static_cast<uint16_t>(((p & 0xF800) | (p & 0x07C0)) >> 1 | (p & 0x1F));
}

// Tests against the table's size, not the number of loaded records, so an index past the count
// passes.
bool InTable(int32_t sprite) {
    return sprite >= 0 && sprite < kSpzMaxSprites;
}

// Width and height of an object's sprite, 0 for an index outside the table.
void SpriteSize(int32_t sprite, int32_t* w, int32_t* h) {
    *w = InTable(sprite) ? g_engine.sprites[sprite].width : 0;
    *h = InTable(sprite) ? g_engine.sprites[sprite].height : 0;
}

}  // namespace

namespace {
// The header at data, for a file of `size` bytes.
const char* SpzParseHeaderAvailable(const uint8_t* data, size_t size, SpzHeader* out) {
    *out = SpzHeader{};
    // Failures are returned as the text to show; null means success. On failure out holds an empty
    // header.
    if (data == nullptr || size < static_cast<size_t>(kSpzHeaderSize)) return "ptf=0";
    SpzHeader h;
    // Fields sit at fixed byte offsets; those between them are not read.
    h.kind = Rd32s(data);
    h.width = Rd32s(data + 8);
    h.height = Rd32s(data + 12);
    h.defaultX = Rd32s(data + 36);
    h.defaultY = Rd32s(data + 40);
    h.key = Rd16(data + 44);
    // A negative or huge size is an allocation that cannot be made.
    if (h.width < 0 || h.height < 0 || h.width > kSpzMaxSide || h.height > kSpzMaxSide) {
        return "Malloc NULL";
    }
    // Two bytes a pixel, so 640 by 480 needs 614400. The side limits above come first to keep this
    // product small.
    const size_t bytes = static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 2;
    // The size test at the top guarantees that this subtraction cannot go below 0.
    if (size - kSpzHeaderSize < bytes) return "ptf=0";
    *out = h;
    return nullptr;
}
}  // namespace

const char* SpzParseHeader(const uint8_t* data, size_t size, SpzHeader* out) {
    return SpzParseHeaderAvailable(data, size, out);
}

// Reads one picture from the stream's current position. The caller keeps and closes the file; on
// success out holds a pixel block that has to go back through MemFree. Its fields are filled at
// the very end, so a failure leaves an empty record.
const char* SpzReadStream(std::FILE* file, int32_t pixelBits, SpzSprite* out) {
    *out = SpzSprite{};
    if (file == nullptr) return "ptf=0";
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return "ptf=0";
    const long end = std::ftell(file);
    if (end < start || std::fseek(file, start, SEEK_SET) != 0) return "ptf=0";
    // Measured from where reading starts, not from the start of the file, so a picture may follow
    // other data.
    const size_t available = static_cast<size_t>(end - start);

    uint8_t header[kSpzHeaderSize];
    if (available < sizeof header || std::fread(header, 1, sizeof header, file) != sizeof header) {
        return "ptf=0";
    }
    // The header alone decides the sizes; they are checked against what the file still holds.
    SpzHeader h;
    if (const char* failure = SpzParseHeaderAvailable(header, available, &h)) return failure;
    const uint32_t bytes = static_cast<uint32_t>(h.width) * static_cast<uint32_t>(h.height) * 2;
    // A block of at least one pixel, so that an empty picture still has an address.
    auto* pixels = static_cast<uint16_t*>(MemAlloc(bytes != 0 ? bytes : 2));
    if (pixels == nullptr) return "Malloc NULL";
    if (bytes != 0 && std::fread(pixels, 1, bytes, file) != bytes) {
        MemFree(pixels);
        return "ptf=0";
    }
    const size_t count = bytes / 2;
    uint16_t key = h.key;
    if (pixelBits == 15) {
        Convert565To555(pixels, static_cast<int32_t>(count));
        // The key needs the same conversion as the pixels, or SpzBlit's comparison would miss the
        // transparent ones.
        key = To555(key);
    }
    out->kind = h.kind;
    out->pixels = pixels;
    out->width = h.width;
    out->height = h.height;
    out->defaultX = h.defaultX;
    out->defaultY = h.defaultY;
    out->key = key;
    return nullptr;
}

void SpzSetFolder(const char* path) {
    std::snprintf(g_engine.folder, sizeof g_engine.folder, "%s", path ? path : "");
}

const char* SpzGetFolder() {
    return g_engine.folder;
}

// Drops the pixel pointers without freeing them; SpzFreeAll has to run first if the blocks are
// still owned.
void SpzReset() {
    for (SpzSprite& s : g_engine.sprites) s.pixels = nullptr;
    g_engine.count = 0;
}

int32_t SpzLoad(const char* name, int32_t* outIndex) {
    const int32_t index = g_engine.count;
    // Handed out before loading, so the caller gets an index even when the load fails. That slot
    // then stays as an empty record and later pictures keep their expected indexes.
    if (outIndex) *outIndex = index;
    if (index >= kSpzMaxSprites) {
        Fail("plus de place dans les sprites", __LINE__);
        return 3;
    }
    g_engine.count = index + 1;
    SpzSprite& record = g_engine.sprites[index];
    record = SpzSprite{};
    std::string path = std::string(g_engine.folder) + (name ? name : "");
    // Names are given with .TGA in capitals and read with .SPZ: "arcade.TGA" opens "arcade.SPZ".
    // The first match in the whole path is replaced, folder included.
    const size_t tga = path.find(".TGA");
    if (tga == std::string::npos) {
        Fail("!p", __LINE__);
        return 3;
    }
    path.replace(tga, 4, ".SPZ");
    std::FILE* file = vl::media::Paths().OpenForRead(path);
    if (file == nullptr) {
        Fail("ptf=0", __LINE__);
        return 3;
    }
    const char* failure = SpzReadStream(file, g_game.pixelBits, &record);
    std::fclose(file);
    if (failure != nullptr) {
        Fail(failure, __LINE__);
        return 3;
    }
    return 0;
}

// Copies the record with its pixel pointer, which SpzFreeAll later frees; it must therefore be
// null or come from MemAlloc. Returns -1 when the table is full.
int32_t SpzAddRecord(const SpzSprite& record) {
    if (g_engine.count >= kSpzMaxSprites) return -1;
    g_engine.sprites[g_engine.count] = record;
    return g_engine.count++;
}

int32_t SpzCount() {
    return g_engine.count;
}

// An index past the count still gives a record, so a result that is not null does not mean there
// are pixels.
SpzSprite* SpzGet(int32_t index) {
    return InTable(index) ? &g_engine.sprites[index] : nullptr;
}

int32_t SpzIsValid(int32_t index) {
    if (index < 0 || index >= g_engine.count) return 0;
    const SpzSprite& s = g_engine.sprites[index];
    return s.pixels != nullptr && s.width != 0 && s.height != 0 ? 1 : 0;
}

void SpzFreeAll() {
    for (int32_t i = 0; i < g_engine.count; ++i) {
        SpzSprite& s = g_engine.sprites[i];
        if (s.pixels != nullptr) MemFree(s.pixels);
        s.pixels = nullptr;
    }
    g_engine.count = 0;
}

void SpzSetTarget(uint16_t* buffer, int32_t rowBytes) {
    g_engine.target = buffer;
    // Stored in pixels because the blit steps through 16-bit units: 1280 bytes become 640.
    g_engine.targetPixels = rowBytes / 2;
}

void SpzBlit(const SpzSprite& s, uint16_t* target, int32_t rowPixels, int32_t rows, int32_t sx,
             int32_t sy) {
    if (target == nullptr || s.pixels == nullptr || s.width <= 0 || s.height <= 0) return;
    // Whole sprites only: one that reaches past an edge is not drawn at all.
    if (sx < 0 || sy < 0 || sx + s.width >= rowPixels || sy + s.height > rows) return;
    const uint16_t key = s.key;
    const uint16_t* src = s.pixels;
    uint16_t* dst = target + static_cast<size_t>(sy) * rowPixels + sx;
    for (int32_t row = 0; row < s.height; ++row, src += s.width, dst += rowPixels) {
        for (int32_t col = 0; col < s.width; ++col) {
            // Pixels equal to the key are left out, so what was drawn before shows through.
            if (src[col] != key) dst[col] = src[col];
        }
    }
}

void SpzDraw(int32_t index, int32_t x, int32_t y) {
    // Records without pixels (the game's invisible marks, pictures that did not load, records
    // past the count) draw nothing.
    if (InTable(index) && g_engine.sprites[index].pixels == nullptr) return;
    if (SpzIsValid(index) == 0) {
        Fail("idspr", __LINE__);
        return;
    }
    // Keeps the addition of the screen offsets below from overflowing.
    if (x > 0x3FFFFFFF || x < -0x3FFFFFFF || y > 0x3FFFFFFF || y < -0x3FFFFFFF) return;
    SpzBlit(g_engine.sprites[index], g_engine.target, g_engine.targetPixels, 480, x + kSpzScreenDx,
            y + kSpzScreenDy);
}

void ObjResetAll() {
    for (int32_t i = 0; i < kObjCount; ++i) ObjFree(i);
}

// Clears the type too, because ObjCollide looks at the type and not at the slot. Position, timer
// and speeds keep their old values.
void ObjFree(int32_t index) {
    if (index < 0 || index >= kObjCount) return;
    KongObject& o = g_engine.objects[index];
    o.slot = kObjFree;
    o.state = 0;
    o.facing = 0;
    o.sprite = 0;
    o.type = 0;
    o.behaviour = nullptr;
}

void ObjSetOrigin(int32_t ox, int32_t oy) {
    g_engine.ox = ox;
    g_engine.oy = oy;
}

// Takes the lowest free slot and returns -1 when there is none. State and facing are not set here
// but rely on ObjFree having cleared them; counter and speeds may be left from an earlier object.
int32_t ObjCreate(int32_t sprite, int32_t x, int32_t y, ObjBehaviour behaviour) {
    int32_t index = 0;
    while (index < kObjCount && g_engine.objects[index].slot != kObjFree) ++index;
    if (index == kObjCount) {
        Fail("plus de place dans les objets", __LINE__);
        return -1;
    }
    g_engine.lastCreated = index;
    KongObject& o = g_engine.objects[index];
    o.slot = kObjUsed;
    o.sprite = sprite;
    o.behaviour = behaviour;
    o.type = 0;
    o.timer = 0;
    o.reload = 0;
    // Both must be -1 to choose the picture's default place plus the origin. Other coordinates are
    // taken as they are, without the origin.
    if (x == -1 && y == -1) {
        const SpzSprite* s = SpzGet(sprite);
        o.x = (s ? s->defaultX : 0) + g_engine.ox;
        o.y = (s ? s->defaultY : 0) + g_engine.oy;
    } else {
        o.x = x;
        o.y = y;
    }
    return index;
}

int32_t ObjCreateAt(int32_t sprite, int32_t x, int32_t y) {
    // Passed on unshifted, or the origin would hide the request for the default place. Otherwise
    // (120, 91) with origin (190, 115) becomes (310, 206).
    if (x == -1 && y == -1) return ObjCreate(sprite, -1, -1, nullptr);
    return ObjCreate(sprite, x + g_engine.ox, y + g_engine.oy, nullptr);
}

int32_t ObjCreateAbs(int32_t sprite, int32_t x, int32_t y) {
    return ObjCreate(sprite, x, y, nullptr);
}

int32_t ObjLastCreated() {
    return g_engine.lastCreated;
}

KongObject& Obj(int32_t index) {
    // Wraps any index into the table, so -1 reaches some real slot instead of failing. Callers
    // have to test the result of ObjCreate before using it here.
    return g_engine.objects[static_cast<uint32_t>(index) % kObjCount];
}

void ObjSetPos(int32_t index, int32_t x, int32_t y) {
    Obj(index).x = x;
    Obj(index).y = y;
}

void ObjMove(int32_t index, int32_t dx, int32_t dy) {
    Obj(index).x += dx;
    Obj(index).y += dy;
}

void ObjSetSpriteAtDefault(int32_t index, int32_t sprite) {
    KongObject& o = Obj(index);
    o.sprite = sprite;
    const SpzSprite* s = SpzGet(sprite);
    o.x = (s ? s->defaultX : 0) + g_engine.ox;
    o.y = (s ? s->defaultY : 0) + g_engine.oy;
}

void ObjSetSprite(int32_t index, int32_t sprite) {
    KongObject& o = Obj(index);
    int32_t oldW, oldH, newW, newH;
    SpriteSize(o.sprite, &oldW, &oldH);
    SpriteSize(sprite, &newW, &newH);
    // Keeps the feet row and the centre column: from 20 by 30 to 16 by 26, y grows by 4 and x by
    // 2. Climbing depends on this, since it compares the feet with exact floor rows.
    o.y += oldH - newH;
    o.x += oldW / 2 - newW / 2;
    o.sprite = sprite;
}

int32_t ObjCollide(int32_t n, int32_t type) {
    const KongObject& a = Obj(n);
    int32_t aw, ah;
    SpriteSize(a.sprite, &aw, &ah);
    // Widened to 64 bits so that position plus size cannot overflow.
    const int64_t x1 = a.x, x2 = int64_t(a.x) + aw, y1 = a.y, y2 = int64_t(a.y) + ah;
    for (int32_t i = 0; i < kObjCount; ++i) {
        if (i == n) continue;
        const KongObject& b = g_engine.objects[i];
        if (b.type != type) continue;
        int32_t bw, bh;
        SpriteSize(b.sprite, &bw, &bh);
        const int64_t bx1 = b.x, bx2 = int64_t(b.x) + bw, by1 = b.y, by2 = int64_t(b.y) + bh;
        // A side edge of b must lie strictly inside a: with a from 10 to 30, b from 25 to 40 meets
        // it. Rows also count when they just touch, which is why an object resting on another is
        // reported.
        const bool columns = (x1 < bx1 && bx1 < x2) || (x1 < bx2 && bx2 < x2);
        const bool rows = (y1 <= by1 && by1 <= y2) || (y1 <= by2 && by2 <= y2);
        if (columns && rows) return i;
    }
    // 0 stands for no contact, so slot 0 must not hold an object that callers search for.
    return 0;
}

void ObjDrawAll() {
    for (int32_t i = 0; i < kObjCount; ++i) {
        const KongObject& o = g_engine.objects[i];
        // Later slots are drawn over earlier ones.
        if (o.slot == kObjUsed) SpzDraw(o.sprite, o.x, o.y);
    }
}

void ObjRunAll() {
    for (int32_t i = 0; i < kObjCount; ++i) {
        const KongObject& o = g_engine.objects[i];
        // Slots are looked at as the pass reaches them: an object freed by an earlier behaviour is
        // skipped, and one created in a later slot already runs in this pass.
        if (o.slot == kObjUsed && o.behaviour != nullptr) o.behaviour(i);
    }
}

void ArcadeText(uint16_t* target, int32_t y, int32_t x, const char* text) {
    // Uses the same screen offset as SpzDraw, so text and sprites share coordinates.
    FontDrawText(target, y + kSpzScreenDy, x + kSpzScreenDx, text, 0);
}
