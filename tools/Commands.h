// The toolkit's subcommand groups. Each group lives in its own tools/Cmd<Group>.cpp:
// Run gets the arguments after the group name and returns the process exit code
// (0 success, 1 failure with one clear line on stderr, 2 bad usage); Help returns its usage.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

using ToolArgs = std::vector<std::string>;

// The value of a --pixels option, "565" or "555", as the display's pixelBits (16 or 15); 0 for
// anything else.
inline int PixelBitsOf(const std::string& text) {
    return text == "565" ? 16 : text == "555" ? 15 : 0;
}

// Parses "--level N FILE" (in either order) from args[first...]: the level (1 to 5) and the
// file; false with *error naming what is wrong.
inline bool ParseLevelAndFile(const ToolArgs& args, size_t first, int* level, std::string* file,
                              std::string* error) {
    *level = 0;
    file->clear();
    for (size_t i = first; i < args.size(); ++i) {
        if (args[i] == "--level" && i + 1 < args.size()) {
            *level = std::atoi(args[++i].c_str());
        } else if (file->empty() && args[i].rfind("--", 0) != 0) {
            *file = args[i];
        } else {
            *error = "unexpected '" + args[i] + "'";
            return false;
        }
    }
    if (*level < 1 || *level > 5 || file->empty()) {
        *error = "needs --level N (1 to 5) and a file";
        return false;
    }
    return true;
}

#define VL_TOOL_GROUP(Name)               \
    int Tool##Name(const ToolArgs& args); \
    const char* Tool##Name##Help();

VL_TOOL_GROUP(Hnm)      // hnm info|decode|encode
VL_TOOL_GROUP(Hns)      // hns encode|play
VL_TOOL_GROUP(Apc)      // apc decode|encode
VL_TOOL_GROUP(Wav)      // wav info|play
VL_TOOL_GROUP(Spr)      // spr encode|decode|draw
VL_TOOL_GROUP(Res)      // res encode|decode|draw
VL_TOOL_GROUP(Spw)      // spw encode|decode|draw
VL_TOOL_GROUP(Spz)      // spz encode|decode|info
VL_TOOL_GROUP(Tga)      // tga encode
VL_TOOL_GROUP(Warp)     // warp render|pick
VL_TOOL_GROUP(Font)     // font encode
VL_TOOL_GROUP(Save)     // save info
VL_TOOL_GROUP(Demo)     // demo OUTDIR
VL_TOOL_GROUP(Content)  // content check DIR
VL_TOOL_GROUP(Laby)     // laby encode|decode|view
VL_TOOL_GROUP(Map)      // map --level N OUT
VL_TOOL_GROUP(Zones)    // zones export|check

#undef VL_TOOL_GROUP
