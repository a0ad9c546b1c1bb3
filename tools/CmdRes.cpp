// res encode|decode|draw: resource sprites (cursors, fonts, interface, objects).
#include <cstdio>
#include <cstdlib>

#include "base/GameState.h"
#include "platform/MyFile.h"
#include "sprites/ResourceSprite.h"
#include "tools/Commands.h"
#include "tools/SpriteCmdUtil.h"

namespace {

using namespace sprcmd;

const char* const kEncodeUsage = "res encode IN.png OUT.spr --key COLOUR [--hot X,Y]";
const char* const kDecodeUsage = "res decode IN.spr OUT.png [--pixels 565|555]";
const char* const kDrawUsage =
    "res draw IN.spr OUT --at X,Y [--clip TOP,LEFT,BOTTOM,RIGHT] [--bg FRAME.raw] "
    "[--pixels 565|555] [--raw]";

// "#RRGGBB", or a 5-5-5 value in decimal or 0x hexadecimal.
bool ParseKey(const std::string& text, uint16_t* key) {
    char* end = nullptr;
    // "#FF8000" reads as 0xFF8000 and is split into the bytes 0xFF, 0x80 and 0x00. A '#' text of
    // another length falls through to the number parse, which stops at the '#' and refuses it.
    if (text.size() == 7 && text[0] == '#') {
        const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
        if (*end) return false;
        *key = Rgb555(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                      static_cast<uint8_t>(rgb));
        return true;
    }
    // Base 0 lets the prefix choose the radix: "0x7C00" and "31744" give the same key, and a
    // leading 0 means octal.
    const unsigned long v = std::strtoul(text.c_str(), &end, 0);
    // The empty text needs its own test, because strtoul leaves end at the terminator and returns
    // 0, which would pass as a key. The limit is 15 bits: 0x7FFF is accepted, 0x8000 is not.
    if (text.empty() || *end || v > 0x7FFF) return false;
    *key = static_cast<uint16_t>(v);
    return true;
}

int Encode(const ToolArgs& args) {
    std::vector<std::string> files;
    int hot[2] = {0, 0};
    uint16_t key = 0;
    // Key 0 is a valid colour, so a separate flag records whether --key was given.
    bool haveKey = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option that needs a value but stands last is not matched by its own branch. It falls
        // to the "--" test below and ends in the usage text.
        const bool more = i + 1 < args.size();
        if (args[i] == "--key" && more) {
            if (!ParseKey(args[++i], &key)) return Usage(kEncodeUsage);
            haveKey = true;
        } else if (args[i] == "--hot" && more) {
            if (!ParseInts(args[++i], 2, hot)) return Usage(kEncodeUsage);
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(kEncodeUsage);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2 || !haveKey) return Usage(kEncodeUsage);
    std::string error;
    RgbaImage image;
    if (!PngRead(files[0], image, &error)) return Failure(error);
    // Both sides must fit in 16 unsigned bits; a side of 65535 is still accepted.
    if (image.width > 65535 || image.height > 65535) return Failure("picture too large");
    if (!WriteFileBytes(files[1], ResEncode(image, key, hot[0], hot[1]), &error)) {
        return Failure(error);
    }
    std::printf("%s: %d x %d, key 0x%04X, hot spot %d,%d\n", files[1].c_str(), image.width,
                image.height, key, hot[0], hot[1]);
    return 0;
}

int Decode(const ToolArgs& args) {
    DecodeArgs decode;
    // A nonzero result ends the command and becomes its exit status; 0 means decode is filled in
    // and work goes on.
    if (const int rc = StartDecode(args, kDecodeUsage, decode)) return rc;
    std::string error;
    RgbaImage image;
    int32_t hotX = 0, hotY = 0;
    uint16_t key = 0;
    if (!ResDecode(decode.data, decode.pixelBits, image, &hotX, &hotY, &key, &error)) {
        return Failure(decode.in + ": " + error);
    }
    if (!PngWrite(decode.out, image, &error)) return Failure(error);
    // The hot spot is printed as X,Y and the key in 0x form, the notations that --hot and --key of
    // encode read.
    std::printf("%s: %d x %d, key 0x%04X, hot spot %d,%d\n", decode.out.c_str(), image.width,
                image.height, key, hotX, hotY);
    return 0;
}

int Draw(const ToolArgs& args) {
    int at[2] = {0, 0};
    bool haveAt = false;
    // Order is top, left, bottom, right, and the defaults name the last row and column of the
    // frame, not its size. The clip of spr draw differs in both order and limits.
    int clip[4] = {0, 0, 479, 639};
    DrawArgs draw;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--at" && more) {
            if (!ParseInts(args[++i], 2, at)) return Usage(kDrawUsage);
            haveAt = true;
        } else if (args[i] == "--clip" && more) {
            if (!ParseInts(args[++i], 4, clip)) return Usage(kDrawUsage);
        } else if (!TakeDrawArg(args, i, draw)) {
            return Usage(kDrawUsage);
        }
    }
    // The place 0,0 is valid, so haveAt and not the value of at tells whether --at was given.
    if (draw.files.size() != 2 || !haveAt) return Usage(kDrawUsage);
    // With these limits "0,0,479,639" passes and "0,0,480,640" is refused. The test runs before a
    // file is read.
    if (clip[0] < 0 || clip[1] < 0 || clip[2] > 479 || clip[3] > 639) {
        return Failure("the clip window must lie inside the 640 x 480 frame");
    }
    std::string error;
    std::vector<uint8_t> data;
    if (!ReadFileBytes(draw.files[0], data, &error)) return Failure(error);
    std::vector<uint16_t> pixels;
    if (!LoadBackground(draw.bg, 640 * 480, pixels, &error)) return Failure(error);
    // The pixel format travels through the global game state, since neither the sprite loader nor
    // the draw call below takes it as an argument. Set it before the sprite is made.
    g_game.pixelBits = draw.pixelBits;
    ResourceSprite* sprite =
        ResourceSpriteFromBytes(data.data(), static_cast<uint32_t>(data.size()));
    if (!sprite) return Failure(draw.files[0] + ": not a resource sprite");
    // The clip window is kept outside the sprite and the draw call, so it has to be set before
    // drawing and is reset afterwards to leave nothing behind for a later draw.
    ResourceSpriteSetClip(static_cast<uint32_t>(clip[0]), static_cast<uint32_t>(clip[1]),
                          static_cast<uint32_t>(clip[2]), static_cast<uint32_t>(clip[3]));
    // 640 is the pitch, the number of pixels from one row to the next, and must match the 640 x
    // 480 buffer loaded above.
    ResourceSpriteDrawPitch(sprite, pixels.data(), 640, at[0], at[1]);
    ResourceSpriteResetClip();
    // The sprite belongs to this function once it is made. It can go before saving, because the
    // drawn result lives in pixels.
    MemFree(sprite);
    return SaveDrawnFrame(draw.files[1], pixels, draw, &error) ? 0 : Failure(error);
}

}  // namespace

int ToolRes(const ToolArgs& args) {
    return RunEncodeDecodeDraw(args, "res encode|decode|draw ...", Encode, Decode, Draw);
}

const char* ToolResHelp() {
    return "  res encode IN.png OUT.spr --key COLOUR [--hot X,Y]   (COLOUR #RRGGBB or 5-5-5)\n"
           "  res decode IN.spr OUT.png [--pixels 565|555]\n"
           "  res draw IN.spr OUT --at X,Y [--clip TOP,LEFT,BOTTOM,RIGHT] [--bg FRAME.raw]\n"
           "           [--pixels 565|555] [--raw]\n";
}
