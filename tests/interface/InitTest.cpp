// The start of the objects, the interface and the fonts: every sprite comes from the content,
// a missing one stops the start with the module's own diagnosis.
#include <filesystem>

#include "base/GameState.h"
#include "base/MyError.h"
#include "interface/Interf.h"
#include "interface/MyFont.h"
#include "interface/Object.h"
#include "state/Disc.h"
#include "tests/interface/InterfaceTestSupport.h"

namespace fs = std::filesystem;
using namespace uitest;

namespace {

class Init : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        WriteContent();
        StartFiles();
        DiscSetLetter(1, 'd');
    }
    void TearDown() override {
        ObjectShutdown();
        InterfaceShutdown();
        FontShutdown();
        Env::TearDown();
    }
};

}  // namespace

TEST_F(Init, EveryObjectRowWithASpriteNameGetsItsSprite) {
    ASSERT_EQ(ObjectInit(), 0);
    int loaded = 0;
    for (int n = 0; n < kObjectCount; ++n) {
        const ObjectRecord* row = ObjectGetRecord(n);
        bool named = row->spriteName != nullptr && row->spriteName[0] != '\0';
        EXPECT_EQ(row->sprite != nullptr, named) << n;
        loaded += named;
    }
    EXPECT_EQ(loaded, 89);
    EXPECT_EQ(ObjectGetHeld(), kObjectNone);
    // Rows sharing a file load it once each.
    EXPECT_NE(ObjectGetSprite(14), ObjectGetSprite(31));
}

TEST_F(Init, AMissingSpriteStopsTheStartWithItsModulesDiagnosis) {
    struct Case {
        const char* file;
        int32_t (*init)();
        const char* diagnose;
        const char* module;
    };
    const Case cases[] = {
        {"sprites/Objets/Casquett.spr", ObjectInit, "Object Failure.", "Object"},
        {"sprites/Interface/fiole2.spr", InterfaceInit, "Interface Init Failure.", "Interf"},
        {"sprites/Interface/menu3-on07.spr", InterfaceInit, "Interface Init Failure.", "Interf"},
        {"sprites/Fontes/font01.crf", FontInit, "Font load Failure.", "MyFont"},
    };
    for (const Case& c : cases) {
        std::string path = disc_ + "/" + c.file;
        std::vector<uint8_t> keep = ReadFile(path);
        fs::remove(path);
        ErrorReset();
        EXPECT_EQ(c.init(), 3) << c.file;
        EXPECT_STREQ(ErrorGet().diagnose, c.diagnose) << c.file;
        EXPECT_STREQ(ErrorGet().file, c.module) << c.file;
        WriteFile(path, keep);
        EXPECT_EQ(c.init(), 0) << c.file;
    }
    // Missing sprite-font letters are not errors. (Names match without case, so a capital
    // missing from Maj1 would still come from Min1's small letter.)
    fs::remove(disc_ + "/sprites/Fontes/Maj1/Q.spr");
    fs::remove(disc_ + "/sprites/Fontes/Min1/q.spr");
    EXPECT_EQ(FontInit(), 0);
    EXPECT_EQ(FontSpriteTextWidth("Q"), 0);
    EXPECT_EQ(FontSpriteTextWidth("R"), 8);
}
