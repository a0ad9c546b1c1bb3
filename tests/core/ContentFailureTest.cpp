// What a player is told on stderr when the game's content is missing or damaged, and how the
// program ends then: the game's own boxes and pictures stay as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/MyError.h"
#include "interface/MyFont.h"
#include "media/Entry.h"
#include "media/MessageReporter.h"
#include "platform/MyMouse.h"
#include "program/Game.h"
#include "scene/PuzzleDispatch.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreEnv;

namespace {

// The lines of the text that hold the part.
size_t Count(const std::string& text, const std::string& part) {
    // A line counts once however often it holds the part: with part "x", the text "xx\ny\nx" gives
    // 2. Empty text gives 0.
    size_t n = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; end then becomes the text's size, start moves one
        // past it, and the loop stops.
        if (end == std::string::npos) end = text.size();
        if (text.substr(start, end - start).find(part) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

class ContentFailure : public CoreEnv {
  protected:
    // The cancel exit code is not part of the fixture, so it has to be put back by hand. The
    // cancelled start below ends with 1, while ErrorTest expects Cancel in the fatal box to end
    // with 0.
    void TearDown() override {
        CoreEnv::TearDown();
        vl::media::SetCancelExitCode(0);
    }

    // GameMain in this process, with what it wrote on stderr; -1 when it ended the process
    // (the exit hook's code goes to exitCode_).
    int RunMain() {
        // GoogleTest allows one stderr capture at a time, so the capture begun here is collected
        // on both ways out, after a normal return and after ExitCalled. Exceptions of other types
        // are not caught here.
        testing::internal::CaptureStderr();
        int code = -1;
        try {
            code = GameMain();
        } catch (const ExitCalled& exit) {
            exitCode_ = exit.code;
            // StopCore calls GameShutdown only while this flag is set. After a normal return of
            // GameMain the flag stays as it was, so the fixture does not shut down a second time.
            started_ = true;  // the shut-down chain is left to the fixture
        }
        stderr_ = testing::internal::GetCapturedStderr();
        return code;
    }

    // A disc 1 on drive d with its marker and cursors.
    void WriteDisc() {
        WriteMarker('d', 1);
        WriteCursors('d');
    }

    // Filled by RunMain, or by the tests that capture stderr themselves.
    std::string stderr_;
    // Changes only when RunMain catches ExitCalled; otherwise it keeps -1.
    int exitCode_ = -1;
};

// SetUp leaves an installation folder with nothing in it and no mapped drive, so two things fail
// in turn: the disc is not found, and the prompt that would ask for it has no picture.
TEST_F(ContentFailure, EmptyInstallationFolderTellsTheDiscAndTheDataFolderAndEndsWithOne) {
    EXPECT_EQ(RunMain(), 1);
    ASSERT_EQ(backend_->MessageBoxes().size(), 1u);
    EXPECT_EQ(backend_->MessageBoxes()[0].text, "Sur le fichier : data\\CD#1.TGA");
    // Counting lines instead of just searching also catches a message that is told twice.
    EXPECT_EQ(Count(stderr_, "disc 1 is in no drive"), 1u) << stderr_;
    EXPECT_NE(stderr_.find("vorlanque\\disk1.dat, but no drive is mapped"), std::string::npos);
    EXPECT_NE(stderr_.find("--drive d=/media/disc1"), std::string::npos);
    EXPECT_NE(stderr_.find("\"drive = d=/media/disc1\" in " + vl::media::SettingsFilePath()),
              std::string::npos);
    EXPECT_EQ(Count(stderr_, "data\\CD#1.TGA is missing"), 1u) << stderr_;
    EXPECT_NE(stderr_.find("the installation folder " + install_ + " has no data folder"),
              std::string::npos)
        << stderr_;
    // Both failures are told already: no line of the bare error record after them.
    EXPECT_EQ(stderr_.find("did not start"), std::string::npos);
}

TEST_F(ContentFailure, CancelInTheBoxOfAFailedStartEndsWithOneAfterTheLines) {
    // The answer is queued before the start, since the box is answered during RunMain. Cancel
    // leaves through the exit hook and not through a return, hence -1 from RunMain and 1 in
    // exitCode_.
    backend_->QueueMessageBoxAnswer(vl::media::MessageBoxAnswer::Cancel);
    EXPECT_EQ(RunMain(), -1);
    EXPECT_EQ(exitCode_, 1);
    EXPECT_NE(stderr_.find("disc 1 is in no drive"), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find("data\\CD#1.TGA is missing"), std::string::npos) << stderr_;
}

TEST_F(ContentFailure, MissingPictureInAnExistingDataFolderIsNamed) {
    // The picture of disc 2 serves only to create the Data folder. Picture 1 is still missing, so
    // the message now speaks of a file missing from the data folder, not of a missing folder as in
    // the empty installation.
    WritePromptPicture(2);
    EXPECT_EQ(RunMain(), 1);
    EXPECT_NE(stderr_.find("data\\CD#1.TGA is missing from the data folder of " + install_),
              std::string::npos)
        << stderr_;
}

TEST_F(ContentFailure, MissingMusicPlaysSilentlyAndIsNamedOnce) {
    // StartCore includes SelectDisc(1), which needs the marker, and the mouse start, which needs
    // the cursors.
    WriteDisc();
    // This creates the Data folder, so that the music is reported as missing from it.
    WritePromptPicture(1);
    ASSERT_EQ(StartCore(), 0);
    ASSERT_EQ(SoundInit(), 0);
    // Capturing starts after the core and sound start, so stderr_ holds only what the two loads
    // write.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SoundLoad(2, "data\\zik01.wav"), 0);
    // The second load of the same name still returns 0 but adds no line, which the count of 1
    // below checks.
    EXPECT_EQ(SoundLoad(2, "data\\zik01.wav"), 0);
    stderr_ = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(stderr_, "data\\zik01.wav is missing from the data folder of " + install_), 1u)
        << stderr_;
    EXPECT_TRUE(backend_->MessageBoxes().empty());
}

TEST_F(ContentFailure, NoMarkerOnTheMappedDrivesIsToldOnceWhileThePromptWaits) {
    // Drive creates and maps an empty folder: both drives exist, but neither has a marker, so the
    // scan comes back empty and the prompt opens.
    const std::string d = Drive('d');
    const std::string e = Drive('e');
    WritePromptPicture(1);
    // A key looks again after its four seconds; Escape at the same, first, prompt gives up.
    Script("@+14 key-down space\n+1 key-up space\n+8 key-down escape\n");
    EXPECT_EQ(RunMain(), 0);  // the player's own Escape is no failure
    // The script puts the Escape 14 + 1 + 8 = 23 presents in, so a prompt that gave up early, for
    // instance on the space key, would stay under 20.
    EXPECT_GE(backend_->FrameCount(), 20u);
    EXPECT_EQ(Count(stderr_, "is in no drive"), 1u) << stderr_;
    EXPECT_NE(stderr_.find("vorlanque\\disk1.dat on drive d (" + d + "), drive e (" + e + ")"),
              std::string::npos)
        << stderr_;
    // The suggested letter is one that is not taken: d when no drive is mapped, f here with d and
    // e in use.
    EXPECT_NE(stderr_.find("--drive f=/media/disc1"), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find("a key looks again"), std::string::npos);
    EXPECT_EQ(stderr_.find("error"), std::string::npos) << stderr_;
    EXPECT_TRUE(backend_->MessageBoxes().empty());
}

TEST_F(ContentFailure, DamagedCursorIsNamedAndEndsWithOne) {
    WriteDisc();
    // The host path is in mixed case while the message shows the game's own spelling of the path;
    // the test expects both in one line.
    const std::string cursor = Drive('d') + "/VorLanque/Sprites/Curseurs/voir.spr";
    auto bytes = coretest::MakeResourceSprite(32, 32, 0x1234);
    // A 32 x 32 sprite needs 32 * 32 * 2 = 2048 pixel bytes after its header. Cut to 100 bytes,
    // the file keeps a 30-byte header and 70 pixel bytes, the two figures in the expected text.
    bytes.resize(100);
    // This replaces the good voir.spr from WriteDisc, so it has to come after that call.
    coretest::WriteFile(cursor, bytes);
    EXPECT_EQ(RunMain(), 1);
    EXPECT_EQ(Count(stderr_, "voir.spr"), 1u) << stderr_;
    EXPECT_NE(stderr_.find("d:\\vorlanque\\sprites\\Curseurs\\voir.spr (" + cursor +
                           ") is damaged: its header gives 32 x 32 pixels (2048 bytes), 70 follow"),
              std::string::npos)
        << stderr_;
    EXPECT_TRUE(backend_->MessageBoxes().empty());  // the game's start still shows nothing
}

TEST_F(ContentFailure, MissingObjectSpriteIsNamed) {
    // Everything up to the objects: the first object's sprite is the one that fails.
    WriteDisc();
    EXPECT_EQ(RunMain(), 1);
    EXPECT_EQ(Count(stderr_, "is missing: looked for it in d:\\vorlanque\\sprites\\Curseurs"), 1u)
        << stderr_;
    // The record shows that the start got as far as the objects: WriteDisc supplies the cursors
    // but no object sprites.
    EXPECT_STREQ(ErrorGet().diagnose, "Object Failure.");
}

TEST_F(ContentFailure, MissingCursorIsNamed) {
    WriteDisc();
    // One cursor is taken away again after WriteDisc wrote the whole set, so the other ten cannot
    // be the cause of the failure.
    std::filesystem::remove(Drive('d') + "/VorLanque/Sprites/Curseurs/" + kCursorFiles[3]);
    EXPECT_EQ(RunMain(), 1);
    EXPECT_EQ(Count(stderr_, std::string("resource sprite ") + kCursorFiles[3] + " is missing"), 1u)
        << stderr_;
}

TEST_F(ContentFailure, EmptyFontFileIsNamed) {
    WriteDisc();
    // The core start does not need the font, so FontInit is the first to meet the empty file
    // written below.
    ASSERT_EQ(StartCore(), 0);
    const std::string font = Drive('d') + "/VorLanque/Sprites/Fontes/font01.crf";
    coretest::WriteFile(font, {});
    testing::internal::CaptureStderr();
    // FontInit hands back a status here instead of ending the process, so no ExitCalled has to be
    // caught.
    EXPECT_EQ(FontInit(), 3);
    stderr_ = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(ErrorGet().diagnose, "Font load Failure.");
    EXPECT_EQ(Count(stderr_, "font01.crf"), 1u) << stderr_;
    EXPECT_NE(stderr_.find("font file d:\\vorlanque\\sprites\\Fontes\\font01.crf (" + font +
                           ") is damaged: 0 bytes"),
              std::string::npos)
        << stderr_;
}

TEST_F(ContentFailure, DamagedPuzzleSpriteIsNamedOnceAndThePuzzleAnswersZero) {
    WriteDisc();
    ASSERT_EQ(StartCore(), 0);
    const std::string sprite = Drive('d') + "/VorLanque/Puzzles/Puzzle8/fond.spr";
    // Seven bytes are enough for the file to be found and opened, so the failure comes from its
    // contents and not from a missing file.
    coretest::WriteFile(sprite, {0x80, 0, 1, 2, 3, 4, 5});
    testing::internal::CaptureStderr();
    EXPECT_EQ(PuzzleDispatch(1), 0);
    // The puzzle fails again in the same way and still answers 0, but the damaged file is not
    // named a second time.
    EXPECT_EQ(PuzzleDispatch(1), 0);
    stderr_ = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(stderr_, "vorlanque: error: sprite file"), 1u) << stderr_;
    EXPECT_NE(stderr_.find("sprite file d:\\vorlanque\\Puzzles\\Puzzle8\\fond.spr (" + sprite +
                           ") is damaged"),
              std::string::npos)
        << stderr_;
    // The error record keeps the game's own wording; the host path and the word "damaged" appear
    // only on stderr.
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");
}

}  // namespace
