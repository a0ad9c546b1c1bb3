// A save game made in one of the three procedures of level 3's picture "3h03t03" reloads into
// the one written last, the procedure SceneFind gives for that name.
#include <gtest/gtest.h>

#include "interface/Object.h"
#include "interface/SaveGame.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tests/interface/InterfaceTestSupport.h"

using namespace uitest;

namespace {

class Level3Save : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        StartFiles();
        ObjectReset();
        VarReset();
    }
};

TEST_F(Level3Save, SavedInTheChestReloadsIntoTheLastOfItsName) {
    const levels::LevelScript* script = levels::LevelGetScript(3);
    ASSERT_NE(script, nullptr);
    const SceneProc last = script->scenes[10]->self;
    for (int32_t k : {8, 9, 10}) {
        SCOPED_TRACE(k);
        StartLevel(3);
        SceneGoto(script->scenes[k]->self);
        VarSet(59, 1);
        ObjectGive(10);
        ASSERT_EQ(GameSave("Games\\partie3"), 0);
        SceneGoto(&TestScene);
        StartLevel(1);
        ASSERT_EQ(GameLoad("Games\\partie3"), 0);
        EXPECT_EQ(SceneGetCurrent(), last);
        EXPECT_EQ(VarGet(0), 3);
        EXPECT_EQ(VarGet(59), 1);
        EXPECT_NE(ObjectGetState(10), OBJECT_INITIAL);
    }
}

}  // namespace
