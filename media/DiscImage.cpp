/*
 * Opens an ISO 9660 image, plain, raw or named by a cue sheet, and turns its folders into a tree
 * of entries held in memory. Open runs Load, which settles the sector layout, checks the root
 * folder and has a Reader walk the rest. Each folder's records are checked with our own reads
 * before the library lists them, so the layout has to be known first. Afterwards Read and
 * FindInFolder need only the tree and the open file descriptor, not the library. A failed load
 * yields no image and one reason.
 */
#include "media/DiscImage.h"

#include <cdio/iso9660.h>
#include <cdio/logging.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>

#include "media/Log.h"

namespace vl::media {

namespace {

constexpr uint32_t kSector = 2048;
constexpr uint32_t kRawSector = 2352;
constexpr uint32_t kVolumeDescriptorSector = 16;
// Bounds on what a hostile image can make us hold: the real discs have a few thousand files,
// folders a few levels deep, each folder's records in a few sectors.
constexpr size_t kMaxEntries = 200000;
constexpr int kMaxDepth = 32;
constexpr uint32_t kMaxFolderBytes = 16u << 20;
constexpr size_t kMaxCueBytes = 64u << 10;

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Reads exactly count bytes or fails: short reads are continued, an interrupted call is repeated,
// and the end of the file counts as failure. pread takes its own position, so calls do not depend
// on a shared file offset.
bool PreadAll(int fd, void* out, size_t count, uint64_t at) {
    auto* bytes = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < count) {
        ssize_t got = pread(fd, bytes + done, count - done, static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// The .bin a .cue names in its first FILE line (beside the .cue), or "" when there is none.
std::string BinOfCue(const std::string& cuePath) {
    std::ifstream in(cuePath, std::ios::binary);
    std::string line;
    size_t read = 0;
    while (read < kMaxCueBytes && std::getline(in, line)) {
        read += line.size() + 1;
        size_t at = line.find_first_not_of(" \t");
        // Only the keyword and the one blank after it are compared, in any case, so a line such as
        // FILE "GAME.BIN" BINARY gives GAME.BIN. Lines with other keywords are passed over.
        if (at == std::string::npos || Lower(line.substr(at, 5)) != "file ") continue;
        std::string rest = line.substr(at + 5);
        // When nothing but blanks follows the keyword, this erases the whole rest, the name comes
        // out empty and the sheet is refused below.
        rest.erase(0, rest.find_first_not_of(" \t"));
        std::string name;
        if (!rest.empty() && rest[0] == '"') {
            size_t close = rest.find('"', 1);
            if (close == std::string::npos) return "";
            name = rest.substr(1, close - 1);
        } else {
            name = rest.substr(0, rest.find_first_of(" \t\r"));
        }
        // A name with a slash is refused, so the data file can only be looked for in the cue
        // sheet's own folder.
        if (name.empty() || name.find('/') != std::string::npos) return "";
        size_t slash = cuePath.rfind('/');
        return (slash == std::string::npos ? "" : cuePath.substr(0, slash + 1)) + name;
    }
    return "";
}

// The name a directory record gives, without the plain ISO 9660 ";1" version and the dot of
// a name with no extension ("README.;1").
std::string EntryName(const iso9660_stat_t& stat) {
    std::string name = stat.filename;
    // Rock Ridge names are kept as they stand, since a semicolon or a final dot can be a real part
    // of them.
    if (stat.rr.b3_rock == yep) return name;
    size_t semicolon = name.rfind(';');
    // Only digits may follow the semicolon for it to count as a version: "README.;1" becomes
    // "README." here and "README" below, while "A;B" stays whole.
    if (semicolon != std::string::npos &&
        name.find_first_not_of("0123456789", semicolon + 1) == std::string::npos) {
        name.erase(semicolon);
    }
    if (stat.type != iso9660_stat_s::_STAT_DIR && !name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
}

// The working state of one load. It borrows the file descriptor from the image but owns the
// library's handle and closes it at the end; entries and foldersSeen count over the whole tree,
// not per folder.
struct Reader {
    int fd = -1;
    iso9660_t* iso = nullptr;
    uint64_t imageBytes = 0;
    uint32_t frameBytes = kSector;
    uint32_t dataOffset = 0;
    size_t entries = 0;
    std::set<uint32_t> foldersSeen;
    std::string error;

    ~Reader() {
        if (iso) iso9660_close(iso);
    }

    // Whether `size` bytes from sector `first` lie within the image file.
    bool InImage(uint32_t first, uint32_t size) const {
        // An empty file occupies no sector, so its sector number is not looked at. It also keeps
        // size - 1 below from wrapping.
        if (size == 0) return true;
        // The end is worked out in 64 bits, so a large sector number cannot wrap. In a raw image
        // with offset 16, 3000 bytes from sector 20 end in sector 21, at 21 * 2352 + 16 + 951 + 1
        // = 50360, which must not exceed the file's size.
        uint64_t last = uint64_t(first) + (size - 1) / kSector;
        uint64_t end = last * frameBytes + dataOffset + (size - 1) % kSector + 1;
        return end <= imageBytes;
    }

    // Keeps the first reason, the one nearest the cause, when callers further out fail as well.
    // Returning false lets a caller report and leave in one statement.
    bool Fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    // The records of a folder, checked before the library walks them: each within its sector
    // (records never cross one), long enough for its name, with the two copies of its extent
    // and size (little- and big-endian) agreeing.
    bool CheckRecords(const std::string& shown, const DiscImage::Entry& folder) {
        std::vector<uint8_t> sector(kSector);
        for (uint32_t done = 0; done < folder.size; done += kSector) {
            uint64_t at = (uint64_t(folder.firstSector) + done / kSector) * frameBytes + dataOffset;
            if (!PreadAll(fd, sector.data(), kSector, at))
                return Fail("the folder " + shown + " cannot be read");
            uint32_t end = std::min<uint32_t>(kSector, folder.size - done);
            // A zero length byte ends the records of this sector, and the outer loop goes on with
            // the next one.
            for (uint32_t r = 0; r < end && sector[r] != 0;) {
                uint32_t length = sector[r];
                const uint8_t* record = sector.data() + r;
                // A record has 33 fixed bytes and at least one byte of name, hence 34; byte 32
                // holds the name's length. The length test stands first because the later ones
                // read fields inside the record, and it also keeps r moving forward.
                if (length < 34 || r + length > end || 33u + record[32] > length ||
                    Le32(record + 2) != Be32(record + 6) || Le32(record + 10) != Be32(record + 14))
                    return Fail("a record of the folder " + shown + " is damaged (byte " +
                                std::to_string(done + r) + ")");
                r += length;
            }
        }
        return true;
    }

    // Fills folder.children depth first. path is built from the raw names the library looks up,
    // shown from the cleaned names used in messages, so the two must not be swapped. Depth, size
    // and position are tested before any record is read.
    bool ReadFolder(const std::string& path, const std::string& shown, DiscImage::Entry& folder,
                    int depth) {
        if (depth > kMaxDepth) return Fail("its folders nest too deep at " + shown);
        if (folder.size > kMaxFolderBytes || !InImage(folder.firstSector, folder.size))
            return Fail("the folder " + shown + " lies past the end of the image");
        // Folders are known by their first sector, so a record that points back to a parent, or to
        // any folder already read, ends the load instead of recursing again.
        if (!foldersSeen.insert(folder.firstSector).second)
            return Fail("the folder " + shown + " loops back to a folder already read");
        if (!CheckRecords(shown, folder)) return false;
        CdioList_t* list = iso9660_ifs_readdir(iso, path.c_str());
        if (!list) return Fail("the folder " + shown + " cannot be read");
        bool ok = true;
        for (CdioListNode_t* node = _cdio_list_begin(list); node && ok;
             node = _cdio_list_node_next(node)) {
            const auto* stat = static_cast<const iso9660_stat_t*>(_cdio_list_node_data(node));
            if (!stat) continue;
            std::string raw = stat->filename;
            if (raw.empty() || raw == "." || raw == "..") continue;
            // Counts files and folders over the whole image, so many small folders cannot get
            // round the bound.
            if (++entries > kMaxEntries) {
                ok = Fail("it holds more than " + std::to_string(kMaxEntries) + " entries");
                break;
            }
            DiscImage::Entry entry;
            entry.name = EntryName(*stat);
            entry.folder = stat->type == iso9660_stat_s::_STAT_DIR;
            entry.firstSector = static_cast<uint32_t>(stat->lsn);
            entry.size = stat->size;
            if (entry.name.empty() || entry.name.find('/') != std::string::npos ||
                entry.name.find('\\') != std::string::npos) {
                // From here on failures leave the loop instead of returning, because the list
                // still has to be freed below.
                ok = Fail("a record of the folder " + shown + " has an unusable name");
                break;
            }
            std::string childPath = (path == "/" ? "/" : path + "/") + raw;
            std::string childShown = (shown == "/" ? "/" : shown + "/") + entry.name;
            if (entry.folder) {
                ok = ReadFolder(childPath, childShown, entry, depth + 1);
            } else if (!InImage(entry.firstSector, entry.size)) {
                ok = Fail("the file " + childShown + " lies past the end of the image");
            }
            // The entry is moved into its parent only once its own subtree has been read and
            // checked.
            if (ok) folder.children.push_back(std::move(entry));
        }
        iso9660_filelist_free(list);
        if (!ok) return false;
        // Gives the children a fixed byte order, capitals before small letters, whatever the order
        // on the disc; equal names keep the order of their records. FindInFolder's choice among
        // names that differ only in case rests on this.
        std::stable_sort(
            folder.children.begin(), folder.children.end(),
            [](const DiscImage::Entry& a, const DiscImage::Entry& b) { return a.name < b.name; });
        return true;
    }
};

// Looks at the root folder only and stops at the first record with a Rock Ridge name. Call it
// after the root's records have been checked, since it has the library list them.
bool HasRockRidgeNames(iso9660_t* iso) {
    CdioList_t* list = iso9660_ifs_readdir(iso, "/");
    if (!list) return false;
    bool rock = false;
    for (CdioListNode_t* node = _cdio_list_begin(list); node && !rock;
         node = _cdio_list_node_next(node)) {
        const auto* stat = static_cast<const iso9660_stat_t*>(_cdio_list_node_data(node));
        rock = stat && stat->rr.b3_rock == yep;
    }
    iso9660_filelist_free(list);
    return rock;
}

// The library's own remarks on what it reads go to our log at debug level, never straight to
// standard error: what is wrong with an image is told once, in our words, by the caller.
void LibraryLog(cdio_log_level_t, const char message[]) {
    VL_LOG_DEBUG("libiso9660: %s", message);
}

}  // namespace

std::shared_ptr<const DiscImage> DiscImage::Open(const std::string& hostPath, std::string* error) {
    static std::once_flag quiet;
    // The log handler belongs to the library as a whole, not to one image, so it is set once,
    // before the first image is opened.
    std::call_once(quiet, [] { cdio_log_set_handler(LibraryLog); });
    std::shared_ptr<DiscImage> image(new DiscImage);
    image->hostPath_ = hostPath;
    std::string why;
    if (!image->Load(&why)) {
        if (error) *error = "disc image " + hostPath + ": " + why;
        return nullptr;
    }
    return image;
}

// Also runs when Load fails, so a descriptor opened before the failure is closed then too.
DiscImage::~DiscImage() {
    if (fd_ >= 0) ::close(fd_);
}

bool DiscImage::Load(std::string* error) {
    // For a cue sheet only dataPath changes to the data file; hostPath_ keeps the path that was
    // asked for, which is the one Open names in its error.
    std::string dataPath = hostPath_;
    if (EndsWith(Lower(hostPath_), ".cue")) {
        dataPath = BinOfCue(hostPath_);
        if (dataPath.empty()) {
            *error = "the cue sheet names no data file";
            return false;
        }
    }
    fd_ = ::open(dataPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    // Only a regular file will do, because its size is the bound for each range check that
    // follows.
    if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = "cannot be opened (" + dataPath + ")";
        return false;
    }
    imageBytes_ = static_cast<uint64_t>(info.st_size);

    // Where the volume descriptor is tells the sector layout: 2048-byte sectors, or raw
    // 2352-byte ones with 16 bytes of sync and header (mode 1) or 24 (mode 2, form 1).
    struct Layout {
        uint32_t frame, offset;
    };
    const Layout layouts[] = {{kSector, 0}, {kRawSector, 16}, {kRawSector, 24}};
    bool found = false;
    for (const Layout& layout : layouts) {
        uint8_t id[6];
        // The three places tried are bytes 32768, 37648 and 37656, that is 16 sectors of the
        // layout's length plus its offset.
        uint64_t at = uint64_t(kVolumeDescriptorSector) * layout.frame + layout.offset;
        // The descriptor starts with type byte 1 and the letters CD001. The size is compared
        // first, so a file too short for a layout simply does not match it.
        if (at + sizeof id <= imageBytes_ && PreadAll(fd_, id, sizeof id, at) &&
            std::memcmp(id, "\1CD001", sizeof id) == 0) {
            frameBytes_ = layout.frame;
            dataOffset_ = layout.offset;
            found = true;
            break;
        }
    }
    if (!found) {
        *error =
            imageBytes_ < (kVolumeDescriptorSector + 1) * kSector
                ? "too short to be an ISO 9660 image (" + std::to_string(imageBytes_) + " bytes)"
                : "not an ISO 9660 image (no volume descriptor in sector 16)";
        return false;
    }

    // Lives until Load returns and then closes the library's handle; fd_ stays open with the image
    // for later reads.
    Reader reader;
    reader.fd = fd_;
    reader.imageBytes = imageBytes_;
    reader.frameBytes = frameBytes_;
    reader.dataOffset = dataOffset_;
    auto open = [&](iso_extension_mask_t mask) {
        return frameBytes_ == kSector ? iso9660_open_ext(dataPath.c_str(), mask)
                                      : iso9660_open_fuzzy_ext(dataPath.c_str(), mask, 32);
    };
    // Opens the image with the names of `mask` and checks its root folder before the library
    // walks it.
    auto prepare = [&](iso_extension_mask_t mask) {
        // A second call starts afresh with another set of names. If opening fails, iso is null, so
        // the destructor does not close the old handle again.
        if (reader.iso) iso9660_close(reader.iso);
        reader.iso = open(mask);
        if (!reader.iso) return reader.Fail("its volume descriptor cannot be read");
        // The library must see the sectors where our own reads take them.
        uint8_t theirs[kSector], ours[kSector];
        // Compares sector 16 as the library reads it with our own read. If the two differed, the
        // record checks would look at other bytes than the library later walks.
        if (iso9660_iso_seek_read(reader.iso, theirs, kVolumeDescriptorSector, 1) !=
                long(kSector) ||
            !PreadAll(fd_, ours, kSector,
                      uint64_t(kVolumeDescriptorSector) * frameBytes_ + dataOffset_) ||
            std::memcmp(theirs, ours, kSector) != 0)
            return reader.Fail("its sector layout is not one the reader knows");
        iso9660_stat_t* rootStat = iso9660_ifs_stat(reader.iso, "/");
        if (!rootStat) return reader.Fail("its root folder cannot be read");
        // Overwritten on a second call, because the Joliet tree has a root folder of its own at
        // another sector. No children have been read by then.
        root_.folder = true;
        root_.firstSector = static_cast<uint32_t>(rootStat->lsn);
        root_.size = rootStat->size;
        iso9660_stat_free(rootStat);
        if (root_.size > kMaxFolderBytes || !reader.InImage(root_.firstSector, root_.size))
            return reader.Fail("the folder / lies past the end of the image");
        return reader.CheckRecords("/", root_);
    };
    // Rock Ridge names live in the primary folders; Joliet ones in a tree of their own.
    if (!prepare(ISO_EXTENSION_ROCK_RIDGE) ||
        (!HasRockRidgeNames(reader.iso) && !prepare(ISO_EXTENSION_ALL))) {
        *error = reader.error;
        return false;
    }
    if (!reader.ReadFolder("/", "/", root_, 0)) {
        *error = reader.error;
        return false;
    }
    return true;
}

// Returns the number of bytes read, 0 for a folder or an offset at or past the end, and -1 when
// the image cannot be read. A request running past the end is cut: at offset 4000 of a 5000-byte
// file, 4096 bytes become 1000.
long DiscImage::Read(const Entry& file, uint64_t offset, void* out, size_t count) const {
    if (file.folder || offset >= file.size) return 0;
    count = static_cast<size_t>(std::min<uint64_t>(count, file.size - offset));
    auto* bytes = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < count) {
        // In a raw image those 1000 bytes take two rounds: 96 from position 1952 of the file's
        // second sector, then 904 from the start of its third. The headers between sectors are
        // never copied.
        uint64_t at = offset + done;
        uint64_t sector = file.firstSector + at / kSector;
        uint32_t within = static_cast<uint32_t>(at % kSector);
        // Contiguous in a 2048-byte image; a sector's data at a time in a raw one.
        size_t piece = frameBytes_ == kSector ? count - done
                                              : std::min<size_t>(count - done, kSector - within);
        if (!PreadAll(fd_, bytes + done, piece, sector * frameBytes_ + dataOffset_ + within))
            return -1;
        done += piece;
    }
    return static_cast<long>(done);
}

// An exact match wins wherever it stands; otherwise the first child equal but for case is taken,
// so "DATA" finds "Data" before "data". The pointer leads into folder.children and holds only as
// long as that vector is unchanged; null means no match.
const DiscImage::Entry* FindInFolder(const DiscImage::Entry& folder, const std::string& name) {
    const DiscImage::Entry* best = nullptr;
    std::string wanted = Lower(name);
    for (const DiscImage::Entry& child : folder.children) {
        if (child.name == name) return &child;
        if (!best && Lower(child.name) == wanted) best = &child;
    }
    return best;
}

}  // namespace vl::media
