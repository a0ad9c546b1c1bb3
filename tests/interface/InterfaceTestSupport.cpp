/*
 * Runs the game on a headless backend inside a temporary folder tree filled with generated
 * content. SetUp makes the folders, the backend and the path mapping, WriteContent fills the tree,
 * and then StartGame brings up the whole game or StartFiles just the lower modules. Scripted input
 * goes to the backend, which plays it while FramesUntil advances the game, and Pixel reads the
 * result from the last frame. The backend pointer, exit hook, path mapping and g_game are global,
 * so SetUp sets them anew for each test.
 */
#include "tests/interface/InterfaceTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "base/GameState.h"
#include "base/MyError.h"
#include "interface/CrfFormat.h"
#include "interface/MyFont.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "platform/MyMouse.h"
#include "platform/MyTimer.h"
#include "program/Game.h"
#include "scene/SceneEngine.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"
#include "sound/WavFile.h"
#include "sprites/ResourceSprite.h"
#include "state/Disc.h"

namespace fs = std::filesystem;

namespace uitest {

namespace {

// Installed as the exit hook, so that an exit from the game unwinds to the test as an exception
// instead of ending the test process.
void ThrowingExit(int code) {
    throw ExitCalled{code};
}

// The object sprite names as the table lists them (capitals kept).
const char* const kObjectSprites[] = {
    "quirdo",   "billet",   "seau",     "crocodil", "mirvane",  "poster",   "couteau",  "gant",
    "montre",   "peticlef", "boiteva",  "potbleu",  "potjaune", "relique",  "guide",    "cd-laser",
    "briquet",  "hache",    "sacoche",  "dragonal", "epee",     "rateau",   "club",     "mirla",
    "seringue", "boitier",  "frites",   "fioleble", "parchemi", "carafvin", "carton",   "Clefvoi",
    "pantoufl", "granclef", "bouteill", "gourde",   "farine",   "teleph2",  "ecu",      "balaitoi",
    "aiguille", "oeil",     "fioleve",  "fiolero",  "balle",    "boule",    "chemise",  "stethos",
    "debevier", "Casquett", "micro",    "eau",      "bigoudi",  "toque",    "pistolet", "plot",
    "sombrero", "cuillere", "eponge",   "flacon",   "corde",    "bolvide",  "lunette",  "bague",
    "couvercl", "paraplui", "casque",   "telephon", "coupear",  "coupesab", "spray",    "os",
    "kepi",     "Glaces",   "balai",    "kova",     "kovalait", "fiolebla", "arrosoir", "seauvid",
    "seaupl",   "fleche",   "arbalete",
};

// Each panel has its own colour, so one pixel tells which is drawn: decl.spr covers rows 452 to
// 479, and a test finds 0x0010 at (10, 470).
struct PanelSprite {
    const char* name;
    int width, height, hotX, hotY;
    uint16_t colour;
};

// Interface sprites placed at their panels' top-left corners (the hot spot is the position).
const PanelSprite kPanelSprites[] = {
    {"decl.spr", 640, 28, 0, 452, 0x0010},        {"menu-decl.spr", 216, 40, 0, 63, 0x0011},
    {"inv1.spr", 148, 20, 199, 112, 0x0012},      {"inv2.spr", 146, 20, 355, 93, 0x0013},
    {"inv3.spr", 118, 20, 506, 106, 0x0014},      {"menu1-1.spr", 249, 20, 186, 104, 0x0015},
    {"menu1-2.spr", 183, 20, 220, 282, 0x0016},   {"menu1-3.spr", 151, 20, 404, 277, 0x0017},
    {"menu1-4.spr", 151, 20, 403, 290, 0x0018},   {"menu2.spr", 186, 20, 187, 272, 0x0019},
    {"menu3-off.spr", 180, 20, 186, 178, 0x001A}, {"fiole.spr", 31, 37, 582, 442, 0x001B},
    {"fiole1.spr", 31, 37, 582, 442, 0x001C},     {"fiole2.spr", 31, 37, 582, 442, 0x001D},
    {"fiole3.spr", 31, 37, 582, 442, 0x001E},     {"fleche.spr", 8, 8, 0, 0, 0x001F},
    {"load-save.spr", 288, 20, 198, 118, 0x0020}, {"ok.spr", 150, 30, 250, 220, 0x0021},
    {"mission1.spr", 100, 20, 250, 200, 0x0022},
};

}  // namespace

std::vector<uint8_t> SpriteFile(int width, int height, uint16_t colour555, int32_t hotX,
                                int32_t hotY) {
    return testfiles::ResourceSpriteBytes(width, height, colour555, 0, hotX, hotY);
}

// Header and pixels share one block, its byte count rounded up to units of eight; the pixels start
// right behind the header and live as long as storage_.
TestSprite::TestSprite(int width, int height, uint16_t colour, int32_t hotX, int32_t hotY)
    : storage_((sizeof(ResourceSprite) + static_cast<size_t>(width) * height * 2 + 7) / 8) {
    ResourceSprite* s = get();
    s->key = 0;
    s->bytesPerPixel = 2;
    s->width = static_cast<uint16_t>(width);
    s->height = static_cast<uint16_t>(height);
    s->pixels = reinterpret_cast<uint16_t*>(s + 1);
    s->hotX = hotX;
    s->hotY = hotY;
    for (int i = 0; i < width * height; ++i) s->pixels[i] = colour;
}

// The name must match the tscene.tga files that WriteContent puts into the level folders. Messages
// other than these two get a null answer.
void* TestScene(int32_t message) {
    if (message == SCENE_NAME) return const_cast<char*>("tscene");
    if (message == SCENE_ENTER) LoadPicture("tscene");
    return nullptr;
}

std::vector<uint8_t> StillPicture(uint16_t colour) {
    return testfiles::FlatTga16(640, 480, colour);
}

void Env::SetUp() {
    // mkdtemp overwrites the six X in place, so this has to be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/vlui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    install_ = root_ + "/install";
    disc_ = root_ + "/drives/d/vorlanque";
    fs::create_directories(install_ + "/Games");
    fs::create_directories(disc_);
    WriteFile(disc_ + "/disk1.dat", {'x'});
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    options.exitOnScriptError = false;
    backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
    vl::media::SetCurrentBackend(backend_.get());
    // Reads g_game at each call instead of capturing a position, so it still holds after g_game is
    // replaced at the end of SetUp.
    backend_->SetPointerSource([](int& x, int& y) {
        x = g_game.pointerX;
        y = g_game.pointerY;
        return true;
    });
    vl::media::Paths().UnmapAll();
    vl::media::Paths().MapDrive('d', root_ + "/drives/d");
    vl::media::Paths().SetInstallFolder(install_);
    vl::media::SetExitHook(ThrowingExit);
    ErrorFreeze(false);
    ErrorReset();
    DiscReset();
    g_game = GameState{};
}

// The game stops first, while its backend, exit hook and files still exist. The modules from
// StartFiles then close in the reverse of their starting order, and the folder goes last.
void Env::TearDown() {
    StopGame();
    if (filesStarted_) {
        filesStarted_ = false;
        SoundShutdown();
        TimerShutdown();
        FileShutdown();
        ErrorShutdown();
    }
    ErrorFreeze(false);
    vl::media::SetExitHook(nullptr);
    // The global pointer is cleared here because backend_ is destroyed with the fixture.
    vl::media::SetCurrentBackend(nullptr);
    vl::media::Paths().UnmapAll();
    std::error_code ec;
    // With an error code argument, a failed removal is ignored and does not throw.
    fs::remove_all(root_, ec);
}

void Env::WriteContent() {
    std::string sprites = disc_ + "/sprites/";
    for (int i = 0; i < 11; ++i) {
        WriteFile(sprites + "Curseurs/" + kCursorFiles[i],
                  SpriteFile(32, 32, static_cast<uint16_t>(0x0400 + i)));
    }
    uint16_t colour = 0x0100;
    for (const char* name : kObjectSprites) {
        WriteFile(sprites + "Objets/" + name + ".spr", SpriteFile(20, 20, colour++));
    }
    for (const PanelSprite& p : kPanelSprites) {
        WriteFile(sprites + "Interface/" + p.name,
                  SpriteFile(p.width, p.height, p.colour, p.hotX, p.hotY));
    }
    for (int k = 1; k <= 9; ++k) {
        // Entries are 20 rows apart and 17 high, so three rows between them belong to no entry:
        // entry 1 starts at row 210, entry 9 at 370.
        WriteFile(sprites + "Interface/menu3-on0" + std::to_string(k) + ".spr",
                  SpriteFile(148, 17, 0x0030, 204, 210 + 20 * (k - 1)));
    }
    // The .crf font: one 6 x 8 block per code 32..126, advance 6.
    CrfSource crf;
    // A glyph's top is pen y + baseline + y offset - 2, so a baseline of 2 puts it exactly at the
    // pen.
    crf.baseline = 2;
    for (int c = 32; c < 127; ++c) {
        CrfGlyphSource& g = crf.glyphs[c - 32];
        g.present = true;
        g.width = 6;
        g.height = 8;
        g.advance = 6;
        // 48 is 6 x 8. The space has the size and advance of the others but no ink.
        g.pixels.assign(48, c == 32 ? 0 : 1);
    }
    WriteFile(sprites + "Fontes/font01.crf", CrfEncode(crf));
    for (char c = 'A'; c <= 'Z'; ++c) {
        // The sprite font adds one pixel after each letter, so a capital measures 8.
        WriteFile(sprites + "Fontes/Maj1/" + std::string(1, c) + ".spr", SpriteFile(7, 12, 0x7FFF));
    }
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) {
        WriteFile(sprites + "Fontes/Min1/" + std::string(1, c) + ".spr", SpriteFile(5, 10, 0x7FFF));
    }
    for (int level : {1, 4, 5}) {
        WriteFile(disc_ + "/level" + std::to_string(level) + "/Images/tscene.tga",
                  StillPicture(0x0421));
    }
    // Level 4's vial opens level 5 on its first panorama.
    WriteFile(disc_ + "/level5/warp/5a1.tga", testfiles::FlatTga16(2048, 768, 0x0421));
    // Only text ended by a carriage return counts as a line, so this makes three, the second one
    // empty.
    std::string credits = "Vorlanque\r\n\r\nLes auteurs\r\n";
    WriteFile(disc_ + "/credits.dat", std::vector<uint8_t>(credits.begin(), credits.end()));
    // 0x80 is the midpoint of unsigned 8-bit sound: a tenth of a second of silence at 22050 Hz.
    std::vector<uint8_t> pcm(2205, 0x80);
    for (const char* zik : {"zik05", "zik07", "zik26", "zik15"}) {
        WriteFile(install_ + "/data/" + zik + ".wav",
                  WavBuild(pcm.data(), pcm.size(), 22050, 8, 1));
    }
}

int32_t Env::StartGame() {
    // Set before the startup, so that TearDown also shuts down a game whose start failed halfway.
    gameStarted_ = true;
    g_game.instance = &g_game;
    int32_t status = GameStartup();
    if (status != 0) return status;
    status = FontInit();
    if (status != 0) return status;
    SceneGoto(&TestScene);
    return GameFrame();
}

// The flag makes a second call do nothing, so a test may stop the game itself, for example to read
// the configuration file, and start it again.
void Env::StopGame() {
    if (!gameStarted_) return;
    gameStarted_ = false;
    GameShutdown();
}

void Env::StartFiles() {
    filesStarted_ = true;
    ASSERT_EQ(ErrorInit(), 0);
    ASSERT_EQ(FileInit(), 0);
    ASSERT_EQ(TimerInit(), 0);
    ASSERT_EQ(SoundInit(), 0);
}

// Turns each "@+N" into an absolute frame number: at frame 120, "@+1 key space" becomes "@121 key
// space". Lines starting with a plain "+N" pass through unchanged.
void Env::Script(const std::string& text) {
    std::string out;
    std::regex rel(R"(@\+(\d+))");
    std::smatch m;
    std::string rest = text;
    while (std::regex_search(rest, m, rel)) {
        out += m.prefix().str();
        out += "@" + std::to_string(backend_->FrameCount() + std::stoull(m[1].str()));
        // The match refers into rest, so the suffix is copied out before rest changes, and m is
        // not read again until the next search.
        rest = m.suffix().str();
    }
    out += rest;
    // A modal screen that never ends would hang the test: the window closes after a while.
    out += "\n+3000 close\n";
    std::string error;
    ASSERT_TRUE(backend_->LoadScriptText(out, error)) << error;
}

// The condition is tested before each frame, so one that already holds runs no frame at all. A
// non-zero status from GameFrame ends the wait early, and the condition then decides the result.
bool Env::FramesUntil(const std::function<bool()>& pred, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        if (GameFrame() != 0) return pred();
    }
    return pred();
}

// Finds the pointer position that brings the cursor's hot spot to (x, y). With the pointer at
// (100, 100) and the hot spot at (116, 116), the target (275, 465) gives (259, 449).
void Env::PointerFor(int32_t x, int32_t y, int32_t* px, int32_t* py) {
    int32_t hx = 0, hy = 0;
    MouseGetHotSpot(&hx, &hy);
    *px = x - (hx - g_game.pointerX);
    *py = y - (hy - g_game.pointerY);
}

// The hot spot offset is taken when the text is built, not when the script reaches the line, so a
// cursor change in between is not followed.
std::string Env::MouseTo(int32_t x, int32_t y) {
    int32_t px = 0, py = 0;
    PointerFor(x, y, &px, &py);
    return "mouse-to " + std::to_string(px) + " " + std::to_string(py);
}

uint16_t Env::Pixel(int x, int y) const {
    const std::vector<uint16_t>& f = backend_->LastFrame();
    size_t i = static_cast<size_t>(y) * 640 + x;
    // Gives 0 when no frame has been shown yet or the index lies past its end; an x of 640 or more
    // would read from the following row.
    return i < f.size() ? f[i] : 0;
}

}  // namespace uitest
