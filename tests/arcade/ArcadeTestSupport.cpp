/*
 * Gives each test its own drive d in a temporary folder, with a headless backend and a cleared
 * error record, and takes it all down afterwards. The engine's failure boxes are collected by the
 * backend, from which Boxes reads them.
 */
#include "tests/arcade/ArcadeTestSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "arcade/Kong.h"
#include "base/GameState.h"
#include "base/MyError.h"
#include "media/PathResolver.h"
#include "state/Disc.h"
#include "tools/DemoPuzzles.h"

namespace fs = std::filesystem;

namespace arcadetest {

void Env::SetUp() {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/vlkong-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/d/vorlanque/Puzzles/kong");
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    options.exitOnScriptError = false;
    backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
    vl::media::SetCurrentBackend(backend_.get());
    vl::media::Paths().UnmapAll();
    vl::media::Paths().MapDrive('d', root_ + "/d");
    // The reset forgets all drive letters, so it has to come before the letter of disc 1 is set.
    DiscReset();
    DiscSetLetter(1, 'd');
    g_game = GameState{};
    ErrorInit();
    ErrorFreeze(false);
    ErrorReset();
}

void Env::TearDown() {
    ErrorShutdown();
    vl::media::Paths().UnmapAll();
    // The backend is installed as a raw pointer, so it is withdrawn before backend_ destroys the
    // object.
    vl::media::SetCurrentBackend(nullptr);
    backend_.reset();
    fs::remove_all(root_);
}

std::string Env::KongPath(const std::string& file) const {
    return root_ + "/d/vorlanque/Puzzles/kong/" + file;
}

void Env::WriteKong(const std::string& file, const std::vector<uint8_t>& bytes) const {
    std::ofstream(KongPath(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void Env::WriteDemoArt() const {
    for (const char* p : kong::kPictureNames) {
        WriteKong(std::string(p) + ".SPZ", demo::DemoArtKong(std::string(p) + ".SPZ"));
    }
}

std::vector<std::string> Env::Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : backend_->MessageBoxes()) texts.push_back(box.text);
    return texts;
}

}  // namespace arcadetest
