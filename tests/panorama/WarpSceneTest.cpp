// The viewer inside the game: loading panoramas and stills, the transitions on the display,
// and a panorama scene played frame by frame in the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Entry.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "panorama/MyWarp.h"
#include "panorama/Overlay.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "program/Game.h"
#include "scene/SceneEngine.h"
#include "scene/SceneMedia.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tests/core/CoreChain.h"
#include "tests/core/TestFiles.h"
#include "tools/HnmEncoder.h"
#include "tools/SpriteEncoder.h"

namespace fs = std::filesystem;

namespace {

using testfiles::WriteFile;

// A TGA whose pixel i (in file order) is pixel(i); the header may claim any size.
std::vector<uint8_t> Tga(uint16_t width, uint16_t height, uint8_t depth, size_t pixels,
                         uint16_t (*pixel)(size_t), uint8_t idLength = 0) {
    // The header is followed by idLength bytes of id field, then the pixels as 16-bit values. With
    // idLength 5 the first pixel is written at byte 18 + 5 = 23, so a loader that ignored the id
    // field would read shifted pixels.
    std::vector<uint8_t> v = testfiles::TgaHeader(width, height, depth, idLength);
    v.resize(v.size() + pixels * 2, 0xEE);
    for (size_t i = 0; i < pixels; ++i) testfiles::Put16(v, 18 + idLength + 2 * i, pixel(i));
    return v;
}

// Multiplying by a large odd constant scatters neighbouring indices, so a picture that is shifted,
// or has rows swapped, does not match by chance. Pattern(0) is 0 and Pattern(1) is 0x6EF3.
uint16_t Pattern(size_t i) {
    return static_cast<uint16_t>((i * 2654435761u) >> 7);
}

// Installed as the exit hook, this turns a request to end the program into an exception, which
// GoogleTest reports as a failure of the running test while the process lives on.
void ThrowingExit(int code) {
    throw std::runtime_error("exit " + std::to_string(code));
}

// Gives a test a running game on a temporary folder mapped as drive d, with a headless backend and
// a virtual clock. Paths, backend and game state are process-wide, so SetUp starts them afresh and
// TearDown detaches them.
class WarpEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vlwarp-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        vl::media::HeadlessBackend::Options options;
        options.virtualClock = true;
        backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
        // Only the raw pointer is registered; backend_ keeps ownership. It must be registered
        // before the core modules start, and TearDown clears it before the fixture destroys the
        // backend.
        vl::media::SetCurrentBackend(backend_.get());
        vl::media::Paths().UnmapAll();
        vl::media::Paths().SetInstallFolder(root_);
        fs::create_directories(root_ + "/d");
        vl::media::Paths().MapDrive('d', root_ + "/d");
        vl::media::SetExitHook(ThrowingExit);
        ErrorReset();
        DiscReset();
        g_game = GameState{};
        WriteFile(Disc("disk1.dat"), {'x'});
        for (int i = 0; i < 11; ++i) {
            WriteFile(
                Disc(std::string("Sprites/Curseurs/") + kCursorFiles[i]),
                testfiles::ResourceSpriteBytes(32, 32, static_cast<uint16_t>(0x0400 + i), 0, 0, 0));
        }
        // A failed start leaves SetUp here with started_ still false, so TearDown skips
        // GameShutdown but still removes the folder and the hooks.
        ASSERT_EQ(coretest::StartCoreModules(), 0) << ErrorGet().diagnose;
        started_ = true;
        VarSet(0, 1);
        VoiceQueueReset();
    }
    void TearDown() override {
        // The shutdown comes first, while the backend and the drive mapping it was started with
        // are still in place.
        if (started_) GameShutdown();
        vl::media::SetExitHook(nullptr);
        vl::media::SetCurrentBackend(nullptr);
        vl::media::Paths().UnmapAll();
        // With an error_code, remove_all reports a failed clean-up through ec and does not throw
        // out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Disc(const std::string& relative) { return root_ + "/d/vorlanque/" + relative; }
    // A frame with a non-zero status stops the loop and marks the test as failed, but ASSERT
    // returns only from this helper: the calling test carries on with its next statement.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(GameFrame(), 0);
    }

    std::string root_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
    bool started_ = false;
};

TEST_F(WarpEnv, TgaPanoramaLoadsAsItLies) {
    WriteFile(Disc("level1/warp/p.tga"), Tga(2048, 768, 16, 2048 * 768, Pattern, 5));
    ASSERT_EQ(WarpLoad("d:\\vorlanque\\level1\\warp\\p", 0), 0);
    const uint16_t* picture = WarpGetPicture();
    // The step of 997 is odd, so it shares no factor with the width of 2048 and the samples wander
    // over the columns instead of testing the same few in each row.
    for (size_t i = 0; i < 2048u * 768u; i += 997) ASSERT_EQ(picture[i], Pattern(i)) << i;
}

TEST_F(WarpEnv, TgaOnA555DisplayIsConverted) {
    g_game.pixelBits = 15;
    WriteFile(Disc("level1/warp/p.tga"), Tga(2048, 768, 16, 2048 * 768, Pattern));
    ASSERT_EQ(WarpLoad("d:\\vorlanque\\level1\\warp\\p", 0), 0);
    const uint16_t p = Pattern(12345);
    // Going from 565 to 555 drops the lowest green bit: shifting by 6 removes it together with
    // blue, shifting back by 5 closes the gap, and blue is put back. Full green 0x07E0 becomes
    // 0x03E0, and white 0xFFFF becomes 0x7FFF.
    EXPECT_EQ(WarpGetPicture()[12345], static_cast<uint16_t>(((p >> 6) << 5) | (p & 0x1F)));
    g_game.pixelBits = 16;
}

TEST_F(WarpEnv, TgaClaimingMoreThanTheBufferIsRefused) {
    uint16_t* picture = WarpGetPicture();
    // A marker in the buffer's last pixel. It must survive all the refused loads below, which
    // shows that none of them wrote up to the end.
    picture[2048 * 768 - 1] = 0x4242;
    // One column too many, one row too many, a size whose byte count (65535 * 65535 * 2) does not
    // fit in 32 bits, and a picture of the right size but with three bytes per pixel.
    const struct {
        uint16_t width, height;
        uint8_t depth;
    } cases[] = {{2049, 768, 16}, {2048, 769, 16}, {65535, 65535, 16}, {2048, 768, 24}};
    for (const auto& c : cases) {
        WriteFile(Disc("level1/warp/big.tga"), Tga(c.width, c.height, c.depth, 1000, Pattern));
        ErrorReset();
        EXPECT_EQ(WarpLoad("d:\\vorlanque\\level1\\warp\\big", 0), 3);
        EXPECT_STREQ(ErrorGet().diagnose, "Bad parameter Failure.");
        EXPECT_EQ(picture[2048 * 768 - 1], 0x4242);
        EXPECT_NE(picture[1], Pattern(1));  // nothing was read
    }
    // A missing file comes back as the file module's status.
    EXPECT_EQ(WarpLoad("d:\\vorlanque\\level1\\warp\\none", 0), 3);
}

TEST_F(WarpEnv, HnmIsPreferredAndDecodedLikeTheEncoderSays) {
    std::vector<uint16_t> buffer(2048 * 768);
    for (size_t i = 0; i < buffer.size(); ++i) {
        const int x = static_cast<int>(i % 2048), y = static_cast<int>(i / 2048);
        // Smooth steps in place of noise: red changes every 64 columns, green every 16 rows, blue
        // along the diagonals. At x = 100, y = 50 the parts are 1, 3 and 1, which gives 0x0861.
        buffer[i] =
            static_cast<uint16_t>(((x / 64) << 11) | ((y / 16) << 5) | ((x + y) / 128 % 32));
    }
    std::vector<uint16_t> recon;
    // The coding loses detail, so the encoder also hands back the picture a decoder should arrive
    // at. The loaded picture is compared with recon, exactly, and not with the source buffer.
    const std::vector<uint8_t> payload = HnmEncodePanoramaPayload(buffer.data(), 80, 16, &recon);
    WriteFile(Disc("level1/warp/p.hnm"), HnmBuildPictureFile(payload, 2048, 768, 16));
    WriteFile(Disc("level1/warp/p.tga"), Tga(2048, 768, 16, 2048 * 768, Pattern));
    ASSERT_EQ(WarpLoad("d:\\vorlanque\\level1\\warp\\p", 0), 0);
    ASSERT_EQ(recon.size(), buffer.size());
    EXPECT_TRUE(std::equal(recon.begin(), recon.end(), WarpGetPicture()));
    // A damaged payload is a clear failure.
    std::vector<uint8_t> bad = HnmBuildPictureFile(payload, 2048, 768, 16);
    // The intact p.tga still lies beside the shortened file, so the status 3 below also shows that
    // a damaged HNM does not fall back to the TGA.
    bad.resize(bad.size() / 3);
    WriteFile(Disc("level1/warp/p.hnm"), bad);
    ErrorReset();
    EXPECT_EQ(WarpLoad("d:\\vorlanque\\level1\\warp\\p", 0), 3);
}

TEST_F(WarpEnv, StillPictureFromHnmOrElseTga) {
    WriteFile(Disc("level1/Images/1n03t01.tga"),
              Tga(640, 480, 16, 640 * 480, [](size_t) -> uint16_t { return 0x07E0; }));
    // Only the TGA exists at this point, so this load takes the second choice. The HNM written
    // further down has the same name and another colour, which tells the two sources apart.
    LoadPicture("1n03t01");
    EXPECT_EQ(g_game.renderMode, RENDER_STILL);
    // Stills share the panorama's buffer but are packed at 640 pixels a row, so the middle pixel
    // is at 640 * 240 + 320 and not at a multiple of 2048.
    EXPECT_EQ(WarpGetPicture()[640 * 240 + 320], 0x07E0);
    std::vector<uint16_t> still(640 * 480, 0xF800);
    WriteFile(
        Disc("level1/Images/1n03t01.hnm"),
        HnmBuildPictureFile(HnmEncodeIntraPayload(still.data(), 90, 16, nullptr), 640, 480, 16));
    LoadPicture("1n03t01");
    const uint16_t p = WarpGetPicture()[640 * 240 + 320];
    // The still was pure red, 0xF800, before lossy coding. Near-full red (above 28 of 31) and
    // almost no green (below 4 of 63) are accepted in place of the exact value.
    EXPECT_GT(p >> 11, 28);
    EXPECT_LT((p >> 5) & 63, 4);
}

TEST_F(WarpEnv, ZoomWithNoFramesOnlyRestoresTheFieldOfView) {
    // Starting from 40 degrees makes the restored 75.137 visible; from the normal field of view
    // the check would pass even if the zoom reset nothing.
    WarpSetupProjection(40.0f, 50.0f);
    const uint64_t frames = backend_->FrameCount();
    EXPECT_EQ(WarpZoom(0), 1);
    EXPECT_FLOAT_EQ(WarpGetFieldOfView(), 75.137f);
    EXPECT_EQ(backend_->FrameCount(), frames);
    EXPECT_EQ(WarpZoom(3), 1);
    EXPECT_EQ(backend_->FrameCount(), frames + 3);
    EXPECT_FLOAT_EQ(WarpGetFieldOfView(), 75.137f);
}

TEST_F(WarpEnv, TurnHeadsTowardsTheClick) {
    WarpSetView(0.2f, 0.0f);
    const uint64_t frames = backend_->FrameCount();
    EXPECT_EQ(WarpTurnTo(0, 479), 1);
    EXPECT_EQ(backend_->FrameCount(), frames + 32);
    // Each of the 32 frames covers a fifth of the angle still to go, so 0.8^32, about 0.0008 of
    // it, is left. The distance 416 is 320 / tan(75.137 / 2 degrees), in pixels. The click 320 to
    // the left turns the heading by about 0.655, and 239 below the centre tilts the view down by
    // about 0.52.
    const double left = 1.0 - std::pow(0.8, 32);
    EXPECT_NEAR(WRP_Alpha, 0.2 + std::atan2(320.0, 416.0) * left, 1e-3);
    EXPECT_NEAR(WRP_Beta, std::atan2(239.0, 416.0) * left, 1e-3);
    // Across the seam the turn takes the short way.
    WarpSetView(0.05f, 0.0f);
    // A click at the right edge lowers the heading by about 0.65. From 0.05 that passes zero and
    // wraps to about 5.68; the long way round would have ended elsewhere.
    EXPECT_EQ(WarpTurnTo(639, 240), 1);
    EXPECT_GT(WRP_Alpha, 5.0f);
}

TEST_F(WarpEnv, TransitionOnAFailedDisplayShowsItsMessage) {
    Screen_Shutdown();
    EXPECT_EQ(WarpZoom(5), 0);
    // The field of view is put back even when the zoom gives up, so a failed transition does not
    // leave the view zoomed in.
    EXPECT_FLOAT_EQ(WarpGetFieldOfView(), 75.137f);
    bool shown = false;
    for (const auto& box : backend_->MessageBoxes()) {
        shown |= box.text.find("Screen_GetBackSurface failed.") != std::string::npos;
    }
    EXPECT_TRUE(shown);
    // The display is started again so that GameShutdown in TearDown finds it running, as after the
    // other tests.
    ASSERT_EQ(Screen_Init(), 0);
}

// An overlay of `frames` frames of 8 x 8 pixels at picture column 4, row 380 (near the
// centre of the view at angles 0), each frame its own colour.
std::vector<uint8_t> SquareOverlay(int frames) {
    std::vector<RgbaImage> images(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        images[i].width = images[i].height = 8;
        // Starts as opaque white; the loop then clears one colour channel, chosen by i % 3, and
        // leaves alpha alone. Colours therefore repeat from the fourth frame on.
        images[i].pixels.assign(8 * 8 * 4, 255);
        for (size_t p = 0; p < images[i].pixels.size(); p += 4) {
            images[i].pixels[p + static_cast<size_t>(i % 3)] = 0;
        }
    }
    std::vector<uint8_t> out;
    EXPECT_TRUE(SpwEncode(images, 4, 380, true, out));
    return out;
}

TEST_F(WarpEnv, StandingStillTheViewIsCopiedAndEveryChangeProjectsAgain) {
    // XOR with a non-zero constant changes every pixel, so this picture differs from Pattern
    // everywhere. The lambda captures nothing and so converts to the function pointer that Tga
    // takes.
    const auto other = [](size_t i) { return static_cast<uint16_t>(Pattern(i) ^ 0x5A5A); };
    WriteFile(Disc("level1/warp/p.tga"), Tga(2048, 768, 16, 2048 * 768, Pattern));
    WriteFile(Disc("level1/warp/q.tga"), Tga(2048, 768, 16, 2048 * 768, other));
    WriteFile(Disc("level1/Images/still.tga"), Tga(640, 480, 16, 640 * 480, other));
    WriteFile(Disc("level1/sprites/tests1.spw"), SquareOverlay(2));
    ASSERT_EQ(WarpLoad("d:\\vorlanque\\level1\\warp\\p", 0), 0);
    WarpSetView(0.0f, 0.0f);
    backend_->AdvanceClock(200000);  // the overlay's first frame is long over when it is drawn
    uint16_t* picture = WarpGetPicture();
    // Buffer row 384, column 0, which is scene row 767 - 384 = 383. Adding 1024 columns is half a
    // turn, so that pixel lies behind the viewer and must not spoil the kept view.
    const size_t centre = 384 * 2048;  // the sample at the centre of the screen
    // The entries run in order on one shared state, each starting from what the previous one left.
    // Moving, adding or removing one changes whether the following entries expect a copy.
    const struct {
        const char* change;
        std::function<void()> make;
        bool copied;
    } cases[] = {
        // A view is kept from the second frame that holds it; each change below is made to a
        // kept view.
        {"the first frame", [] {}, false},
        {"the second frame", [] {}, false},
        {"nothing", [] {}, true},
        {"a pixel in view", [&] { picture[centre] ^= 0xFFFF; }, false},
        {"a pixel behind", [&] { picture[centre + 1024] ^= 0xFFFF; }, true},
        {"the heading", [] { WarpSetView(0.01f, 0.0f); }, false},
        {"the pitch", [] { WarpSetView(0.01f, 0.05f); }, false},
        {"holding the view", [] { WarpSetView(0.01f, 0.05f); }, false},
        {"holding it still", [] {}, true},
        {"the field of view",
         [] {
             // The same angles are set again afterwards, so the field of view is all that differs
             // from the kept view.
             WarpSetupProjection(70.0f, 50.0f);
             WarpSetView(WRP_Alpha, WRP_Beta);
         },
         false},
        {"the normal field of view, ahead",
         [] {
             WarpSetupProjection(75.137f, 50.0f);
             WarpSetView(0.0f, 0.0f);
         },
         false},
        {"holding the view ahead", [] {}, false},
        {"a variant panorama", [] { WarpLoad("d:\\vorlanque\\level1\\warp\\q", 0); }, false},
        {"the same panorama again", [] { WarpLoad("d:\\vorlanque\\level1\\warp\\q", 0); }, true},
        // A still fills the buffer's first 150 rows, the bottom of the scene.
        {"looking down", [] { WarpSetView(0.0f, 0.78f); }, false},
        {"holding the view down", [] {}, false},
        {"a still loaded over the picture",
         [] { ASSERT_EQ(TgaLoad("d:\\vorlanque\\level1\\Images\\still.tga"), 0); }, false},
        {"the panorama back, looking ahead",
         [] {
             WarpLoad("d:\\vorlanque\\level1\\warp\\p", 0);
             WarpSetView(0.0f, 0.0f);
         },
         false},
        {"holding the view ahead once more", [] {}, false},
        {"the plain instruction set", [] { WarpSetSimdLevel(0); }, WarpSimdLevel() == 0},
        {"the fastest instruction set", [] { WarpSetSimdLevel(9); }, WarpSimdLevel() == 0},
        {"holding the view with it", [] {}, WarpSimdLevel() == 0},
        {"and again", [] {}, true},
        // The first pass paints frame 0 and steps on; the next paints frame 1 and holds it.
        {"an overlay", [] { ASSERT_EQ(OverlayLoadAll("ctest"), 0); }, false},
        {"the overlay's next frame", [] {}, false},
        {"the overlay holding its frame", [] {}, true},
    };
    // screenPitch counts bytes; halved, it counts 16-bit pixels, which is the unit used to index
    // screen.
    const int32_t pitch = g_game.screenPitch / 2;
    std::vector<uint16_t> screen(static_cast<size_t>(pitch) * 480), fresh(640 * 480);
    for (const auto& c : cases) {
        c.make();
        ASSERT_EQ(WarpDraw(screen.data()), 0);
        EXPECT_EQ(WarpLastDrawCopied(), c.copied) << c.change;
        // Whether copied or projected, the frame is the view of the picture as it is now.
        WarpSetPitch(640);
        // Rendered after the draw, because the draw paints overlay frames into the picture; a
        // reference made earlier would lack them.
        WarpRender(picture, fresh.data());
        for (int y = 0; y < 480; ++y) {
            // Compared row by row since the two buffers may have different pitches; only the 640
            // visible pixels of a row count.
            ASSERT_TRUE(std::equal(fresh.begin() + y * 640, fresh.begin() + y * 640 + 640,
                                   screen.begin() + static_cast<ptrdiff_t>(y) * pitch))
                << c.change << ", row " << y;
        }
    }
    // Confirms that the overlay was really loaded, so the last three entries did exercise one.
    EXPECT_EQ(OverlayLoadedCount(), 1);
}

// --- a panorama scene played through the game's frame
uint32_t g_goRect[4];
int g_arrived = 0;
void* SceneB(int32_t message);
void* SceneA(int32_t message) {
    switch (message) {
        case SCENE_NAME:
            return const_cast<char*>("ctest");
        case SCENE_ENTER:
            ZoneClear();
            // The zone leads to SceneB with 6 zoom frames and arrival angles 1.0 and 0.2, the
            // values the end of the test looks for.
            ZoneAddGo(g_goRect, 0, SceneB, 6, 1.0, 0.2);
            LoadWarp("ctest");
            return nullptr;
        case SCENE_FRAME:
            ZoneUpdate();
            return nullptr;
        default:
            return nullptr;
    }
}
// Counts its entries in g_arrived and adds no zone of its own, so the click that led here cannot
// lead on to a further scene.
void* SceneB(int32_t message) {
    switch (message) {
        case SCENE_NAME:
            return const_cast<char*>("ctest2");
        case SCENE_ENTER:
            ZoneClear();
            ++g_arrived;
            LoadWarp("ctest");
            return nullptr;
        case SCENE_FRAME:
            ZoneUpdate();
            return nullptr;
        default:
            return nullptr;
    }
}

TEST_F(WarpEnv, PanoramaScenePansAndGoesThroughAZone) {
    WriteFile(Disc("level1/warp/test.tga"), Tga(2048, 768, 16, 2048 * 768, Pattern));
    SetViewAngles(3.0f, 0.0f);
    g_arrived = 0;
    // The zone lies under screen point (320, 240) at the starting view.
    WarpSetView(3.0f, 0.0f);
    int32_t column = 0, row = 0;
    WarpScreenToPicture(320, 240, &column, &row);
    // A box of 30 pixels either side of the sampled point. Heading 3.0 puts the centre near column
    // 1070 and row 383, far from the column seam and the picture's edges, so the unsigned corners
    // stay in order.
    g_goRect[0] = static_cast<uint32_t>(row - 30);
    g_goRect[1] = static_cast<uint32_t>(column - 30);
    g_goRect[2] = static_cast<uint32_t>(row + 30);
    g_goRect[3] = static_cast<uint32_t>(column + 30);
    SceneGoto(SceneA);
    Frames(2);
    ASSERT_EQ(g_game.renderMode, RENDER_WARP);
    EXPECT_NEAR(WRP_Alpha, 3.0f, 1e-6);

    // The pointer on the left margin turns the view left (the heading grows)...
    backend_->AddMouseMotion(-320, 0);
    Frames(10);
    const float turned = WRP_Alpha;
    EXPECT_GT(turned, 3.05f);
    // ... and back in the middle the motion eases out and stops.
    backend_->AddMouseMotion(320, 0);
    Frames(120);
    const float settled = WRP_Alpha;
    Frames(3);
    // Exact equality on purpose: the easing has to end in a full stop, not in ever smaller steps.
    EXPECT_EQ(WRP_Alpha, settled);
    // Looking up from the top margin.
    backend_->AddMouseMotion(0, -230);
    Frames(5);
    EXPECT_LT(WRP_Beta, -0.01f);
    backend_->AddMouseMotion(0, 230);
    Frames(120);

    // Aim at the zone again and click: 32 turn frames and 6 zoom frames, then scene B at the
    // zone's arrival angles.
    SetViewAngles(3.0f, 0.0f);
    WarpSetView(3.0f, 0.0f);
    // The pointer position is the cursor's top left corner, so (304, 224) places the middle of a
    // 32 x 32 cursor on (320, 240). The backend takes relative motion, hence the subtraction of
    // the current position below.
    const int32_t hotX = 320 - 16, hotY = 240 - 16;  // cursor half size
    backend_->AddMouseMotion(hotX - g_game.pointerX, hotY - g_game.pointerY);
    Frames(1);
    // Set again after the frame that moved the pointer, so the click meets exactly the view from
    // which the zone was computed.
    WarpSetView(3.0f, 0.0f);
    const uint64_t before = backend_->FrameCount();
    backend_->SetButtons(1);
    Frames(1);
    backend_->SetButtons(0);
    Frames(2);
    EXPECT_EQ(g_arrived, 1);
    // At least, not exactly: the ordinary game frames around the transition are counted too.
    EXPECT_GE(backend_->FrameCount() - before, 32u + 6u);
    EXPECT_EQ(SceneGetCurrent(), SceneB);
    EXPECT_FLOAT_EQ(WRP_Alpha, 1.0f);
    EXPECT_FLOAT_EQ(WRP_Beta, 0.2f);
}

}  // namespace
