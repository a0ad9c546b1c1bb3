// The demo world's pictures against the rules they stand for: every zone of every scene of every
// built-in level, every rectangle the panel tests on each of its screens, and each cursor's hot
// spot. A box is its outline in kBoxColour, a colour nothing else in the demo pictures uses:
// each rectangle of the rules must have its whole outline in that colour, and every pixel of
// that colour must lie on the outline of a rectangle of the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "interface/Interf.h"
#include "levels/ScriptIdioms.h"
#include "platform/MyFile.h"
#include "platform/MyMouse.h"
#include "sprites/ResourceSprite.h"
#include "tools/DemoWorld.h"
#include "tools/DemoWorldPlan.h"
#include "tools/PngIo.h"

namespace {

struct Box {
    int top, left, bottom, right;
    std::string name;
};

struct Picture16 {
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;
};

std::string BoxText(const Box& b) {
    return b.name + " (" + std::to_string(b.top) + ", " + std::to_string(b.left) + ", " +
           std::to_string(b.bottom) + ", " + std::to_string(b.right) + ")";
}

// What disagrees between the picture's boxes and the rules' rectangles; empty when they agree.
std::vector<std::string> Disagreements(const Picture16& pic, uint16_t boxColour,
                                       const std::vector<Box>& rules) {
    std::vector<std::string> out;
    std::vector<uint8_t> outline(static_cast<size_t>(pic.width) * pic.height, 0);
    auto at = [&](int x, int y) { return static_cast<size_t>(y) * pic.width + x; };
    for (const Box& b : rules) {
        if (b.left < 0 || b.top < 0 || b.right >= pic.width || b.bottom >= pic.height ||
            b.left > b.right || b.top > b.bottom) {
            out.push_back("no room for " + BoxText(b));
            continue;
        }
        bool whole = true;
        auto mark = [&](int x, int y) {
            outline[at(x, y)] = 1;
            whole = whole && pic.pixels[at(x, y)] == boxColour;
        };
        for (int x = b.left; x <= b.right; ++x) mark(x, b.top), mark(x, b.bottom);
        for (int y = b.top; y <= b.bottom; ++y) mark(b.left, y), mark(b.right, y);
        if (!whole) out.push_back("no box drawn at " + BoxText(b));
    }
    int strays = 0;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            if (pic.pixels[at(x, y)] != boxColour || outline[at(x, y)] != 0) continue;
            if (strays++ < 3) {
                out.push_back("a box without a rectangle at x " + std::to_string(x) + ", y " +
                              std::to_string(y));
            }
        }
    }
    return out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

uint16_t Box16(int pixelBits) {
    return RgbTo16(demo::kBoxColour.r, demo::kBoxColour.g, demo::kBoxColour.b, pixelBits);
}

// The picture names a scene shows: its own and its variants.
std::vector<std::string> PicturesOf(const levels::SceneSpec& spec) {
    std::vector<std::string> names = demo::SplitNames(spec.pictures);
    names.insert(names.begin(), spec.name);
    return names;
}

TEST(DemoArt, EveryZoneOfEveryBuiltInSceneHasItsBoxAndEveryBoxIsAZone) {
    // Each picture with the zones of every scene that shows it.
    std::map<std::pair<int32_t, std::string>, std::vector<Box>> pictures;
    for (int32_t level : demo::BuiltInLevels()) {
        const levels::LevelScript* script = levels::LevelGetScript(level);
        for (int32_t i = 0; i < script->count; ++i) {
            const levels::SceneSpec& spec = *script->scenes[i];
            if (spec.picture == levels::Picture::None) continue;
            for (const std::string& picture : PicturesOf(spec)) {
                std::vector<Box>& rules = pictures[{level, picture}];
                for (int32_t z = 0; z < spec.zoneCount; ++z) {
                    const levels::Rect& r = spec.zones[z].rect;
                    rules.push_back(Box{static_cast<int>(r.v[0]), static_cast<int>(r.v[1]),
                                        static_cast<int>(r.v[2]), static_cast<int>(r.v[3]),
                                        std::string(spec.name) + " zone " + std::to_string(z)});
                }
            }
        }
    }
    ASSERT_FALSE(pictures.empty());
    for (const auto& [key, rules] : pictures) {
        RgbaImage image = demo::DemoPictureImage(key.first, key.second);
        Picture16 pic{image.width, image.height, ImageToPixels(image, 16)};
        EXPECT_EQ(Join(Disagreements(pic, Box16(16), rules)), "")
            << "level " << key.first << " picture " << key.second;
    }
}

// The screen's sprite as the game loads it, in the file's own 5-5-5 pixels.
Picture16 LoadSprite(const std::vector<uint8_t>& bytes, int* hotX, int* hotY) {
    const int32_t saved = g_game.pixelBits;
    g_game.pixelBits = 15;
    ResourceSprite* sprite =
        ResourceSpriteFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    g_game.pixelBits = saved;
    Picture16 pic;
    if (sprite == nullptr) return pic;
    pic.width = sprite->width;
    pic.height = sprite->height;
    pic.pixels.assign(sprite->pixels, sprite->pixels + pic.width * pic.height);
    if (hotX != nullptr) *hotX = sprite->hotX;
    if (hotY != nullptr) *hotY = sprite->hotY;
    MemFree(sprite);
    return pic;
}

TEST(DemoArt, EveryRectangleThePanelTestsHasItsBoxOnItsScreen) {
    std::vector<std::string> screens = InterfaceSpotScreens();
    for (const char* must : {"decl.spr", "inv1.spr", "inv2.spr", "inv3.spr", "load-save.spr",
                             "ok.spr", "menu3-off.spr"}) {
        EXPECT_NE(std::find(screens.begin(), screens.end(), must), screens.end()) << must;
    }
    for (const std::string& screen : screens) {
        int hotX = 0, hotY = 0;
        Picture16 pic = LoadSprite(demo::DemoInterfaceSprite(screen), &hotX, &hotY);
        ASSERT_GT(pic.width, 0) << screen;
        // The sprite is drawn at its hot spot; a rectangle reaching past it (the bar's buttons
        // run to the screen's edge) is drawn up to the sprite's edge.
        std::vector<Box> rules;
        for (const InterfaceSpot& s : InterfaceSpots(screen)) {
            Box b{std::max(s.top, hotY) - hotY, std::max(s.left, hotX) - hotX,
                  std::min(s.bottom, hotY + pic.height - 1) - hotY,
                  std::min(s.right, hotX + pic.width - 1) - hotX, s.label};
            if (b.top > b.bottom || b.left > b.right) b = Box{-1, -1, -1, -1, s.label};
            rules.push_back(b);
        }
        EXPECT_EQ(Join(Disagreements(pic, Box16(15), rules)), "") << screen;
    }
    // Every usable inventory slot is one of its page's spots.
    EXPECT_EQ(InterfaceSpots("inv1.spr").size() + InterfaceSpots("inv2.spr").size() +
                  InterfaceSpots("inv3.spr").size(),
              25u);
    EXPECT_EQ(InterfaceSpots("load-save.spr").size(), 8u);
}

TEST(DemoArt, EachCursorDrawsItsPointAtItsHotSpot) {
    const uint16_t point =
        RgbTo16(demo::kCursorPoint.r, demo::kCursorPoint.g, demo::kCursorPoint.b, 15);
    for (int32_t n = 0; n < kCursorCount; ++n) {
        Picture16 pic = LoadSprite(demo::DemoCursorSprite(n), nullptr, nullptr);
        int32_t hotX = 0, hotY = 0, x = 0, y = 0;
        CursorHotSpotOffsets(n, &hotX, &hotY);
        HotSpotFromOffsets(hotX, hotY, pic.width, pic.height, &x, &y);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < pic.width && y < pic.height) << "cursor " << n;
        EXPECT_EQ(pic.pixels[static_cast<size_t>(y) * pic.width + x], point) << "cursor " << n;
    }
    // The interface arrow: its tip 45 pixels below the top of its sprite.
    int32_t hotX = 0, hotY = 0;
    CursorHotSpotOffsets(CURSOR_INTERFACE, &hotX, &hotY);
    EXPECT_EQ(hotX, 1);
    EXPECT_EQ(hotY, 45);
}

TEST(DemoArt, TheCheckFindsAMissingAndAStrayBox) {
    Picture16 pic{40, 30, std::vector<uint16_t>(40 * 30, 0)};
    const uint16_t c = Box16(16);
    for (int x = 5; x <= 20; ++x) pic.pixels[5 * 40 + x] = pic.pixels[15 * 40 + x] = c;
    for (int y = 5; y <= 15; ++y) pic.pixels[y * 40 + 5] = pic.pixels[y * 40 + 20] = c;
    EXPECT_TRUE(Disagreements(pic, c, {{5, 5, 15, 20, "drawn"}}).empty());
    EXPECT_FALSE(Disagreements(pic, c, {}).empty());  // a box no rule asks for
    EXPECT_FALSE(
        Disagreements(pic, c, {{5, 5, 15, 20, "drawn"}, {2, 2, 8, 8, "not drawn"}}).empty());
    EXPECT_FALSE(Disagreements(pic, c, {{5, 5, 16, 20, "one row off"}}).empty());
}

TEST(DemoArt, ASharedPictureLabelsEachZoneWithItsOwnScene) {
    // "1a01t02" is the drawer's first view and, under the same name, a second procedure.
    const levels::LevelScript* script = levels::LevelGetScript(1);
    ASSERT_NE(script, nullptr);
    std::vector<demo::DemoBox> boxes = demo::DemoPictureBoxes(1, "1a01t02");
    const levels::Rect take = levels::S(0);
    auto found = std::find_if(boxes.begin(), boxes.end(), [&](const demo::DemoBox& b) {
        return b.top == static_cast<int>(take.v[0]) && b.left == static_cast<int>(take.v[1]);
    });
    ASSERT_NE(found, boxes.end());
    std::string label;
    for (const std::string& l : found->lines) label += l + "|";
    EXPECT_NE(label.find("0 TAKE"), std::string::npos) << label;
    EXPECT_NE(label.find("> 1A01T03"), std::string::npos) << label;
    EXPECT_NE(label.find("1A01T02#1"), std::string::npos) << label;
}

}  // namespace
