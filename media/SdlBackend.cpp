#include "media/SdlBackend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "media/FrameScaler.h"
#include "media/Log.h"

namespace vl::media {

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
// How long a press that was already released is still reported to the next read.
constexpr uint32_t kPressLatchMillis = 150;
// How long a key press counts as held at least.
constexpr uint32_t kKeyTapMillis = 50;

struct ScanPair {
    SDL_Scancode sdl;
    uint8_t set1;
};

const ScanPair kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Code points of Windows-1252 bytes 0x80 to 0x9F (0 where the byte is unassigned).
const uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The sequence starting at byte i: its length with the code point in cp; 0 when the lead or a
// continuation byte is wrong; -1 when the text ends inside it.
int Utf8Sequence(const std::string& text, size_t i, uint32_t& cp) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        extra = 3;
    } else {
        return 0;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) return -1;
    for (int k = 1; k <= extra; ++k) {
        unsigned char t = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    return extra + 1;
}

// Where the frame lands in a window of the given size: the largest whole picture with the
// frame's aspect, centred.
SDL_Rect FrameRect(int windowWidth, int windowHeight) {
    double scale = std::min(static_cast<double>(windowWidth) / kFrameWidth,
                            static_cast<double>(windowHeight) / kFrameHeight);
    if (scale <= 0) scale = 1;
    SDL_Rect rect;
    rect.w = static_cast<int>(kFrameWidth * scale);
    rect.h = static_cast<int>(kFrameHeight * scale);
    rect.x = (windowWidth - rect.w) / 2;
    rect.y = (windowHeight - rect.h) / 2;
    return rect;
}

}  // namespace

void FrameViewport(int windowWidth, int windowHeight, int& x, int& y, int& width, int& height) {
    SDL_Rect rect = FrameRect(windowWidth, windowHeight);
    x = rect.x;
    y = rect.y;
    width = rect.w;
    height = rect.h;
}

uint8_t SdlScancodeToSet1(int sdlScancode) {
    for (const ScanPair& pair : kScanTable) {
        if (pair.sdl == sdlScancode) return pair.set1;
    }
    return 0;
}

uint8_t SdlKeyNameToSet1(const char* sdlKeyName) {
    SDL_Scancode code = SDL_GetScancodeFromName(sdlKeyName);
    if (code == SDL_SCANCODE_UNKNOWN) return 0;
    return SdlScancodeToSet1(code);
}

bool IsValidUtf8(const std::string& text) {
    uint32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        int length = Utf8Sequence(text, i, cp);
        if (length <= 0) return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

std::string Utf8ToWindows1252(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = 0;
        int length = Utf8Sequence(utf8, i, cp);
        if (length < 0) break;  // cut short
        if (length == 0) {
            ++i;
            continue;
        }
        i += static_cast<size_t>(length);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        for (int b = 0; b < 32; ++b) {
            if (kCp1252High[b] && kCp1252High[b] == cp) {
                out += static_cast<char>(0x80 + b);
                break;
            }
        }
    }
    return out;
}

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}

SdlBackend::SdlBackend(const Options& options) : options_(options) {
    if (options_.pixelBits != 15) options_.pixelBits = 16;
    fullscreen_ = options_.fullscreen;
}

SdlBackend::~SdlBackend() {
    CloseAudio();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Start(std::string& error) {
    if (started_) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // X11 takes the class from here when the video starts, and Wayland its app id when its own
    // variable is unset; a value the user gave wins.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kGameWindowClass, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

bool SdlBackend::DummyVideo() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

bool SdlBackend::CreateMainWindow(const std::string& title) {
    if (window_) {
        SDL_SetWindowTitle(window_, title.c_str());
        return true;
    }
    if (!started_) {
        std::string error;
        if (!Start(error)) return false;
    }
    // The largest whole multiple that fits the screen's usable area (the desktop's panels left
    // out); a scale asked for that does not fit gives way to it, with a word.
    int fits = 1;
    SDL_Rect usable;
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (known) {
        while (kFrameWidth * (fits + 1) <= usable.w && kFrameHeight * (fits + 1) <= usable.h)
            ++fits;
    }
    int scale = options_.scale;
    if (scale <= 0) {
        scale = fits;
    } else if (known && scale > fits && !DummyVideo()) {
        VL_LOG_WARN("--scale %d gives a %d x %d window, larger than the screen's %d x %d; using %d",
                    scale, kFrameWidth * scale, kFrameHeight * scale, usable.w, usable.h, fits);
        scale = fits;
    }
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kFrameWidth * scale, kFrameHeight * scale, flags);
    if (!window_) {
        VL_LOG_ERROR("cannot create the window: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kFrameWidth / 2, kFrameHeight / 2);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ && UseWindowSurface()) {
        // Without a graphics processor the renderer's texture upload and scaling cost several
        // times what our own conversion into the window's surface does.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // The window system's own framebuffer, not one drawn through a renderer again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window_) != nullptr) {
            surfacePath_ = true;
            VL_LOG_INFO("frames go to the window surface (no accelerated renderer)");
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_ && !surfacePath_) {
        VL_LOG_ERROR("cannot create the renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_StartTextInput();
    focused_ = true;
    UpdateRelativeMode();
    return true;
}

void SdlBackend::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    screenStale_ = true;
}

void SdlBackend::UpdateRelativeMode() {
    if (!window_) return;
    // With relative motion asked for, a hidden cursor means the game draws its own pointer:
    // read raw relative motion, the system pointer captured.
    bool relative = options_.mouseRelative && !cursorVisible_ && focused_;
    if (DummyVideo()) return;
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::Translate() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        BackendEvent out;
        switch (e.type) {
            case SDL_QUIT:
                out.type = BackendEvent::Type::CloseRequested;
                events_.push_back(out);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        out.type = BackendEvent::Type::CloseRequested;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        UpdateRelativeMode();
                        out.type = focused_ ? BackendEvent::Type::FocusGained
                                            : BackendEvent::Type::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        out.type = BackendEvent::Type::Minimised;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        screenStale_ = true;
                        out.type = BackendEvent::Type::Restored;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // What the window showed may be gone: the next frame is shown whatever
                        // it holds.
                        screenStale_ = true;
                        continue;
                    default:
                        continue;  // nothing the game hears of
                }
                events_.push_back(out);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                    (e.key.keysym.mod & KMOD_ALT)) {
                    if (!e.key.repeat) ToggleFullscreen();
                    break;
                }
                uint8_t code = SdlScancodeToSet1(e.key.keysym.scancode);
                if (!code) break;
                if (down && !e.key.repeat) {
                    // From when the game takes the event in, not from when it happened: a
                    // slow frame must not let the tap expire before it is read.
                    keyDownTicks_[code] = SDL_GetTicks();
                    if (keyDownTicks_[code] == 0) keyDownTicks_[code] = 1;
                    keyTapUnread_[code] = true;
                }
                out.type = down ? BackendEvent::Type::KeyDown : BackendEvent::Type::KeyUp;
                out.scanCode = code;
                events_.push_back(out);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // A press and release inside one frame (a touchpad tap) would never show in the
                // button state the game reads once a frame: keep the press for the next read.
                if (e.button.button == SDL_BUTTON_LEFT) pressedSinceRead_ |= 1;
                if (e.button.button == SDL_BUTTON_RIGHT) pressedSinceRead_ |= 2;
                pressTicks_ = e.button.timestamp ? e.button.timestamp : SDL_GetTicks();
                break;
            case SDL_TEXTINPUT: {
                std::string bytes = Utf8ToWindows1252(e.text.text);
                for (char c : bytes) {
                    out.type = BackendEvent::Type::TextInput;
                    out.character = static_cast<uint8_t>(c);
                    events_.push_back(out);
                }
                break;
            }
            default:
                break;
        }
    }
}

bool SdlBackend::PollEvent(BackendEvent& event) {
    if (events_.empty()) Translate();
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

bool SdlBackend::IsForeground() {
    return focused_ && !IsMinimised();
}

bool SdlBackend::IsMinimised() {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlBackend::ShowSystemCursor(bool visible) {
    cursorVisible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    UpdateRelativeMode();
}

void SdlBackend::WarpCursor(int, int) {
    // Relative mode keeps the host cursor still by itself; warping would inject motion.
}

bool SdlBackend::TakeKeyTap(int scanCode) {
    if (!started_ || scanCode < 0 || scanCode > 255) return false;
    Translate();
    if (!keyTapUnread_[scanCode]) return false;
    keyTapUnread_[scanCode] = false;
    return SDL_GetTicks() - keyDownTicks_[scanCode] <= kKeyTapKeepMillis;
}

bool SdlBackend::GetPointerPosition(int& x, int& y) {
    if (options_.mouseRelative || !started_ || !window_) return false;
    SDL_PumpEvents();
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    const SDL_Rect rect = FrameRect(winW, winH);
    if (rect.w <= 0 || rect.h <= 0) return false;
    // Through the scale and the letterbox, nearest game pixel, kept on the picture.
    x = std::clamp(static_cast<int>((static_cast<int64_t>(wx - rect.x) * kFrameWidth) / rect.w), 0,
                   kFrameWidth - 1);
    y = std::clamp(static_cast<int>((static_cast<int64_t>(wy - rect.y) * kFrameHeight) / rect.h), 0,
                   kFrameHeight - 1);
    return true;
}

bool SdlBackend::ShownFrameSize(int& width, int& height) {
    if (!renderer_) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
        return false;
    const SDL_Rect rect = FrameRect(outW, outH);
    width = rect.w;
    height = rect.h;
    return true;
}

void SdlBackend::ScreenSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (started_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        width = kFrameWidth;
        height = kFrameHeight;
    }
}

// An adventure game stands still most of the time: a frame like the one on screen, in a window
// of the same size that nothing has covered, is not uploaded and shown again. Otherwise the
// frame is kept as the one on screen.
bool SdlBackend::SameAsShown(const uint16_t* pixels, int width, int height, int pitchBytes,
                             int bits, int outW, int outH) {
    const size_t rowBytes = static_cast<size_t>(width) * 2;
    const size_t frameBytes = rowBytes * height;
    bool same = !screenStale_ && shownBits_ == bits && shownWidth_ == width &&
                shownHeight_ == height && shownOutW_ == outW && shownOutH_ == outH &&
                shown_.size() == frameBytes;
    for (int y = 0; same && y < height; ++y) {
        same = std::memcmp(
                   shown_.data() + rowBytes * y,
                   reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(pitchBytes) * y,
                   rowBytes) == 0;
    }
    if (same) return true;
    shown_.resize(frameBytes);
    for (int y = 0; y < height; ++y) {
        std::memcpy(shown_.data() + rowBytes * y,
                    reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(pitchBytes) * y,
                    rowBytes);
    }
    shownBits_ = bits;
    shownWidth_ = width;
    shownHeight_ = height;
    shownOutW_ = outW;
    shownOutH_ = outH;
    screenStale_ = false;
    return false;
}

bool SdlBackend::UseWindowSurface() const {
    const char* choice = SDL_getenv("VORLANQUE_PRESENT");
    if (choice != nullptr && std::strcmp(choice, "surface") == 0) return true;
    if (choice != nullptr && std::strcmp(choice, "renderer") == 0) return false;
    if (DummyVideo() || renderer_ == nullptr) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    if (std::strcmp(info.name, "software") == 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // An OpenGL renderer drawn by the processor (Mesa's llvmpipe, softpipe, swrast).
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name =
        getString != nullptr ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (name == nullptr) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") != nullptr || std::strstr(text, "softpipe") != nullptr ||
           std::strstr(text, "Software") != nullptr || std::strstr(text, "swrast") != nullptr;
}

void SdlBackend::PresentToSurface(const uint16_t* pixels, int width, int height, int pitchBytes,
                                  int bits) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const SDL_Rect rect = FrameRect(surface->w, surface->h);
    if (surface->w != surfaceW_ || surface->h != surfaceH_) {
        // A new size: the letterbox borders are cleared once.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        surfaceW_ = surface->w;
        surfaceH_ = surface->h;
    }
    scaler_.SetTargetLayout(surface->format->Rshift, surface->format->Gshift,
                            surface->format->Bshift);
    scaler_.Draw(pixels, width, height, pitchBytes, bits, static_cast<uint32_t*>(surface->pixels),
                 surface->w, surface->h, surface->pitch / 4, rect.x, rect.y, rect.w, rect.h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}

void SdlBackend::Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                         int pixelBits) {
    if (!window_ && !CreateMainWindow("Les Vorlanque, le jeu")) return;
    if (!pixels || width <= 0 || height <= 0) return;
    int bits = pixelBits == 15 ? 15 : 16;
    if (surfacePath_) {
        int outW = 0, outH = 0;
        SDL_GetWindowSize(window_, &outW, &outH);
        ++framesPresented_;
        // Whatever covered the window also took its borders: they are cleared again.
        if (screenStale_) surfaceW_ = 0;
        if (SameAsShown(pixels, width, height, pitchBytes, bits, outW, outH)) return;
        PresentToSurface(pixels, width, height, pitchBytes, bits);
        ++framesShown_;
        return;
    }
    int w = 0, h = 0;
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
    if (!texture_ || textureBits_ != bits || w != width || h != height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_,
                                     bits == 15 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        textureBits_ = bits;
        if (!texture_) {
            VL_LOG_ERROR("cannot create the frame texture: %s", SDL_GetError());
            return;
        }
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    ++framesPresented_;
    if (SameAsShown(pixels, width, height, pitchBytes, bits, outW, outH)) return;
    SDL_UpdateTexture(texture_, nullptr, pixels, pitchBytes);
    SDL_Rect dest = FrameRect(outW, outH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    ++framesShown_;
}

void SdlBackend::GetKeyStates(uint8_t states[256]) {
    std::memset(states, 0, 256);
    if (!started_) return;
    // The pending events are taken in (kept for PollEvent), so that a key pressed and released
    // since the last look is noted even in a loop that does not pump the window's messages.
    Translate();
    int count = 0;
    const uint8_t* sdl = SDL_GetKeyboardState(&count);
    for (const ScanPair& pair : kScanTable) {
        if (pair.sdl < count && sdl[pair.sdl]) states[pair.set1] = 0x80;
    }
    // A key tapped faster than a frame (remote desktops and input tools send both events at
    // once) still reads as down for a moment, so that the game's once-a-frame test sees it.
    const uint32_t now = SDL_GetTicks();
    for (int code = 0; code < 256; ++code) {
        if (keyDownTicks_[code] != 0 && now - keyDownTicks_[code] < kKeyTapMillis)
            states[code] = 0x80;
    }
}

void SdlBackend::GetMouseMotion(int& dx, int& dy, uint32_t& buttons) {
    dx = dy = 0;
    buttons = 0;
    if (!started_) return;
    Translate();
    int rx = 0, ry = 0;
    uint32_t state = SDL_GetRelativeMouseState(&rx, &ry);
    // Window pixels to game pixels: the frame's scale in the window, fractions carried over.
    double scale = 1;
    if (window_) {
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window_, &winW, &winH);
        SDL_Rect rect = FrameRect(winW, winH);
        if (rect.w > 0) scale = static_cast<double>(kFrameWidth) / rect.w;
    }
    motionRestX_ += rx * scale;
    motionRestY_ += ry * scale;
    dx = static_cast<int>(std::trunc(motionRestX_));
    dy = static_cast<int>(std::trunc(motionRestY_));
    motionRestX_ -= dx;
    motionRestY_ -= dy;
    if (state & SDL_BUTTON(SDL_BUTTON_LEFT)) buttons |= 1;
    if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) buttons |= 2;
    // Only a recent press counts: one made while a video or a wait did not read the mouse
    // must not click on what comes after it.
    if (pressedSinceRead_ && SDL_GetTicks() - pressTicks_ <= kPressLatchMillis)
        buttons |= pressedSinceRead_;
    pressedSinceRead_ = 0;
}

void SdlBackend::QueueKey(uint8_t set1Code, bool down) {
    if (!started_) return;
    for (const ScanPair& pair : kScanTable) {
        if (pair.set1 != set1Code) continue;
        SDL_Event e;
        SDL_zero(e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = pair.sdl;
        SDL_PushEvent(&e);
        return;
    }
}

void SdlBackend::QueueClose() {
    if (!started_) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void SdlBackend::QueueMouseButton(int button, bool down) {
    if (!started_) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<uint8_t>(button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

uint64_t SdlBackend::NowMicroseconds() {
    return SteadyMicroseconds();
}

void SdlBackend::SleepMicroseconds(uint64_t micros) {
    // Short pauses (the waits that pump and poll) are slept through; a long one (the rest of a
    // frame slot) sleeps all but the last fifth of a millisecond, longer than the system's timer
    // slack, then yields until the moment, so that the frame slots stay even without spinning.
    if (micros <= 1500) {
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        return;
    }
    uint64_t end = SteadyMicroseconds() + micros;
    std::this_thread::sleep_for(std::chrono::microseconds(micros - 200));
    while (SteadyMicroseconds() < end) std::this_thread::yield();
}

void SdlBackend::AudioTrampoline(void* self, uint8_t* stream, int bytes) {
    SdlBackend* backend = static_cast<SdlBackend*>(self);
    int frames = bytes / (2 * backend->audioChannels_);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    if (backend->callback_) backend->callback_(reinterpret_cast<int16_t*>(stream), frames);
    backend->framesPlayed_ += static_cast<uint64_t>(frames);
}

namespace {

// The sound libraries under SDL print their own diagnostics on the standard error while they
// look for a device; for as long as this lives they go to the log at debug level instead.
class SoundLibraryChatterToLog {
  public:
    SoundLibraryChatterToLog() {
        std::fflush(stderr);
        capture_ = std::tmpfile();
        saved_ = capture_ ? dup(2) : -1;
        if (saved_ >= 0) dup2(fileno(capture_), 2);
    }
    ~SoundLibraryChatterToLog() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            std::rewind(capture_);
            char line[512];
            while (std::fgets(line, sizeof line, capture_)) {
                line[std::strcspn(line, "\n")] = 0;
                VL_LOG_DEBUG("sound library: %s", line);
            }
        }
        if (capture_) std::fclose(capture_);
    }
    SoundLibraryChatterToLog(const SoundLibraryChatterToLog&) = delete;
    SoundLibraryChatterToLog& operator=(const SoundLibraryChatterToLog&) = delete;

  private:
    std::FILE* capture_ = nullptr;
    int saved_ = -1;
};

}  // namespace

bool SdlBackend::OpenAudio(const AudioFormat& format, AudioCallback callback) {
    CloseAudio();
    if (!callback || format.rate <= 0 || format.channels < 1 || format.channels > 2) return false;
    std::string why;
    {
        SoundLibraryChatterToLog chatter;
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        }
    }
    if (!why.empty()) {
        VL_LOG_WARN("no sound device: the game plays without sound (%s)", why.c_str());
        return false;
    }
    callback_ = std::move(callback);
    audioChannels_ = format.channels;
    framesPlayed_ = 0;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = format.rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<uint8_t>(format.channels);
    want.samples = 512;
    want.callback = &SdlBackend::AudioTrampoline;
    want.userdata = this;
    SDL_AudioSpec have;
    {
        SoundLibraryChatterToLog chatter;
        audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audioDevice_ == 0) why = SDL_GetError();
    }
    if (audioDevice_ == 0) {
        VL_LOG_WARN("no sound device: the game plays without sound (%s)", why.c_str());
        callback_ = nullptr;
        return false;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
    return true;
}

void SdlBackend::CloseAudio() {
    if (audioDevice_ != 0) {
        SDL_CloseAudioDevice(audioDevice_);
        audioDevice_ = 0;
    }
    callback_ = nullptr;
}

void SdlBackend::LockAudio() {
    if (audioDevice_) SDL_LockAudioDevice(audioDevice_);
}

void SdlBackend::UnlockAudio() {
    if (audioDevice_) SDL_UnlockAudioDevice(audioDevice_);
}

MessageBoxAnswer SdlBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
    if (!started_ || DummyVideo()) {
        VL_LOG_WARN("message box \"%s\": %s", caption.c_str(), text.c_str());
        return MessageBoxAnswer::Ok;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "Cancel"},
    };
    SDL_MessageBoxData data;
    SDL_zero(data);
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.window = window_;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    // The box needs the host cursor.
    bool wasVisible = cursorVisible_;
    if (!wasVisible) ShowSystemCursor(true);
    int chosen = 1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        VL_LOG_WARN("message box \"%s\": %s (%s)", caption.c_str(), text.c_str(), SDL_GetError());
        chosen = 1;
    }
    if (!wasVisible) ShowSystemCursor(false);
    return chosen == 2 ? MessageBoxAnswer::Cancel : MessageBoxAnswer::Ok;
}

void SdlBackend::ShowWarningBox(const std::string& caption, const std::string& text) {
    if (!started_ || DummyVideo() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), window_) !=
            0) {
        VL_LOG_WARN("message box \"%s\": %s", caption.c_str(), text.c_str());
    }
}

}  // namespace vl::media
