/*
 * Checks the input script parser, the headless backend and the window, keyboard, mouse and clock
 * classes that read from it. Scripts are timed in frames: each Present moves the frame count on,
 * Drain takes the queued events, and the key and mouse states show what the script has done so
 * far. Clock, audio, kept frames and message boxes are tested on the backend directly. The script
 * extension and window procedure are set globally, so the tests that install them remove them
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MediaTestUtil.h"
#include "media/Clock.h"
#include "media/InputScript.h"
#include "media/Keyboard.h"
#include "media/Mouse.h"
#include "media/WindowHelper.h"

using namespace vl::media;

namespace {

// One 640 by 480 picture at 16 bits per pixel; the fill value tells it apart from the red frame of
// the PNG test.
std::vector<uint16_t> g_frame(640 * 480, 0x1234);

// Each call counts as one frame on the script's time scale. The pitch of 1280 is 640 pixels of 2
// bytes.
void Present(HeadlessBackend& b, int frames = 1) {
    for (int i = 0; i < frames; ++i) b.Present(g_frame.data(), 640, 480, 1280, 16);
}

// Takes events until the queue is empty, so a later call returns just what has arrived since.
std::vector<BackendEvent> Drain(HeadlessBackend& b) {
    std::vector<BackendEvent> events;
    BackendEvent e;
    while (b.PollEvent(e)) events.push_back(e);
    return events;
}

TEST(InputScript, ParseErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;  // "" = parses
    } cases[] = {
        {"# only a comment\n\n@10 key-down space # trailing\n+2 key-up space\n", ""},
        {"mouse-to 320 240\nclick\nclick right\ntype Hello world\nwait 5\nexit-after 3\n", ""},
        {"key-down 0x1c\nkey f12\nminimise\nrestore\nclose\nend\n", ""},
        {"\n\nfly away\n", "line 3: unknown verb 'fly'"},
        {"mouse-to 320\n", "line 1: 'mouse-to' takes 2 arguments"},
        {"key-down nokey\n", "line 1: unknown key 'nokey'"},
        {"@x press left\n", "line 1: bad frame number '@x'"},
        {"+5\n", "line 1: a time without an event"},
        {"press middle\n", "line 1: 'press' wants left or right, not 'middle'"},
        {"wait -1\n", "line 1: bad number '-1' for 'wait'"},
        {"close now\n", "line 1: 'close' takes 0 arguments"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptLine> lines;
        std::string error;
        bool ok = ParseInputScript(c.text, lines, error);
        if (c.error[0]) {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_EQ(error, c.error) << c.text;
        } else {
            EXPECT_TRUE(ok) << c.text << error;
        }
    }
}

TEST(InputScript, KeyNamesGiveTheGamesScanCodes) {
    // The arrow codes have the high bit set, as up is 0x48 with 0x80 added, which keeps them apart
    // from the keypad. Letters follow the US key positions, so "a" is 0x1E. A hexadecimal number
    // is accepted in place of a name.
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"escape", 0x01},   {"backspace", 0x0E}, {"space", 0x39}, {"kp-multiply", 0x37},
                 {"kp-minus", 0x4A}, {"kp-plus", 0x4E},   {"f2", 0x3C},    {"f12", 0x58},
                 {"up", 0xC8},       {"left", 0xCB},      {"right", 0xCD}, {"down", 0xD0},
                 {"a", 0x1E},        {"q", 0x10},         {"m", 0x32},     {"0", 0x0B},
                 {"0xC8", 0xC8}};
    for (const Case& c : cases) {
        auto code = ScanCodeFromName(c.name);
        // Stops the test before the dereference below, since an unknown name gives an empty
        // result.
        ASSERT_TRUE(code) << c.name;
        EXPECT_EQ(*code, c.code) << c.name;
    }
}

TEST(HeadlessBackend, ScriptEventsArriveAtTheirFrames) {
    vltest::ScopedHeadless b;
    std::string error;
    // "@2" is an absolute frame and "+3" counts from the previous time, giving frame 5. A line
    // without a time shares the frame before it, so "press left" also runs at 5, and "+1" puts the
    // release and the mouse move at 6.
    ASSERT_TRUE(
        b->LoadScriptText("@2 key-down space\n"
                          "+3 key-up space\n"
                          "press left\n"
                          "+1 release left\n"
                          "mouse-move 5 -3\n",
                          error))
        << error;
    uint8_t keys[256];
    Present(*b, 1);
    b->GetKeyStates(keys);
    EXPECT_EQ(keys[0x39], 0);
    Present(*b, 1);  // frame 2
    b->GetKeyStates(keys);
    // A held key reads as 0x80 and a released one as 0, the high-bit form of a key state table.
    EXPECT_EQ(keys[0x39], 0x80);
    auto events = Drain(*b);
    // The press is queued once, although the key stays down for several frames.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, BackendEvent::Type::KeyDown);
    EXPECT_EQ(events[0].scanCode, 0x39);
    Present(*b, 2);  // frame 4
    b->GetKeyStates(keys);
    EXPECT_EQ(keys[0x39], 0x80);
    Present(*b, 1);  // frame 5: key up and left button pressed
    b->GetKeyStates(keys);
    EXPECT_EQ(keys[0x39], 0);
    int dx, dy;
    uint32_t buttons;
    b->GetMouseMotion(dx, dy, buttons);
    EXPECT_EQ(buttons, 1u);
    Present(*b, 1);  // frame 6
    b->GetMouseMotion(dx, dy, buttons);
    EXPECT_EQ(buttons, 0u);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, -3);
    EXPECT_TRUE(b->ScriptDone());
}

TEST(HeadlessBackend, ScriptRestoresAMinimisedWindowWhileTheGameSleeps) {
    // A minimised game presents nothing; the script's frames then follow the time it sleeps.
    vltest::ScopedHeadless b;
    std::string error;
    ASSERT_TRUE(b->LoadScriptText("@1 minimise\n+3 restore\n", error)) << error;
    Present(*b, 1);
    Drain(*b);
    ASSERT_TRUE(b->IsMinimised());
    int sleeps = 0;
    // The cap of 1000 sleeps of 2 ms makes a restore that does not come fail the check below
    // instead of hanging the run. Nothing is presented in this loop, so sleeping is what carries
    // the script from frame 1 to frame 4.
    for (; b->IsMinimised() && sleeps < 1000; ++sleeps) {
        b->SleepMicroseconds(2000);
        Drain(*b);
    }
    EXPECT_FALSE(b->IsMinimised());
    EXPECT_LT(sleeps, 1000);
}

TEST(HeadlessBackend, TypeClickWaitAndClose) {
    vltest::ScopedHeadless b;
    std::string error;
    // The wait counts from the frame where "type" began, not from its last character: the click
    // falls on frame 10 and the close four frames later, on 14.
    ASSERT_TRUE(b->LoadScriptText("type Ok é\nwait 10\nclick\nexit-after 4\n", error)) << error;
    // "type" gives one character a frame.
    std::string typed;
    for (int i = 0; i < 5; ++i) {
        for (const BackendEvent& e : Drain(*b)) {
            // The script text is UTF-8, but the accented letter arrives as the single character
            // 0xE9, so the cast to char keeps it whole.
            if (e.type == BackendEvent::Type::TextInput) typed += static_cast<char>(e.character);
        }
        Present(*b, 1);
    }
    EXPECT_EQ(typed, "Ok \xE9");
    Present(*b, 5);  // frame 10: the click
    int dx, dy;
    uint32_t buttons;
    b->GetMouseMotion(dx, dy, buttons);
    EXPECT_EQ(buttons, 1u);
    Present(*b, 2);
    b->GetMouseMotion(dx, dy, buttons);
    EXPECT_EQ(buttons, 0u);
    // Empties the queue at frame 12, so the events read at frame 14 are new ones.
    Drain(*b);
    Present(*b, 2);  // frame 14: the close
    auto events = Drain(*b);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, BackendEvent::Type::CloseRequested);
}

TEST(HeadlessBackend, MouseToFollowsTheGamesPointer) {
    vltest::ScopedHeadless b;
    int gameX = 100, gameY = 50;
    // "mouse-to" names a target, while the backend reports relative motion, so it needs the game's
    // own pointer position to work out the difference.
    b->SetPointerSource([&](int& x, int& y) {
        x = gameX;
        y = gameY;
        return true;
    });
    std::string error;
    ASSERT_TRUE(b->LoadScriptText("mouse-to 320 240\n", error));
    Drain(*b);
    int dx, dy;
    uint32_t buttons;
    b->GetMouseMotion(dx, dy, buttons);
    // From 100,50 to 320,240 the motion is 320 - 100 = 220 across and 240 - 50 = 190 down. No
    // frame is presented, so the line already runs at frame 0.
    EXPECT_EQ(dx, 220);
    EXPECT_EQ(dy, 190);
}

TEST(HeadlessBackend, ExtensionVerbsCanWaitAndInject) {
    int asked = 0;
    // Must be set before a script is loaded, since the parser accepts an extra verb through the
    // list passed here. The handler holds the script on its line by returning Wait and lets it go
    // on with Done.
    SetScriptExtension(
        [&](const std::string& verb, const std::vector<std::string>& args, ScriptContext& ctx) {
            if (verb != "wait-scene") return ScriptVerbResult::Unknown;
            ++asked;
            if (args.size() != 1 || ctx.Frame() < 3) return ScriptVerbResult::Wait;
            ctx.KeyDown(0x01);
            return ScriptVerbResult::Done;
        },
        {"wait-scene"});
    {
        // Lives in an inner scope, so the backend is gone before the extension is removed.
        vltest::ScopedHeadless b;
        std::string error;
        EXPECT_FALSE(b->LoadScriptText("unknown-verb\n", error));
        EXPECT_EQ(error, "line 1: unknown verb 'unknown-verb'");
        // The "+1" counts from the frame where the wait ends: the key goes down at frame 3 and
        // comes up at frame 4.
        ASSERT_TRUE(b->LoadScriptText("wait-scene c1n2\n+1 key-up escape\n", error)) << error;
        uint8_t keys[256];
        for (int frame = 0; frame < 3; ++frame) {
            Drain(*b);
            Drain(*b);  // a second pump in the same frame does not ask again
            b->GetKeyStates(keys);
            EXPECT_EQ(keys[0x01], 0);
            Present(*b, 1);
        }
        b->GetKeyStates(keys);  // frame 3: done
        EXPECT_EQ(keys[0x01], 0x80);
        // Asked once at each of the frames 0, 1, 2 and 3, although Drain ran six times.
        EXPECT_EQ(asked, 4);
        Present(*b, 1);
        b->GetKeyStates(keys);
        EXPECT_EQ(keys[0x01], 0);
        EXPECT_TRUE(b->ScriptDone());
    }
    // The handler refers to a local of this test, so it must not stay installed after the return.
    SetScriptExtension(nullptr);
}

TEST(HeadlessBackend, VirtualClockAdvancesWithFramesReadsAndSleeps) {
    HeadlessBackend::Options options;
    options.virtualClock = true;
    options.fps = 30;
    vltest::ScopedHeadless b(options);
    uint64_t t0 = b->NowMicroseconds();
    uint64_t t1 = b->NowMicroseconds();
    EXPECT_EQ(t1 - t0, 1000u);  // each read moves time on by a millisecond
    Present(*b, 3);
    uint64_t t2 = b->NowMicroseconds();
    // Three frames at 30 a second are 100000 microseconds; the other 1000 come from this read of
    // the clock itself.
    EXPECT_EQ(t2 - t1, 1000u + 100000u);  // three frames at 30 a second
    b->SleepMicroseconds(250000);
    EXPECT_EQ(b->NowMicroseconds() - t2, 1000u + 250000u);
    // A busy wait on the clock ends.
    Clock clock;
    uint32_t start = clock.GetTime();
    int loops = 0;
    while (clock.GetTime() - start < 500) ++loops;
    EXPECT_LE(loops, 500);
}

TEST(HeadlessBackend, AudioIsMixedAtTheClocksPace) {
    HeadlessBackend::Options options;
    options.virtualClock = true;
    // Reading the clock costs no time here, so the frame counts below depend on AdvanceClock
    // alone.
    options.readStepMicros = 0;
    vltest::ScopedHeadless b(options);
    int16_t next = 0;
    // Every sample holds its own index, so a skipped or repeated stretch shows up as a wrong value
    // later on.
    ASSERT_TRUE(b->OpenAudio({22050, 1}, [&](int16_t* out, int frames) {
        for (int i = 0; i < frames; ++i) out[i] = next++;
    }));
    EXPECT_EQ(b->AudioFramesPlayed(), 0u);
    b->AdvanceClock(1000000);
    EXPECT_EQ(b->AudioFramesPlayed(), 22050u);
    // While the mixer holds the lock, nothing is mixed; the next advance catches up.
    b->LockAudio();
    b->AdvanceClock(500000);
    EXPECT_EQ(b->AudioFramesPlayed(), 22050u);
    b->UnlockAudio();
    // The half second owed is 11025 frames, and 22050 + 11025 = 33075. They are made up once the
    // lock is released, without another advance of the clock.
    EXPECT_EQ(b->AudioFramesPlayed(), 33075u);
    auto samples = b->AudioSamples();
    ASSERT_EQ(samples.size(), 33075u);
    EXPECT_EQ(samples[1000], 1000);
    // 33074 is beyond the 16-bit range, so both the counter and this cast wrap to -32462.
    EXPECT_EQ(samples[33074], static_cast<int16_t>(33074));
    b->CloseAudio();
    EXPECT_FALSE(b->AudioOpen());
}

TEST(HeadlessBackend, OnlyTheLastSamplesAreKeptInOrder) {
    for (size_t kept : {size_t{1000}, size_t{2047}, size_t{5000}}) {
        HeadlessBackend::Options options;
        options.virtualClock = true;
        options.readStepMicros = 0;
        options.maxKeptSamples = kept;
        vltest::ScopedHeadless b(options);
        int next = 0;
        ASSERT_TRUE(b->OpenAudio({22050, 1}, [&](int16_t* out, int frames) {
            for (int i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(next++ % 30000);
        }));
        // The steps grow by 3331 microseconds, so the mixed blocks differ in length and do not
        // line up with the kept size. Together they last 769951 microseconds, about 16977 samples,
        // well over the largest size kept.
        for (int step = 0; step < 7; ++step) b->AdvanceClock(100000 + 3331 * step);
        const auto samples = b->AudioSamples();
        ASSERT_EQ(samples.size(), kept);
        // The last sample kept must be next - 1 and the first next - kept. With 1000 kept and next
        // at 16977, the values run from 15977 to 16976.
        for (size_t i = 0; i < kept; ++i) {
            ASSERT_EQ(
                samples[i],
                static_cast<int16_t>((next - static_cast<int>(kept) + static_cast<int>(i)) % 30000))
                << "kept " << kept << " at " << i;
        }
    }
}

TEST(HeadlessBackend, RealClockMixesFromElapsedTime) {
    vltest::ScopedHeadless b;
    ASSERT_TRUE(b->OpenAudio({22050, 1}, [](int16_t* out, int frames) {
        for (int i = 0; i < frames; ++i) out[i] = 1;
    }));
    uint64_t start = b->NowMicroseconds();
    b->SleepMicroseconds(100000);
    // Read before the elapsed time, so that the time measured covers all that was played. A sleep
    // of 100 ms gives at least 2205 frames, and the 2000 microseconds of slack allow about 44
    // more.
    uint64_t played = b->AudioFramesPlayed();
    uint64_t elapsed = b->NowMicroseconds() - start;
    EXPECT_GE(played, 2205u);
    EXPECT_LE(played, (elapsed + 2000) * 22050 / 1000000);
    b->CloseAudio();
}

TEST(HeadlessBackend, FramesAreKeptAndWrittenAsPng) {
    vltest::TempDir tmp;
    HeadlessBackend::Options options;
    options.framesDir = tmp.path();
    options.keepAllFrames = true;
    vltest::ScopedHeadless b(options);
    std::vector<uint16_t> red(640 * 480, 0xF800);
    b->Present(red.data(), 640, 480, 1280, 16);
    Present(*b, 1);
    EXPECT_EQ(b->FrameCount(), 2u);
    EXPECT_EQ(b->LastFrame()[0], 0x1234);
    ASSERT_EQ(b->AllFrames().size(), 2u);
    // Frames are kept oldest first, so index 0 is still the red one after the second present.
    EXPECT_EQ(b->AllFrames()[0][100], 0xF800);
    std::string png = vltest::ReadAll(tmp / "frame-000001.png");
    // Guards the substr below, which throws if the string is too short. A PNG signature is 8
    // bytes, with the letters PNG after the first.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_FALSE(vltest::ReadAll(tmp / "frame-000002.png").empty());
}

TEST(HeadlessBackend, MessageBoxesAreLoggedAndAnswered) {
    vltest::ScopedHeadless b;
    // Answers one box; with the queue empty, the next box gets Ok. Both are logged, whatever the
    // answer.
    b->QueueMessageBoxAnswer(MessageBoxAnswer::Cancel);
    EXPECT_EQ(b->ShowMessageBox("A", "one"), MessageBoxAnswer::Cancel);
    EXPECT_EQ(b->ShowMessageBox("B", "two"), MessageBoxAnswer::Ok);
    ASSERT_EQ(b->MessageBoxes().size(), 2u);
    EXPECT_EQ(b->MessageBoxes()[1].caption, "B");
    EXPECT_EQ(b->MessageBoxes()[1].text, "two");
}

TEST(WindowHelper, PumpsEventsToTheWindowProcedure) {
    vltest::ScopedHeadless b;
    std::vector<BackendEvent::Type> seen;
    SetWindowProcedure([&](const BackendEvent& e) { seen.push_back(e.type); });
    EXPECT_EQ(CurrentHeadless(), b.backend.get());
    void* window = CreateGameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(b->WindowTitle(), "Les Vorlanque, le jeu");
    WindowHelper helper;
    // 0 means that the queue was empty and 1 that one event was handed to the window procedure.
    EXPECT_EQ(helper.PumpOne(window), 0);
    // Besides queueing an event, this takes the window out of the foreground.
    b->SetMinimised(true);
    EXPECT_TRUE(helper.IsMinimised(window));
    EXPECT_FALSE(helper.IsForeground(window));
    EXPECT_EQ(helper.PumpOne(window), 1);
    b->SetMinimised(false);
    b->InjectEvent({BackendEvent::Type::CloseRequested, 0, 0});
    // The window is already restored, so the call returns at once and leaves both queued events
    // for the two pumps after it.
    helper.WaitWhileMinimised(window);
    EXPECT_EQ(helper.PumpOne(window), 1);
    EXPECT_EQ(helper.PumpOne(window), 1);
    EXPECT_EQ(seen, (std::vector<BackendEvent::Type>{BackendEvent::Type::Minimised,
                                                     BackendEvent::Type::Restored,
                                                     BackendEvent::Type::CloseRequested}));
    // The procedure refers to the local list, so it has to go before the test ends; the next part
    // also needs it absent.
    SetWindowProcedure(nullptr);
    // Without a procedure a close request ends the program with 0.
    vltest::ScopedExit exits;
    b->InjectEvent({BackendEvent::Type::CloseRequested, 0, 0});
    try {
        helper.PumpOne(window);
        FAIL() << "no exit";
    } catch (const vltest::ExitCalled& e) {
        EXPECT_EQ(e.code, 0);
    }
}

TEST(KeyboardMouse, ReadTheBackendStatesInTheForegroundOnly) {
    vltest::ScopedHeadless b;
    Keyboard keyboard;
    Mouse mouse;
    ASSERT_EQ(keyboard.Init(nullptr, nullptr), 0);
    ASSERT_EQ(mouse.Init(nullptr, nullptr), 0);
    EXPECT_EQ(keyboard.GetAllKeyState(), 0);
    b->SetKey(0xCB, true);
    EXPECT_EQ(keyboard.GetKeyState(0xCB), 1);
    EXPECT_EQ(keyboard.GetKeyState(0xCD), 0);
    EXPECT_EQ(keyboard.GetAllKeyState(), 1);
    b->AddMouseMotion(3, 4);
    // 3 sets the two lowest button bits; the script test above shows the left button as 1.
    b->SetButtons(3);
    int32_t dx, dy;
    uint32_t buttons;
    mouse.GetMouseState(&dx, &dy, &buttons);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    EXPECT_EQ(buttons, 3u);
    b->SetForeground(false);
    // The key is still held in the backend, but without the foreground it reads as up. Motion and
    // buttons read as 0 in the same way.
    EXPECT_EQ(keyboard.GetKeyState(0xCB), 0);
    b->AddMouseMotion(3, 4);
    mouse.GetMouseState(&dx, &dy, &buttons);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(buttons, 0u);
    keyboard.Close();
    mouse.Close();
    // The platform cursor is counted: shown while the count is not negative.
    int32_t start = SystemCursorCount();
    EXPECT_EQ(ShowSystemCursor(false), start - 1);
    EXPECT_EQ(b->CursorVisible(), start - 1 >= 0);
    EXPECT_EQ(ShowSystemCursor(true), start);
}

}  // namespace
