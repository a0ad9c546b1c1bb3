// The disc scan and prompt, the data root and the configuration file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/InputScript.h"
#include "panorama/MyWarp.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyScreen.h"
#include "program/Game.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreEnv;
namespace fs = std::filesystem;

namespace {

class DiscTest : public CoreEnv {
  protected:
    // The modules the scan and the prompt use: keyboard, window, screen, picture buffer, files.
    void StartForDiscs() {
        // Set before the first step, so that TearDown shuts the modules down even if one of the
        // assertions below stops the start.
        started_ = true;
        ASSERT_EQ(GameInitGlobals(), 0);
        ASSERT_EQ(KeybInit(), 0);
        ASSERT_EQ(WindInit(), 0);
        ASSERT_EQ(Screen_Init(), 0);
        ASSERT_EQ(WarpInit(), 0);
        // The chain stops just short of disc selection, so each test makes the SelectDisc call
        // itself and sees its status.
        ASSERT_EQ(FileInit(), 0);
    }
};

// Disc 1 is on both c and d, and c wins although d was written first. Disc 2 is on f and z, and f
// wins; the empty drive e is passed over.
TEST_F(DiscTest, LettersTriedInOrderFromC) {
    WriteMarker('d', 1);
    WriteMarker('c', 1);
    WriteMarker('z', 2);
    WriteMarker('f', 2);
    Drive('e');  // a drive without any marker
    StartForDiscs();
    EXPECT_EQ(SelectDisc(1), 0);
    EXPECT_EQ(DiscLetter(1), 'c');
    EXPECT_EQ(SelectDisc(2), 0);
    EXPECT_EQ(DiscLetter(2), 'f');
    EXPECT_EQ(DiscCurrent(), 2);
    EXPECT_EQ(DiscPromptDone(), 1);
    // The root "f:\vorlanque\" takes 13 characters and the terminator, 14 of the 16 bytes.
    char root[16];
    DataRoot(root);
    EXPECT_STREQ(root, "f:\\vorlanque\\");
    EXPECT_STREQ(PuzzlesRoot(), "f:\\vorlanque\\Puzzles");
    // Numbers outside 1 to 3 are refused with status 3, and disc 2 stays the current one.
    EXPECT_EQ(SelectDisc(0), 3);
    EXPECT_EQ(SelectDisc(4), 3);
    EXPECT_EQ(DiscCurrent(), 2);
}

TEST_F(DiscTest, EscapeAtTheFirstPromptFails) {
    WritePromptPicture(1);
    StartForDiscs();
    Script("@+3 key-down escape\n");
    // Taken after the script is loaded, because "@+3" counts from the frame count at that moment.
    uint64_t presents = backend_->FrameCount();
    EXPECT_EQ(SelectDisc(1), 3);
    // The first prompt counts as done even when the player gave up, while the letter stays 0
    // because no drive was found.
    EXPECT_EQ(DiscPromptDone(), 1);
    EXPECT_EQ(DiscLetter(1), 0);
    EXPECT_GE(backend_->FrameCount(), presents + 3);
    // The prompt showed the disc picture (green, as written).
    EXPECT_EQ(backend_->LastFrame()[1000], 0x07E0);
}

// A quick tap: pressed and released inside one frame, never seen down by a look at the states.
TEST_F(DiscTest, AnEscapeTappedWithinOneFrameStillGivesUpAtTheFirstPrompt) {
    WritePromptPicture(1);
    StartForDiscs();
    // The close ends a prompt that missed the tap (an exception out of the prompt).
    Script("@+3 key-down escape\nkey-up escape\n+300 close\n");
    EXPECT_EQ(SelectDisc(1), 3);
    // The flag tells the player's Escape apart from other failures: a missing prompt picture also
    // makes SelectDisc return 3.
    EXPECT_TRUE(DiscPromptEscaped());
}

TEST_F(DiscTest, TheWindowClosesDuringAPrompt) {
    WritePromptPicture(1);
    StartForDiscs();
    Script("@+5 close\n");
    try {
        // The close leaves the prompt as an ExitCalled with code 0, so SelectDisc must not return
        // at all.
        SelectDisc(1);
        ADD_FAILURE() << "the prompt outlived the close";
    } catch (const ExitCalled& exit) {
        EXPECT_EQ(exit.code, 0);
    }
}

TEST_F(DiscTest, LaterPromptIgnoresEscapeAndScansAgainAfterAKey) {
    WritePromptPicture(2);
    WriteMarker('d', 1);
    StartForDiscs();
    ASSERT_EQ(SelectDisc(1), 0);  // prompt done from now on
    // Drive e is mapped now but stays empty. The marker's path is worked out here so that the
    // script verb can write the file while the prompt is running.
    std::string marker = Drive('e') + "/vorlanque/disk2.dat";
    // The verb plays the player who puts the disc in. Other verbs answer Unknown, and the path is
    // captured by value so that the handler holds its own copy.
    vl::media::SetScriptExtension(
        [marker](const std::string& verb, const std::vector<std::string>&,
                 vl::media::ScriptContext&) {
            if (verb != "insert-disc") return vl::media::ScriptVerbResult::Unknown;
            coretest::WriteFile(marker, {'x'});
            return vl::media::ScriptVerbResult::Done;
        },
        {"insert-disc"});
    // The Escape does not end this prompt; it acts as the key that asks for another scan. The
    // marker appears one present later, and the scan finds it because it waits for the drive
    // first.
    Script("@+2 key-down escape\n+1 insert-disc\n+1 key-up escape\n");
    uint32_t before = backend_->NowMicroseconds() / 1000;
    EXPECT_EQ(SelectDisc(2), 0);
    // The extension is registered outside the fixture, so it is removed here to keep later tests
    // from seeing it.
    vl::media::SetScriptExtension(nullptr, {});
    EXPECT_EQ(DiscLetter(2), 'e');
    EXPECT_EQ(DiscCurrent(), 2);
    // The prompt let the drive settle four seconds before scanning again.
    EXPECT_GE(backend_->NowMicroseconds() / 1000 - before, 4000u);
}

TEST_F(DiscTest, MissingPromptPictureReturnsItsStatus) {
    StartForDiscs();
    EXPECT_EQ(SelectDisc(1), 3);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
}

class ConfigTest : public CoreEnv {
  protected:
    // Configuration needs only the globals, the files and the sound slots, so no disc is written
    // and no window is opened. started_ makes TearDown run the shut-down chain.
    void SetUp() override {
        CoreEnv::SetUp();
        started_ = true;
        ASSERT_EQ(GameInitGlobals(), 0);
        ASSERT_EQ(FileInit(), 0);
        SoundInit();
    }
    std::string CfgPath() { return install_ + "/vorlanque.cfg"; }
    // Slot 2 is the music slot; reading its volume shows that a loaded level also reached the
    // sound module.
    int32_t MusicSlotVolume() {
        SoundSlotInfo info{};
        EXPECT_TRUE(SoundGetSlot(2, &info));
        return info.volume;
    }
};

// The file is two 32-bit values, low byte first, pan speed and then music: Cfg(3, 1) is 03 00 00
// 00 01 00 00 00. The cast to unsigned comes before the shift, so -3 gives FD FF FF FF.
std::vector<uint8_t> Cfg(int32_t pan, int32_t music) {
    std::vector<uint8_t> v(8);
    for (int i = 0; i < 4; ++i) {
        v[i] = static_cast<uint8_t>(static_cast<uint32_t>(pan) >> (8 * i));
        v[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(music) >> (8 * i));
    }
    return v;
}

TEST_F(ConfigTest, ReadClampedOrDefaults) {
    struct Case {
        bool present;
        std::vector<uint8_t> bytes;
        int32_t pan, music;
    };
    // Both values range from 0 to 4 and default to 2. The five-byte file holds a complete pan
    // speed of 1, yet both values fall back to 2: a short file is not used in part.
    const Case cases[] = {
        {false, {}, 2, 2},        {true, Cfg(4, 0), 4, 0},
        {true, Cfg(9, -3), 4, 0},                                 // out of range: clamped
        {true, Cfg(1, 3), 1, 3},  {true, {1, 0, 0, 0, 3}, 2, 2},  // short file
    };
    for (const Case& c : cases) {
        // Each case starts without a file, so one left by the case before cannot be read.
        fs::remove(CfgPath());
        if (c.present) coretest::WriteFile(CfgPath(), c.bytes);
        // 7 lies outside the valid range, so a field that GameLoadConfig failed to set would show
        // up.
        g_game.panSpeed = 7;
        g_game.musicVolume = 7;
        GameLoadConfig();
        EXPECT_EQ(g_game.panSpeed, c.pan);
        EXPECT_EQ(g_game.musicVolume, c.music);
        EXPECT_EQ(MusicSlotVolume(), SoundVolumeForLevel(MusicVolumeLevel(c.music)));
    }
    EXPECT_EQ(MusicVolumeLevel(0), 10);
    EXPECT_EQ(MusicVolumeLevel(4), 110);
}

TEST_F(ConfigTest, WrittenAtShutdownLittleEndian) {
    // Saving depends on a load before it, even when there is no file to read; without this call
    // GameSaveConfig writes nothing.
    GameLoadConfig();
    g_game.panSpeed = 3;
    g_game.musicVolume = 1;
    GameSaveConfig();
    EXPECT_EQ(coretest::ReadFile(CfgPath()), Cfg(3, 1));
    // The file used to probe whether the folder can be written must not be left behind.
    EXPECT_FALSE(fs::exists(install_ + "/azerty.tst"));
}

TEST_F(ConfigTest, ReadOnlyFolderLeavesFileUntouched) {
    coretest::WriteFile(CfgPath(), Cfg(4, 4));
    // A folder in the way of the probe file makes the folder count as not writable.
    fs::create_directories(install_ + "/azerty.tst");
    GameLoadConfig();
    // This differs from the stored 4, so a write that happened anyway would change the bytes.
    g_game.panSpeed = 0;
    GameSaveConfig();
    EXPECT_EQ(coretest::ReadFile(CfgPath()), Cfg(4, 4));
}

TEST_F(ConfigTest, NotWrittenWhenTheRunStoppedBeforeLoadingIt) {
    coretest::WriteFile(CfgPath(), Cfg(0, 4));
    // Both values differ from those in the file, so an unwanted save would be noticed.
    // GameLoadConfig is left out on purpose.
    g_game.panSpeed = 2;
    g_game.musicVolume = 2;
    GameSaveConfig();
    EXPECT_EQ(coretest::ReadFile(CfgPath()), Cfg(0, 4));
}

}  // namespace
