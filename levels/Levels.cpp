// The levels that are built in, and the link from one level's first scene to the next level's
// start procedure. A new level adds its script and its start procedure here.
#include "levels/Levels.h"

#include <iterator>

#include "levels/ScriptIdioms.h"
#include "scene/Music.h"
#include "state/Disc.h"
#include "state/GameVars.h"

namespace {

struct BuiltInLevel {
    const levels::LevelScript* (*script)();
    SceneProc start;
};

const BuiltInLevel kLevels[] = {
    {levels::Level1Script, &level1}, {levels::Level2Script, &level2},
    {levels::Level3Script, &level3}, {levels::Level4Script, &level4},
    {levels::Level5Script, &level5},
};

const BuiltInLevel* Find(int32_t level) {
    for (const BuiltInLevel& l : kLevels) {
        if (l.script()->level == level) return &l;
    }
    return nullptr;
}

}  // namespace

SceneProc LevelStartProc(int32_t level) {
    const BuiltInLevel* l = Find(level);
    return l != nullptr ? l->start : nullptr;
}

SceneProc NextLevelStartProc(int32_t level) {
    const BuiltInLevel* next = nullptr;
    for (const BuiltInLevel& l : kLevels) {
        int32_t n = l.script()->level;
        if (n > level && (next == nullptr || n < next->script()->level)) next = &l;
    }
    return next != nullptr ? next->start : nullptr;
}

bool LevelStartAt(const char* name) {
    SceneProc proc = SceneFind(name);
    if (proc == nullptr) return false;
    // The end-of-level test forgets the music before it goes to the next level's start.
    MusicForget();
    int32_t level = 0;
    bool isStart = false;
    for (const BuiltInLevel& l : kLevels) isStart = isStart || l.start == proc;
    if (!isStart && levels::FindSceneSpec(proc, &level) != nullptr) {
        SelectDisc(levels::LevelGetScript(level)->disc);
        StartLevel(level);
    }
    SceneGoto(proc);
    return true;
}

namespace levels {

const LevelScript* LevelGetScript(int32_t level) {
    const BuiltInLevel* l = Find(level);
    return l != nullptr ? l->script() : nullptr;
}

}  // namespace levels
