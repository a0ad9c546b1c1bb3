// Cut-scene files written for the player's tests, and a headless game around the player:
// display, keyboard, window, files, timer and sound started as the start-up chain does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"

namespace playertest {

// The flat colour that identifies frame i (5-6-5).
uint16_t FrameColour(int i);

struct HnsSpec {
    int frames = 5;              // frames written
    int frameCount = -1;         // the header's count (-1: frames)
    bool endWord = false;        // a frameWord of 0 after the last frame
    uint32_t padTo = 0;          // each frame padded to at least this many bytes
    bool sound = true;           // "AA" in frame 0, "BB" in the others
    int samplesPerFrame = 1470;  // mono samples of sound per frame (22050 Hz at 15 fps)
    bool stereoTrack = false;    // the sound track says stereo under the header's mono
    int pixelBits = 16;
    uint32_t maxFrameSize = 0;  // 0: the true largest frame
    int32_t fileSizeDelta = 0;  // added to the header's fileSize
    const char* magic = "HNM6";
};

// The bytes of a cut-scene; `frameStarts` (may be null) receives each frame's file offset.
std::vector<uint8_t> MakeHns(const HnsSpec& spec, std::vector<uint32_t>* frameStarts = nullptr);

// Index of the frame colour a presented frame shows at its centre, or -1.
int FrameIndexOf(const std::vector<uint16_t>& frame);

class PlayerEnv : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Host path of a file in the installation folder (created with its folders).
    std::string Put(const std::string& relative, const std::vector<uint8_t>& bytes);
    // Disc 1 on drive d (host folder "<root>/d/vorlanque"), level 1 as the current level.
    void UseDiscD();
    // The frames presented since `from`, as frame indexes.
    std::vector<int> ShownSince(size_t from) const;
    int ThreadCount() const;
    // The thread count once it has fallen to `expected`, or after 2 s: a joined thread can
    // stay listed by the kernel for a moment after its join returned.
    int SettledThreadCount(int expected) const;

    std::string root_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
    // False before SetUp: the backend opens no audio output, as on a machine without sound.
    bool soundOutput_ = true;
};

}  // namespace playertest
