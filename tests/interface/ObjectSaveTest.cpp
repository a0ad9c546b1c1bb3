// Objects, inventory, game variables and save games.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/GameState.h"
#include "base/MyError.h"
#include "interface/Interf.h"
#include "interface/Inventory.h"
#include "interface/Object.h"
#include "interface/SaveGame.h"
#include "panorama/MyWarp.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "state/SaveIo.h"
#include "tests/interface/InterfaceTestSupport.h"

namespace fs = std::filesystem;
using namespace uitest;

namespace {

// Checks the object table, the three inventory pages, the game variables and the save file that
// carries them. This state is global to the process, so tests that change it begin with
// FreshTables, called directly or by the SaveGame fixture. The round-trip tests save, move to
// another scene and level, then load, so that the old values can only come back from the file.
// Other tests build a file byte by byte to show how loading treats a wrong, short or damaged one.
void FreshTables() {
    ObjectReset();
    InventoryClear();
    ObjectSetHeld(kObjectNone);
    VarReset();
    // A flag left set by an earlier test would make InventoryTake ignore its click.
    g_game.leftClickTaken = 0;
}

// Hot spot in the middle of a rectangle.
int32_t MidX(const InventoryRect* r) {
    return (r->left + r->right) / 2;
}
int32_t MidY(const InventoryRect* r) {
    return (r->top + r->bottom) / 2;
}

}  // namespace

TEST(Object, TableRowsAndStateNames) {
    EXPECT_STREQ(ObjectGetRecord(59)->spriteName, "Casquett");
    EXPECT_STREQ(ObjectGetRecord(83)->name, "COUPE_EN_ARGENT_PLEINE_DE_SABLE");
    // The number field is not the row index: row 71 carries 53 and row 98 carries 72.
    EXPECT_EQ(ObjectGetRecord(71)->number, 53);
    EXPECT_EQ(ObjectGetRecord(98)->number, 72);
    // Row 99 has a null name while row 15 has an empty one, so code that prints names must handle
    // both. Row 100 is past the end and has no record.
    EXPECT_EQ(ObjectGetRecord(99)->name, nullptr);
    EXPECT_STREQ(ObjectGetRecord(15)->name, "");
    EXPECT_EQ(ObjectGetRecord(100), nullptr);
    EXPECT_STREQ(ObjectStateName(2), "Dans inventaire");
    EXPECT_STREQ(ObjectStateName(7), "Inconnu");
}

TEST(Object, GiveStoredObjectChangesNothingAndGivingBMovesAToTheInventory) {
    FreshTables();
    ObjectGive(1);
    EXPECT_EQ(ObjectGetHeld(), 1);
    // The hand holds one object, so giving 2 pushes 1 into the first free slot, page 0 slot 0.
    ObjectGive(2);
    EXPECT_EQ(ObjectGetHeld(), 2);
    EXPECT_EQ(ObjectGetState(1), OBJECT_STORED);
    EXPECT_EQ(InventoryGetSlot(0, 0), 1);
    ObjectGive(1);  // already stored
    EXPECT_EQ(ObjectGetHeld(), 2);
    EXPECT_EQ(InventoryGetSlot(0, 0), 1);
    EXPECT_EQ(InventoryGetSlot(0, 1), kObjectNone);
    // Were the held object not recognised, 2 would be pushed out of the hand into slot 1 by
    // itself.
    ObjectGive(2);  // already held
    EXPECT_EQ(InventoryGetSlot(0, 1), kObjectNone);
}

TEST(Object, DestroyHeldObjectEmptiesTheHandAndCanBeGivenAgain) {
    FreshTables();
    ObjectGive(7);
    ObjectDestroy(7);
    EXPECT_EQ(ObjectGetHeld(), kObjectNone);
    // Destroyed still counts as taken: this tells that the object was picked up at some time, not
    // that the player has it.
    EXPECT_EQ(ObjectWasTaken(7), 1);
    EXPECT_EQ(ObjectIsHeld(7), 0);
    EXPECT_EQ(ObjectIsDestroyed(7), 1);
    ObjectGive(7);
    EXPECT_EQ(ObjectIsHeld(7), 1);
}

TEST(Object, CountAnachronisticCountsOneLevelOnly) {
    FreshTables();
    ObjectGive(1);                     // level 1, modern, held
    ObjectSetState(2, OBJECT_STORED);  // level 1, modern
    EXPECT_EQ(ObjectCountAnachronistic(2), 0);
    ObjectSetState(18, OBJECT_DESTROYED);  // level 2, modern
    ObjectSetState(20, OBJECT_STORED);     // level 2, not modern
    // Only 18 counts: a destroyed modern object is still included, while 20 is stored but not
    // modern. Level 1's two objects stay out of this total.
    EXPECT_EQ(ObjectCountAnachronistic(2), 1);
    EXPECT_EQ(ObjectCountAnachronistic(1), 2);
    // Levels 0 and 6 have no objects to count and give 0.
    EXPECT_EQ(ObjectCountAnachronistic(0), 0);
    EXPECT_EQ(ObjectCountAnachronistic(6), 0);
}

TEST(Inventory, TakeAndDropFollowTheRectanglesAndTheClickFlag) {
    FreshTables();
    ObjectGive(3);
    // Page 3 has no slot 5: its drop area would be right of slot 0's column, outside.
    InventoryDrop(2, 630, 150);
    EXPECT_EQ(ObjectGetHeld(), 3);
    const InventoryRect* d = InventoryDropRect(2, 4);
    // The middle of the rectangle is a point surely inside it. The drop empties the hand, stores
    // object 3 and marks the click as used.
    InventoryDrop(2, MidX(d), MidY(d));
    EXPECT_EQ(ObjectGetHeld(), kObjectNone);
    EXPECT_EQ(InventoryGetSlot(2, 4), 3);
    EXPECT_EQ(ObjectGetState(3), OBJECT_STORED);
    EXPECT_EQ(g_game.leftClickTaken, 1);

    // Occupied slot keeps the object in the hand.
    g_game.leftClickTaken = 0;
    ObjectGive(4);
    // Slot 4 still holds object 3, so the drop is refused and 4 stays in the hand.
    InventoryDrop(2, MidX(d), MidY(d));
    EXPECT_EQ(ObjectGetHeld(), 4);
    // Empties the hand, so that object 3 can be taken below.
    ObjectDestroy(4);

    // Taking needs the picture rectangle and a free click.
    const InventoryRect* p = InventoryPictureRect(2, 4);
    g_game.leftClickTaken = 1;
    // The point is right but the click is already used, so nothing is taken; the same call works
    // once the flag is cleared.
    InventoryTake(2, MidX(p), MidY(p));
    EXPECT_EQ(ObjectGetHeld(), kObjectNone);
    g_game.leftClickTaken = 0;
    InventoryTake(2, MidX(p), MidY(p));
    EXPECT_EQ(ObjectGetHeld(), 3);
    EXPECT_EQ(ObjectGetState(3), OBJECT_HELD);
    EXPECT_EQ(InventoryGetSlot(2, 4), kObjectNone);
}

TEST(Inventory, AddFillsPageOneThenTwoThenThreeAndReportsFull) {
    FreshTables();
    // The pages take 10, 10 and 5 objects, 25 in all, so the 26th gets -1.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(InventoryAdd(i), i);
    EXPECT_EQ(InventoryAdd(30), -1);
    // Page 3 has room for ten slots in the save file but uses five; slot 5 must stay empty even
    // when the inventory is full.
    EXPECT_EQ(InventoryGetSlot(2, 5), kObjectNone);
}

TEST(GameVars, StartLevelResetsEverything) {
    FreshTables();
    VarSet(7, 4);
    ObjectGive(5);
    InventoryAdd(9);
    StartLevel(3);
    EXPECT_EQ(VarGet(0), 3);
    // Starts at 1 because variable 0 has just received the level number.
    for (int i = 1; i < kVarCount; ++i) EXPECT_EQ(VarGet(i), 0);
    for (int n = 0; n < kObjectCount; ++n) {
        EXPECT_EQ(ObjectGetState(n), 0);
        EXPECT_EQ(ObjectGetRecord(n)->spare, -1);
    }
    EXPECT_EQ(InventoryGetSlot(0, 0), kObjectNone);
    // Index 80 is one past the last variable and reads as 0.
    EXPECT_EQ(VarGet(80), 0);
    VarSet(-1, 5);  // ignored
}

class SaveGame : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        StartFiles();
        FreshTables();
    }
    // Host path of a save that the game calls "Games\<name>", for reading or planting files behind
    // its back.
    std::string Host(const std::string& name) { return install_ + "/Games/" + name; }
};

// Level 2's scenes reload into their own procedures, the five-letter panorama name included.
TEST_F(SaveGame, SavedInALevelTwoSceneReloadsThere) {
    for (const char* name : {"2n03t06", "c2r10", "level2"}) {
        SCOPED_TRACE(name);
        SceneProc scene = SceneFind(name);
        ASSERT_NE(scene, nullptr);
        // StartLevel clears variables and objects, so it has to come before the values that the
        // save should hold.
        StartLevel(2);
        SceneGoto(scene);
        VarSet(17, 1);
        ObjectGive(31);
        ASSERT_EQ(GameSave("Games\\partie2"), 0);
        // Leaves the scene and, with the next line, wipes the tables, so the checks below pass
        // only if the load restores them.
        SceneGoto(&TestScene);
        StartLevel(1);
        ASSERT_EQ(GameLoad("Games\\partie2"), 0);
        EXPECT_EQ(SceneGetCurrent(), scene);
        EXPECT_EQ(VarGet(0), 2);
        EXPECT_EQ(VarGet(17), 1);
        EXPECT_NE(ObjectGetState(31), OBJECT_INITIAL);
    }
}

// Level 5's scenes reload into their own procedures, the six-letter panorama name included.
TEST_F(SaveGame, SavedInALevelFiveSceneReloadsThere) {
    // The name field covers bytes 4 to 23, so even the seven letters of "5k01t02" and their
    // closing zero fit.
    for (const char* name : {"5k01t02", "c5a10", "level5"}) {
        SCOPED_TRACE(name);
        SceneProc scene = SceneFind(name);
        ASSERT_NE(scene, nullptr);
        StartLevel(5);
        SceneGoto(scene);
        VarSet(41, 1);
        ObjectGive(84);
        ASSERT_EQ(GameSave("Games\\partie5"), 0);
        SceneGoto(&TestScene);
        StartLevel(2);
        ASSERT_EQ(GameLoad("Games\\partie5"), 0);
        EXPECT_EQ(SceneGetCurrent(), scene);
        EXPECT_EQ(VarGet(0), 5);
        EXPECT_EQ(VarGet(41), 1);
        EXPECT_NE(ObjectGetState(84), OBJECT_INITIAL);
    }
}

TEST_F(SaveGame, SavedInC1n3LoadsBackSceneAnglesAndTables) {
    SceneProc c1n3 = SceneFind("c1n3");
    ASSERT_NE(c1n3, nullptr);
    SceneGoto(c1n3);
    WRP_Alpha = 1.5f;
    WRP_Beta = 0.2f;
    // Must precede the VarSet and ObjectGive calls, which it would undo.
    StartLevel(1);
    VarSet(19, 1);
    VarSet(43, 6);
    ObjectGive(2);
    ObjectGive(5);  // 2 goes to slot 0
    ObjectDestroy(5);
    ObjectSetState(11, OBJECT_STORED);
    // Page 1 slot 3 is slot 10 + 3 = 13 in the file, since each page takes ten words there.
    InventorySetSlot(1, 3, 11);
    ASSERT_EQ(GameSave("Games\\partie1"), 0);

    std::vector<uint8_t> file = ReadFile(Host("partie1"));
    // 32 bytes of header, 80 variables of 4, 100 objects of 8 and 30 slots of 4: 32 + 320 + 800 +
    // 120 = 1272.
    ASSERT_EQ(file.size(), 1272u);
    EXPECT_EQ(SaveGetWord(file.data()), kSaveMagic);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[4])), "c1n3");
    // The rest of the name field is zero, with no leftover bytes after the short name.
    for (int i = 8; i < 24; ++i) EXPECT_EQ(file[i], 0) << i;
    EXPECT_EQ(SaveGetWord(&file[32 + 4 * 19]), 1u);
    // Object 11's pair starts at 352 + 88 = 440: first the state, 2 for stored, then the spare
    // word, here -1.
    EXPECT_EQ(SaveGetWord(&file[352 + 8 * 11]), 2u);
    EXPECT_EQ(SaveGetWord(&file[352 + 8 * 11 + 4]), 0xFFFFFFFFu);
    EXPECT_EQ(SaveGetWord(&file[1152 + 4 * 13]), 11u);
    // No temporary file is left beside the save.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(install_ + "/Games")) entries += e.exists();
    EXPECT_EQ(entries, 1);

    SceneGoto(&TestScene);
    WRP_Alpha = 0;
    WRP_Beta = 0;
    StartLevel(2);
    ASSERT_EQ(GameLoad("Games\\partie1"), 0);
    EXPECT_EQ(SceneGetCurrent(), c1n3);
    EXPECT_FLOAT_EQ(WRP_Alpha, 1.5f);
    EXPECT_FLOAT_EQ(WRP_Beta, 0.2f);
    EXPECT_EQ(VarGet(0), 1);
    EXPECT_EQ(VarGet(19), 1);
    EXPECT_EQ(VarGet(43), 6);
    EXPECT_EQ(ObjectGetState(2), OBJECT_STORED);
    EXPECT_EQ(ObjectGetState(5), OBJECT_DESTROYED);
    EXPECT_EQ(ObjectGetState(11), OBJECT_STORED);
    EXPECT_EQ(InventoryGetSlot(0, 0), 2);
    EXPECT_EQ(InventoryGetSlot(1, 3), 11);
}

TEST_F(SaveGame, WrongMagicChangesNothingAndSaysSo) {
    std::vector<uint8_t> file(1272, 0);
    SavePutWord(file.data(), 0x12345678);
    // A load that went on despite the magic would turn variable 0 from 2 into 4.
    SavePutWord(&file[32], 4);  // variable 0
    WriteFile(Host("autre"), file);
    VarSet(0, 2);
    SceneGoto(&TestScene);
    EXPECT_EQ(GameLoad("Games\\autre"), 1);
    EXPECT_EQ(VarGet(0), 2);
    EXPECT_EQ(SceneGetCurrent(), &TestScene);
    ASSERT_FALSE(backend_->MessageBoxes().empty());
    EXPECT_EQ(backend_->MessageBoxes().back().text, "Sauvegarde incompatible avec le jeu.");
}

TEST_F(SaveGame, ShortFileKeepsTheFieldsBeyondItsEnd) {
    // Header, the 80 variables and the first three objects' pairs.
    std::vector<uint8_t> file(32 + 320 + 24, 0);
    SavePutWord(file.data(), kSaveMagic);
    std::memcpy(&file[4], "nowhere", 7);
    SavePutWord(&file[32], 3);
    // Object 2's pair fills bytes 368 to 375, the last ones in the file.
    SavePutWord(&file[352 + 8 * 2], 3);  // object 2 destroyed
    WriteFile(Host("court"), file);
    // Object 40's pair would start at 352 + 320 = 672 and the slots at 1152, both past the end at
    // 376, so these two values must survive the load.
    ObjectSetState(40, OBJECT_STORED);
    InventorySetSlot(0, 0, 40);
    VarSet(5, 9);
    SceneGoto(&TestScene);
    ASSERT_EQ(GameLoad("Games\\court"), 0);
    EXPECT_EQ(VarGet(0), 3);
    // Variable 5 lies inside the file, so its stored 0 replaces the 9.
    EXPECT_EQ(VarGet(5), 0);
    EXPECT_EQ(ObjectGetState(2), OBJECT_DESTROYED);
    EXPECT_EQ(ObjectGetState(40), OBJECT_STORED);
    EXPECT_EQ(InventoryGetSlot(0, 0), 40);
    // No procedure is called "nowhere": the current scene goes on.
    EXPECT_EQ(SceneGetCurrent(), &TestScene);
}

TEST_F(SaveGame, OutOfRangeSlotsAndStatesLoadAsEmpty) {
    std::vector<uint8_t> file(1272, 0);
    SavePutWord(file.data(), kSaveMagic);
    SavePutWord(&file[352 + 8 * 4], 7);           // object 4: unknown state
    SavePutWord(&file[352 + 8 * 6], 0xFFFFFFFF);  // object 6: -1
    SavePutWord(&file[352 + 8 * 8], 3);
    // As signed numbers these are 150, -3, 100, 5 and 99. Object numbers run from 0 to 99, so only
    // the last two are kept and the others become kObjectNone.
    const uint32_t slots[] = {150, 0xFFFFFFFD, 100, 5, 99};
    for (int i = 0; i < 5; ++i) SavePutWord(&file[1152 + 4 * i], slots[i]);
    WriteFile(Host("abime"), file);
    ObjectGive(8);  // held before the load, destroyed in the file: the hand empties
    ASSERT_EQ(GameLoad("Games\\abime"), 0);
    EXPECT_EQ(ObjectGetHeld(), kObjectNone);
    // Unknown states, too high or negative, fall back to the initial one instead of failing the
    // whole load.
    EXPECT_EQ(ObjectGetState(4), OBJECT_INITIAL);
    EXPECT_EQ(ObjectGetState(6), OBJECT_INITIAL);
    EXPECT_EQ(ObjectGetState(8), OBJECT_DESTROYED);
    const int32_t expect[] = {kObjectNone, kObjectNone, kObjectNone, 5, 99};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(InventoryGetSlot(0, i), expect[i]) << i;
}

TEST_F(SaveGame, SaveOverAnOldOneReplacesItWholeAndAFailedSaveKeepsIt) {
    VarSet(0, 1);
    ASSERT_EQ(GameSave("Games\\p"), 0);
    VarSet(0, 4);
    ASSERT_EQ(GameSave("Games\\p"), 0);
    std::vector<uint8_t> file = ReadFile(Host("p"));
    ASSERT_EQ(file.size(), 1272u);
    EXPECT_EQ(SaveGetWord(&file[32]), 4u);
    // A save that cannot be written (its folder is missing) fails and touches nothing.
    EXPECT_EQ(GameSave("Games\\absent\\p"), 1);
    // Compared byte for byte: the failed save must leave the earlier one exactly as it was.
    EXPECT_EQ(ReadFile(Host("p")), file);
    EXPECT_EQ(GameLoad("Games\\inexistant"), 1);
    // The first save of a new installation makes its "Games" folder.
    fs::remove_all(install_ + "/Games");
    EXPECT_EQ(GameSave("Games\\p"), 0);
    EXPECT_EQ(ReadFile(Host("p")).size(), 1272u);
    // The temporaries of saves cut short go with the next save; other files stay.
    std::ofstream(Host(".old.tmp")) << "half a save";
    std::ofstream(Host(".keep")) << "not ours";
    // Saving q also clears away .old.tmp, which is another save's leftover. Only the .tmp ending
    // marks a file for removal, as .keep has the leading dot too.
    EXPECT_EQ(GameSave("Games\\q"), 0);
    EXPECT_FALSE(fs::exists(Host(".old.tmp")));
    EXPECT_TRUE(fs::exists(Host(".keep")));
    EXPECT_FALSE(fs::exists(Host(".q.tmp")));
}

TEST_F(SaveGame, ListingIsSortedAndOffersOnlyNamesInsideGames) {
    // The backslash is an ordinary character in a host file name but a folder separator in the
    // game's paths, so "back\slash" would lead out of the list's folder level. Names starting with
    // a dot are left out as well.
    for (const char* name : {"zeta", "alpha", "Mid", ".hidden", "back\\slash", "..x"}) {
        WriteFile(Host(name), {1});
    }
    // A folder among the saves must not be listed.
    fs::create_directories(Host("dossier"));
    ListSavedGames();
    ASSERT_EQ(SavedGameCount(), 3);
    // The order follows character codes, so the capital M (77) comes before the small a (97).
    EXPECT_STREQ(SavedGameName(0), "Mid");
    EXPECT_STREQ(SavedGameName(1), "alpha");
    EXPECT_STREQ(SavedGameName(2), "zeta");
    // Without the folder the list stays as it was.
    fs::remove_all(install_ + "/Games");
    ListSavedGames();
    EXPECT_EQ(SavedGameCount(), 3);
}
