/*
 * Runs a display made of up to three 16-bit pixel surfaces in memory and hands finished frames to
 * the current backend. EnumVideoCards has to come before InitFullScreen, which accepts only a card
 * index below the count found there and then creates the surfaces. Drawing code reaches the pixels
 * by surface id, and Flip copies the back surface to the primary, adds a one-time overlay on a
 * separate copy, waits for the frame slot and presents. Failures are shown through
 * ShowDisplayError, which looks up the code in the result table. Pacing, layout choice and pending
 * overlay are file-level state shared by all devices.
 */
#include "media/DisplayDevice.h"

#include <cstdio>
#include <cstring>

#include "media/Backend.h"
#include "media/Screenshot.h"

namespace vl::media {

namespace {

struct ResultName {
    int32_t code;
    const char* name;
};

// DisplayResultName searches these rows from the top. MakeDisplayResult puts 0x8876 in the upper
// half, so 430 becomes 0x887601AE; the general failure codes lie outside that range and are
// therefore given by their named constants.
const ResultName kResults[] = {
    {MakeDisplayResult(5), "DDERR_ALREADYINITIALIZED"},
    {MakeDisplayResult(10), "DDERR_CANNOTATTACHSURFACE"},
    {MakeDisplayResult(20), "DDERR_CANNOTDETACHSURFACE"},
    {MakeDisplayResult(40), "DDERR_CURRENTLYNOTAVAIL"},
    {MakeDisplayResult(55), "DDERR_EXCEPTION"},
    {E_FAIL_RESULT, "DDERR_GENERIC"},
    {MakeDisplayResult(90), "DDERR_HEIGHTALIGN"},
    {MakeDisplayResult(95), "DDERR_INCOMPATIBLEPRIMARY"},
    {MakeDisplayResult(100), "DDERR_INVALIDCAPS"},
    {MakeDisplayResult(110), "DDERR_INVALIDCLIPLIST"},
    {MakeDisplayResult(120), "DDERR_INVALIDMODE"},
    {MakeDisplayResult(130), "DDERR_INVALIDOBJECT"},
    {E_INVALIDARG_RESULT, "DDERR_INVALIDPARAMS"},
    {MakeDisplayResult(145), "DDERR_INVALIDPIXELFORMAT"},
    {MakeDisplayResult(150), "DDERR_INVALIDRECT"},
    {MakeDisplayResult(160), "DDERR_LOCKEDSURFACES"},
    {MakeDisplayResult(170), "DDERR_NO3D"},
    {MakeDisplayResult(180), "DDERR_NOALPHAHW"},
    {MakeDisplayResult(205), "DDERR_NOCLIPLIST"},
    {MakeDisplayResult(210), "DDERR_NOCOLORCONVHW"},
    {MakeDisplayResult(212), "DDERR_NOCOOPERATIVELEVELSET"},
    {MakeDisplayResult(215), "DDERR_NOCOLORKEY"},
    {MakeDisplayResult(220), "DDERR_NOCOLORKEYHW"},
    {MakeDisplayResult(222), "DDERR_NODIRECTDRAWSUPPORT"},
    {MakeDisplayResult(225), "DDERR_NOEXCLUSIVEMODE"},
    {MakeDisplayResult(230), "DDERR_NOFLIPHW"},
    {MakeDisplayResult(240), "DDERR_NOGDI"},
    {MakeDisplayResult(250), "DDERR_NOMIRRORHW"},
    {MakeDisplayResult(255), "DDERR_NOTFOUND"},
    {MakeDisplayResult(260), "DDERR_NOOVERLAYHW"},
    {MakeDisplayResult(280), "DDERR_NORASTEROPHW"},
    {MakeDisplayResult(290), "DDERR_NOROTATIONHW"},
    {MakeDisplayResult(310), "DDERR_NOSTRETCHHW"},
    {MakeDisplayResult(316), "DDERR_NOT4BITCOLOR"},
    {MakeDisplayResult(317), "DDERR_NOT4BITCOLORINDEX"},
    {MakeDisplayResult(320), "DDERR_NOT8BITCOLOR"},
    {MakeDisplayResult(330), "DDERR_NOTEXTUREHW"},
    {MakeDisplayResult(335), "DDERR_NOVSYNCHW"},
    {MakeDisplayResult(340), "DDERR_NOZBUFFERHW"},
    {MakeDisplayResult(350), "DDERR_NOZOVERLAYHW"},
    {MakeDisplayResult(360), "DDERR_OUTOFCAPS"},
    {E_OUTOFMEMORY_RESULT, "DDERR_OUTOFMEMORY"},
    {MakeDisplayResult(380), "DDERR_OUTOFVIDEOMEMORY"},
    {MakeDisplayResult(382), "DDERR_OVERLAYCANTCLIP"},
    {MakeDisplayResult(384), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {MakeDisplayResult(387), "DDERR_PALETTEBUSY"},
    {MakeDisplayResult(400), "DDERR_COLORKEYNOTSET"},
    {MakeDisplayResult(410), "DDERR_SURFACEALREADYATTACHED"},
    {MakeDisplayResult(420), "DDERR_SURFACEALREADYDEPENDENT"},
    {MakeDisplayResult(430), "DDERR_SURFACEBUSY"},
    {MakeDisplayResult(435), "DDERR_CANTLOCKSURFACE"},
    {MakeDisplayResult(440), "DDERR_SURFACEISOBSCURED"},
    {MakeDisplayResult(450), "DDERR_SURFACELOST"},
    {MakeDisplayResult(460), "DDERR_SURFACENOTATTACHED"},
    {MakeDisplayResult(470), "DDERR_TOOBIGHEIGHT"},
    {MakeDisplayResult(480), "DDERR_TOOBIGSIZE"},
    {MakeDisplayResult(490), "DDERR_TOOBIGWIDTH"},
    {E_NOTIMPL_RESULT, "DDERR_UNSUPPORTED"},
    {MakeDisplayResult(510), "DDERR_UNSUPPORTEDFORMAT"},
    {MakeDisplayResult(520), "DDERR_UNSUPPORTEDMASK"},
    {MakeDisplayResult(537), "DDERR_VERTICALBLANKINPROGRESS"},
    {MakeDisplayResult(540), "DDERR_WASSTILLDRAWING"},
    {MakeDisplayResult(560), "DDERR_XALIGN"},
    {MakeDisplayResult(561), "DDERR_INVALIDDIRECTDRAWGUID"},
    {MakeDisplayResult(562), "DDERR_DIRECTDRAWALREADYCREATED"},
    {MakeDisplayResult(563), "DDERR_NODIRECTDRAWHW"},
    {MakeDisplayResult(564), "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {MakeDisplayResult(565), "DDERR_NOEMULATION"},
    {MakeDisplayResult(566), "DDERR_REGIONTOOSMALL"},
    {MakeDisplayResult(567), "DDERR_CLIPPERISUSINGHWND"},
    {MakeDisplayResult(568), "DDERR_NOCLIPPERATTACHED"},
    {MakeDisplayResult(569), "DDERR_NOHWND"},
    {MakeDisplayResult(570), "DDERR_HWNDSUBCLASSED"},
    {MakeDisplayResult(571), "DDERR_HWNDALREADYSET"},
    {MakeDisplayResult(572), "DDERR_NOPALETTEATTACHED"},
    {MakeDisplayResult(573), "DDERR_NOPALETTEHW"},
    {MakeDisplayResult(574), "DDERR_BLTFASTCANTCLIP"},
    {MakeDisplayResult(575), "DDERR_NOBLTHW"},
    {MakeDisplayResult(576), "DDERR_NODDROPSHW"},
    {MakeDisplayResult(577), "DDERR_OVERLAYNOTVISIBLE"},
    {MakeDisplayResult(578), "DDERR_NOOVERLAYDEST"},
    {MakeDisplayResult(579), "DDERR_INVALIDPOSITION"},
    {MakeDisplayResult(580), "DDERR_NOTAOVERLAYSURFACE"},
    {MakeDisplayResult(581), "DDERR_EXCLUSIVEMODEALREADYSET"},
    {MakeDisplayResult(582), "DDERR_NOTFLIPPABLE"},
    {MakeDisplayResult(583), "DDERR_CANTDUPLICATE"},
    {MakeDisplayResult(584), "DDERR_NOTLOCKED"},
    {MakeDisplayResult(585), "DDERR_CANTCREATEDC"},
    {MakeDisplayResult(586), "DDERR_NODC"},
    {MakeDisplayResult(587), "DDERR_WRONGMODE"},
    {MakeDisplayResult(588), "DDERR_IMPLICITLYCREATED"},
    {MakeDisplayResult(589), "DDERR_NOTPALETTIZED"},
    {MakeDisplayResult(590), "DDERR_UNSUPPORTEDMODE"},
    {MakeDisplayResult(591), "DDERR_NOMIPMAPHW"},
    {MakeDisplayResult(592), "DDERR_INVALIDSURFACETYPE"},
    {MakeDisplayResult(620), "DDERR_DCALREADYCREATED"},
    {MakeDisplayResult(640), "DDERR_CANTPAGELOCK"},
    {MakeDisplayResult(660), "DDERR_CANTPAGEUNLOCK"},
    {MakeDisplayResult(680), "DDERR_NOTPAGELOCKED"},
    {CO_E_NOTINITIALIZED_RESULT, "DDERR_NOTINITIALIZED"},
};

// Frames a second; 0 switches off the wait in Flip.
int g_framePacing = 0;  // the entry point sets --fps
// InitFullScreen reads this when it creates the surfaces, so a later change does not reach
// surfaces that already exist.
int g_pixelChoice = 0;
FrameOverlay g_nextOverlay = nullptr;

// The caller owns the result and must release it with delete[]. The n + 1 bytes take in the
// terminating zero; text must not be null.
char* CopyText(const char* text) {
    size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

// The text returned is a string literal, so it stays valid and must not be freed. Success (0) has
// no row and gives null like an unknown code, so callers need a fallback.
const char* DisplayResultName(int32_t code) {
    for (const ResultName& row : kResults) {
        if (row.code == code) return row.name;
    }
    return nullptr;
}

int DisplayResultCount() {
    return static_cast<int>(sizeof kResults / sizeof kResults[0]);
}

// A negative rate becomes 0, which leaves Flip only one test to make before it divides by the
// rate.
void SetFramePacing(int fps) {
    g_framePacing = fps < 0 ? 0 : fps;
}
int GetFramePacing() {
    return g_framePacing;
}
// Anything but 15 or 16 falls back to 0, the backend's choice; 24, for instance, is stored as 0.
void SetPixelLayoutChoice(int pixelBits) {
    g_pixelChoice = (pixelBits == 15 || pixelBits == 16) ? pixelBits : 0;
}
int GetPixelLayoutChoice() {
    return g_pixelChoice;
}

// The fallback text is what ShowDisplayError prints for a code without a row in the table.
DisplayDevice::DisplayDevice() : fallbackText_("Erreur Inconnue") {}

// Works at any stage of the device's life: unused slots are null, which delete and delete[]
// accept, and surfaces still open are freed without a CloseDisplay before.
DisplayDevice::~DisplayDevice() {
    for (int i = 0; i < 4; ++i) {
        delete[] cardDescriptions_[i];
        delete[] cardDriverNames_[i];
    }
    for (Surface*& s : surfaces_) {
        delete s;
        s = nullptr;
    }
}

// The index is checked against the cards found, not the four slots, so the answer is null before
// EnumVideoCards. The device owns the text, which lasts until the next EnumVideoCards or the
// destructor.
const char* DisplayDevice::CardDescription(int index) const {
    return (index >= 0 && index < cardCount_) ? cardDescriptions_[index] : nullptr;
}

const char* DisplayDevice::CardDriverName(int index) const {
    return (index >= 0 && index < cardCount_) ? cardDriverNames_[index] : nullptr;
}

void DisplayDevice::ShowDisplayError(const char* caption, int32_t code) {
    const char* text = DisplayResultName(code);
    reporter_.Show(caption, text ? text : fallbackText_);
}

// Ids count from 1, so id 2 picks kNames[1], "Back Surface 1". The longest name has 15 characters
// and fits the 24-byte buffer with its zero.
void DisplayDevice::SetSurfaceName(int32_t id) {
    static const char* const kNames[] = {"Primary Surface", "Back Surface 1", "Back Surface 2"};
    if (id >= 1 && id <= 3) std::snprintf(surfaceName_, sizeof surfaceName_, "%s", kNames[id - 1]);
}

// Relies on SetSurfaceName having been called for the surface concerned. The longest prefix used
// here, 22 characters, plus a 15-character name stays within the 64 bytes; snprintf would cut
// anything longer.
void DisplayDevice::ShowWithName(const char* prefix, int32_t code) {
    std::snprintf(messageText_, sizeof messageText_, "%s%s", prefix, surfaceName_);
    ShowDisplayError(messageText_, code);
}

// Null covers three cases at once: an id outside 1 to 3, a back surface that was not asked for,
// and a display that is not open. The callers' single null test depends on that.
Surface* DisplayDevice::SurfaceById(int32_t id) {
    if (id < 1 || id > 3) return nullptr;
    return surfaces_[id - 1];
}

bool DisplayDevice::WindowMinimised() {
    return CurrentBackend().IsMinimised();
}

// Can be called again: the old texts are released and their pointers cleared before new ones are
// stored, so nothing is freed twice. With one card found, only index 0 gets past InitFullScreen.
int32_t DisplayDevice::EnumVideoCards(void* window) {
    window_ = window;
    for (int i = 0; i < 4; ++i) {
        delete[] cardDescriptions_[i];
        delete[] cardDriverNames_[i];
        cardDescriptions_[i] = cardDriverNames_[i] = nullptr;
    }
    cardCount_ = 0;
    // One display: the backend's.
    cardDescriptions_[0] = CopyText("Vorlanque frame display");
    cardDriverNames_[0] = CopyText(CurrentBackend().Name());
    cardCount_ = 1;
    return cardCount_;
}

// Refusals are tested in a fixed order: already open, back surface count, card, then mode. Each
// one shows its message and returns before a surface is created, with *pixelFormat left at 0;
// success sets it to 15 or 16.
int32_t DisplayDevice::InitFullScreen(int32_t card, int32_t width, int32_t height,
                                      int32_t bitsPerPixel, int32_t backCount,
                                      int32_t* pixelFormat) {
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    bytesPerPixel_ = bitsPerPixel / 8;
    backCount_ = backCount;
    if (pixelFormat) *pixelFormat = 0;
    if (initialised_) {
        ShowDisplayError("Direct Draw is already Initialised !!!", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    // The primary and two back surfaces fill the three slots of surfaces_; a larger count would
    // make the loop below write past the array.
    if (backCount > 2 || backCount < 0) {
        ShowDisplayError("You want more than 2 back surfaces !!!", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    // Before EnumVideoCards the count is 0, so every card index is refused.
    if (card < 0 || card >= cardCount_) {
        ShowDisplayError("NumVideoCard too high !!!", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    // The frame is held as 16-bit pixels; other depths are not offered.
    if (bitsPerPixel != 16 || width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        int32_t code = MakeDisplayResult(590);  // DDERR_UNSUPPORTEDMODE
        ShowDisplayError("SetDisplayMode Error", code);
        return code;
    }
    // An explicit choice goes before the backend's preference. The next line turns everything
    // except 15 into 16, which leaves the masks below just two cases.
    int bits = g_pixelChoice ? g_pixelChoice : CurrentBackend().PreferredPixelBits();
    pixelBits_ = bits == 15 ? 15 : 16;
    // The bound is inclusive because slot 0 is the primary: a backCount of 1 makes two surfaces.
    for (int i = 0; i <= backCount; ++i) {
        Surface* s = new Surface;
        s->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        s->desc.width = width;
        s->desc.height = height;
        // Pitch is in bytes, two a pixel: a width of 640 gives 1280.
        s->desc.pitch = width * 2;
        // This points into the vector's own storage, so it has to be set again whenever the vector
        // may have moved, as Flip does after its copy.
        s->desc.pixels = s->pixels.data();
        s->desc.bitsPerPixel = 16;
        // With 5-5-5, red sits in bits 10 to 14 and green in 5 to 9; with 5-6-5, red is in 11 to
        // 15 and green in 5 to 10. Blue is the low five bits in both.
        s->desc.redMask = pixelBits_ == 15 ? 0x7C00 : 0xF800;
        s->desc.greenMask = pixelBits_ == 15 ? 0x03E0 : 0x07E0;
        s->desc.blueMask = 0x001F;
        surfaces_[i] = s;
    }
    // The back surfaces are plain memory: every flip copies.
    copyFlip_ = true;
    initialised_ = true;
    framesPresented_ = 0;
    // Zero means no schedule yet, so the first paced Flip takes the current time as its start.
    nextFrameMicros_ = 0;
    if (pixelFormat) *pixelFormat = pixelBits_;
    return 0;
}

// Pixel and surface pointers handed out earlier dangle after this call. The card list is kept, so
// InitFullScreen can follow without another EnumVideoCards.
int32_t DisplayDevice::CloseDisplay() {
    if (!initialised_) {
        ShowDisplayError("Direct Draw is already Closed !!!", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    for (Surface*& s : surfaces_) {
        delete s;
        s = nullptr;
    }
    initialised_ = false;
    return 0;
}

// The device keeps ownership of the surface. With two back surfaces, Flip exchanges what ids 2 and
// 3 refer to, so a pointer kept over a flip may belong to the other id.
int32_t DisplayDevice::GetSurface(int32_t id, Surface** surface) {
    SetSurfaceName(id);
    Surface* s = SurfaceById(id);
    if (!s) {
        ShowWithName("GetSurface Error, ", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    if (surface) *surface = s;
    return 0;
}

// The description is copied, but its pixels field still points at the live surface memory.
int32_t DisplayDevice::GetSurfaceDesc(int32_t id, SurfaceDesc* desc) {
    SetSurfaceName(id);
    Surface* s = SurfaceById(id);
    if (!s) {
        ShowWithName("GetSurfaceDesc Error, ", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    if (desc) *desc = s->desc;
    return 0;
}

int32_t DisplayDevice::RestoreSurface(int32_t) {
    // Memory surfaces are never lost.
    return 0;
}

// One context_ serves every surface, so a second call redirects the view that the first call
// returned.
int32_t DisplayDevice::GethDC(int32_t id, DeviceContext** context) {
    SetSurfaceName(id);
    Surface* s = SurfaceById(id);
    if (!s) {
        ShowDisplayError("GethDC Error", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    context_.pixels = s->pixels.data();
    context_.pitch = s->desc.pitch;
    context_.width = s->desc.width;
    context_.height = s->desc.height;
    context_.pixelBits = pixelBits_;
    if (context) *context = &context_;
    return 0;
}

// A null context is accepted; any other must be the one GethDC hands out. There is nothing to
// free, because the context is a member and drawing went straight to the surface.
int32_t DisplayDevice::ReleasehDC(int32_t id, DeviceContext* context) {
    if (!SurfaceById(id) || (context && context != &context_)) {
        ShowDisplayError("ReleasehDC Error", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    return 0;
}

// A zero result is not enough to start drawing: with the window minimised, *pixels is null and
// *pitch is left as it was. Callers must test the pointer too, as ClearSurface does.
int32_t DisplayDevice::LockSurface(int32_t id, void** pixels, int32_t* pitch) {
    if (WindowMinimised()) {
        if (pixels) *pixels = nullptr;
        return 0;
    }
    SetSurfaceName(id);
    Surface* s = SurfaceById(id);
    if (!s) {
        ShowWithName("GetSurfaceDesc Error, ", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    s->locked = true;
    if (pixels) *pixels = s->pixels.data();
    if (pitch) *pitch = s->desc.pitch;
    return 0;
}

int32_t DisplayDevice::UnLockSurface(int32_t id) {
    if (WindowMinimised()) return 0;
    SetSurfaceName(id);
    Surface* s = SurfaceById(id);
    if (!s) {
        ShowWithName("UnLockSurface Error, ", MakeDisplayResult(584));  // DDERR_NOTLOCKED
        return MakeDisplayResult(584);
    }
    s->locked = false;
    return 0;
}

void SetNextFrameOverlay(FrameOverlay overlay) {
    g_nextOverlay = overlay;
}

int32_t DisplayDevice::Flip(int32_t) {
    // Nothing can be shown in these cases, so the call succeeds without presenting, waiting or
    // counting a frame. The overlay is dropped so that it does not turn up on a later frame.
    if (WindowMinimised() || backCount_ == 0) {
        g_nextOverlay = nullptr;
        return 0;
    }
    Surface* primary = surfaces_[0];
    Surface* back = surfaces_[1];
    if (!initialised_ || !primary || !back) {
        ShowDisplayError("Flip FullScreen mode (Video 1Mo) Error", E_FAIL_RESULT);
        return E_FAIL_RESULT;
    }
    // Cleared before the overlay runs, so that the overlay function can arm itself again for the
    // following frame.
    const FrameOverlay overlay = g_nextOverlay;
    g_nextOverlay = nullptr;
    // This copies the pixels; the back surface keeps its own. The pointer in the description is
    // then refreshed in case the vector changed its storage.
    primary->pixels = back->pixels;
    primary->desc.pixels = primary->pixels.data();
    const uint16_t* shown = primary->pixels.data();
    if (overlay) {
        overlaid_ = primary->pixels;
        // The overlay expects its pitch in pixels while the description holds bytes: 1280 / 2 =
        // 640.
        overlay(overlaid_.data(), width_, height_, primary->desc.pitch / 2, pixelBits_);
        shown = overlaid_.data();
    }

    Backend& backend = CurrentBackend();
    if (g_framePacing > 0) {
        // Sleep until this frame's slot; a late frame starts the schedule again from now.
        uint64_t slot = 1000000u / static_cast<uint64_t>(g_framePacing);
        uint64_t now = backend.NowMicroseconds();
        // At 30 frames a second a slot is 33333 microseconds. With a frame due at 100000: at 90000
        // it sleeps 10000 and the next is due at 133333; at 110000 it goes on at once and the next
        // is still due at 133333, so a small delay is caught up; at 140000, more than a slot late,
        // the schedule restarts and the next is due at 173333.
        if (nextFrameMicros_ == 0 || now > nextFrameMicros_ + slot) {
            nextFrameMicros_ = now;
        } else if (nextFrameMicros_ > now) {
            backend.SleepMicroseconds(nextFrameMicros_ - now);
        }
        nextFrameMicros_ += slot;
    }
    backend.Present(shown, width_, height_, primary->desc.pitch, pixelBits_);
    ++framesPresented_;
    // Given the same pixels as Present, so an overlay is part of the saved picture.
    ScreenshotOnKey(shown, width_, height_, primary->desc.pitch, pixelBits_);

    // The surface just copied becomes id 3 and the older one id 2. Drawing code must therefore ask
    // for its surface by id again after each flip.
    if (backCount_ == 2) std::swap(surfaces_[1], surfaces_[2]);
    return 0;
}

int32_t DisplayDevice::FliptoGDISurface() {
    // The window's own drawing and the frame share one surface here: nothing to flip.
    return 0;
}

// Clears through the lock so that a minimised window, which yields null pixels, simply skips the
// loop. Zero is black in both layouts, and the row pointer is a byte pointer because pitch counts
// bytes.
int32_t DisplayDevice::ClearSurface(int32_t id) {
    void* pixels = nullptr;
    int32_t pitch = 0;
    int32_t result = LockSurface(id, &pixels, &pitch);
    if (result != 0) return result;
    if (pixels) {
        uint8_t* row = static_cast<uint8_t*>(pixels);
        for (int32_t y = 0; y < height_; ++y) {
            std::memset(row, 0, static_cast<size_t>(width_) * 2);
            row += pitch;
        }
    }
    return UnLockSurface(id);
}

}  // namespace vl::media
