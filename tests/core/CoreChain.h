// The start-up chain's steps that the core and viewer tests need, in chain order (window,
// screen, panorama buffer, files, disc 1, timer, sprites, zones, mouse, scene engine);
// header-only so that every test area can start the same modules. GameShutdown stops them.
#pragma once

#include <cstdint>

#include "base/MyError.h"
#include "base/MyWind.h"
#include "panorama/MyWarp.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "platform/MyTimer.h"
#include "program/Game.h"
#include "scene/SceneEngine.h"
#include "sprites/ResourceSprite.h"
#include "state/Disc.h"

namespace coretest {

// 0, or the status of the first step that failed (the steps after it are not run).
inline int32_t StartCoreModules() {
    using Step = int32_t (*)();
    static const Step kSteps[] = {
        GameInitGlobals, ErrorInit, MemInit,
        KeybInit,        WindInit,  Screen_Init,
        WarpInit,        FileInit,  [] { return SelectDisc(1); },
        TimerInit,       TgaInit,   ResourceSpriteStart,
        ZoneStart,       MouseInit, SceneStart,
    };
    for (Step step : kSteps) {
        const int32_t status = step();
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace coretest
