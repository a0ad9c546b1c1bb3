/*
 * Holds one process-wide table of the player's zone rectangles, fills it from text and writes it
 * back around the player's own lines. Parsing is kept apart from the table: it turns text into
 * lines, entries and problems, and loading folds the entries into g_table, where an override
 * remembers the file line that gave it. Finding, setting and removing work on the table in memory,
 * and an edit reaches the disk at the next save. Saving merges the overrides into the remembered
 * lines, renames a finished temporary over the target, then parses the new text again to renumber
 * the overrides. The lookup has to be set before a load for scene names and indices to be checked.
 */
#include "scene/ZoneFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "media/Log.h"

namespace {

constexpr size_t kShownTokenMax = 40;  // a warning quotes at most this much of a bad word

struct Override {
    std::string scene;
    int32_t index = 0;
    uint32_t rect[4] = {};
    int32_t line = 0;  // the file line that gives it (the last one), 0 when set by the editor
};

// lines and entryLines run in parallel, and an override's line minus one indexes both. A scene and
// index pair occurs once in overrides, since additions go through Find first.
struct OverrideTable {
    ZoneSceneLookup lookup = nullptr;
    std::vector<std::string> lines;   // the loaded file's lines
    std::vector<bool> entryLines;     // which of them gave a zone
    std::vector<Override> overrides;  // in the order first given
    bool changed = false;
};

OverrideTable g_table;

std::string Shown(const std::string& word) {
    if (word.size() <= kShownTokenMax) return word;
    return word.substr(0, kShownTokenMax) + "...";
}

// Takes plain decimal digits, so a sign or a decimal point fails. The six-digit cap keeps value at
// 999999 or less, which cannot overflow 32 bits. *out is written on success alone.
bool ParseValue(const std::string& word, uint32_t limit, uint32_t* out) {
    if (word.empty() || word.size() > 6) return false;
    uint32_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value > limit) return false;
    *out = value;
    return true;
}

// One line's words, its comment cut off.
std::vector<std::string> Words(const std::string& line) {
    // Without a '#', find gives npos and substr keeps the whole line. "c1a1 3 300 438 460 577 #
    // door" yields six words, and a line that is all comment yields none.
    std::string text = line.substr(0, line.find('#'));
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\v' || c == '\f') c = ' ';
    }
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Checks one line; false with the reason when it names no zone or a bad rectangle.
bool ParseLine(const std::string& line, ZoneSceneLookup lookup, ZoneFileEntry* entry,
               std::string* reason) {
    const std::vector<std::string> words = Words(line);
    if (words.size() != 6) {
        *reason = "wants six words (scene index top left bottom right), found " +
                  std::to_string(words.size());
        return false;
    }
    // These defaults stand when there is no lookup: any index passes the count check, and the
    // larger panorama bounds apply.
    ZoneSceneInfo info;
    info.zoneCount = INT32_MAX;
    info.panorama = true;
    if (lookup != nullptr && !lookup(words[0].c_str(), &info)) {
        *reason = "unknown scene '" + Shown(words[0]) + "'";
        return false;
    }
    uint32_t index = 0;
    if (!ParseValue(words[1], 999999, &index)) {
        *reason = "bad zone index '" + Shown(words[1]) + "'";
        return false;
    }
    // The index counts from 0, so a scene declaring 4 zones accepts 0 to 3.
    if (index >= static_cast<uint32_t>(info.zoneCount)) {
        *reason = "scene " + words[0] + " has no zone " + std::to_string(index) + " (it declares " +
                  std::to_string(info.zoneCount) + ")";
        return false;
    }
    const uint32_t maxColumn = info.panorama ? 2047 : 639;
    const uint32_t maxRow = info.panorama ? 767 : 479;
    static const char* const kNames[4] = {"top", "left", "bottom", "right"};
    uint32_t rect[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!ParseValue(words[2 + i], 999999, &rect[i])) {
            *reason = std::string("bad ") + kNames[i] + " '" + Shown(words[2 + i]) + "'";
            return false;
        }
    }
    if (rect[0] > maxRow || rect[2] > maxRow || rect[1] > maxColumn || rect[3] > maxColumn) {
        *reason =
            std::string("rectangle outside the picture (a ") +
            (info.panorama ? "panorama's is 0..2047 x 0..767" : "still's is 0..639 x 0..479") + ")";
        return false;
    }
    // Bounds are included, so equal edges pass: top 300 and bottom 300 make a zone one row high.
    if (rect[0] > rect[2]) {
        *reason = "top " + std::to_string(rect[0]) + " is below bottom " + std::to_string(rect[2]);
        return false;
    }
    if (rect[1] > rect[3]) {
        *reason =
            "left " + std::to_string(rect[1]) + " is right of right " + std::to_string(rect[3]);
        return false;
    }
    // The entry is filled after the last check, so a rejected line leaves its scene, index and
    // rectangle untouched.
    entry->scene = words[0];
    entry->index = static_cast<int32_t>(index);
    std::memcpy(entry->rect, rect, sizeof rect);
    return true;
}

// The pointer goes into the overrides vector: adding or erasing an override can invalidate it, so
// use it before the next such change.
Override* Find(const std::string& scene, int32_t index) {
    for (Override& o : g_table.overrides) {
        if (o.index == index && o.scene == scene) return &o;
    }
    return nullptr;
}

bool ReadText(const char* path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

// write may take part of the text, so the loop goes on from what was accepted. A signal that
// interrupts it causes a retry; any other error, or a write of nothing, ends in failure.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

void ZoneFileParseText(const std::string& text, ZoneSceneLookup lookup, ZoneFileParse* out) {
    *out = ZoneFileParse{};
    size_t start = 0;
    // A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b". Blank lines are kept
    // because line numbers and saving depend on them.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out->lines.push_back(line);
        start = end + 1;
    }
    for (size_t n = 0; n < out->lines.size(); ++n) {
        const std::string& line = out->lines[n];
        // Blank and comment lines are neither entries nor problems, but they stay in out->lines.
        if (Words(line).empty()) continue;
        ZoneFileEntry entry;
        std::string reason;
        entry.line = static_cast<int32_t>(n + 1);
        if (ParseLine(line, lookup, &entry, &reason)) {
            out->entries.push_back(entry);
        } else {
            out->problems.push_back({entry.line, reason});
        }
    }
}

std::string ZoneFileLine(const std::string& scene, int32_t index, const uint32_t rect[4]) {
    char values[64];
    // The longest result, an 11-character index and four 10-digit values with their spaces, is 56
    // characters and fits the buffer.
    std::snprintf(values, sizeof values, " %d %u %u %u %u", index, rect[0], rect[1], rect[2],
                  rect[3]);
    return scene + values;
}

void ZoneOverridesSetLookup(ZoneSceneLookup lookup) {
    g_table.lookup = lookup;
}

// Clears the overrides, the remembered lines and the changed mark, but carries the lookup over,
// because a load resets first and then parses with it.
void ZoneOverridesReset() {
    const ZoneSceneLookup lookup = g_table.lookup;
    g_table = OverrideTable{};
    g_table.lookup = lookup;
}

int32_t ZoneOverridesLoad(const char* path) {
    ZoneOverridesReset();
    std::string text;
    // A null path or a file that cannot be opened leaves the table empty and counts 0 zones,
    // without a warning.
    if (path == nullptr || !ReadText(path, &text)) return 0;
    ZoneFileParse parse;
    ZoneFileParseText(text, g_table.lookup, &parse);
    for (const ZoneFileProblem& problem : parse.problems) {
        VL_LOG_WARN("%s line %d: %s; line skipped", path, problem.line, problem.reason.c_str());
    }
    g_table.lines = parse.lines;
    g_table.entryLines.assign(parse.lines.size(), false);
    for (const ZoneFileEntry& entry : parse.entries) {
        // Marks every valid line, including one that a later line for the same zone supersedes;
        // saving relies on this to drop the superseded line.
        g_table.entryLines[static_cast<size_t>(entry.line - 1)] = true;
        Override* o = Find(entry.scene, entry.index);
        if (o == nullptr) {
            g_table.overrides.push_back(Override{entry.scene, entry.index, {}, 0});
            o = &g_table.overrides.back();
        }
        std::memcpy(o->rect, entry.rect, sizeof o->rect);
        o->line = entry.line;
    }
    VL_LOG_INFO("%s: %zu zones fitted", path, g_table.overrides.size());
    return static_cast<int32_t>(g_table.overrides.size());
}

bool ZoneOverrideFind(const char* scene, int32_t index, uint32_t rect[4]) {
    // The empty test spares building a std::string from the name when there are no overrides.
    if (scene == nullptr || g_table.overrides.empty()) return false;
    const Override* o = Find(scene, index);
    if (o == nullptr) return false;
    std::memcpy(rect, o->rect, sizeof o->rect);
    return true;
}

void ZoneOverrideSet(const char* scene, int32_t index, const uint32_t rect[4]) {
    if (scene == nullptr) return;
    Override* o = Find(scene, index);
    if (o == nullptr) {
        g_table.overrides.push_back(Override{scene, index, {}, 0});
        o = &g_table.overrides.back();
    }
    if (std::memcmp(o->rect, rect, sizeof o->rect) != 0) g_table.changed = true;
    std::memcpy(o->rect, rect, sizeof o->rect);
}

// The zone's line stays marked in entryLines with no override pointing at it, which is how saving
// knows to leave it out. Removing a zone that has no override changes nothing.
void ZoneOverrideRemove(const char* scene, int32_t index) {
    if (scene == nullptr) return;
    for (size_t i = 0; i < g_table.overrides.size(); ++i) {
        if (g_table.overrides[i].index == index && g_table.overrides[i].scene == scene) {
            g_table.overrides.erase(g_table.overrides.begin() + static_cast<ptrdiff_t>(i));
            g_table.changed = true;
            return;
        }
    }
}

bool ZoneOverridesChanged() {
    return g_table.changed;
}

bool ZoneOverridesSave(const char* path, std::string* error) {
    std::string text;
    if (g_table.lines.empty()) {
        text =
            "# The player's own zone rectangles (vorlanque), one zone a line:\n"
            "# scene index top left bottom right\n";
    }
    // Each overridden zone's line, keyed by the file line that gives it.
    std::vector<const Override*> atLine(g_table.lines.size() + 1, nullptr);
    // Line numbers start at 1, so atLine has one slot more than there are lines and slot 0 stays
    // unused.
    for (const Override& o : g_table.overrides) {
        if (o.line > 0 && static_cast<size_t>(o.line) <= g_table.lines.size()) atLine[o.line] = &o;
    }
    for (size_t n = 0; n < g_table.lines.size(); ++n) {
        // Lines that gave no zone are copied as text. A marked line is rewritten from its
        // override, or dropped when atLine has none for it.
        if (!g_table.entryLines[n]) {
            text += g_table.lines[n] + "\n";
        } else if (const Override* o = atLine[n + 1]) {
            // Keeps a comment at the end of the line.
            const std::string& old = g_table.lines[n];
            const size_t hash = old.find('#');
            text += ZoneFileLine(o->scene, o->index, o->rect);
            if (hash != std::string::npos) text += "  " + old.substr(hash);
            text += "\n";
        }
    }
    for (const Override& o : g_table.overrides) {
        if (o.line == 0) text += ZoneFileLine(o.scene, o.index, o.rect) + "\n";
    }

    const std::string target = path;
    const std::string temporary = target + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, text);
    // fsync comes before the rename so that the target's name does not come to refer to contents
    // still unwritten. The call stands left of && here and below so that it runs even after an
    // earlier failure; otherwise the descriptor could stay open.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        if (error) *error = "cannot write " + target + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // What is on disk now is the file the lines refer to.
    ZoneFileParse parse;
    ZoneFileParseText(text, g_table.lookup, &parse);
    g_table.lines = parse.lines;
    g_table.entryLines.assign(parse.lines.size(), false);
    for (const ZoneFileEntry& entry : parse.entries) {
        g_table.entryLines[static_cast<size_t>(entry.line - 1)] = true;
        if (Override* o = Find(entry.scene, entry.index)) o->line = entry.line;
    }
    g_table.changed = false;
    return true;
}
