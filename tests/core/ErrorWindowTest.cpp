// The error record, the fatal box and the window procedure.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Mouse.h"
#include "platform/MyMouse.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreEnv;

namespace {

class ErrorTest : public CoreEnv {};

// The formatted text fits 256 bytes with its terminator, which is the 255-character limit the
// length test relies on.
std::string Fatal() {
    char text[256];
    ErrorFormatFatal(text);
    return text;
}

TEST_F(ErrorTest, FourFormatsByTheTextsPresent) {
    struct Case {
        const char* diagnose;
        const char* extra;
        const char* file;
        const char* expected;
    };
    // The texts present decide the layout: a diagnosis is set off by a blank line, extra info
    // alone follows directly on the next line, and with neither the text ends in a newline. A null
    // file name is printed as (NULL).
    const Case cases[] = {
        {"File open Failure.", "d:\\vorlanque\\level1\\warp\\c1n3.hnm", "MyFile",
         "Fatal error (1024) in File MyFile at Line 85\n\nDiagnose : File open Failure.\n"
         "Extra info : d:\\vorlanque\\level1\\warp\\c1n3.hnm"},
        {"File open Failure.", nullptr, "MyFile",
         "Fatal error (1024) in File MyFile at Line 85\n\nDiagnose : File open Failure."},
        {nullptr, "some detail", "MyFile",
         "Fatal error (1024) in File MyFile at Line 85\nExtra info : some detail"},
        {nullptr, nullptr, nullptr, "Fatal error (1024) in File (NULL) at Line 85\n"},
    };
    for (const Case& c : cases) {
        // Needed between the cases because a report without extra info keeps the earlier one,
        // which would leak from the first case into the second.
        ErrorReset();
        ErrorReport(1024, c.diagnose, c.extra, c.file, 85);
        EXPECT_EQ(Fatal(), c.expected);
    }
    ErrorReset();
    EXPECT_EQ(Fatal(), "Fatal error (0) in File (NULL) at Line 0\n");
}

TEST_F(ErrorTest, TextCutAt255AndExtraInfoCopied) {
    // 400 characters exceed both limits: the record keeps the first 255, and the fatal text, with
    // its heading in front, is cut to 255 as a whole.
    std::string longPath(400, 'p');
    ErrorReport(3, "File open Failure.", longPath.c_str(), "MyFile", 1);
    longPath[0] = 'X';  // the record keeps its own copy
    EXPECT_EQ(std::strlen(ErrorGet().extraInfo), 255u);
    EXPECT_EQ(ErrorGet().extraInfo[0], 'p');
    EXPECT_EQ(Fatal().size(), 255u);
}

TEST_F(ErrorTest, FrozenRecordAndKeptExtraInfo) {
    ErrorReport(1024, "File open Failure.", "first", "MyFile", 10);
    ErrorReport(1025, "File read Failure.", nullptr, "MyFile", 20);
    EXPECT_EQ(ErrorGet().code, 1025);
    EXPECT_STREQ(ErrorGet().extraInfo, "first");  // not named by the report: kept
    // While frozen, a report changes nothing, so the failure recorded first is not hidden by those
    // that follow from it.
    ErrorFreeze(true);
    ErrorReport(7, "Object Failure.", "other", "Object", 30);
    EXPECT_EQ(ErrorGet().code, 1025);
    EXPECT_STREQ(ErrorGet().diagnose, "File read Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "first");
    EXPECT_EQ(ErrorGet().line, 20);
    // Reset both lifts the freeze and drops the extra info, so the next report is recorded with a
    // null extraInfo.
    ErrorReset();
    EXPECT_EQ(ErrorGet().frozen, 0);
    ErrorReport(7, "Object Failure.", nullptr, "Object", 30);
    EXPECT_STREQ(ErrorGet().file, "Object");
    EXPECT_EQ(ErrorGet().extraInfo, nullptr);
}

TEST_F(ErrorTest, FatalBoxThenExitCodeOne) {
    // SetUp does not call ErrorInit, so there is no reporter yet and the message opens no box.
    ErrorMessage("nothing shown without a reporter");
    EXPECT_TRUE(backend_->MessageBoxes().empty());
    ASSERT_EQ(ErrorInit(), 0);
    ErrorReport(1024, "File open Failure.", "c:\\x.hnm", "MyFile", 85);
    // The cursor is hidden first so that the count shows whether ErrorShowFatal balances its show
    // with a hide.
    SystemCursorHide();
    int32_t cursorCount = vl::media::SystemCursorCount();
    ErrorShowFatal();
    EXPECT_EQ(vl::media::SystemCursorCount(), cursorCount);  // shown for the box, hidden again
    // Balances the hide above, because the cursor count is kept outside the fixture.
    SystemCursorShow();
    ASSERT_EQ(backend_->MessageBoxes().size(), 1u);
    EXPECT_EQ(backend_->MessageBoxes()[0].caption, "Fatal Error");
    EXPECT_EQ(backend_->MessageBoxes()[0].text, Fatal());
    started_ = false;  // FatalExit runs the shut-down chain itself
    try {
        FatalExit();
        FAIL() << "FatalExit returned";
    } catch (const ExitCalled& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(ErrorGetReporter(), nullptr);  // the chain ran up to ErrorShutdown
}

TEST_F(ErrorTest, CancelInTheFatalBoxEndsWithZero) {
    ASSERT_EQ(ErrorInit(), 0);
    backend_->QueueMessageBoxAnswer(vl::media::MessageBoxAnswer::Cancel);
    try {
        // Cancel ends the process from inside ErrorShowFatal, so FatalExit with its code 1 is
        // never reached.
        ErrorShowFatal();
        FAIL();
    } catch (const ExitCalled& e) {
        EXPECT_EQ(e.code, 0);
    }
    // started_ was never set here, so TearDown does not run the shut-down chain and the reporter
    // has to be released by hand.
    ErrorShutdown();
}

class WindTest : public CoreEnv {};

TEST_F(WindTest, WindowProcedureFlags) {
    ASSERT_EQ(WindInit(), 0);
    EXPECT_NE(g_game.window, nullptr);
    EXPECT_EQ(backend_->WindowTitle(), "Les Vorlanque, le jeu");

    using Event = vl::media::BackendEvent;
    Event text;
    text.type = Event::Type::TextInput;
    text.character = 0xE9;  // e acute in Windows-1252
    backend_->InjectEvent(text);
    WindPumpMessages();
    EXPECT_EQ(g_game.typedChar, 0xE9);

    // A character followed by another message in the same pump is gone.
    backend_->InjectEvent(text);
    // The pump handles both events in one go. The key release comes second and resets typedChar to
    // 0, so a typed character has to be read before more messages are pumped.
    Event up;
    up.type = Event::Type::KeyUp;
    up.scanCode = 0x12;
    backend_->InjectEvent(up);
    WindPumpMessages();
    EXPECT_EQ(g_game.typedChar, 0);

    // Of the two keys tried, scan code 0x1C leaves the film playing and 0x01 stops it by clearing
    // the flag.
    g_game.aviPlaying = 1;
    Event key;
    key.type = Event::Type::KeyDown;
    key.scanCode = 0x1C;
    // Calling WindProc directly handles this one event without going through the backend's queue.
    WindProc(key);
    EXPECT_EQ(g_game.aviPlaying, 1);
    key.scanCode = 0x01;
    WindProc(key);
    EXPECT_EQ(g_game.aviPlaying, 0);

    // The minimised state wins over focus: appActive goes to 0 here, a gained focus does not bring
    // it back, and only the restored window does.
    backend_->SetMinimised(true);
    WindPumpMessages();
    EXPECT_EQ(g_game.appActive, 0);
    Event focus;
    focus.type = Event::Type::FocusGained;
    WindProc(focus);  // activation alone does not matter while minimised
    EXPECT_EQ(g_game.appActive, 0);
    backend_->SetMinimised(false);
    WindPumpMessages();
    EXPECT_EQ(g_game.appActive, 1);

    Event close;
    close.type = Event::Type::CloseRequested;
    // The close request leaves the pump as ExitCalled, so nothing after the pump call runs in the
    // caller.
    backend_->InjectEvent(close);
    try {
        WindPumpMessages();
        FAIL() << "the close request must end the process";
    } catch (const ExitCalled& e) {
        EXPECT_EQ(e.code, 0);
    }
    // The window was opened without setting started_, so it is closed here and not by TearDown.
    WindShutdown();
    EXPECT_EQ(WindGetHelper(), nullptr);
}

}  // namespace
