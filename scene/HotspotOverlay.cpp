#include "scene/HotspotOverlay.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "base/BlockFont.h"
#include "base/GameState.h"
#include "media/DisplayDevice.h"
#include "panorama/MyWarp.h"
#include "platform/MyKeyb.h"
#include "scene/SceneEngine.h"

namespace {

bool g_shown = false;
bool g_keyWasDown = false;
int32_t g_highlight = -1;

constexpr int kGlyphWidth = kBlockGlyphWidth, kGlyphHeight = kBlockGlyphHeight, kAdvance = 6;
constexpr int kLabelHeight = kGlyphHeight + 2;

// A character the face lacks shows as '?'.
const uint8_t* GlyphOf(char c) {
    const uint8_t* rows = BlockGlyphRows(c);
    return rows ? rows : BlockGlyphRows('?');
}

uint16_t Pack(const uint8_t rgb[3], int pixelBits) {
    if (pixelBits == 15)
        return static_cast<uint16_t>(((rgb[0] >> 3) << 10) | ((rgb[1] >> 3) << 5) | (rgb[2] >> 3));
    return static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
}

class Canvas {
  public:
    Canvas(uint16_t* pixels, int width, int height, int pitch)
        : pixels_(pixels), width_(width), height_(height), pitch_(pitch) {}

    void Fill(int x0, int y0, int w, int h, uint16_t colour) {
        const int x1 = std::min(width_, x0 + w), y1 = std::min(height_, y0 + h);
        for (int y = std::max(0, y0); y < y1; ++y) {
            for (int x = std::max(0, x0); x < x1; ++x) pixels_[y * pitch_ + x] = colour;
        }
    }

    // Text on a black box whose top-left corner is (x, y), moved to lie wholly on the frame.
    void Label(int x, int y, const std::string& text, uint16_t colour, uint16_t box) {
        const int w = static_cast<int>(text.size()) * kAdvance + 1;
        x = std::clamp(x, 0, std::max(0, width_ - w));
        y = std::clamp(y, 0, std::max(0, height_ - kLabelHeight));
        Fill(x, y, w, kLabelHeight, box);
        for (size_t i = 0; i < text.size(); ++i) {
            const uint8_t* rows = GlyphOf(text[i]);
            const int gx = x + 1 + static_cast<int>(i) * kAdvance;
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int col = 0; col < kGlyphWidth; ++col) {
                    if (rows[row] & (0x10 >> col)) Fill(gx + col, y + 1 + row, 1, 1, colour);
                }
            }
        }
    }

    void Set(int x, int y, uint16_t colour) { pixels_[y * pitch_ + x] = colour; }

  private:
    uint16_t* pixels_;
    int width_, height_, pitch_;
};

bool Inside(const Zone& z, int64_t x, int64_t y) {
    return y >= z.top && y <= z.bottom && x >= z.left && x <= z.right;
}

}  // namespace

void HotspotKindColour(int32_t kind, bool disabled, uint8_t rgb[3]) {
    switch (kind) {
        case ZONE_GO:
            rgb[0] = 40, rgb[1] = 230, rgb[2] = 40;
            break;
        case ZONE_LOOK:
            rgb[0] = 255, rgb[1] = 225, rgb[2] = 0;
            break;
        case ZONE_TAKE:
            rgb[0] = 255, rgb[1] = 50, rgb[2] = 50;
            break;
        case ZONE_USE:
            rgb[0] = 60, rgb[1] = 150, rgb[2] = 255;
            break;
        default:
            rgb[0] = rgb[1] = rgb[2] = 255;
            break;
    }
    if (disabled) {
        for (int i = 0; i < 3; ++i) rgb[i] = static_cast<uint8_t>(rgb[i] * 11 / 20);
    }
}

void HotspotOverlayDraw(uint16_t* pixels, int width, int height, int pitchPixels, int pixelBits) {
    if (!pixels || width <= 0 || height <= 0 || pitchPixels < width) return;
    const bool panorama = g_game.renderMode == RENDER_WARP;
    uint32_t count = 0;
    const Zone* zones = SceneGetZones(&count);
    if (!zones) count = 0;
    count = std::min<uint32_t>(count, kZoneMax);

    // Which zones each screen pixel lies in, one bit a zone, and each zone's extent on screen.
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    static std::vector<uint32_t> inside;
    inside.assign(size, 0);
    // Where each zone's label goes: its visible pixel nearest the frame's top-left corner.
    struct Extent {
        int minX = INT32_MAX, minY = INT32_MAX;
    };
    Extent extent[kZoneMax];
    auto note = [&](uint32_t i, int x, int y) {
        const int64_t best =
            int64_t{extent[i].minX} + extent[i].minY;  // twice INT32_MAX until one is noted
        if (extent[i].minY == INT32_MAX || x + y < best || (x + y == best && y < extent[i].minY))
            extent[i].minX = x, extent[i].minY = y;
    };
    if (panorama) {
        // The projection is bilinear over cells of 16 x 16 pixels: the picture points of a
        // cell's corners bound the whole cell's, so each cell tests only the zones that can
        // reach it (all of them where the cell spans the picture's seam).
        constexpr int kCell = 16, kMargin = 2;
        for (int cy = 0; cy < height; cy += kCell) {
            for (int cx = 0; cx < width; cx += kCell) {
                const int xe = std::min(cx + kCell, width) - 1,
                          ye = std::min(cy + kCell, height) - 1;
                int32_t minC = INT32_MAX, maxC = INT32_MIN, minR = INT32_MAX, maxR = INT32_MIN;
                for (int corner = 0; corner < 4; ++corner) {
                    int32_t c = 0, r = 0;
                    WarpScreenToPicture(corner & 1 ? xe : cx, corner & 2 ? ye : cy, &c, &r);
                    minC = std::min(minC, c), maxC = std::max(maxC, c);
                    minR = std::min(minR, r), maxR = std::max(maxR, r);
                }
                const bool seam = maxC - minC > kWarpWidth / 2;
                uint32_t candidates[kZoneMax];
                uint32_t n = 0;
                for (uint32_t i = 0; i < count; ++i) {
                    const Zone& z = zones[i];
                    const bool rows =
                        int64_t{z.top} <= maxR + kMargin && int64_t{z.bottom} >= minR - kMargin;
                    const bool columns = seam || (int64_t{z.left} <= maxC + kMargin &&
                                                  int64_t{z.right} >= minC - kMargin);
                    if (rows && columns) candidates[n++] = i;
                }
                if (n == 0) continue;
                for (int y = cy; y <= ye; ++y) {
                    for (int x = cx; x <= xe; ++x) {
                        int32_t px = 0, py = 0;
                        WarpScreenToPicture(x, y, &px, &py);
                        uint32_t bits = 0;
                        for (uint32_t k = 0; k < n; ++k) {
                            const uint32_t i = candidates[k];
                            if (!Inside(zones[i], px, py)) continue;
                            bits |= 1u << i;
                            note(i, x, y);
                        }
                        inside[static_cast<size_t>(y) * width + x] = bits;
                    }
                }
            }
        }
    } else {
        // A still's zones are in the frame's own pixels: each fills its rectangle.
        for (uint32_t i = 0; i < count; ++i) {
            const Zone& z = zones[i];
            const int64_t x0 = z.left, y0 = z.top;
            const int64_t x1 = std::min<int64_t>(z.right, width - 1);
            const int64_t y1 = std::min<int64_t>(z.bottom, height - 1);
            if (x0 > x1 || y0 > y1) continue;
            note(i, static_cast<int>(x0), static_cast<int>(y0));
            for (int64_t y = y0; y <= y1; ++y) {
                uint32_t* row = &inside[static_cast<size_t>(y) * width];
                for (int64_t x = x0; x <= x1; ++x) row[x] |= 1u << i;
            }
        }
    }

    // A pixel is on a zone's outline when a neighbour up to three pixels away across or down
    // lies outside it: two pixels of the kind's colour at the edge, one of black within. Past
    // the frame's border a still ends (its zones are outlined there); a panorama goes on.
    auto at = [&](int x, int y, uint32_t self) -> uint32_t {
        if (x < 0 || y < 0 || x >= width || y >= height) return panorama ? self : 0;
        return inside[static_cast<size_t>(y) * width + x];
    };
    uint16_t colour[kZoneMax], text[kZoneMax];
    bool dashed[kZoneMax];
    const uint8_t white[3] = {255, 255, 255};
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t rgb[3];
        HotspotKindColour(zones[i].kind, zones[i].disabled != 0, rgb);
        colour[i] = Pack(static_cast<int32_t>(i) == g_highlight ? white : rgb, pixelBits);
        // Labels keep the full colour: dim text on black would not read.
        HotspotKindColour(zones[i].kind, false, rgb);
        text[i] = Pack(rgb, pixelBits);
        dashed[i] = zones[i].disabled != 0;
    }
    const uint8_t black[3] = {0, 0, 0};
    const uint16_t box = Pack(black, pixelBits);
    Canvas canvas(pixels, width, height, pitchPixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t self = inside[static_cast<size_t>(y) * width + x];
            if (self == 0) continue;
            uint32_t near = 0, third = 0;
            const bool interior = x >= 3 && y >= 3 && x < width - 3 && y < height - 3;
            for (int d = 1; d <= 3; ++d) {
                uint32_t all;
                if (interior) {
                    const uint32_t* p = &inside[static_cast<size_t>(y) * width + x];
                    all = p[-d] & p[d] & p[-d * width] & p[d * width];
                } else {
                    all = at(x - d, y, self) & at(x + d, y, self) & at(x, y - d, self) &
                          at(x, y + d, self);
                }
                (d < 3 ? near : third) |= self & ~all;
            }
            const uint32_t edge = near | third;
            if (edge == 0) continue;
            // The first zone declared is the one a click finds: its outline lies on top, but
            // for the highlighted one.
            uint32_t first = static_cast<uint32_t>(__builtin_ctz(edge));
            if (g_highlight >= 0 && g_highlight < kZoneMax && ((edge >> g_highlight) & 1u))
                first = static_cast<uint32_t>(g_highlight);
            if (dashed[first] && ((x >> 2) + (y >> 2)) % 2 != 0) continue;
            canvas.Set(x, y, (near >> first) & 1u ? colour[first] : box);
        }
    }

    // Labels last to first, so that the first declared stays readable where they overlap.
    for (uint32_t n = count; n-- > 0;) {
        if (extent[n].minY == INT32_MAX) continue;
        std::string label = std::to_string(n) + " " + ZoneKindName(zones[n].kind);
        if (zones[n].disabled) label += " off";
        // A rectangle the zone file moved is told apart from the game's own.
        uint32_t builtIn[4];
        if (ZoneBuiltInRect(static_cast<int32_t>(n), builtIn) &&
            (builtIn[0] != zones[n].top || builtIn[1] != zones[n].left ||
             builtIn[2] != zones[n].bottom || builtIn[3] != zones[n].right))
            label += " fitted";
        canvas.Label(extent[n].minX + 4, extent[n].minY + 4, label, text[n], box);
    }
    char name[256] = {};
    SceneGetName(name);
    canvas.Label(2, height - kLabelHeight - 2,
                 std::string(panorama ? "panorama " : "still ") + name, Pack(white, pixelBits),
                 box);
}

void HotspotsSetHighlight(int32_t index) {
    g_highlight = index;
}

void HotspotDrawText(uint16_t* pixels, int width, int height, int pitchPixels, int pixelBits, int x,
                     int y, const char* text, const uint8_t rgb[3]) {
    if (!pixels || width <= 0 || height <= 0 || pitchPixels < width || !text) return;
    const uint8_t black[3] = {0, 0, 0};
    Canvas(pixels, width, height, pitchPixels)
        .Label(x, y, text, Pack(rgb, pixelBits), Pack(black, pixelBits));
}

void HotspotFillBox(uint16_t* pixels, int width, int height, int pitchPixels, int pixelBits, int x,
                    int y, int w, int h, const uint8_t rgb[3]) {
    if (!pixels || width <= 0 || height <= 0 || pitchPixels < width) return;
    Canvas(pixels, width, height, pitchPixels).Fill(x, y, w, h, Pack(rgb, pixelBits));
}

bool HotspotsShown() {
    return g_shown;
}

void HotspotsSetShown(bool shown) {
    g_shown = shown;
}

void HotspotsFrame() {
    const bool down = KeybIsDown(kHotspotKey) != 0;
    if (down && !g_keyWasDown) g_shown = !g_shown;
    g_keyWasDown = down;
    if (!g_shown || g_game.interfaceOpen) return;
    if (g_game.renderMode != RENDER_WARP && g_game.renderMode != RENDER_STILL) return;
    vl::media::SetNextFrameOverlay(HotspotOverlayDraw);
}
