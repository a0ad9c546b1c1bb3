// Disc images as drives: images made by xorriso from a folder, read through the resolver, the
// file library and stdio exactly as a folder is, and damaged images refused with their name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MediaTestUtil.h"
#include "media/DiscImage.h"
#include "media/FileManager.h"
#include "media/Log.h"
#include "media/PathResolver.h"

using namespace vl::media;

namespace {

// The shell's own lookup answers by exit code, so xorriso itself is not started.
bool HaveXorriso() {
    return std::system("command -v xorriso >/dev/null 2>&1") == 0;
}

// GTEST_SKIP returns from the function it stands in, so this must be used directly in a test body
// and before the first image is made. Inside a helper it would leave only the helper.
#define NEED_XORRISO() \
    if (!HaveXorriso()) GTEST_SKIP() << "xorriso is not installed: no image can be made"

// 3 sectors and a bit, each byte telling its position, so that any misplaced read shows.
std::string Pattern(size_t size) {
    std::string bytes(size, 0);
    // The i / 2048 term tells sectors apart. 7 * 2048 is a multiple of 256, so without it each
    // sector would hold the same bytes; with it, sectors 0, 1 and 2 begin with 0, 1 and 2.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 2048) & 0xFF);
    return bytes;
}
// 6244 bytes: three full sectors and 100 bytes of a fourth.
const std::string kPano = Pattern(3 * 2048 + 100);

// The image of the folder `source` with the given xorriso (mkisofs) options.
std::string MakeImage(const std::string& source, const std::string& image,
                      const std::string& options) {
    std::string command = "xorriso -as mkisofs " + options + " -quiet -o '" + image + "' '" +
                          source + "' >/dev/null 2>&1";
    // An empty string stands for failure, so callers check it before they map or open the image.
    return std::system(command.c_str()) == 0 ? image : "";
}

// Overwrites bytes in place. Opening with both in and out keeps the rest of the file, where out
// alone would empty it; the file must already exist.
void Patch(const std::string& path, uint64_t at, const std::vector<uint8_t>& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// ISO 9660 stores such a number twice, little-endian and then big-endian. A patch that should pass
// as a valid record must change both copies: 0x00FFFFFF becomes FF FF FF 00 00 FF FF FF.
std::vector<uint8_t> Le32Be32(uint32_t x) {
    return {uint8_t(x),       uint8_t(x >> 8),  uint8_t(x >> 16), uint8_t(x >> 24),
            uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8),  uint8_t(x)};
}

// Where the directory record of `name` starts among the records of the folder at `sector`.
uint64_t RecordOf(const std::string& image, uint32_t sector, const std::string& name) {
    // Only the folder's first sector is searched, which is enough for the few entries made here.
    std::string bytes = vltest::ReadAll(image).substr(size_t{sector} * 2048, 2048);
    size_t at = 0;
    // A record has 33 fixed bytes before its name, and a length of zero ends the records of the
    // sector. Stopping there also keeps the step below from standing still.
    while (at + 33 < bytes.size() && bytes[at] != 0) {
        uint8_t length = static_cast<uint8_t>(bytes[at]);
        uint8_t nameLength = static_cast<uint8_t>(bytes[at + 32]);
        // The whole stored name must match, case and version suffix included, so a plain image
        // needs "README.;1" and not "readme". The result is a byte offset in the image file.
        if (bytes.compare(at + 33, nameLength, name) == 0) return uint64_t{sector} * 2048 + at;
        at += length;
    }
    ADD_FAILURE() << name << " not found in the folder at sector " << sector;
    return 0;
}

// Each test gets a fresh source folder and a resolver of its own, so drives mapped in one test do
// not reach the next.
class DiscImageTest : public ::testing::Test {
  protected:
    // The tree covers what the tests look for: names in mixed case, a file without an extension,
    // an empty folder, and a file several sectors long.
    void SetUp() override {
        tmp.File("src/Vorlanque/disk1.dat", "disc one");
        tmp.File("src/Vorlanque/Level1/Warp/1n3.hnm", kPano);
        tmp.File("src/Sprites/Fontes/a.spr", "a");
        tmp.File("src/Readme", "read me");
        tmp.Folder("src/Vorlanque/Level1/Video");
        paths.SetInstallFolder(tmp.path());
    }
    // The image is written beside src, not in it, so it never becomes part of its own content.
    std::string Image(const std::string& name, const std::string& options) {
        return MakeImage(tmp / "src", tmp / name, options);
    }
    vltest::TempDir tmp;
    PathResolver paths;
};

TEST_F(DiscImageTest, NamesAreFoundWithoutCaseInEachNamingScheme) {
    NEED_XORRISO();
    // One set of xorriso options, with the spelling that the resulting image is expected to show
    // for each name.
    struct Kind {
        const char* options;
        const char* warp;  // the folders as the image spells them
        const char* level1;
        const char* readme;   // the file without an extension
        const char* markers;  // the first folder (plain level 1 keeps 8 characters)
    } kinds[] = {
        {"-iso-level 1 --norock", "WARP", "LEVEL1", "README", "VORLANQU"},
        {"-iso-level 1 --norock -J", "Warp", "Level1", "Readme", "Vorlanque"},
        {"-iso-level 1 -R", "Warp", "Level1", "Readme", "Vorlanque"},
        {"-R -J", "Warp", "Level1", "Readme", "Vorlanque"},
    };
    int n = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.options);
        std::string name = "k";
        name += std::to_string(++n);
        name += ".iso";
        std::string image = Image(name, kind.options);
        ASSERT_FALSE(image.empty());
        // Each round maps the same letter again, so the new image has to replace the previous one.
        paths.MapDrive('d', image);
        ASSERT_TRUE(paths.DriveIsImage('d'));
        // Plain level 1 cuts the folder's name to VORLANQU, so the path asked for must be cut as
        // well; ignoring case does not bridge that.
        const std::string root = std::string("d:\\") + kind.markers;
        EXPECT_TRUE(paths.Exists(root + "\\LEVEL1\\warp\\1N3.HNM"));
        EXPECT_TRUE(paths.Exists("D:/sprites/FONTES/A.spr"));
        // In the plain image this file is stored as "README.;1", and the dot and version must not
        // be needed to find it.
        EXPECT_TRUE(paths.Exists("d:\\readme"));
        EXPECT_FALSE(paths.Exists(root + "\\level1\\warp\\1n4.hnm"));
        // A path may not climb above the root of the drive, even to come back to a name that
        // exists.
        EXPECT_FALSE(paths.Exists("d:\\..\\readme"));
        // The result is the image's path followed by the names as stored, not as asked for: the
        // plain image gives VORLANQU/LEVEL1/WARP.
        EXPECT_EQ(paths.Resolve(root + "\\level1\\warp").value_or(""),
                  image + "/" + kind.markers + "/" + kind.level1 + "/" + kind.warp);
        // With true only the file is listed; the two folders beside it are left out.
        EXPECT_EQ(paths.List("d:\\", true), std::vector<std::string>{kind.readme});
        EXPECT_EQ(paths.List(root + "\\level1", false).size(), 2u);
        // Video comes before Warp, so Warp is the second entry.
        EXPECT_EQ(paths.List(root + "\\level1", false)[1], kind.warp);
        // A drive is read-only.
        EXPECT_FALSE(paths.ResolveForWrite("d:\\new.txt"));
    }
}

TEST_F(DiscImageTest, TheDiscMarkerIsFoundInTheImage) {
    NEED_XORRISO();
    std::string image = Image("disc.iso", "-R -J");
    ASSERT_FALSE(image.empty());
    paths.MapDrive('e', image);
    std::FILE* marker = paths.OpenForRead("e:\\vorlanque\\disk1.dat");
    ASSERT_NE(marker, nullptr);
    char text[16] = {};
    // 16 bytes are asked for and 8 arrive: reading stops at the file's length, not at the end of
    // its sector.
    EXPECT_EQ(std::fread(text, 1, sizeof text, marker), 8u);
    EXPECT_STREQ(text, "disc one");
    std::fclose(marker);
    EXPECT_EQ(paths.OpenForRead("e:\\vorlanque\\disk2.dat"), nullptr);
    EXPECT_EQ(paths.OpenForRead("e:\\vorlanque\\level1"), nullptr);  // a folder
}

TEST_F(DiscImageTest, StdioReadsSeekAcrossSectors) {
    NEED_XORRISO();
    std::string image = Image("disc.iso", "-R");
    ASSERT_FALSE(image.empty());
    paths.MapDrive('d', image);
    std::FILE* f = paths.OpenForRead("d:\\vorlanque\\level1\\warp\\1n3.hnm");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(f), long(kPano.size()));
    // The file has 6244 bytes. The read at 2040 takes 8 bytes from the first sector and 12 from
    // the second; the one at 4000 takes 96, a full 2048 and then 56. At 6100 only 144 bytes are
    // left, and at 6244 or 9000 none.
    struct Read {
        long at;
        size_t count;
        size_t expected;
    } reads[] = {{0, 10, 10},      {2040, 20, 20}, {2048, 2048, 2048}, {4000, 2200, 2200},
                 {6100, 200, 144}, {6244, 10, 0},  {9000, 10, 0},      {1, 6243, 6243}};
    for (const Read& r : reads) {
        SCOPED_TRACE(r.at);
        // Seeking past the end, as to 9000, must succeed; only the read that follows comes back
        // empty.
        ASSERT_EQ(std::fseek(f, r.at, SEEK_SET), 0);
        std::string got(r.count, 0);
        ASSERT_EQ(std::fread(got.data(), 1, r.count, f), r.expected);
        got.resize(r.expected);
        // substr throws when its start lies past the end, so 9000 is lowered to 6244, which gives
        // the empty string expected there.
        EXPECT_EQ(got, kPano.substr(std::min<size_t>(r.at, kPano.size()), r.expected));
    }
    ASSERT_EQ(std::fseek(f, -4, SEEK_END), 0);
    // fgetc returns the byte as an unsigned value, so the char is converted first; a byte above
    // 127 could otherwise compare as negative.
    EXPECT_EQ(std::fgetc(f), static_cast<unsigned char>(kPano[kPano.size() - 4]));
    EXPECT_NE(std::fseek(f, -1, SEEK_SET), 0);
    std::fclose(f);
}

TEST_F(DiscImageTest, FileLibraryHandlesReadFromTheImage) {
    NEED_XORRISO();
    vltest::ScopedHeadless backend;
    std::string image = Image("disc.iso", "-J");
    ASSERT_FALSE(image.empty());
    // The file library resolves names through the shared Paths(), not through the fixture's
    // resolver. The shared one is copied here and put back at the end.
    PathResolver saved = Paths();
    Paths().UnmapAll();
    Paths().MapDrive('d', image);
    Paths().SetInstallFolder(tmp.path());
    FileManager files;
    FileHandle handle = INVALID_FILE_HANDLE;
    ASSERT_EQ(files.Open("d:\\VORLANQUE\\Level1\\Warp\\1N3.HNM", FILE_MODE_READ, &handle), 0);
    uint32_t length = 0;
    EXPECT_EQ(files.GetLen(handle, &length), 0);
    EXPECT_EQ(length, kPano.size());
    std::string got(5000, 0);
    uint32_t read = 0;
    EXPECT_EQ(files.Read(handle, got.data(), 5000, &read), 0);
    EXPECT_EQ(read, 5000u);
    EXPECT_EQ(got, kPano.substr(0, 5000));
    uint32_t at = 0;
    // Position 2047 is the last byte of the first sector, so the next read crosses a boundary
    // after a single byte.
    EXPECT_EQ(files.SeekSet(handle, 2047, &at), 0);
    EXPECT_EQ(at, 2047u);
    EXPECT_EQ(files.Read(handle, got.data(), 5000, &read), 0);
    // 4197 bytes are left of the 5000 asked for. A short read still returns 0, so the caller
    // learns of it only from the count.
    EXPECT_EQ(read, kPano.size() - 2047);
    EXPECT_EQ(got.substr(0, read), kPano.substr(2047));
    EXPECT_EQ(files.Read(handle, got.data(), 10, &read), 0);  // at the end: nothing, no failure
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(files.Close(handle), 0);
    EXPECT_EQ(files.Exists("d:\\vorlanque\\disk1.dat"), 1);
    // Two opens that must fail: one for writing, since the image is read-only, and one on a
    // folder.
    EXPECT_NE(files.Open("d:\\vorlanque\\new.dat", FILE_MODE_WRITE, &handle), 0);
    EXPECT_NE(files.Open("d:\\vorlanque\\level1", FILE_MODE_READ, &handle), 0);
    Paths() = saved;
}

// A raw copy of a data track: 2352-byte sectors, each with its sync and header before the 2048
// data bytes (mode 1: 16 bytes; mode 2 form 1: 24) and room for the error codes after them.
void WriteRawTrack(const std::string& iso, const std::string& bin, uint32_t header) {
    const std::string cooked = vltest::ReadAll(iso);
    std::ofstream out(bin, std::ios::binary);
    // The ISO must be a whole number of sectors, since a short last piece would make its raw
    // sector shorter than 2352 bytes.
    for (size_t at = 0; at < cooked.size(); at += 2048) {
        std::string sector(2352, 0);
        // The sync mark is a zero byte, ten bytes of FF and another zero.
        std::fill(sector.begin() + 1, sector.begin() + 11, '\xFF');
        // Disc addresses start two seconds in, at 75 sectors a second, hence the 150. Sector 16
        // becomes 166, that is 0 minutes, 2 seconds and 16 frames.
        uint32_t lba = static_cast<uint32_t>(at / 2048) + 150;
        // Binary-coded decimal, one digit in each half of the byte: 16 is stored as 0x16.
        auto bcd = [](uint32_t v) { return static_cast<char>((v / 10) << 4 | v % 10); };
        sector[12] = bcd(lba / 75 / 60);
        sector[13] = bcd(lba / 75 % 60);
        sector[14] = bcd(lba % 75);
        sector[15] = header == 16 ? 1 : 2;
        // Replaces 2048 bytes by as many, so the sector keeps its size. The bytes after the data
        // stay zero, so these images open only if the error codes are not checked.
        sector.replace(header, 2048, cooked, at, 2048);
        out << sector;
    }
}

TEST_F(DiscImageTest, RawTracksOfBinAndCueImagesReadAsTheIso) {
    NEED_XORRISO();
    std::string iso = Image("disc.iso", "-R -J");
    ASSERT_FALSE(iso.empty());
    WriteRawTrack(iso, tmp / "mode1.bin", 16);
    WriteRawTrack(iso, tmp / "Mode2.BIN", 24);
    // The cue sheet names its data file without a folder, so it has to be looked up beside the
    // sheet.
    tmp.File("disc.cue",
             "FILE \"Mode2.BIN\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
    for (const char* name : {"mode1.bin", "Mode2.BIN", "disc.cue"}) {
        SCOPED_TRACE(name);
        paths.MapDrive('d', tmp / name);
        std::FILE* f = paths.OpenForRead("d:\\vorlanque\\level1\\warp\\1n3.hnm");
        ASSERT_NE(f, nullptr);
        std::string got(kPano.size() + 1, 0);
        // From 2000 the read runs into the next sectors, so the 304 bytes of each raw sector that
        // are not data must be skipped on the way.
        ASSERT_EQ(std::fseek(f, 2000, SEEK_SET), 0);
        EXPECT_EQ(std::fread(got.data(), 1, got.size(), f), kPano.size() - 2000);
        got.resize(kPano.size() - 2000);
        EXPECT_EQ(got, kPano.substr(2000));
        std::fclose(f);
        EXPECT_EQ(paths.List("d:\\vorlanque", true), std::vector<std::string>{"disk1.dat"});
    }
    tmp.File("empty.cue", "REM nothing here\n");
    std::string error;
    EXPECT_FALSE(DiscImage::Open(tmp / "empty.cue", &error));
    EXPECT_NE(error.find("the cue sheet names no data file"), std::string::npos) << error;
}

// The file that ends the image, and the image cut at its last byte and one byte before.
TEST_F(DiscImageTest, AFileAtTheImagesEndAndATruncatedImage) {
    NEED_XORRISO();
    std::string image = Image("disc.iso", "-R");
    ASSERT_FALSE(image.empty());
    std::string error;
    auto whole = DiscImage::Open(image, &error);
    ASSERT_TRUE(whole) << error;
    // Points into the tree owned by `whole`, so whatever is needed from it must be copied before
    // the image is released.
    const DiscImage::Entry* last = nullptr;
    std::vector<const DiscImage::Entry*> todo{&whole->Root()};
    while (!todo.empty()) {
        const DiscImage::Entry* folder = todo.back();
        todo.pop_back();
        for (const DiscImage::Entry& e : folder->children) {
            if (e.folder) todo.push_back(&e);
            // Empty files are passed over, since they have no data that could end the image.
            if (!e.folder && e.size && (!last || e.firstSector > last->firstSector)) last = &e;
        }
    }
    ASSERT_NE(last, nullptr);
    // The first byte after the last file's data; what follows it in the image is padding.
    const uint64_t end = uint64_t{last->firstSector} * 2048 + last->size;
    const std::string name = last->name;
    whole.reset();

    // The image may now end in the middle of a sector, and it must still open as long as no file
    // loses a byte.
    std::filesystem::resize_file(image, end);
    auto cut = DiscImage::Open(image, &error);
    ASSERT_TRUE(cut) << error;
    std::vector<const DiscImage::Entry*> found;
    todo = {&cut->Root()};
    while (!todo.empty()) {
        const DiscImage::Entry* folder = todo.back();
        todo.pop_back();
        for (const DiscImage::Entry& e : folder->children) {
            if (e.folder) todo.push_back(&e);
            if (e.name == name) found.push_back(&e);
        }
    }
    ASSERT_EQ(found.size(), 1u);
    std::string bytes(found[0]->size + 10, 0);
    // Ten bytes more than the file holds are asked for, and the read must stop at its size.
    EXPECT_EQ(cut->Read(*found[0], 0, bytes.data(), bytes.size()), long(found[0]->size));
    cut.reset();

    // With one byte missing, the image is refused when it is opened, not later when the file is
    // read.
    std::filesystem::resize_file(image, end - 1);
    EXPECT_FALSE(DiscImage::Open(image, &error));
    EXPECT_NE(error.find(image), std::string::npos) << error;
    EXPECT_NE(error.find("lies past the end of the image"), std::string::npos) << error;
}

// Each damage, the message naming the image; the drive stays mapped and holds nothing, told
// once however often it is mapped.
TEST_F(DiscImageTest, DamagedImagesAreRefusedWithTheirName) {
    NEED_XORRISO();
    // Plain level 1 names are needed here, because the damages below look up records by their
    // stored spelling.
    std::string good = Image("good.iso", "-iso-level 1 --norock");
    ASSERT_FALSE(good.empty());
    std::string error;
    auto image = DiscImage::Open(good, &error);
    ASSERT_TRUE(image) << error;
    const uint32_t rootSector = image->Root().firstSector;
    const DiscImage::Entry* sprites = FindInFolder(image->Root(), "sprites");
    ASSERT_NE(sprites, nullptr);
    const uint32_t spritesSector = sprites->firstSector;
    image.reset();
    // The primary volume descriptor is sector 16, and the root folder's record starts at byte 156
    // of it. In any record the sector number of the data begins at byte 2.
    const uint64_t pvdRoot = 16 * 2048 + 156;

    // Each damage changes its own copy of the good image. Most write both copies of a number so
    // that the record itself stays valid; the last changes one byte of the little-endian copy
    // alone, so that the two disagree.
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> apply;
        const char* message;
    } damages[] = {
        {"text", [](const std::string& p) { std::ofstream(p) << "not an image"; },
         "too short to be an ISO 9660 image"},
        {"zeros", [](const std::string& p) { std::ofstream(p) << std::string(200000, '\0'); },
         "not an ISO 9660 image"},
        {"root past the end",
         [&](const std::string& p) { Patch(p, pvdRoot + 2, Le32Be32(0x00FFFFFF)); },
         "past the end of the image"},
        {"folder loop",
         [&](const std::string& p) {
             // Fontes, a folder inside Sprites, now points at the root's sector, so a walk down
             // the tree would never end.
             Patch(p, RecordOf(p, spritesSector, "FONTES") + 2, Le32Be32(rootSector));
         },
         "loops back"},
        {"file past the end",
         [&](const std::string& p) {
             Patch(p, RecordOf(p, rootSector, "README.;1") + 2, Le32Be32(0x00FFFFFF));
         },
         "lies past the end of the image"},
        {"name longer than its record",
         [&](const std::string& p) { Patch(p, RecordOf(p, rootSector, "README.;1") + 32, {250}); },
         "a record of the folder / is damaged"},
        {"extent copies disagree",
         [&](const std::string& p) { Patch(p, RecordOf(p, rootSector, "SPRITES") + 2, {0x44}); },
         "a record of the folder / is damaged"},
    };
    int n = 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::string path = tmp / ("bad" + std::to_string(++n) + ".iso");
        std::filesystem::copy_file(good, path);
        d.apply(path);
        EXPECT_FALSE(DiscImage::Open(path, &error));
        // The message must begin with the image's path, not just contain it.
        EXPECT_EQ(error.rfind("disc image " + path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(d.message), std::string::npos) << error;

        // Counted after the direct open above, so only what the two mappings log is measured.
        const unsigned before = LogErrorLines();
        paths.MapDrive('d', path);
        paths.MapDrive('d', path);
        EXPECT_EQ(LogErrorLines(), before + 1);
        // A refused image still takes the letter: the drive counts as mapped, but not even its
        // root exists.
        EXPECT_TRUE(paths.DriveMapped('d'));
        EXPECT_FALSE(paths.Exists("d:\\readme"));
        EXPECT_FALSE(paths.Exists("d:\\"));
        EXPECT_TRUE(paths.List("d:\\", false).empty());
        EXPECT_EQ(paths.OpenForRead("d:\\readme"), nullptr);
    }
}

}  // namespace
