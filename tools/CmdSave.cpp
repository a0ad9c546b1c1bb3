// save info: what a save game holds.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "interface/Inventory.h"
#include "interface/Object.h"
#include "interface/SaveGame.h"
#include "state/GameVars.h"
#include "state/SaveIo.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"

namespace {

int Usage() {
    std::fputs(ToolSaveHelp(), stderr);
    return 2;
}

int32_t Word(const std::vector<uint8_t>& f, size_t at) {
    // There is no bounds check here: the caller must make sure that four bytes exist from offset
    // at.
    return static_cast<int32_t>(SaveGetWord(&f[at]));
}

int Info(const std::string& path) {
    std::vector<uint8_t> f;
    if (!ReadFileBytes(path, f)) {
        std::fprintf(stderr, "vorlanque-tools: cannot read %s\n", path.c_str());
        return 1;
    }
    // The length is tested first so that reading the magic word stays inside a file of fewer than
    // four bytes.
    if (f.size() < 4 || SaveGetWord(f.data()) != kSaveMagic) {
        std::fprintf(stderr, "vorlanque-tools: %s: not a save game (wrong magic)\n", path.c_str());
        return 1;
    }
    size_t have = f.size();
    if (have < static_cast<size_t>(kSaveFileSize)) {
        std::printf("short file: %zu of %d bytes; the game keeps its own values beyond\n", have,
                    kSaveFileSize);
    }
    // Zero filling lets the fixed offsets below be read from a short file. The real length stays
    // in have, which keeps the lists from showing filler as saved values; scene and angles have no
    // such test and print as empty or 0.
    f.resize(kSaveFileSize, 0);
    char name[21] = {};
    // At most 19 bytes are copied into a zeroed array of 21, so the name is terminated even if the
    // file holds no zero byte.
    std::memcpy(name, &f[4], 19);
    float alpha = 0, beta = 0;
    uint32_t bits = SaveGetWord(&f[24]);
    // The saved word holds the bit pattern of a float; memcpy carries the bits over without a
    // numeric conversion.
    std::memcpy(&alpha, &bits, 4);
    bits = SaveGetWord(&f[28]);
    std::memcpy(&beta, &bits, 4);
    std::printf("scene: %s\n", name);
    std::printf("angles: alpha %.4f beta %.4f\n", alpha, beta);
    std::printf("variables not 0:");
    int shown = 0;
    // A variable counts only if its four bytes were in the file. With 40 bytes, variables 0 (32 to
    // 35) and 1 (36 to 39) are read and the loop stops at 2.
    for (int i = 0; i < kVarCount && 32 + 4 * i + 4 <= static_cast<int>(have); ++i) {
        int32_t v = Word(f, 32 + 4 * i);
        // Ten values go on a line: the 1st, 11th and 21st are preceded by a line break.
        if (v != 0) std::printf("%s %d=%d", shown++ % 10 == 0 ? "\n " : "", i, v);
    }
    std::printf("%s\n", shown ? "" : " none");
    std::printf("objects not in state 0:\n");
    shown = 0;
    for (int n = 0; n < kObjectCount; ++n) {
        // Entries are 8 bytes apart and the state is the first word, so object 2 is read at 368.
        // The second word is not shown.
        size_t at = 352 + 8 * static_cast<size_t>(n);
        if (at + 4 > have) break;
        int32_t state = Word(f, at);
        if (state == 0) continue;
        const ObjectRecord* row = ObjectGetRecord(n);
        const char* objName = row && row->name && row->name[0] ? row->name : "(no object)";
        std::printf("  %2d %-32s %d %s\n", n, objName, state, ObjectStateName(state));
        ++shown;
    }
    if (!shown) std::printf("  none\n");
    std::printf("inventory:\n");
    for (int page = 0; page < kInventoryPages; ++page) {
        std::printf("  page %d:", page + 1);
        for (int slot = 0; slot < kInventorySlotsPerPage; ++slot) {
            size_t at = 1152 + 4 * static_cast<size_t>(page * kInventorySlotsPerPage + slot);
            // A slot beyond the real end prints "-", to keep it apart from a slot saved as empty.
            if (at + 4 > have) {
                std::printf(" -");
                continue;
            }
            int32_t n = Word(f, at);
            // The empty marker is tested before the range, so it is not reported as an invalid
            // number.
            if (n == kObjectNone) {
                std::printf(" .");
            } else if (n >= 0 && n < kObjectCount) {
                std::printf(" %d", n);
            } else {
                std::printf(" %d(invalid: empty)", n);
            }
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int ToolSave(const ToolArgs& args) {
    if (args.size() == 2 && args[0] == "info") return Info(args[1]);
    return Usage();
}

const char* ToolSaveHelp() {
    return "  save info FILE          a save game's scene, angles, variables and object states\n"
           "                          that are not 0, and inventory (. empty, - beyond a short\n"
           "                          file)\n";
}
