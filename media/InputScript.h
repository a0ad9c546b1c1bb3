// The headless backend's input script: one event a line, '#' starts a comment.
//
//   [TIME] VERB [ARGUMENTS...]
//
// TIME is "@N" (at frame N: after the N-th present) or "+N" (N frames after the previous line
// ran); without it a line runs in the same frame as the previous one. Verbs:
//   mouse-to X Y          move the pointer to game pixel (X, Y) (relative motion is generated)
//   mouse-move DX DY      relative motion in game pixels
//   press left|right      hold a button;   release left|right   let it go
//   click [left|right]    press now, release two frames later (default left)
//   key-down KEY          key-up KEY       key KEY (down now, up two frames later)
//   type TEXT...          one Windows-1252 character a frame (the rest of the line, spaces kept
//                         between words)
//   wait N                the next line's "+" counts from N frames later
//   close                 the player closes the window;  end  is the same
//   exit-after N          close N frames later
//   minimise, restore, focus-lost, focus-gained
// KEY: a name (escape, space, backspace, return, enter, tab, up, down, left, right, f1..f12,
// kp-plus, kp-minus, kp-multiply, kp-enter, lshift, rshift, lctrl, lalt, printscreen or print,
// a..z, 0..9) or a scan code written 0xNN.
// Any other verb goes to the script extension the game side registers (SetScriptExtension); it
// answers Done, Wait (asked again next frame; the script does not advance) or Unknown (error).
// Without an extension an unknown verb is an error at load, naming its line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vl::media {

struct ScriptLine {
    int lineNumber = 0;
    enum class Timing { Same, Absolute, Relative } timing = Timing::Same;
    int64_t frames = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // the text after the verb, as written (for "type")
};

// What an extension can do to the input stream.
class ScriptContext {
  public:
    virtual ~ScriptContext() = default;
    virtual void MouseTo(int x, int y) = 0;
    virtual void MouseMove(int dx, int dy) = 0;
    virtual void Press(int button) = 0;  // 0 left, 1 right
    virtual void Release(int button) = 0;
    virtual void KeyDown(uint8_t scanCode) = 0;
    virtual void KeyUp(uint8_t scanCode) = 0;
    virtual void Type(const std::string& text) = 0;
    // Press now, release two frames later (as the "click" and "key" verbs do).
    virtual void Click(int button) = 0;
    virtual void KeyPress(uint8_t scanCode) = 0;
    virtual void Close() = 0;
    virtual uint64_t Frame() const = 0;  // presents so far
};

enum class ScriptVerbResult { Done, Wait, Unknown };
using ScriptExtension = std::function<ScriptVerbResult(
    const std::string& verb, const std::vector<std::string>& args, ScriptContext& context)>;

// Registers the game side's verbs. `verbs` lists the names it knows, so a script can be checked
// at load; an empty list accepts any verb at load (checked when it runs). Register it before the
// script is loaded (before RunProgram).
void SetScriptExtension(ScriptExtension handler, std::vector<std::string> verbs = {});
const ScriptExtension& GetScriptExtension();
bool ScriptVerbKnownToExtension(const std::string& verb);

// A key name or 0xNN; nothing when unknown.
std::optional<uint8_t> ScanCodeFromName(const std::string& name);
bool IsBuiltinScriptVerb(const std::string& verb);

// Parses a whole script; on failure `error` says "line N: ...".
bool ParseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);

}  // namespace vl::media
