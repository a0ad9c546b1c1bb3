// The end sequence after the last level: the credits rise over the looping video "fin.hns".
#include <cstdio>

#include "base/GameState.h"
#include "interface/EndSequence.h"
#include "interface/ScrollText.h"
#include "media/Log.h"
#include "platform/MyFile.h"
#include "platform/MyScreen.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"
#include "sprites/ResourceSprite.h"
#include "state/Disc.h"
#include "video/HnmPlay.h"

namespace {

int32_t g_framesShown = 0;

// Draws one scroller step and returns the rolling flag. Once a step returns 0 the flag stays 0, so
// later calls only count.
int32_t CreditsHook(uint16_t* surface) {
    ++g_framesShown;
    if (g_game.creditsRolling) g_game.creditsRolling = ScrollTextStep(surface, 0, 480);
    return g_game.creditsRolling;
}

}  // namespace

void GameEndSequence() {
    VoiceClear();
    SoundStop(2);
    char root[256];
    DataRoot(root);
    char path[512];
    std::snprintf(path, sizeof path, "%scredits.dat", root);
    void* block = nullptr;
    uint32_t length = 0;
    // Without the credits file the sequence ends here, with slot 2 already stopped and no video
    // started.
    if (FileLoad(path, &block, &length) != 0) {
        VL_LOG_INFO("end sequence: no credits");
        return;
    }
    VL_LOG_INFO("end sequence: credits over fin.hns");
    // The scroller's lines point into this block, so it is freed only after the final
    // ScrollTextLoad(nullptr, 0) drops them.
    ScrollTextLoad(static_cast<const uint8_t*>(block), static_cast<int32_t>(length));
    ScrollTextReset();
    g_game.creditsRolling = 1;
    Screen_Clear();
    SoundLoad(2, "Data\\zik05.wav");
    SoundSetLoop(2, 1);
    SoundPlaySlot(2, 2);
    HnmSetCreditsHook(CreditsHook);
    // The video is replayed until the credits finish; a missing file or a failed playback also
    // ends the loop.
    while (g_game.creditsRolling) {
        std::snprintf(path, sizeof path, "%s%s%s", root, "misc\\", "fin.hns");
        if (FileExist(path) != 0) break;
        g_framesShown = 0;
        if (HnmPlay(path) != 0) break;
        // A video that shows no frame would loop here for ever.
        if (g_framesShown == 0) break;
    }
    // The hook is removed before the text is dropped, so no later video can step these credits.
    HnmSetCreditsHook(nullptr);
    VL_LOG_INFO("end sequence: over");
    SoundStop(2);
    g_game.creditsRolling = 0;
    ResourceSpriteResetClip();
    ScrollTextLoad(nullptr, 0);
    MemFree(block);
}
