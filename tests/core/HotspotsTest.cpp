// The hotspot display through the real frame loop: Tab turns it on and off, it outlines the
// zones of stills and panoramas (following the view), and it changes nothing but the frames
// presented while it is on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "media/DisplayDevice.h"
#include "panorama/MyWarp.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "program/Game.h"
#include "scene/HotspotOverlay.h"
#include "scene/SceneEngine.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreEnv;

namespace {

void* Panorama(int32_t message);

// The still: a go zone along the bottom to the panorama, a take zone, a switched-off use zone
// and a use zone apart from it.
const uint32_t kGo[4] = {405, 0, 479, 639};
const uint32_t kTake[4] = {131, 285, 203, 343};
const uint32_t kOff[4] = {20, 20, 60, 60};
const uint32_t kUse[4] = {20, 400, 90, 470};

void* Still(int32_t message) {
    switch (message) {
        case SCENE_NAME:
            return const_cast<char*>("still1");
        case SCENE_ENTER:
            ZoneClear();
            ZoneAddGo(kGo, 0, &Panorama, 0, -1.0, -1.0);
            ZoneAddTake(kTake, 0, nullptr);
            ZoneAddUse(kOff, 1);
            ZoneAddUse(kUse, 0);
            TgaLoad("d:\\vorlanque\\level1\\Images\\1N03T01.tga");
            g_game.renderMode = RENDER_STILL;
            [[fallthrough]];
        case SCENE_FRAME:
            ZoneUpdate();
            return nullptr;
        default:
            return nullptr;
    }
}

// The panorama: one look zone just right of the picture point seen at the middle of the screen
// when the view is as WarpInit leaves it (set by the fixture).
uint32_t g_look[4];

void* Panorama(int32_t message) {
    switch (message) {
        case SCENE_NAME:
            return const_cast<char*>("pano1");
        case SCENE_ENTER:
            ZoneClear();
            ZoneAddLook(g_look, 0, nullptr, 30);
            g_game.renderMode = RENDER_WARP;
            [[fallthrough]];
        case SCENE_FRAME:
            ZoneUpdate();
            return nullptr;
        default:
            return nullptr;
    }
}

uint64_t Hash(const uint16_t* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Everything a frame of the game can change that a player or a later frame could notice.
std::string StateDigest() {
    std::ostringstream out;
    const GameState& g = g_game;
    out << g.appActive << ' ' << g.quit << ' ' << g.renderMode << ' ' << g.interfaceOpen << ' '
        << g.currentZone << ' ' << g.pointerX << ' ' << g.pointerY << ' ' << g.leftDown << ' '
        << g.rightDown << ' ' << g.leftClickTaken << ' ' << g.rightClickTaken << ' '
        << int(g.typedChar) << ' ' << g.aviPlaying << ' ' << g.screenPitch << ' ' << g.pixelBits
        << ' ' << g.snapshotStale << ' ' << g.currentPicture << ' ' << g.creditsRolling << ' '
        << g.panSpeed << ' ' << g.musicVolume << ' ' << Hash(g.snapshot, 640 * 480) << '\n';
    float heading = 0, pitch = 0;
    WarpGetPanVelocity(&heading, &pitch);
    uint32_t bits[4];
    const float angles[4] = {WRP_Alpha, WRP_Beta, heading, pitch};
    std::memcpy(bits, angles, sizeof bits);
    out << bits[0] << ' ' << bits[1] << ' ' << bits[2] << ' ' << bits[3] << ' '
        << Hash(WarpGetPicture(), kWarpWidth * kWarpHeight) << '\n';
    char name[256];
    SceneGetName(name);
    out << name << ' ' << SceneIsEntered() << ' ' << MouseGetCursorNumber() << '\n';
    uint32_t count = 0;
    const Zone* zones = SceneGetZones(&count);
    for (uint32_t i = 0; i < count; ++i) {
        const Zone& z = zones[i];
        out << z.top << ',' << z.left << ',' << z.bottom << ',' << z.right << ',' << z.disabled
            << ',' << z.kind << ',' << reinterpret_cast<uintptr_t>(z.target) << ',' << z.zoomFrames
            << ' ';
    }
    for (int32_t id : {vl::media::SURFACE_PRIMARY, vl::media::SURFACE_BACK1}) {
        vl::media::Surface* surface = nullptr;
        if (Screen_GetDevice()->GetSurface(id, &surface) == 0 && surface)
            out << ' ' << Hash(surface->pixels.data(), surface->pixels.size());
    }
    return out.str();
}

struct Step {
    int moveToX = -1, moveToY = -1;  // the hot spot of the 32-pixel cursor
    uint32_t buttons = 0;
    bool tab = false;  // Tab held in this frame
};

struct Record {
    std::string state;
    std::vector<uint16_t> frame;
};

class Hotspots : public CoreEnv {
  protected:
    void SetUp() override {
        CoreEnv::SetUp();
        HotspotsSetShown(false);
        WriteMarker('d', 1);
        WriteCursors('d');
        coretest::WriteFile(Drive('d') + "/VorLanque/Level1/images/1n03t01.TGA",
                            coretest::MakeTga16([](int x, int y) {
                                return static_cast<uint16_t>((x * 37) ^ (y * 11));
                            }));
        ASSERT_EQ(StartCore(), 0);
        int32_t column = 0, row = 0;
        WarpScreenToPicture(320, 240, &column, &row);
        g_look[0] = static_cast<uint32_t>(row - 60);
        g_look[1] = static_cast<uint32_t>(column + 40);
        g_look[2] = static_cast<uint32_t>(row + 60);
        g_look[3] = static_cast<uint32_t>(column + 300);
    }
    void TearDown() override {
        HotspotsSetShown(false);
        CoreEnv::TearDown();
    }

    // One frame of the loop per step, from a fresh start of the still.
    std::vector<Record> Play(const std::vector<Step>& steps) {
        std::vector<Record> records;
        SceneGoto(&Still);
        for (const Step& s : steps) {
            backend_->SetKey(kHotspotKey, s.tab);
            if (s.moveToX >= 0) {
                int32_t hx = 0, hy = 0;
                MouseGetHotSpot(&hx, &hy);
                backend_->AddMouseMotion(s.moveToX - hx, s.moveToY - hy);
            }
            backend_->SetButtons(s.buttons);
            EXPECT_EQ(GameFrame(), 0);
            records.push_back({StateDigest(), backend_->LastFrame()});
        }
        backend_->SetKey(kHotspotKey, false);
        return records;
    }

    void Restart() {
        StopCore();
        g_game = GameState{};
        ASSERT_EQ(StartCore(), 0);
    }
};

uint16_t Colour(int32_t kind, bool disabled) {
    uint8_t rgb[3];
    HotspotKindColour(kind, disabled, rgb);
    return static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
}

uint16_t At(const std::vector<uint16_t>& frame, int x, int y) {
    return frame[static_cast<size_t>(y) * 640 + x];
}

TEST_F(Hotspots, TabTogglesTheOutlinesAndNothingElseChanges) {
    // Still: enter, Tab on, point at the take zone and click it, then the go zone to the
    // panorama; there pan to the left with Tab still on, and Tab off again.
    std::vector<Step> steps(40);
    steps[0].moveToX = 320, steps[0].moveToY = 300;
    steps[2].tab = steps[3].tab = true;
    steps[6].moveToX = 300, steps[6].moveToY = 150;
    steps[7].buttons = steps[8].buttons = 1;
    steps[10].moveToX = 320, steps[10].moveToY = 440;
    steps[12].buttons = 1;
    steps[16].moveToX = 336, steps[16].moveToY = 256;
    steps[22].moveToX = 20, steps[22].moveToY = 256;
    steps[28].moveToX = 336, steps[28].moveToY = 256;
    steps[34].tab = true;
    const int firstOn = 2, lastOn = 33;

    std::vector<Step> plain = steps;
    for (Step& s : plain) s.tab = false;
    const std::vector<Record> without = Play(plain);
    Restart();
    const std::vector<Record> with = Play(steps);

    ASSERT_EQ(with.size(), without.size());
    int overlaid = 0;
    for (size_t n = 0; n < with.size(); ++n) {
        EXPECT_EQ(with[n].state, without[n].state) << "frame " << n;
        const bool on = static_cast<int>(n) >= firstOn && static_cast<int>(n) <= lastOn;
        if (on) {
            overlaid += with[n].frame != without[n].frame;
        } else {
            EXPECT_TRUE(with[n].frame == without[n].frame) << "frame " << n;
        }
    }
    EXPECT_EQ(overlaid, lastOn - firstOn + 1);  // the display was on in every one of them

    // Both runs went through the same scenes: the click on the go zone reached the panorama.
    EXPECT_NE(with.back().state.find("pano1 1"), std::string::npos);

    // The still (frame 5): two pixels of the kind's colour at each edge, then one of black.
    const std::vector<uint16_t>& still = with[5].frame;
    EXPECT_EQ(At(still, 285, 170), Colour(ZONE_TAKE, false));
    EXPECT_EQ(At(still, 286, 170), Colour(ZONE_TAKE, false));
    EXPECT_EQ(At(still, 287, 170), 0);
    EXPECT_EQ(At(still, 288, 170), At(without[5].frame, 288, 170));
    EXPECT_EQ(At(still, 284, 170), At(without[5].frame, 284, 170));
    EXPECT_EQ(At(still, 343, 170), Colour(ZONE_TAKE, false));
    EXPECT_EQ(At(still, 420, 20), Colour(ZONE_USE, false));
    // A zone reaching the frame's border is outlined along it.
    EXPECT_EQ(At(still, 320, 479), Colour(ZONE_GO, false));
    // Its label's box lies inside its top-left corner.
    EXPECT_EQ(At(still, 285 + 4, 131 + 4), 0);
    // The switched-off zone: dim and dashed along its edges.
    int dim = 0, gaps = 0;
    for (int x = 28; x <= 52; ++x) {
        const uint16_t p = At(still, x, 60);
        dim += p == Colour(ZONE_USE, true);
        gaps += p == At(without[5].frame, x, 60);
    }
    EXPECT_GT(dim, 8);
    EXPECT_GT(gaps, 8);
    EXPECT_EQ(dim + gaps, 25);

    // The panorama follows the view: the look zone's left edge, found on the middle row
    // through the projection, is outlined where the view puts it, before and after panning.
    std::vector<int> edges;
    for (size_t n : {size_t{20}, size_t{31}}) {
        ASSERT_EQ(without[n].state, with[n].state);
        // The view of frame n is the one still in force after the last frame ran.
        Restart();
        std::vector<Step> upTo(steps.begin(), steps.begin() + static_cast<long>(n) + 1);
        for (Step& s : upTo) s.tab = false;
        Play(upTo);
        // The screen row through the zone's middle, then the first pixel in it.
        const int32_t middle = static_cast<int32_t>((g_look[0] + g_look[2]) / 2);
        int y = 0, best = INT32_MAX;
        for (int sy = 0; sy < 480; ++sy) {
            int32_t column = 0, row = 0;
            WarpScreenToPicture(320, sy, &column, &row);
            if (std::abs(row - middle) < best) best = std::abs(row - middle), y = sy;
        }
        int edge = -1;
        for (int x = 0; x < 640 && edge < 0; ++x) {
            int32_t column = 0, row = 0;
            WarpScreenToPicture(x, y, &column, &row);
            if (static_cast<uint32_t>(column) >= g_look[1] &&
                static_cast<uint32_t>(column) <= g_look[3] &&
                static_cast<uint32_t>(row) >= g_look[0] && static_cast<uint32_t>(row) <= g_look[2])
                edge = x;
        }
        ASSERT_GT(edge, 0) << "frame " << n;
        EXPECT_EQ(At(with[n].frame, edge, y), Colour(ZONE_LOOK, false)) << "frame " << n;
        EXPECT_EQ(At(with[n].frame, edge - 1, y), At(without[n].frame, edge - 1, y));
        edges.push_back(edge);
    }
    EXPECT_GT(edges[1], edges[0] + 20) << edges[0];  // panning left moved the zone right
}

// A zone the zone file moved says so in its label; put back, the label is the game's own again.
TEST_F(Hotspots, AMovedZoneIsLabelledFitted) {
    HotspotsSetShown(true);
    SceneGoto(&Still);
    ASSERT_EQ(GameFrame(), 0);
    const std::vector<uint16_t> builtIn = backend_->LastFrame();
    // The bottom edge only: the label keeps its place at the zone's top left corner.
    const uint32_t lower[4] = {kTake[0], kTake[1], kTake[2] + 8, kTake[3]};
    ZoneSetRect(1, lower);
    ASSERT_EQ(GameFrame(), 0);
    const std::vector<uint16_t> fitted = backend_->LastFrame();
    int changedBesideTheLabel = 0;
    for (int y = 133; y < 150; ++y) {
        for (int x = 335; x < 420; ++x)
            changedBesideTheLabel += At(fitted, x, y) != At(builtIn, x, y);
    }
    EXPECT_GT(changedBesideTheLabel, 20);  // " fitted" written after "1 take"
    ZoneSetRect(1, kTake);
    ASSERT_EQ(GameFrame(), 0);
    EXPECT_TRUE(backend_->LastFrame() == builtIn);
}

TEST_F(Hotspots, NoOverlayWhileThePanelIsOpenOrWithoutAPicture) {
    HotspotsSetShown(true);
    SceneGoto(&Still);
    ASSERT_EQ(GameFrame(), 0);
    const std::vector<uint16_t> shown = backend_->LastFrame();
    g_game.interfaceOpen = 1;
    vl::media::SetNextFrameOverlay(nullptr);
    HotspotsFrame();
    ASSERT_EQ(Screen_Flip(), 0);
    vl::media::Surface* primary = nullptr;
    ASSERT_EQ(Screen_GetDevice()->GetSurface(vl::media::SURFACE_PRIMARY, &primary), 0);
    EXPECT_TRUE(backend_->LastFrame() == primary->pixels);
    EXPECT_FALSE(shown == primary->pixels);  // the frame before carried the outlines
    g_game.interfaceOpen = 0;
    g_game.renderMode = RENDER_NONE;
    HotspotsFrame();
    ASSERT_EQ(Screen_Flip(), 0);
    EXPECT_TRUE(backend_->LastFrame() == primary->pixels);
}

}  // namespace
