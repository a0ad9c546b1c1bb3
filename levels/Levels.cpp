// The levels that are built in, and the link from one level's first scene to the next level's
// start procedure. A new level adds its script and its start procedure here.
#include "levels/Levels.h"

#include "levels/ScriptIdioms.h"

namespace {

struct BuiltInLevel {
    const levels::LevelScript* (*script)();
    SceneProc start;
};

const BuiltInLevel kLevels[] = {
    {levels::Level1Script, &level1},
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

namespace levels {

const LevelScript* LevelGetScript(int32_t level) {
    const BuiltInLevel* l = Find(level);
    return l != nullptr ? l->script() : nullptr;
}

}  // namespace levels
