// The content checker: tests a content tree (an installation folder whose drives are folders
// drives/<letter> or images drives/<letter>.iso, .cue or .bin, or mapped explicitly) against what
// the level scripts and the other parts of the game read, and lists per scene every file that is
// missing or invalid.
#pragma once

#include <string>
#include <vector>

#include "tools/DemoWorldPlan.h"

namespace demo {

struct CheckProblem {
    std::string group;
    FileKind kind;
    std::string path;    // the first game path searched
    std::string reason;  // "missing" or why the file is refused
    bool required;
};

struct CheckOptions {
    std::string installDir;
    std::vector<std::pair<char, std::string>> drives;  // empty: those in drives/
    std::vector<int32_t> levels;                       // empty: every built-in level
};

// Every problem found; `checked` (may be null) gets the number of needs tested.
std::vector<CheckProblem> CheckContent(const CheckOptions& options, int* checked);

// Why the bytes are not a valid file of that kind, or "" when they are.
std::string ValidateFile(FileKind kind, const std::string& hostPath);
// The same on the file's bytes (`hostPath` names it and tells its kind by its extension).
std::string ValidateBytes(FileKind kind, const std::string& hostPath, std::vector<uint8_t> data);

}  // namespace demo
