/*
 * Exercises the file and memory functions and the FileManager behind them in a temporary install
 * folder. A failure is checked along three paths: the returned code, the message box shown through
 * the headless backend, and the shared error record read with ErrorGet. Reads, writes through a
 * temporary state, whole-file loads and the memory count are then checked against the real
 * contents of the folder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MediaTestUtil.h"
#include "base/MyError.h"
#include "media/FileManager.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"

using namespace vl::media;

namespace {

// Points the process-wide install folder at a fresh directory for each test. The members are built
// before SetUp, so a backend is already there when FileInit runs, and TearDown puts the old folder
// back before they are destroyed.
class FileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Paths().InstallFolder();
        Paths().SetInstallFolder(tmp.path());
        // The error record is shared by the whole process, so a failure left by an earlier test
        // must not be taken for one of this test.
        ErrorReset();
        ASSERT_EQ(FileInit(), 0);
    }
    void TearDown() override {
        FileShutdown();
        Paths().SetInstallFolder(saved);
    }
    std::string saved;
    vltest::TempDir tmp;
    vltest::ScopedHeadless backend;
};

TEST_F(FileTest, MissingFileShowsTheBoxAndRecordsTheFailure) {
    // Starts at a value that is not the invalid handle, so the check below proves that a failed
    // open overwrites it.
    FileHandle handle = 7;
    // The free function returns 3, while the detailed FILE_ERR_OPEN goes into the error record.
    EXPECT_EQ(FileOpen("data\\absent.wav", FILE_MODE_READ, &handle), 3);
    EXPECT_EQ(handle, INVALID_FILE_HANDLE);
    ASSERT_EQ(backend->MessageBoxes().size(), 1u);
    EXPECT_EQ(backend->MessageBoxes()[0].caption, "ERREUR FileOpen");
    EXPECT_EQ(backend->MessageBoxes()[0].text, "Sur le fichier : data\\absent.wav");
    EXPECT_EQ(ErrorGet().code, FILE_ERR_OPEN);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "data\\absent.wav");
    EXPECT_STREQ(ErrorGet().file, "MyFile");
}

TEST_F(FileTest, LibraryCodesAndCaptionsOfEachFailure) {
    // Calls the manager directly, whose methods return the FILE_ERR codes themselves instead of
    // the 3 that FileOpen gives.
    FileManager files;
    FileHandle handle;
    uint8_t buffer[16];
    uint32_t count = 0;
    // Mode 3, a folder opened for reading and an over-long path all fail to open.
    EXPECT_EQ(files.Open("x", 3, &handle), FILE_ERR_OPEN);
    tmp.Folder("Games");
    EXPECT_EQ(files.Open("games", FILE_MODE_READ, &handle), FILE_ERR_OPEN);
    EXPECT_EQ(files.Open(std::string(111, 'a').c_str(), FILE_MODE_READ, &handle), FILE_ERR_OPEN);
    tmp.File("f.bin", "abc");
    ASSERT_EQ(files.Open("F.BIN", FILE_MODE_READ, &handle), 0);
    // The name keeps the caller's spelling, not that of f.bin on disk.
    EXPECT_STREQ(files.Name(), "F.BIN");
    files.Close(handle);
    // The failed opens above have already shown boxes, so the checks below count from here.
    size_t before = backend->MessageBoxes().size();
    EXPECT_EQ(files.Read(-1, buffer, 4, &count), FILE_ERR_READ);
    EXPECT_EQ(files.Write(-1, buffer, 4, &count), FILE_ERR_WRITE);
    EXPECT_EQ(files.Close(-1), FILE_ERR_CLOSE);
    uint32_t length = 0;
    EXPECT_EQ(files.GetLen(-1, &length), FILE_ERR_GETLEN);
    EXPECT_EQ(files.SeekSet(-1, 0, &length), FILE_ERR_SEEK);
    const auto& boxes = backend->MessageBoxes();
    ASSERT_EQ(boxes.size(), before + 4);  // the seek shows nothing
    EXPECT_EQ(boxes[before].caption, "ERREUR ReadFile");
    // The text names the file opened last, even though that file is closed and the handle passed
    // was -1. The close failure below has an empty text instead.
    EXPECT_EQ(boxes[before].text, "Sur le fichier : F.BIN");
    EXPECT_EQ(boxes[before + 1].caption, "ERREUR WriteFile");
    EXPECT_EQ(boxes[before + 2].caption, "ERREUR CloseFile");
    EXPECT_EQ(boxes[before + 2].text, "");
    EXPECT_EQ(boxes[before + 3].caption, "ERREUR File Get Len");
}

TEST_F(FileTest, ReadsInPiecesAndStopsAtTheEnd) {
    std::string content(1000, 0);
    // The values repeat only after 256 bytes, so a block that is shifted by a few bytes fails the
    // comparison.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    tmp.File("data/thousand.bin", content);
    FileHandle handle;
    ASSERT_EQ(FileOpen("data\\thousand.bin", FILE_MODE_READ, &handle), 0);
    std::vector<char> buffer(1300, 'x');
    uint32_t got = 0;
    // Asking for more than is left is no error: the call returns 0 and the count tells how much
    // arrived, here 1000 of 1300.
    EXPECT_EQ(FileRead(handle, buffer.data(), 1300, &got), 0);
    EXPECT_EQ(got, 1000u);
    EXPECT_EQ(std::memcmp(buffer.data(), content.data(), 1000), 0);
    // A read of 0 bytes succeeds with 0.
    uint32_t position = 0;
    EXPECT_EQ(FileGetManager()->SeekSet(handle, 10, &position), 0);
    EXPECT_EQ(position, 10u);
    EXPECT_EQ(FileRead(handle, buffer.data(), 0, &got), 0);
    EXPECT_EQ(got, 0u);
    // The empty read left the position at 10, so these five bytes start at content[10].
    EXPECT_EQ(FileRead(handle, buffer.data(), 5, &got), 0);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(buffer[0], content[10]);
    uint32_t length = 0;
    EXPECT_EQ(FileGetLen(handle, &length), 0);
    EXPECT_EQ(length, 1000u);
    EXPECT_EQ(FileClose(handle), 0);
}

TEST_F(FileTest, WritesLandByRenameOnClose) {
    tmp.File("Games/partie1", "old save");
    FileHandle handle;
    // The path differs from the disk in case and separator, yet it must resolve to the existing
    // Games/partie1 and not create a second file.
    ASSERT_EQ(FileOpen("games\\PARTIE1", FILE_MODE_WRITE, &handle), 0);
    uint32_t put = 0;
    ASSERT_EQ(FileWrite(handle, "new", 3, &put), 0);
    EXPECT_EQ(put, 3u);
    // Until the close, the old file is whole and the listing shows only it.
    EXPECT_EQ(vltest::ReadAll(tmp / "Games/partie1"), "old save");
    EXPECT_EQ(Paths().List("games", true), std::vector<std::string>{"partie1"});
    ASSERT_EQ(FileClose(handle), 0);
    EXPECT_EQ(vltest::ReadAll(tmp / "Games/partie1"), "new");
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp / "Games"),
                            std::filesystem::directory_iterator()),
              1);
    // Opening for writing and closing truncates to nothing.
    ASSERT_EQ(FileOpen("games\\partie1", FILE_MODE_WRITE, &handle), 0);
    ASSERT_EQ(FileClose(handle), 0);
    EXPECT_EQ(vltest::ReadAll(tmp / "Games/partie1"), "");
}

TEST_F(FileTest, LoadExistAndMemoryCounting) {
    tmp.File("empty.bin", "");
    tmp.File("data/table.bin", "0123456789");
    tmp.Folder("Games");
    // The count covers the whole process, so the checks compare with this starting value rather
    // than with 0.
    int32_t start = MemGetUsed();
    void* block = nullptr;
    uint32_t length = 99;
    // An empty file still yields a non-null block that has to be freed, so a null block can stand
    // for failure.
    ASSERT_EQ(FileLoad("EMPTY.BIN", &block, &length), 0);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(MemFree(block), 0);
    ASSERT_EQ(FileLoad("data\\table.bin", &block, nullptr), 0);
    EXPECT_EQ(std::memcmp(block, "0123456789", 10), 0);
    // Just the 10 bytes of the file are counted, without any overhead.
    EXPECT_EQ(MemGetUsed(), start + 10);
    MemFree(block);
    // A failed load sets the block to null and leaves the memory count as it was.
    EXPECT_EQ(FileLoad("data\\none.bin", &block, &length), 3);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(MemGetUsed(), start);

    // 0 means found and 3 means absent, the reverse of a boolean. A folder counts as found.
    EXPECT_EQ(FileExist("games"), 0);
    EXPECT_EQ(FileExist("DATA\\TABLE.BIN"), 0);
    EXPECT_EQ(FileExist("data\\none.bin"), 3);
    EXPECT_STREQ(ErrorGet().diagnose, "File exist Failure.");

    uint8_t* a = static_cast<uint8_t*>(MemAlloc(10));
    uint8_t* b = static_cast<uint8_t*>(MemAlloc(20));
    EXPECT_EQ(MemGetUsed(), start + 30);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b[i], 0);
    // MemFree is given no size, yet the count drops by exactly 10, from 30 to 20 above the start.
    MemFree(a);
    EXPECT_EQ(MemGetUsed(), start + 20);
    MemFree(b);
    EXPECT_EQ(MemGetUsed(), start);
}

TEST_F(FileTest, FrozenRecordKeepsTheEarlierFailure) {
    FileHandle handle;
    FileOpen("first.bin", FILE_MODE_READ, &handle);
    ErrorFreeze(true);
    // The open still returns its failure while frozen; just the record stays with first.bin.
    EXPECT_EQ(FileOpen("second.bin", FILE_MODE_READ, &handle), 3);
    EXPECT_STREQ(ErrorGet().extraInfo, "first.bin");
    ErrorReset();
}

TEST_F(FileTest, CancelInAFailureBoxEndsTheProgramWithZero) {
    vltest::ScopedExit exits;
    // Queued before the open, because the box is shown and answered inside FileOpen. Cancel then
    // ends the program, which ScopedExit turns into an exception, so reaching FAIL means that no
    // exit took place.
    backend->QueueMessageBoxAnswer(MessageBoxAnswer::Cancel);
    FileHandle handle;
    try {
        FileOpen("absent", FILE_MODE_READ, &handle);
        FAIL() << "no exit";
    } catch (const vltest::ExitCalled& e) {
        EXPECT_EQ(e.code, 0);
    }
}

}  // namespace
