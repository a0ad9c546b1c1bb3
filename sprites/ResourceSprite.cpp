// Resource sprites: the folder search, the loader and the key-colour drawing.
#include "sprites/ResourceSprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "base/ByteIo.h"
#include "base/GameState.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"

namespace {

struct Clip {
    uint32_t top = 0;
    uint32_t left = 0;
    uint32_t bottom = 479;
    uint32_t right = 639;
};

Clip g_clip;

constexpr uint32_t kHeader = 30;

const char* const kFolders[] = {"Curseurs\\", "Fontes\\", "Interface\\", "Objets\\"};

using byte_io::Rd16;
using byte_io::Rd32;

// The current disc's data root (DataRoot), handed over at start-up.
void (*g_dataRoot)(char* out) = nullptr;

// The path the loader opens: the name itself, a resource folder that holds it, or misc.
std::string FindResource(const char* name) {
    if (FileExist(name) == 0) return name;
    char root[256] = {};
    if (g_dataRoot) g_dataRoot(root);
    char path[512];
    for (const char* folder : kFolders) {
        std::snprintf(path, sizeof path, "%ssprites\\%s%s", root, folder, name);
        if (FileExist(path) == 0) return path;
    }
    std::snprintf(path, sizeof path, "%smisc\\%s", root, name);
    return path;
}

// Bytes of the pixels the header's width and height give.
uint64_t PixelBytes(const uint8_t* header) {
    return uint64_t{Rd16(header + 12)} * Rd16(header + 14) * 2;
}

// The record for a file's 30 header bytes, its pixels not yet read; null for a depth other
// than 15 or 16 or when memory is exhausted.
ResourceSprite* NewSprite(const uint8_t* header) {
    const uint8_t depth = header[16];
    if (depth != 15 && depth != 16) return nullptr;
    const uint64_t bytes = sizeof(ResourceSprite) + PixelBytes(header);
    if (bytes > 0x7FFFFFFF) return nullptr;
    auto* sprite = static_cast<ResourceSprite*>(MemAlloc(static_cast<uint32_t>(bytes)));
    if (!sprite) return nullptr;
    sprite->bytesPerPixel = 2;
    sprite->width = Rd16(header + 12);
    sprite->height = Rd16(header + 14);
    sprite->pixels = reinterpret_cast<uint16_t*>(sprite + 1);
    sprite->key = static_cast<uint16_t>(Rd32(header + 18));
    // Beyond 2^24 a hot spot puts the sprite off any screen already; kept within it, a hot spot
    // added to a position can never overflow, wherever the sprite is drawn.
    constexpr int32_t kHotSpotLimit = 1 << 24;
    sprite->hotX =
        std::clamp(static_cast<int32_t>(Rd32(header + 22)), -kHotSpotLimit, kHotSpotLimit);
    sprite->hotY =
        std::clamp(static_cast<int32_t>(Rd32(header + 26)), -kHotSpotLimit, kHotSpotLimit);
    return sprite;
}

// Pixels and key into the display's layout.
void ConvertForDisplay(ResourceSprite* sprite) {
    if (g_game.pixelBits != 16) return;
    Convert555To565(sprite->pixels, uint32_t{sprite->width} * sprite->height);
    sprite->key = Convert555To565Pixel(sprite->key);
}

}  // namespace

ResourceSprite* ResourceSpriteLoad(const char* name) {
    if (!name) return nullptr;
    const std::string path = FindResource(name);
    const std::optional<std::string> host = vl::media::Paths().Resolve(path);
    FILE* f = host ? vl::media::Paths().OpenForRead(path) : nullptr;
    // A missing file is no fault here: the fonts probe for glyphs that need not exist.
    if (!f) return nullptr;
    // A file that is there but cannot be used stops whatever needs it, often without a word.
    auto damaged = [&](const char* why) {
        vl::media::LogOnce(vl::media::LogLevel::Error, host->c_str(),
                           "resource sprite %s (%s) is damaged: %s", path.c_str(), host->c_str(),
                           why);
        return nullptr;
    };
    uint8_t header[kHeader];
    const size_t got = std::fread(header, 1, sizeof header, f);
    if (got != sizeof header) {
        std::fclose(f);
        char why[96];
        std::snprintf(why, sizeof why, "%zu bytes, shorter than the %u-byte header", got, kHeader);
        return damaged(why);
    }
    if (header[16] != 15 && header[16] != 16) {
        std::fclose(f);
        char why[96];
        std::snprintf(why, sizeof why, "its pixels have %u bits, not 15 or 16", header[16]);
        return damaged(why);
    }
    ResourceSprite* sprite = NewSprite(header);
    if (!sprite) {
        std::fclose(f);
        return damaged("no memory for the pixels its header gives");
    }
    // A file shorter than its pixel area is refused.
    const size_t bytes = PixelBytes(header);
    const size_t read = std::fread(sprite->pixels, 1, bytes, f);
    std::fclose(f);
    if (read != bytes) {
        MemFree(sprite);
        char why[128];
        std::snprintf(why, sizeof why, "its header gives %u x %u pixels (%zu bytes), %zu follow",
                      Rd16(header + 12), Rd16(header + 14), bytes, read);
        return damaged(why);
    }
    ConvertForDisplay(sprite);
    return sprite;
}

ResourceSprite* ResourceSpriteLoadRequired(const char* name) {
    ResourceSprite* sprite = ResourceSpriteLoad(name);
    if (sprite || !name) return sprite;
    const std::string path = FindResource(name);
    if (vl::media::Paths().Exists(path)) return nullptr;  // damaged: told by the loader
    char root[256] = {};
    if (g_dataRoot) g_dataRoot(root);
    vl::media::LogOnce(vl::media::LogLevel::Error, name,
                       "resource sprite %s is missing: looked for it in %ssprites\\Curseurs, "
                       "Fontes, Interface, Objets and %smisc",
                       name, root, root);
    return nullptr;
}

ResourceSprite* ResourceSpriteFromBytes(const uint8_t* data, uint32_t size) {
    if (!data || size < kHeader) return nullptr;
    // A file shorter than its pixel area is refused.
    if (size - kHeader < PixelBytes(data)) return nullptr;
    ResourceSprite* sprite = NewSprite(data);
    if (!sprite) return nullptr;
    std::memcpy(sprite->pixels, data + kHeader, PixelBytes(data));
    ConvertForDisplay(sprite);
    return sprite;
}

void ResourceSpriteSetDataRoot(void (*dataRoot)(char* out)) {
    g_dataRoot = dataRoot;
}

int32_t ResourceSpriteStart() {
    ResourceSpriteResetClip();
    return 0;
}

int32_t ResourceSpriteStop() {
    return 0;
}

void ResourceSpriteSetClip(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) {
    g_clip = Clip{top, left, bottom, right};
}

void ResourceSpriteResetClip() {
    g_clip = Clip{};
}

void ResourceSpriteDraw(const ResourceSprite* sprite, uint16_t* dest, int32_t x, int32_t y) {
    ResourceSpriteDrawPitch(sprite, dest, g_game.screenPitch / 2, x, y);
}

void ResourceSpriteDrawPitch(const ResourceSprite* sprite, uint16_t* dest, int32_t pitchPixels,
                             int32_t x, int32_t y) {
    if (!sprite || !dest || !sprite->pixels) return;
    const int64_t top = g_clip.top, left = g_clip.left;
    const int64_t bottom = g_clip.bottom, right = g_clip.right;
    if (x > right || y > bottom) return;
    int64_t width = sprite->width;
    int64_t height = sprite->height;
    int64_t row0 = 0;
    int64_t ys = y;
    if (ys < top) {
        if (ys + height < top) return;
        row0 = top - ys;
        height -= row0;
        ys = top;
    }
    if (x + width > right) width = right - x + 1;
    if (ys + height > bottom) height = bottom - ys + 1;
    // Columns left of the window are not drawn (a pointer near the left edge shows its right
    // part).
    const int64_t col0 = x < left ? left - x : 0;
    const uint16_t key = sprite->key;
    for (int64_t r = 0; r < height; ++r) {
        const uint16_t* src = sprite->pixels + (row0 + r) * sprite->width;
        uint16_t* dst = dest + (ys + r) * pitchPixels + x;
        for (int64_t c = col0; c < width; ++c) {
            if (src[c] != key) dst[c] = src[c];
        }
    }
}

void Convert555To565(uint16_t* pixels, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) pixels[i] = Convert555To565Pixel(pixels[i]);
}
