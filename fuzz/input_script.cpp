// Fuzzes the headless backend's input-script parser, then plays what parsed for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"
#include "media/InputScript.h"

// Parses the text on its own first, then has the backend load it; a refusal by either ends the run
// before any frame is shown.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<vl::media::ScriptLine> lines;
    std::string error;
    if (!vl::media::ParseInputScript(text, lines, error)) return 0;
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    // A script error during play must not end the fuzzing process.
    options.exitOnScriptError = false;
    vl::media::HeadlessBackend backend(options);
    if (!backend.LoadScriptText(text, error)) return 0;
    static uint16_t frame[16 * 16];
    vl::media::BackendEvent event;
    uint8_t keys[256];
    for (int i = 0; i < 64; ++i) {
        while (backend.PollEvent(event)) {
        }
        backend.GetKeyStates(keys);
        int dx, dy;
        uint32_t buttons;
        backend.GetMouseMotion(dx, dy, buttons);
        // The pitch is in bytes: 16 pixels of 16 bits make 32.
        backend.Present(frame, 16, 16, 32, 16);
    }
    return 0;
}
