/*
 * Paints the current view into the back surface, by warp or from the TGA picture according to the
 * render mode, and releases it without flipping.
 */
#include "scene/Background.h"

#include "base/GameState.h"
#include "panorama/MyWarp.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"

int32_t GameRedrawBackground() {
    if (g_game.renderMode == RENDER_NONE) return 0;
    uint16_t* surface = nullptr;
    int32_t status = Screen_GetBackSurface(&surface);
    if (status != 0) return status;
    if (surface) {
        if (g_game.renderMode == RENDER_WARP) {
            // A stale snapshot forces a full render, whose result is copied out so that later
            // calls can copy it back instead of warping again. Rows are 640 two-byte pixels, hence
            // 1280.
            if (g_game.snapshotStale) {
                uint16_t* picture = WarpGetPicture();
                if (picture) {
                    WarpSetPitch(g_game.screenPitch / 2);
                    WarpRender(picture, surface);
                }
                if (g_game.snapshot) Screen_CopyOut(surface, g_game.snapshot, 480, 1280);
                g_game.snapshotStale = 0;
            } else if (g_game.snapshot) {
                Screen_CopyIn(g_game.snapshot, surface, 480, 1280);
            }
        } else {
            TgaDraw(surface);
        }
    }
    return Screen_ReleaseBackSurface();
}
