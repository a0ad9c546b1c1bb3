// warp render | pick: a panorama seen through the game's own viewer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "panorama/MyWarp.h"
#include "platform/MyFile.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"
#include "tools/PngIo.h"

namespace fs = std::filesystem;

namespace {

// Shows a panorama from the command line through the viewer's own modules. Render and Pick follow
// the same path: parse the options, load the panorama, set the projection and the view, ask for a
// frame or a point, then call Stop. The modules and g_game hold state between these calls, so the
// order matters, and whatever is needed from the viewer has to be in local variables before Stop.
int Fail(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools warp: %s\n", text.c_str());
    return 1;
}

int Usage(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools warp: %s\n%s", text.c_str(), ToolWarpHelp());
    return 2;
}

// The whole text must be a number: "12x" and an empty text are refused, and *out then keeps its
// old value.
bool ParseFloat(const std::string& text, float* out) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return false;
    *out = value;
    return true;
}

bool ParseInt(const std::string& text, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0') return false;
    *out = static_cast<int>(value);
    return true;
}

struct Options {
    std::vector<std::string> positional;
    float alpha = 0.0f, beta = 0.0f, fov = 75.137f;
    bool raw = false;
    int pixelBits = 16;
};

// Starts at index 1 because args[0] is still the subcommand word. Options and positional words may
// be mixed in any order, and a repeated option overrides the earlier value.
bool ParseOptions(const ToolArgs& args, Options& o, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option whatever it begins with, so "--alpha -30" works. Moving
        // i forward keeps that word from being read again as a positional one.
        auto value = [&](float* out) {
            if (i + 1 >= args.size() || !ParseFloat(args[i + 1], out)) {
                error = a + " needs a number";
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--alpha") {
            if (!value(&o.alpha)) return false;
        } else if (a == "--beta") {
            if (!value(&o.beta)) return false;
        } else if (a == "--fov") {
            if (!value(&o.fov)) return false;
            // Both ends are excluded: exactly 1 or 170 is refused too.
            if (o.fov <= 1.0f || o.fov >= 170.0f) {
                error = "--fov must lie between 1 and 170 degrees";
                return false;
            }
        } else if (a == "--raw") {
            o.raw = true;
        } else if (a == "--pixels") {
            // A missing value gives 0, just as an unknown one does, so one test covers both.
            o.pixelBits = i + 1 < args.size() ? PixelBitsOf(args[++i]) : 0;
            if (!o.pixelBits) {
                error = "--pixels takes 565 or 555";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            // A dash followed by a digit is not an option but a positional word. That way "-5" as
            // a pick coordinate reaches the range check in Pick and gets its clearer message.
            error = "unknown option " + a;
            return false;
        } else {
            o.positional.push_back(a);
        }
    }
    return true;
}

// Shuts down in the reverse of the order in which LoadPanorama starts the modules. It also runs
// when FileInit has failed and WarpInit was therefore never called.
void Stop() {
    WarpShutdown();
    FileShutdown();
    ErrorShutdown();
}

// Loads the panorama through WarpLoad: its folder becomes a drive of its own, so that the
// game's path handling finds it exactly as it finds content.
int LoadPanorama(const std::string& file, int pixelBits) {
    fs::path path(file);
    std::error_code ec;
    // With an error code passed in, the file check reports failure as false instead of throwing.
    if (!fs::is_regular_file(path, ec)) return Fail(file + ": no such file");
    std::string extension = path.extension().string();
    // Lets ".HNM" and ".TGA" pass as well. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".hnm" && extension != ".tga") return Fail(file + ": not a .hnm or .tga file");
    vl::media::UseHeadlessForTools();
    // The path is made absolute first because a bare name such as "hall.tga" has an empty parent
    // path, which would leave the drive without a folder.
    vl::media::Paths().MapDrive('z', fs::absolute(path).parent_path().string());
    // Starts from a fresh game state, so only the fields set here differ from their defaults when
    // the modules start.
    g_game = GameState{};
    g_game.pixelBits = pixelBits;
    g_game.screenPitch = 1280;
    ErrorInit();
    // A failure shuts the modules down again, as Stop does after a load that worked.
    auto failStopped = [](const std::string& text) {
        Stop();
        return Fail(text);
    };
    if (FileInit() != 0 || WarpInit() != 0) return failStopped("the viewer cannot start");
    // The name goes in without its extension: "art/hall.tga" becomes "z:\hall". The choice between
    // .hnm and .tga is then left to WarpLoad, hence the check below.
    const std::string gamePath = "z:\\" + path.stem().string();
    const bool hnm = extension == ".hnm";
    // WarpLoad prefers the .hnm of a name; a .tga is read only when no .hnm sits beside it.
    if (!hnm && fs::exists(path.parent_path() / (path.stem().string() + ".hnm"), ec)) {
        return failStopped(file + ": a .hnm file of the same name would be read instead");
    }
    const int32_t status = WarpLoad(gamePath.c_str(), 0);
    if (status != 0) {
        const ErrorRecord& record = ErrorGet();
        // The message is built into a string before failStopped runs, so the error record is read
        // while the error module is still up.
        return failStopped(file + ": " + (record.diagnose ? record.diagnose : "cannot be loaded"));
    }
    return 0;
}

int Render(const ToolArgs& args) {
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) return Usage(error);
    if (o.positional.size() != 2) return Usage("render takes PANORAMA OUT");
    // A nonzero result is returned as it is: LoadPanorama has already printed the reason and
    // stopped whatever it had started.
    if (int rc = LoadPanorama(o.positional[0], o.pixelBits)) return rc;
    WarpSetupProjection(o.fov, 50.0f);
    WarpSetView(o.alpha, o.beta);
    WarpSetPitch(640);
    // 640 x 480 values of two bytes each make the 614,400 bytes that --raw writes.
    std::vector<uint16_t> frame(640 * 480);
    WarpRender(WarpGetPicture(), frame.data());
    // The frame is now in a local vector, so the modules can stop here and the write failures
    // below need no cleanup.
    Stop();
    const std::string& out = o.positional[1];
    if (o.raw) return WritePixels16(out, frame) ? 0 : Fail(out + ": cannot be written");
    if (!PngWrite(out, PixelsToImage(frame.data(), 640, 480, 640, o.pixelBits), &error)) {
        return Fail(out + ": " + error);
    }
    return 0;
}

int Pick(const ToolArgs& args) {
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) return Usage(error);
    int x = 0, y = 0;
    // The count is tested first, so the two coordinates are indexed only when they exist.
    if (o.positional.size() != 3 || !ParseInt(o.positional[1], &x) ||
        !ParseInt(o.positional[2], &y)) {
        return Usage("pick takes PANORAMA X Y");
    }
    // Checked before the load, so a bad point is refused without starting the modules.
    if (x < 0 || x > 639 || y < 0 || y > 479) return Usage("X must be 0-639 and Y 0-479");
    if (int rc = LoadPanorama(o.positional[0], o.pixelBits)) return rc;
    WarpSetupProjection(o.fov, 50.0f);
    WarpSetView(o.alpha, o.beta);
    int32_t column = 0, row = 0;
    WarpScreenToPicture(x, y, &column, &row);
    Stop();
    std::printf("%d %d\n", column, row);
    return 0;
}

}  // namespace

int ToolWarp(const ToolArgs& args) {
    if (args.empty()) return Usage("which command?");
    // Passes the arguments with the subcommand word still in front, which ParseOptions skips.
    if (args[0] == "render") return Render(args);
    if (args[0] == "pick") return Pick(args);
    return Usage("unknown command " + args[0]);
}

const char* ToolWarpHelp() {
    return "  warp render PANORAMA OUT [--alpha A] [--beta B] [--fov DEG] [--raw] [--pixels "
           "565|555]\n"
           "                             the 640 x 480 view of a panorama (.hnm or .tga): PNG, or\n"
           "                             with --raw the frame's 614,400 bytes (16-bit LE, top row "
           "first)\n"
           "  warp pick PANORAMA --alpha A --beta B X Y\n"
           "                             the picture column and row shown at screen point X, Y\n";
}
