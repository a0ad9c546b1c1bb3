/*
 * Turns the text of an input script into checked ScriptLine records and holds the one process-wide
 * slot for the extension that supplies further verbs. ParseInputScript splits a line into an
 * optional time, a verb and its arguments, then judges the verb by the builtin rules or, when it
 * is not a builtin, by the extension's list. The first bad line stops the parse with its number in
 * the error. Nothing is run here, so times are stored as written and not compared with each other.
 */
#include "media/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace vl::media {

namespace {

// Built on first use: other files register their verbs from static initialisers.
struct ExtensionSlot {
    // Empty until SetScriptExtension is called; while it is empty, a verb that is not a builtin is
    // unknown.
    ScriptExtension handler;
    std::vector<std::string> verbs;
};
// There is one slot, not a list: a second registration replaces the first. Only its construction
// is synchronised, so registering must not overlap with reads from another thread.
ExtensionSlot& Extension() {
    static ExtensionSlot slot;
    return slot;
}

struct NamedKey {
    const char* name;
    uint8_t code;
};

// Names must be lower case, because ScanCodeFromName lowers its input before comparing. Extended
// keys carry 0x80: kp-enter is return's 0x1C + 0x80 = 0x9C.
const NamedKey kKeys[] = {
    {"escape", 0x01},   {"esc", 0x01},         {"backspace", 0x0E}, {"tab", 0x0F},
    {"return", 0x1C},   {"enter", 0x1C},       {"lctrl", 0x1D},     {"lshift", 0x2A},
    {"rshift", 0x36},   {"kp-multiply", 0x37}, {"lalt", 0x38},      {"space", 0x39},
    {"f1", 0x3B},       {"f2", 0x3C},          {"f3", 0x3D},        {"f4", 0x3E},
    {"f5", 0x3F},       {"f6", 0x40},          {"f7", 0x41},        {"f8", 0x42},
    {"f9", 0x43},       {"f10", 0x44},         {"kp-minus", 0x4A},  {"kp-plus", 0x4E},
    {"f11", 0x57},      {"f12", 0x58},         {"kp-enter", 0x9C},  {"rctrl", 0x9D},
    {"ralt", 0xB8},     {"up", 0xC8},          {"left", 0xCB},      {"right", 0xCD},
    {"down", 0xD0},     {"home", 0xC7},        {"end", 0xCF},       {"pageup", 0xC9},
    {"pagedown", 0xD1}, {"insert", 0xD2},      {"delete", 0xD3},    {"minus", 0x0C},
    {"equals", 0x0D},   {"comma", 0x33},       {"period", 0x34},    {"slash", 0x35},
    {"print", 0xB7},    {"printscreen", 0xB7},
};

// Letters in set-1 order of the keyboard rows.
const char kRow1[] = "qwertyuiop";  // 0x10..
// A letter's code is the row's start plus its index, so the order matters: 's' has index 1 here
// and gives 0x1F.
const char kRow2[] = "asdfghjkl";   // 0x1E..
const char kRow3[] = "zxcvbnm";     // 0x2C..

// Keep in step with CheckBuiltin: a verb added only here ends at its final count(0) and is refused
// as soon as it has an argument.
const char* const kBuiltins[] = {"mouse-to",   "mouse-move",  "press",      "release",  "click",
                                 "key-down",   "key-up",      "key",        "type",     "wait",
                                 "close",      "end",         "exit-after", "minimise", "restore",
                                 "focus-lost", "focus-gained"};

// Takes an optional sign and decimal digits, with nothing before or after them. On failure `out`
// keeps its old value.
bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    // Twelve characters always fit in 64 bits, so strtoll cannot overflow and the range test below
    // sees the true value.
    if (text.empty() || text.size() > 12) return false;
    size_t i = 0;
    if (text[0] == '-' || text[0] == '+') i = 1;
    // A sign alone is not a number.
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    }
    int64_t value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < low || value > high) return false;
    out = value;
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Checks the number and form of a builtin's arguments and puts the first complaint in `why`. The
// verb arrives in lower case but arguments stay as typed, so "press LEFT" is refused, while key
// names match in any case.
bool CheckBuiltin(const ScriptLine& line, std::string& why) {
    const std::string& v = line.verb;
    const auto& a = line.args;
    // Only receives the parsed value so that its range can be tested; the line keeps its arguments
    // as text.
    int64_t n = 0;
    auto count = [&](size_t want) {
        if (a.size() != want) {
            why =
                "'" + v + "' takes " + std::to_string(want) + " argument" + (want == 1 ? "" : "s");
            return false;
        }
        return true;
    };
    auto number = [&](const std::string& s, int64_t low, int64_t high) {
        if (!ParseInt(s, low, high, n)) {
            why = "bad number '" + s + "' for '" + v + "'";
            return false;
        }
        return true;
    };
    auto button = [&](const std::string& s) {
        if (s != "left" && s != "right") {
            why = "'" + v + "' wants left or right, not '" + s + "'";
            return false;
        }
        return true;
    };
    if (v == "mouse-to" || v == "mouse-move") {
        return count(2) && number(a[0], -100000, 100000) && number(a[1], -100000, 100000);
    }
    if (v == "press" || v == "release") return count(1) && button(a[0]);
    // The button may be left out, so an empty list passes before count(1) could refuse it.
    if (v == "click") {
        if (a.empty()) return true;
        return count(1) && button(a[0]);
    }
    if (v == "key-down" || v == "key-up" || v == "key") {
        if (!count(1)) return false;
        // Tests whether a code was found, not its value: "0x00" yields code 0 and is accepted.
        if (!ScanCodeFromName(a[0])) {
            why = "unknown key '" + a[0] + "'";
            return false;
        }
        return true;
    }
    if (v == "type") {
        if (a.empty()) {
            why = "'type' needs text";
            return false;
        }
        return true;
    }
    if (v == "wait" || v == "exit-after") return count(1) && number(a[0], 0, 100000000);
    // The verbs left over, such as close or minimise, take no arguments.
    return count(0);
}

}  // namespace

void SetScriptExtension(ScriptExtension handler, std::vector<std::string> verbs) {
    Extension().handler = std::move(handler);
    Extension().verbs = std::move(verbs);
}

// Refers to the live slot, not a copy, so a later SetScriptExtension changes what a kept reference
// sees.
const ScriptExtension& GetScriptExtension() {
    return Extension().handler;
}

bool ScriptVerbKnownToExtension(const std::string& verb) {
    const ExtensionSlot& slot = Extension();
    if (!slot.handler) return false;
    if (slot.verbs.empty()) return true;
    return std::find(slot.verbs.begin(), slot.verbs.end(), verb) != slot.verbs.end();
}

// Tries the 0xNN form, then the name table, then single letters and digits. The hex form needs
// exactly two digits: "0xC8" gives 200, while "0x1" matches nothing.
std::optional<uint8_t> ScanCodeFromName(const std::string& raw) {
    std::string name = Lower(raw);
    if (name.size() == 4 && name[0] == '0' && name[1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[2])) &&
        std::isxdigit(static_cast<unsigned char>(name[3]))) {
        return static_cast<uint8_t>(std::strtoul(name.c_str() + 2, nullptr, 16));
    }
    for (const NamedKey& key : kKeys) {
        if (name == key.name) return key.code;
    }
    if (name.size() == 1) {
        char c = name[0];
        if (c >= '1' && c <= '9') return static_cast<uint8_t>(0x02 + (c - '1'));
        // On the keyboard 0 follows 9, so it comes after 9's 0x0A and not before 1's 0x02.
        if (c == '0') return 0x0B;
        for (int i = 0; kRow1[i]; ++i)
            if (kRow1[i] == c) return static_cast<uint8_t>(0x10 + i);
        for (int i = 0; kRow2[i]; ++i)
            if (kRow2[i] == c) return static_cast<uint8_t>(0x1E + i);
        for (int i = 0; kRow3[i]; ++i)
            if (kRow3[i] == c) return static_cast<uint8_t>(0x2C + i);
    }
    return std::nullopt;
}

bool IsBuiltinScriptVerb(const std::string& verb) {
    for (const char* b : kBuiltins) {
        if (verb == b) return true;
    }
    return false;
}

// `lines` is emptied first and, on failure, holds the lines accepted before the bad one. `error`
// is written only on failure.
bool ParseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
    lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number matches what a text editor shows.
        ++number;
        // getline leaves the '\r' of a CRLF file in place; without this it would end up in the
        // error texts cut from the line.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The cut is made at the first '#' wherever it stands, so "type" cannot produce that
        // character.
        size_t hash = raw.find('#');
        std::string body = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::istringstream words(body);
        std::vector<std::string> tokens;
        std::string word;
        while (words >> word) tokens.push_back(word);
        if (tokens.empty()) continue;

        ScriptLine line;
        line.lineNumber = number;
        size_t first = 0;
        char mark = tokens[0][0];
        if (mark == '@' || mark == '+') {
            int64_t frames = 0;
            // ParseInt alone would accept a second sign, as in "@+5"; the digit test after the
            // mark refuses it.
            if (!ParseInt(tokens[0].substr(1), 0, 100000000, frames) || tokens[0].size() < 2 ||
                !std::isdigit(static_cast<unsigned char>(tokens[0][1]))) {
                error = "line " + std::to_string(number) + ": bad frame number '" + tokens[0] + "'";
                return false;
            }
            line.timing = mark == '@' ? ScriptLine::Timing::Absolute : ScriptLine::Timing::Relative;
            line.frames = frames;
            first = 1;
        }
        if (first >= tokens.size()) {
            error = "line " + std::to_string(number) + ": a time without an event";
            return false;
        }
        line.verb = Lower(tokens[first]);
        // With no arguments the range starts at the end and `args` is empty.
        line.args.assign(tokens.begin() + static_cast<long>(first) + 1, tokens.end());
        // The raw text after the verb, for "type" (keeps inner spaces).
        size_t at = body.find(tokens[first]);
        if (at != std::string::npos) {
            size_t from = at + tokens[first].size();
            while (from < body.size() && (body[from] == ' ' || body[from] == '\t')) ++from;
            // Unlike `args`, this keeps inner spacing: for "type a  b" `args` is {a, b} and `rest`
            // is "a  b" with both spaces.
            line.rest = body.substr(from);
            while (!line.rest.empty() && (line.rest.back() == ' ' || line.rest.back() == '\t'))
                line.rest.pop_back();
        }
        std::string why;
        // Builtins come first, so an extension that lists the same name does not loosen the
        // argument rules. Arguments of extension verbs are not checked here.
        if (IsBuiltinScriptVerb(line.verb)) {
            if (!CheckBuiltin(line, why)) {
                error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
        } else if (!ScriptVerbKnownToExtension(line.verb)) {
            error = "line " + std::to_string(number) + ": unknown verb '" + line.verb + "'";
            return false;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace vl::media
