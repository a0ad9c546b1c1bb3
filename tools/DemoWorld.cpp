#include "tools/DemoWorld.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "interface/CrfFormat.h"
#include "interface/Interf.h"
#include "interface/Object.h"
#include "levels/ScriptIdioms.h"
#include "platform/MyMouse.h"
#include "platform/MyTga.h"
#include "puzzles/PuzzleModule.h"
#include "sound/WavFile.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"
#include "tools/DemoWorldPlan.h"
#include "tools/FileBytes.h"
#include "tools/HnmEncoder.h"
#include "tools/SpriteEncoder.h"
#include "tools/TgaWriter.h"

// POSIX leaves this declaration to the program; AviFile hands it to posix_spawnp so that ffmpeg
// inherits the environment.
extern char** environ;

namespace fs = std::filesystem;

namespace demo {

namespace {

constexpr int kRate = kDemoSoundRate;
// In 5-5-5 pixels this is red 31 (0x7C00) and blue 31 (0x001F) with no green.
constexpr uint16_t kKey555 = 0x7C1F;  // magenta: transparent in resource sprites

// The cast to unsigned char matters: tolower on a negative char is undefined, and bytes above 127
// are negative where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// An existing entry of `dir` named like `name` without case, or `name`.
std::string MatchEntry(const fs::path& dir, const std::string& name) {
    // With an error code the filesystem calls do not throw. A folder that cannot be read yields no
    // entries, and the name comes back unchanged.
    std::error_code ec;
    // The exact spelling is tried first, so it wins over an entry that differs in case and spares
    // the scan of the folder.
    if (fs::exists(dir / name, ec)) return name;
    std::string want = Lower(name);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string n = entry.path().filename().string();
        if (Lower(n) == want) return n;
    }
    return name;
}

const char* KindName(int32_t kind) {
    switch (kind) {
        case ZONE_GO:
            return "GO";
        case ZONE_LOOK:
            return "LOOK";
        case ZONE_TAKE:
            return "TAKE";
        default:
            return "USE";
    }
}

Colour KindColour(int32_t kind) {
    switch (kind) {
        case ZONE_GO:
            return Colour{40, 220, 60};
        case ZONE_LOOK:
            return Colour{70, 140, 255};
        case ZONE_TAKE:
            return Colour{255, 220, 40};
        default:
            return Colour{255, 70, 60};
    }
}

// Asks the procedure itself for its name by sending it SCENE_NAME, whose result is read as a C
// string. A null procedure or a null answer gives an empty string.
std::string ProcName(SceneProc proc) {
    if (proc == nullptr) return "";
    const char* name = static_cast<const char*>(proc(SCENE_NAME));
    return name != nullptr ? name : "";
}

// The name a player reads for a scene: its own, with "#k" (its place among the procedures of
// that name, from 1) when the level writes more than one procedure of that name.
std::string SceneTag(const levels::SceneSpec& spec) {
    // FindSceneSpec fills in the level, which is needed to count namesakes. A scene it cannot find
    // keeps its plain upper-case name.
    int32_t level = 0;
    if (levels::FindSceneSpec(spec.self, &level) == nullptr) return Upper(spec.name);
    const levels::LevelScript* script = levels::LevelGetScript(level);
    int32_t same = 0, place = 0;
    for (int32_t i = 0; i < script->count; ++i) {
        if (std::string(script->scenes[i]->name) != spec.name) continue;
        ++same;
        // Names are equal at this point, so the address tells which of the namesakes is the one
        // asked for. If a level has two scenes called "c1a1", the second gets place 2 and the tag
        // "C1A1#2".
        if (script->scenes[i] == &spec) place = same;
    }
    std::string tag = Upper(spec.name);
    return same > 1 ? tag + "#" + std::to_string(place) : tag;
}

// An empty result means the zone leads nowhere, and DemoPictureBoxes then leaves out the "> ..."
// label. A target without a spec falls back on the name its procedure reports.
std::string TargetTag(SceneProc target) {
    if (target == nullptr) return "";
    const levels::SceneSpec* spec = levels::FindSceneSpec(target);
    return spec != nullptr ? SceneTag(*spec) : Upper(ProcName(target));
}

// The scenes of a level that show `picture`: its own name or one of its variants, in the order
// the level writes them.
std::vector<const levels::SceneSpec*> ScenesShowing(int32_t level, const std::string& picture) {
    // A level without a script gives an empty list, since the loop tests the pointer before
    // reading the count.
    std::vector<const levels::SceneSpec*> out;
    const levels::LevelScript* script = levels::LevelGetScript(level);
    for (int32_t i = 0; script != nullptr && i < script->count; ++i) {
        const levels::SceneSpec* spec = script->scenes[i];
        if (spec->picture == levels::Picture::None) continue;
        std::vector<std::string> names = SplitNames(spec->pictures);
        // The scene's own name counts as a picture name along with the listed variants, so a scene
        // with no variants is still found.
        names.push_back(spec->name);
        if (std::find(names.begin(), names.end(), picture) != names.end()) out.push_back(spec);
    }
    return out;
}

bool SameZone(const levels::ZoneSpec& a, const levels::ZoneSpec& b) {
    return a.kind == b.kind && a.target == b.target && a.disabled == b.disabled &&
           std::equal(std::begin(a.rect.v), std::end(a.rect.v), std::begin(b.rect.v));
}

bool SameTable(const levels::SceneSpec& a, const levels::SceneSpec& b) {
    // The counts must be compared first, because std::equal takes its length from a alone and
    // would read past the end of a shorter b.
    return a.zoneCount == b.zoneCount &&
           std::equal(a.zones, a.zones + a.zoneCount, b.zones, SameZone);
}

// Draws each box: a light fill, a frame in the kind's colour inside its rectangle, the labels,
// and last the rectangle's own outline in the colour only boxes use.
void DrawBoxes(RgbaImage& image, const std::vector<DemoBox>& boxes) {
    // Three separate passes, because boxes can overlap: all fills and frames go down first, then
    // all labels, then all outlines. In a single pass a later box's fill would tint an earlier
    // box's label and outline.
    for (const DemoBox& box : boxes) {
        Colour c = box.disabled ? Colour{150, 150, 150} : KindColour(box.kind);
        FillRect(image, box.left, box.top, box.right, box.bottom, Colour{c.r, c.g, c.b, 70});
        FrameRect(image, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, 3, c);
    }
    for (const DemoBox& box : boxes) {
        int y = box.top + 8;
        for (const std::string& line : box.lines) {
            DrawText(image, box.left + 8, y, line, 2, kWhite);
            y += 18;
        }
    }
    for (const DemoBox& box : boxes) {
        FrameRect(image, box.left, box.top, box.right, box.bottom, 1, kBoxColour);
    }
}

void DrawPictureZones(RgbaImage& image, int32_t level, const std::string& picture) {
    DrawBoxes(image, DemoPictureBoxes(level, picture));
}

RgbaImage PanoramaImage(int32_t level, const std::string& picture) {
    // The third character of the name picks the ground colour, so "c1a1" and "c1a2" look alike and
    // "c1e6" does not. Names of one or two characters use 'a'.
    Colour area = ColourOf(std::string(1, picture.size() > 2 ? picture[2] : 'a'), 120);
    RgbaImage image = MakeImage(2048, 768, area);
    // The lightened sky cannot overflow a byte: half of 255 is 127, which gives at most 217 for
    // red and green and 237 for blue.
    FillRect(image, 0, 0, 2047, 230,
             Colour{static_cast<uint8_t>(area.r / 2 + 90), static_cast<uint8_t>(area.g / 2 + 90),
                    static_cast<uint8_t>(area.b / 2 + 110)});
    FillRect(image, 0, 500, 2047, 767,
             Colour{static_cast<uint8_t>(area.r / 2), static_cast<uint8_t>(area.g / 2),
                    static_cast<uint8_t>(area.b / 2)});
    // Column ticks so that the turn can be followed.
    for (int x = 0; x < 2048; x += 128) {
        FillRect(image, x, 470, x + 1, 500, kBlack);
        DrawText(image, x + 4, 480, std::to_string(x), 2, kBlack);
    }
    // The title is repeated at columns 80, 592, 1104 and 1616, one for each quarter of the turn,
    // so it comes round again whichever way the player faces.
    for (int k = 0; k < 4; ++k) {
        DrawText(image, 80 + 512 * k, 150, Upper(picture), 8, kWhite, true);
    }
    DrawPictureZones(image, level, picture);
    return image;
}

RgbaImage StillImage(int32_t level, const std::string& picture) {
    RgbaImage image = MakeImage(640, 480, ColourOf(picture, 140));
    FillRect(image, 0, 0, 639, 70, Colour{0, 0, 0, 120});
    DrawText(image, 20, 12, Upper(picture), 7, kWhite);
    // The zones go on after the title, so a box that reaches into the top band stays visible over
    // it.
    DrawPictureZones(image, level, picture);
    return image;
}

std::vector<int16_t> VoicePcm(const std::string& name) {
    // The voice is three short tones around a base of 220 to 419 Hz, all picked by the name's
    // hash, so different names usually sound different.
    uint32_t h = NameHash(name);
    double base = 220.0 + (h % 200);
    std::vector<int16_t> pcm;
    for (int s = 0; s < 3; ++s) {
        // Two bits of the hash raise each tone by 0, 12, 24 or 36 percent, taken at shifts 0, 4
        // and 8. With a base of 300 and the bits giving 2, the tone is 372 Hz.
        std::vector<int16_t> part = Tone(base * (1.0 + 0.12 * ((h >> (4 * s)) % 4)), 0.16, kRate);
        pcm.insert(pcm.end(), part.begin(), part.end());
        // Zero samples for a twenty-fifth of a second separate the tones; with 0.16 s for each
        // tone, a line lasts about 0.6 s.
        pcm.insert(pcm.end(), kRate / 25, 0);
    }
    return pcm;
}

std::vector<int16_t> MusicPcm(const std::string& name) {
    static const int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    uint32_t h = NameHash(name);
    int root = 55 + static_cast<int>(h % 12);
    std::vector<int> notes;
    for (int i = 0; i < 12; ++i) {
        // A linear congruential step on an unsigned value, where wrapping round is well defined.
        // It makes the tune depend on the name's hash alone and not on any shared random state.
        h = h * 1103515245u + 12345u;
        // Bits 16 to 18 choose the scale step, as the low bits of such a generator repeat quickly.
        // Every fourth entry becomes 0 instead of a note when bit 8 is set.
        notes.push_back(i % 4 == 3 && (h & 0x100) ? 0 : root + kScale[(h >> 16) % 8]);
    }
    return Melody(notes, 0.3, kRate);
}

// An empty result means the encoder failed, with the error pointer handed on to it; the caller
// stops the whole run on that.
std::vector<uint8_t> VideoFile(const std::string& name, std::string* error) {
    HnsVideo video;
    video.fps = 10;
    video.quality = 60;
    const int frames = 10;  // one second: enough to see, quick to make and to sit through
    Colour back = ColourOf(name, 110);
    for (int f = 0; f < frames; ++f) {
        RgbaImage image = MakeImage(640, 480, back);
        DrawText(image, 40, 60, "VIDEO", 6, kWhite);
        DrawText(image, 40, 130, Upper(name), 9, kWhite);
        // The ball moves 54 columns a frame, from 60 to 546 in the tenth, so with its radius of 36
        // it stays inside the 640 columns.
        FillDisc(image, 60 + f * 54, 330, 36, Colour{255, 230, 80});
        DrawText(image, 40, 420, "FRAME " + std::to_string(f + 1), 3, kWhite);
        video.frames.push_back(ImageToPixels(image, 16));
    }
    // The tone is given the length of the pictures, here 10 frames at 10 a second, or 1.0 s. The
    // cast keeps the division from truncating if either number changes.
    double seconds = static_cast<double>(frames) / video.fps;
    uint32_t h = NameHash(name);
    video.pcm = Tone(330.0 + (h % 220), seconds, kRate, 0.3);
    std::vector<uint8_t> file;
    if (!HnsEncode(video, file, nullptr, error)) return {};
    return file;
}

// The AVI clip through the command-line ffmpeg, started without a shell (the output folder is
// the user's) and with no terminal input; false when it is not there or fails.
bool AviFile(const std::string& hostPath, const std::string& pattern = "testsrc",
             int frequency = 440) {
    // The arguments go to ffmpeg as they are, so spaces or quotes in hostPath need no escaping.
    // "-y" lets it replace an existing file without asking, and the "bitexact" flags with
    // "-map_metadata -1" keep encoder and metadata strings out of the clip.
    std::vector<std::string> args = {"ffmpeg",
                                     "-nostdin",
                                     "-v",
                                     "error",
                                     "-y",
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     pattern + "=size=320x240:rate=10:duration=2",
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "sine=frequency=" + std::to_string(frequency) + ":duration=2",
                                     "-c:v",
                                     "mjpeg",
                                     "-c:a",
                                     "pcm_s16le",
                                     "-fflags",
                                     "+bitexact",
                                     "-flags:v",
                                     "+bitexact",
                                     "-flags:a",
                                     "+bitexact",
                                     "-map_metadata",
                                     "-1",
                                     hostPath};
    // argv points into the strings of args, so args must not change or go away before the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 0, 1 and 2 are opened on /dev/null in the child, which keeps ffmpeg's messages
    // out of the tool's own output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns an error number directly, 0 for
    // success. A missing ffmpeg may show up here or as a failing exit status, so both are tested.
    const int spawned = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // A signal can interrupt the wait; it is then repeated, so that the child is reaped and its
    // status is known.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(hostPath);
}

std::vector<uint8_t> ResourceFromImage(const RgbaImage& image, int hotX, int hotY) {
    return ResEncode(image, kKey555, hotX, hotY);
}

// ---------------------------------------------------------------- resource sprites

// Each cursor marks its hot spot, where MouseGetHotSpot puts the point that clicks, with a
// pixel of kCursorPoint: the tip of the interface arrow (1, 45 from its corner, so the sprite is
// taller than the arrow), the middle of every other cursor.
std::vector<uint8_t> CursorSprite(int number) {
    const bool arrow = number == CURSOR_INTERFACE;
    const int w = arrow ? 24 : 32, h = arrow ? 72 : 32;
    RgbaImage img = MakeImage(w, h, kClear);
    Colour c = number == 7 ? Colour{180, 180, 180} : Colour{255, 255, 255};
    Colour edge = kBlack;
    // Fills a triangle by testing each pixel of the image against its three edges. It captures
    // img, w and h by reference, so its corners are in sprite pixels and parts outside the image
    // are simply not visited.
    auto tri = [&](int x0, int y0, int x1, int y1, int x2, int y2, Colour fill) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                auto side = [&](int ax, int ay, int bx, int by) {
                    return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
                };
                int s0 = side(x0, y0, x1, y1), s1 = side(x1, y1, x2, y2), s2 = side(x2, y2, x0, y0);
                // A pixel is inside when it lies on the same side of all three edges. Both signs
                // are accepted, so the corners may be listed clockwise or anticlockwise; a zero,
                // on an edge, counts as inside.
                if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) {
                    uint8_t* p = img.At(x, y);
                    p[0] = fill.r, p[1] = fill.g, p[2] = fill.b, p[3] = 255;
                }
            }
        }
    };
    switch (number) {
        case 0:
            tri(2, 16, 24, 4, 24, 28, c);
            break;
        case 1:
            tri(30, 16, 8, 4, 8, 28, c);
            break;
        case 2:
            tri(16, 2, 4, 24, 28, 24, c);
            break;
        case 3:
            tri(16, 30, 4, 8, 28, 8, c);
            break;
        case 4:
            tri(16, 2, 4, 16, 28, 16, c);
            FillRect(img, 11, 16, 20, 29, c);
            break;
        case 8:
            tri(16, 30, 4, 16, 28, 16, c);
            FillRect(img, 11, 3, 20, 16, c);
            break;
        case CURSOR_INTERFACE:
            tri(0, 44, 0, 70, 20, 64, edge);
            tri(1, 47, 1, 67, 16, 62, c);
            FillRect(img, 4, 62, 8, 71, edge);
            break;
        default: {
            FillDisc(img, 16, 16, 13, c);
            // The round cursors are told apart by a letter: V for 5, P for 6, U for 10 and X for
            // the rest, which includes the grey number 7.
            const char* letter = number == 5 ? "V" : number == 6 ? "P" : number == 10 ? "U" : "X";
            DrawText(img, 14, 5, letter, 1, edge);
            break;
        }
    }
    int32_t hotX = 0, hotY = 0, x = 0, y = 0;
    // The point is computed from the same offsets and size rule the mouse code uses, not from the
    // shape drawn above. A change of w or h therefore moves the mark along with the point that
    // clicks.
    CursorHotSpotOffsets(number, &hotX, &hotY);
    HotSpotFromOffsets(hotX, hotY, w, h, &x, &y);
    if (arrow) {
        FillRect(img, x, y, x + 1, y + 1, kCursorPoint);
    } else {
        // A dark 5 x 5 square behind the 3 x 3 mark keeps it readable on the pale shapes.
        FillRect(img, x - 2, y - 2, x + 2, y + 2, edge);
        FillRect(img, x - 1, y - 1, x + 1, y + 1, kCursorPoint);
    }
    return ResourceFromImage(img, 0, 0);
}

std::vector<uint8_t> ObjectSprite(const std::string& base) {
    // Stays -1 when no object record names this sprite, and that number is then what the picture
    // shows.
    int number = -1;
    for (int n = 0; n < 99; ++n) {
        const ObjectRecord* r = ObjectGetRecord(n);
        // Both names are lower-cased before comparing, and the search stops at the first record
        // that fits, so objects sharing a sprite show the lowest number.
        if (r != nullptr && r->spriteName != nullptr && Lower(r->spriteName) == Lower(base)) {
            number = n;
            break;
        }
    }
    RgbaImage img = MakeImage(48, 48, kClear);
    FillDisc(img, 24, 24, 22, ColourOf(base, 230));
    FrameRect(img, 4, 4, 43, 43, 1, Colour{0, 0, 0, 120});
    DrawText(img, 6, 8, Upper(base.substr(0, 4)), 1, kBlack);
    DrawText(img, 8, 22, std::to_string(number), 2, kBlack);
    return ResourceFromImage(img, 0, 0);
}

// Screen rectangles with inclusive edges, listed top, left, bottom, right, while FillRect and
// FrameRect take left first. "ok" runs from 250 to 440 and from 200 to 270, which makes a sprite
// of 191 x 71.
struct PanelArt {
    const char* name;
    int top, left, bottom, right;
    const char* label;
};
const PanelArt kPanels[] = {
    {"decl", 452, 0, 479, 639, ""},
    {"menu-decl", 63, 0, 452, 216, "MENU"},
    {"inv1", 112, 199, 452, 347, "INV 1"},
    {"inv2", 93, 355, 451, 501, "INV 2"},
    {"inv3", 106, 506, 452, 624, "INV 3"},
    {"menu1-1", 104, 186, 251, 435, "JEU"},
    {"menu1-2", 270, 205, 330, 410, "OPTIONS"},
    {"menu1-3", 277, 404, 434, 555, "MUSIQUE"},
    {"menu1-4", 290, 403, 447, 554, "VITESSE"},
    {"menu2", 272, 187, 367, 373, "FILMS"},
    {"menu3-off", 178, 186, 444, 366, "JEUX"},
    {"fiole", 442, 582, 479, 613, ""},
    {"fiole1", 442, 582, 479, 613, ""},
    {"fiole2", 442, 582, 479, 613, ""},
    {"fiole3", 442, 582, 479, 613, ""},
    {"load-save", 118, 198, 414, 485, "CHARGER / SAUVER"},
    {"ok", 200, 250, 270, 440, "SUR ?"},
};

std::vector<uint8_t> InterfaceSprite(const std::string& file) {
    // Drops the last four characters as the extension, so file has to carry a dot and three
    // letters.
    std::string name = file.substr(0, file.size() - 4);
    for (const PanelArt& p : kPanels) {
        if (name != p.name) continue;
        int w = p.right - p.left + 1, h = p.bottom - p.top + 1;
        bool vial = name.rfind("fiole", 0) == 0;
        RgbaImage img = MakeImage(w, h, vial ? kClear : ColourOf(name, 90));
        if (vial) {
            // Plain "fiole" is the empty vial, and otherwise the last digit is the level. Red
            // rises by 40 a level, 160 for level 1 and 240 for level 3; a level 4 would no longer
            // fit the byte.
            int level = name == "fiole" ? 0 : name.back() - '0';
            Colour liquid = level == 0 ? Colour{90, 90, 110}
                                       : Colour{static_cast<uint8_t>(120 + 40 * level), 60, 220};
            FillRect(img, 12, 2, 19, 12, Colour{200, 200, 220});
            FillDisc(img, 15, 24, 12, liquid);
        } else {
            FrameRect(img, 0, 0, w - 1, h - 1, 2, kWhite);
            DrawText(img, 8, 6, p.label, 2, kWhite);
            if (name == "load-save") {
                // The typed name's field, where the screen writes it.
                FillRect(img, 291 - p.left, 352 - p.top, 462 - p.left, 369 - p.top,
                         Colour{0, 0, 0, 140});
                DrawText(img, 380 - p.left, 340 - p.top, "NOM", 1, kWhite);
            }
            // Every rectangle the panel tests on this screen, clipped to the sprite.
            std::vector<DemoBox> boxes;
            for (const InterfaceSpot& spot : InterfaceSpots(file)) {
                // Spots are given in screen coordinates. Each is cut to the panel's rectangle,
                // then shifted by its corner to become sprite coordinates.
                DemoBox box{std::max(spot.top, p.top) - p.top,
                            std::max(spot.left, p.left) - p.left,
                            std::min(spot.bottom, p.bottom) - p.top,
                            std::min(spot.right, p.right) - p.left,
                            0,
                            false,
                            {spot.label}};
                // A spot that lies wholly outside the panel comes out of the clipping with its
                // edges crossed, which is how it is recognised and dropped.
                if (box.top > box.bottom || box.left > box.right) continue;
                boxes.push_back(box);
            }
            for (const DemoBox& b : boxes) {
                // A spot covering the whole panel is not shaded, since that would darken the
                // background and title along with everything else.
                if (b.top != 0 || b.bottom != h - 1 || b.left != 0 || b.right != w - 1) {
                    FillRect(img, b.left, b.top, b.right, b.bottom, Colour{0, 0, 0, 90});
                }
            }
            for (const DemoBox& b : boxes) {
                const bool whole = b.top == 0 && b.left == 0 && b.bottom == h - 1;
                if (whole) continue;  // the screen's own area: its title says it
                // Tall boxes (the file list) keep their label out of the way, at the bottom.
                int textY = b.bottom - b.top > 100
                                ? b.bottom - 10
                                : b.top + std::max(2, (b.bottom - b.top - 7) / 2);
                DrawText(img, b.left + 4, textY, b.lines.front(), 1, kWhite);
            }
            for (const DemoBox& b : boxes) {
                FrameRect(img, b.left, b.top, b.right, b.bottom, 1, kBoxColour);
            }
        }
        // The panel's screen corner is stored in the sprite's hot-spot fields, so the position
        // travels with the picture.
        return ResourceFromImage(img, p.left, p.top);
    }
    if (name == "fleche") {
        RgbaImage img = MakeImage(12, 12, kClear);
        // Each row starts at column 0 and loses two columns per row away from row 6: row 6 reaches
        // column 11 and row 3 column 5. The result is an arrowhead pointing right.
        for (int y = 0; y < 12; ++y) FillRect(img, 0, y, 11 - std::abs(6 - y) * 2, y, kWhite);
        return ResourceFromImage(img, 0, 0);
    }
    if (name.rfind("menu3-on0", 0) == 0) {
        // The last digit counts from 1 and k from 0. "menu3-on03" gives k 2, the label "JEU 3" and
        // row 210 + 40 = 250, as the bars are stacked 20 rows apart.
        int k = name.back() - '1';
        RgbaImage img = MakeImage(149, 18, Colour{200, 160, 40});
        DrawText(img, 6, 5, "JEU " + std::to_string(k + 1), 1, kBlack);
        FrameRect(img, 0, 0, 148, 17, 1, kBoxColour);
        return ResourceFromImage(img, 204, 210 + 20 * k);
    }
    if (name.rfind("mission", 0) == 0) {
        RgbaImage img = MakeImage(400, 320, Colour{60, 40, 20});
        FrameRect(img, 0, 0, 399, 319, 3, Colour{230, 200, 120});
        DrawText(img, 30, 30, "MISSION " + name.substr(7), 4, Colour{230, 200, 120});
        DrawText(img, 30, 100, "TROUVER LA RELIQUE", 2, kWhite);
        DrawText(img, 30, 130, "ET LES OBJETS ANACHRONIQUES", 2, kWhite);
        return ResourceFromImage(img, 120, 80);
    }
    // Any other interface name gets a plain white block, so the function returns a sprite for
    // names it does not know.
    RgbaImage img = MakeImage(40, 20, kWhite);
    return ResourceFromImage(img, 0, 0);
}

std::vector<uint8_t> GlyphSprite(char c, bool capital) {
    // The size is a 5 x 7 letter doubled to 10 x 14, with a margin of 2 pixels on each side.
    RgbaImage img = MakeImage(14, 18, kClear);
    DrawText(img, 2, 2, std::string(1, c), 2, capital ? Colour{255, 230, 150} : kWhite);
    return ResourceFromImage(img, 0, 0);
}

// The 5 x 7 block font for the codes 32 to 126, each glyph advancing 5 pixels.
std::vector<uint8_t> CrfFont() {
    CrfSource source;
    source.word12 = 1;  // never used
    for (int code = 32; code <= 126; ++code) {
        const uint8_t* rows = GlyphRows(static_cast<unsigned char>(code));
        // Glyphs are stored from kCrfFirstCode on, so the code is shifted by it to get the index.
        CrfGlyphSource& glyph = source.glyphs[code - kCrfFirstCode];
        glyph.present = true;
        glyph.width = 5;
        glyph.height = 7;
        glyph.advance = 5;
        for (int r = 0; r < 7; ++r) {
            for (int col = 0; col < 5; ++col) {
                // Bit 0x10 is the leftmost of the five columns, so a row of 0x11 gives the pixels
                // 1 0 0 0 1. A code without rows still gets its 35 pixels, all 0, which keeps the
                // glyph's size and its data in step.
                glyph.pixels.push_back(rows != nullptr && (rows[r] & (0x10 >> col)) ? 1 : 0);
            }
        }
    }
    return CrfEncode(source);
}

std::vector<uint8_t> PromptTga(const std::string& text, const std::string& sub) {
    RgbaImage img = MakeImage(640, 480, Colour{20, 20, 40});
    DrawText(img, 40, 160, text, 5, kWhite);
    DrawText(img, 40, 260, sub, 3, Colour{200, 200, 200});
    return TgaEncodeImage(img, 16);
}

std::vector<uint8_t> Overlay(int column, int row) {
    std::vector<RgbaImage> frames;
    for (int f = 0; f < 4; ++f) {
        RgbaImage img = MakeImage(48, 48, kClear);
        // The disc grows by as much as it rises: the centre goes from row 30 to 21 while the
        // radius goes from 10 to 19. Its lower edge therefore stays at row 40, and the flame seems
        // to burn on one spot.
        FillDisc(img, 24, 30 - f * 3, 10 + f * 3,
                 Colour{255, static_cast<uint8_t>(120 + 30 * f), 40, 200});
        frames.push_back(img);
    }
    std::vector<uint8_t> out;
    SpwEncode(frames, column, row, false, out, nullptr);
    return out;
}

std::string CreditsText() {
    const char* lines[] = {"LES VORLANQUE",
                           "",
                           "LE MONDE DE DEMONSTRATION",
                           "",
                           "images, films, voix et musiques",
                           "faits par vorlanque-tools demo",
                           "",
                           "merci d'avoir joue",
                           ""};
    std::string out;
    // Lines end in carriage return and line feed, the last one included, and the empty strings
    // become blank lines.
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

}  // namespace

// Turns the zone tables of all scenes showing a picture into labelled boxes, one for each distinct
// rectangle, in the order the zones are first met.
std::vector<DemoBox> DemoPictureBoxes(int32_t level, const std::string& picture) {
    std::vector<const levels::SceneSpec*> scenes = ScenesShowing(level, picture);
    // Scenes that share the picture but not their zones say whose zone each label is.
    bool tagged = false;
    // Each table is compared with the first scene's. front() is evaluated inside the loop, so an
    // empty list never reaches it.
    for (const levels::SceneSpec* spec : scenes) tagged |= !SameTable(*spec, *scenes.front());
    std::vector<DemoBox> boxes;
    for (const levels::SceneSpec* spec : scenes) {
        for (int32_t i = 0; i < spec->zoneCount; ++i) {
            const levels::ZoneSpec& z = spec->zones[i];
            // The rectangle's four values are taken in the order top, left, bottom, right.
            DemoBox zone{static_cast<int>(z.rect.v[0]),
                         static_cast<int>(z.rect.v[1]),
                         static_cast<int>(z.rect.v[2]),
                         static_cast<int>(z.rect.v[3]),
                         z.kind,
                         z.disabled != 0,
                         {}};
            std::vector<std::string> words;
            if (tagged) words.push_back(SceneTag(*spec));
            // The number is the zone's index in its scene's table, so a label such as "2 GO" can
            // be traced back to the script.
            words.push_back(std::to_string(i) + " " + KindName(z.kind));
            std::string target = TargetTag(z.target);
            if (!target.empty()) words.push_back("> " + target);
            if (z.disabled) words.push_back("OFF");
            std::string joined;
            for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
            // The labels are joined on one line if they fit with 8 pixels free on both sides,
            // hence the 16; DrawBoxes starts its text 8 pixels in. Otherwise each label keeps a
            // line of its own.
            if (TextWidth(joined, 2) <= zone.right - zone.left - 16) words = {joined};
            auto same = std::find_if(boxes.begin(), boxes.end(), [&](const DemoBox& b) {
                return b.top == zone.top && b.left == zone.left && b.bottom == zone.bottom &&
                       b.right == zone.right;
            });
            if (same == boxes.end()) {
                zone.lines = words;
                boxes.push_back(zone);
                continue;
            }
            // A merged box is drawn as disabled if all its zones are. One zone that works is
            // enough to show it in colour, and the colour is that of the first zone's kind.
            same->disabled = same->disabled && zone.disabled;
            for (const std::string& w : words) {
                // Scenes often repeat the same zone, so a line already in the box is not added
                // again.
                if (std::find(same->lines.begin(), same->lines.end(), w) == same->lines.end()) {
                    same->lines.push_back(w);
                }
            }
        }
    }
    return boxes;
}

RgbaImage DemoPictureImage(int32_t level, const std::string& picture) {
    std::vector<const levels::SceneSpec*> scenes = ScenesShowing(level, picture);
    // The first scene showing the picture decides between panorama and still. A picture that no
    // scene shows is drawn as a still without boxes.
    if (!scenes.empty() && scenes.front()->picture == levels::Picture::Warp) {
        return PanoramaImage(level, picture);
    }
    return StillImage(level, picture);
}

std::vector<uint8_t> DemoCursorSprite(int32_t number) {
    return CursorSprite(number);
}

std::vector<uint8_t> DemoInterfaceSprite(const std::string& file) {
    return InterfaceSprite(file);
}

// Maps a game path to a host path and creates the folders on the way. With installDir "out",
// "C:\Games\a.dat" becomes "out/drives/c/Games/a.dat", while a path without a drive letter lands
// directly under "out".
std::string DemoHostPathForWrite(const std::string& installDir, const std::string& gamePath) {
    fs::path base = installDir;
    std::string rest = gamePath;
    if (rest.size() >= 2 && rest[1] == ':') {
        base = base / "drives" / std::string(1, static_cast<char>(std::tolower(rest[0])));
        rest = rest.substr(2);
    }
    std::vector<std::string> parts;
    std::string cur;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            // Empty parts are skipped, so a leading or doubled separator does no harm.
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    std::error_code ec;
    fs::create_directories(base, ec);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Each part takes the spelling of an entry already on disk. Without this, a file system
        // that heeds case could end up with "Sprites" and "sprites" side by side.
        std::string name = MatchEntry(base, parts[i]);
        base /= name;
        // The last part is the file itself, so it is not created as a folder. Errors are not
        // reported here; a folder that could not be made shows up when the caller writes the file.
        if (i + 1 < parts.size()) fs::create_directories(base, ec);
    }
    return base.string();
}

// Stops at the first file that cannot be made or written and returns false; files already written
// stay on disk, and the report is filled only on success.
bool GenerateDemoWorld(const DemoOptions& options, DemoReport* report, std::string* error) {
    auto start = std::chrono::steady_clock::now();
    DemoReport local;
    PlanOptions plan;
    plan.levels = options.levels;
    std::vector<Need> needs = ContentNeeds(plan);
    std::set<std::string> written;

    // The random replay's clips: one AVI a level made by ffmpeg, copied under every clip name.
    std::map<int32_t, std::vector<uint8_t>> clipBytes;
    auto clip = [&](const Need& need) -> std::vector<uint8_t> {
        auto found = clipBytes.find(need.level);
        if (found != clipBytes.end()) return found->second;
        // This creates an empty entry before anything is tried, so a level whose clip fails is not
        // tried again for its other clip names. The entry stays in the map, and filling the
        // reference fills the cache.
        std::vector<uint8_t>& bytes = clipBytes[need.level];
        if (!options.useFfmpeg) return bytes;
        std::string host = DemoHostPathForWrite(options.outDir, need.paths.front());
        static const char* const kPatterns[] = {"testsrc", "smptebars", "rgbtestsrc", "testsrc2",
                                                "smptehdbars"};
        std::string readError;
        // Levels count from 1: level 2 gets the second pattern and 330 + 220 = 550 Hz. ffmpeg
        // writes to the first path asked for, and the bytes are then read back to be copied under
        // the other names.
        if (AviFile(host, kPatterns[(need.level - 1) % 5], 330 + 110 * need.level)) {
            ReadFileBytes(host, bytes, &readError);
        }
        return bytes;
    };

    auto write = [&](const std::string& gamePath, const std::vector<uint8_t>& data) -> bool {
        std::string host = DemoHostPathForWrite(options.outDir, gamePath);
        if (!WriteFileBytes(host, data, error)) return false;
        ++local.files;
        local.bytes += data.size();
        return true;
    };

    for (const Need& need : needs) {
        // The preferred index is held to the last path: 3 with two paths becomes 1. The list must
        // not be empty, as size() - 1 would then wrap round.
        size_t pick = std::min<size_t>(need.preferred, need.paths.size() - 1);
        std::string path = need.paths[pick];
        std::string key = Lower(path);
        std::vector<uint8_t> data;
        switch (need.kind) {
            case FileKind::Panorama: {
                // The continue goes on to the next need, so a picture that no scene shows is not
                // written at all.
                if (ScenesShowing(need.level, need.name).empty()) continue;
                RgbaImage image = PanoramaImage(need.level, need.name);
                if (need.name == kDemoTgaPanorama) {
                    // The panorama TGA: 5-6-5 pixels, buffer row 0 the bottom of the scene.
                    std::vector<uint16_t> buffer = ImageToPixels(image, 16);
                    // The image has its top row first and this format its bottom row first, so the
                    // rows are flipped before encoding.
                    TgaFlipRows(buffer.data(), 2048, 768);
                    data = TgaEncodePanoramaBuffer(buffer.data());
                    path = need.paths[1];
                } else if (!HnmEncodePanoramaFile(image, 70, 16, data, nullptr, error)) {
                    return false;
                }
                break;
            }
            case FileKind::Still: {
                if (ScenesShowing(need.level, need.name).empty()) continue;
                if (!HnmEncodeStillFile(StillImage(need.level, need.name), 75, 16, data, nullptr,
                                        error)) {
                    return false;
                }
                break;
            }
            case FileKind::Video: {
                if (need.group == "random clips") {
                    data = clip(need);
                    // Without ffmpeg there are no bytes, and the clip is left out instead of
                    // ending the run.
                    if (data.empty()) continue;
                    break;
                }
                if (Lower(need.name) == kDemoAviVideo && options.useFfmpeg &&
                    need.paths.size() > 4) {
                    std::string avi = need.paths[4];
                    if (written.count(Lower(avi)) != 0) continue;
                    std::string host = DemoHostPathForWrite(options.outDir, avi);
                    if (AviFile(host)) {
                        // ffmpeg has written this file itself, so the counts and the written set
                        // are updated here and the common write below is skipped. If ffmpeg fails,
                        // control goes on to the encoded video.
                        written.insert(Lower(avi));
                        ++local.files;
                        local.bytes += fs::file_size(host);
                        continue;
                    }
                }
                // The same test stands after the switch; making it here as well saves encoding a
                // video that would be thrown away.
                if (written.count(key) != 0) continue;
                data = VideoFile(need.name, error);
                if (data.empty()) return false;
                break;
            }
            case FileKind::Voice:
                data = WavBytes(VoicePcm(need.name));
                break;
            case FileKind::Music:
                data = WavBytes(MusicPcm(need.name));
                break;
            case FileKind::Sound: {
                size_t slash = need.name.find('/');
                const PuzzleArt* art = slash == std::string::npos
                                           ? nullptr
                                           : DemoPuzzleArtFor(need.name.substr(0, slash));
                if (art != nullptr) data = art->make(need.name.substr(slash + 1));
                // Bytes from a puzzle's maker are final. With no slash in the name, no row for the
                // folder or an empty answer, the sound becomes the credits tune for "zik05" or a
                // short tone of 600 to 1199 Hz.
                if (!data.empty()) break;
                data = need.name == "zik05"
                           ? WavBytes(MusicPcm("credits"))
                           : WavBytes(Tone(600 + NameHash(need.name) % 600, 0.12, kRate));
                break;
            }
            case FileKind::Tga:
                if (need.name == "tvvide") {
                    data = PromptTga("TELEVISION", "un film AVI");
                } else {
                    data = PromptTga("INSEREZ LE " + need.name.substr(0, 3),
                                     "disque " + need.name.substr(3, 1));
                }
                break;
            case FileKind::Sprite:
            case FileKind::PuzzleData: {
                size_t slash = need.name.find('/');
                const PuzzleArt* art = DemoPuzzleArtFor(need.name.substr(0, slash));
                if (art != nullptr) data = art->make(need.name.substr(slash + 1));
                break;
            }
            case FileKind::Resource:
                if (need.group == "cursors") {
                    int number = 0;
                    for (int i = 0; i < 11; ++i) {
                        // The cursor's number is its place in kCursorFiles, and a name that is not
                        // listed is drawn as cursor 0.
                        if (need.name == kCursorFiles[i]) number = i;
                    }
                    data = CursorSprite(number);
                } else if (need.group == "objects") {
                    data = ObjectSprite(need.name.substr(0, need.name.size() - 4));
                } else if (need.group == "fonts") {
                    // The first character of the file name is the letter drawn, and its case picks
                    // the colour.
                    data = GlyphSprite(need.name[0],
                                       std::isupper(static_cast<unsigned char>(need.name[0])) != 0);
                } else {
                    data = InterfaceSprite(need.name);
                }
                break;
            case FileKind::Font:
                data = CrfFont();
                break;
            case FileKind::Text: {
                std::string text = CreditsText();
                data.assign(text.begin(), text.end());
                break;
            }
            case FileKind::Marker:
            case FileKind::Overlay: {
                // These files hold their own name as text.
                std::string text = need.name;
                data.assign(text.begin(), text.end());
                break;
            }
        }
        // The key is made again because the panorama case may have changed path since the first
        // one was taken.
        key = Lower(path);
        if (written.count(key) != 0) continue;
        written.insert(key);
        if (!write(path, data)) return false;
    }

    // A few animated overlays, so that the overlay path runs: each on a zone-free column.
    for (int32_t level : options.levels) {
        if (levels::LevelGetScript(level) == nullptr) continue;
        const std::string dir = LevelDir(level) + "sprites\\";
        for (const char* scene : {"c1a1", "c1n3", "c1e6", "c2j1", "c2n3", "c2t2"}) {
            // The second character of the scene's name is its level, so "c2j1" is written for
            // level 2 alone. The file name drops the leading "c" and becomes "2j1s1.spw".
            if (scene[1] - '0' != level) continue;
            if (!write(dir + std::string(scene + 1) + "s1.spw", Overlay(990, 220))) return false;
        }
    }
    std::error_code ec;
    fs::create_directories(fs::path(options.outDir) / "Games", ec);

    local.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (report != nullptr) *report = local;
    return true;
}

}  // namespace demo
