/*
 * Tests the files of a content tree against the formats the game reads and collects those that are
 * missing or refused. CheckContent first maps the drives, then takes the list from ContentNeeds
 * and tries the paths of each need in order until one file passes. The bytes go to ValidateBytes,
 * which picks the test by FileKind and, for pictures and videos, also by extension. The tests
 * answer with a reason, and an empty string means that the file passed.
 */
#include "tools/DemoWorldCheck.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "interface/CrfFormat.h"
#include "media/PathResolver.h"
#include "panorama/Overlay.h"
#include "platform/MyTga.h"
#include "sound/WavFile.h"
#include "sprites/Sprite.h"
#include "tools/SpriteEncoder.h"
#include "video/HnmContainer.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

// Only s is lower-cased, so the suffix must be given in lower case: "A.TGA" matches ".tga" but
// would not match ".TGA".
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    }
    return true;
}

// The order matters: the magic and frame size tests read the header that the first call fills in.
// With `picture` set a picture payload must be found as well; a video passes on its header alone.
std::string CheckHnm(const std::vector<uint8_t>& data, bool picture) {
    HnmHeader header;
    if (!HnmParseHeader(data.data(), data.size(), header)) return "shorter than an HNM header";
    if (!HnmHeaderMagicOk(header)) return "not an HNM6 file";
    if (!HnmHeaderFrameSizeOk(header)) return "HNM header with no frame size";
    if (picture) {
        const uint8_t* payload = nullptr;
        uint32_t size = 0;
        if (!HnmFindPicturePayload(data.data(), data.size(), &payload, &size)) {
            return "no picture payload";
        }
    }
    return "";
}

std::string CheckTga(const std::vector<uint8_t>& data, bool panorama) {
    // Guards the reads at fixed header offsets below.
    if (data.size() < 18) return "shorter than a TGA header";
    // Sizes are stored low byte first: 0x80, 0x02 is 0x0280, or 640.
    int width = data[12] | (data[13] << 8), height = data[14] | (data[15] << 8);
    int depth = data[16];
    // 15 and 16 bit pixels both take two bytes. 0 marks a depth that is refused.
    int bpp = depth == 15 || depth == 16 ? 2 : depth == 24 ? 3 : 0;
    if (bpp == 0) return "TGA depth " + std::to_string(depth);
    if (panorama && (width != 2048 || height != 768 || bpp != 2)) {
        return "a panorama TGA must be 2048 x 768 at 16 bits";
    }
    if (!panorama) {
        // Stills go through the game's own still loader, so the checker refuses what it refuses.
        std::vector<uint16_t> still(640 * 480);
        // Any result but 0 is a refusal. The decoded pixels are dropped; only the verdict counts.
        if (TgaDecode(data.data(), static_cast<uint32_t>(data.size()), still.data(), 16) != 0) {
            return "the still loader refuses it (it takes 640 x 480 at 16 or 24 bits, no colour "
                   "map)";
        }
    }
    // data[0] is the length of the ID field between header and pixels. A 640 x 480 file at 24 bits
    // without an ID needs 18 + 921600 = 921618 bytes; extra bytes at the end are accepted.
    size_t need = 18 + data[0] + static_cast<size_t>(width) * height * bpp;
    if (data.size() < need) return "TGA shorter than its pixels";
    return "";
}

}  // namespace

std::string ValidateFile(FileKind kind, const std::string& hostPath) {
    std::vector<uint8_t> data;
    std::string error;
    if (!ReadFileBytes(hostPath, data, &error)) return "cannot be read";
    return ValidateBytes(kind, hostPath, std::move(data));
}

// For panoramas and stills, any extension but .tga is tested as HNM; for videos, any but .avi.
std::string ValidateBytes(FileKind kind, const std::string& hostPath, std::vector<uint8_t> data) {
    switch (kind) {
        case FileKind::Panorama:
            return EndsWith(hostPath, ".tga") ? CheckTga(data, true) : CheckHnm(data, true);
        case FileKind::Still:
            return EndsWith(hostPath, ".tga") ? CheckTga(data, false) : CheckHnm(data, true);
        case FileKind::Video:
            if (EndsWith(hostPath, ".avi")) {
                // A RIFF file holds "RIFF", a four-byte size and the form type, so 12 bytes are
                // needed before both tags can be compared. The streams inside are not examined.
                if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
                    std::memcmp(data.data() + 8, "AVI ", 4) != 0) {
                    return "not an AVI file";
                }
                return "";
            }
            return CheckHnm(data, false);
        case FileKind::Voice:
        case FileKind::Music:
        case FileKind::Sound: {
            // The header reader wants a stdio stream, so the bytes are wrapped in one. The stream
            // borrows data's buffer and is closed before data goes away.
            std::FILE* file = fmemopen(data.data(), data.size(), "rb");
            if (!file) return "cannot be read";
            WavInfo info;
            const char* why = nullptr;
            bool ok = WavReadHeader(file, &info, &why);
            std::fclose(file);
            if (!ok) return why ? why : "not a WAV file";
            // Summed in 64 bits so that a huge length cannot wrap. An offset of 44 with 2000 data
            // bytes is refused in a file of 1000.
            if (info.dataOffset + int64_t(info.dataBytes) > int64_t(data.size()))
                return "cannot read the samples";
            return "";
        }
        case FileKind::Tga:
            return CheckTga(data, false);
        case FileKind::Sprite:
            // The loaders' checks convert in place: data is this call's own copy of the file.
            return SprConvertBlock(data.data(), data.size(), kSprFormat565) ? "" : "not a sprite";
        case FileKind::Resource: {
            RgbaImage image;
            std::string why;
            if (!ResDecode(data, 16, image, nullptr, nullptr, nullptr, &why)) {
                // Falls back on a general reason, because an empty one would count as a pass.
                return why.empty() ? "not a resource sprite" : why;
            }
            return "";
        }
        case FileKind::Overlay:
            return OverlayPrepare(data.data(), static_cast<uint32_t>(data.size()), 16)
                       ? ""
                       : "not an overlay";
        case FileKind::Font: {
            auto font = std::make_unique<CrfFont>();
            if (!CrfParse(data.data(), static_cast<int32_t>(data.size()), font.get())) {
                return "not a .crf font";
            }
            return "";
        }
        // These kinds have no format test: a file that could be read passes, even an empty one.
        case FileKind::Text:
        case FileKind::Marker:
        case FileKind::PuzzleData:
            return "";
    }
    return "";
}

std::vector<CheckProblem> CheckContent(const CheckOptions& options, int* checked) {
    vl::media::PathResolver resolver;
    resolver.SetInstallFolder(options.installDir);
    if (options.drives.empty()) {
        // With an error code the file tests below answer false for an entry that does not exist
        // and do not throw.
        std::error_code ec;
        for (char letter = 'c'; letter <= 'z'; ++letter) {
            // As the game maps them: the folder, else the image <letter>.iso, .cue or .bin.
            fs::path base = fs::path(options.installDir) / "drives";
            for (const char* extension : {"", ".iso", ".cue", ".bin"}) {
                fs::path entry = base / (std::string(1, letter) + extension);
                // The empty extension stands for a folder, the others need a regular file. The
                // first hit ends the search, so a folder d hides d.iso.
                if (*extension ? fs::is_regular_file(entry, ec) : fs::is_directory(entry, ec)) {
                    resolver.MapDrive(letter, entry.string());
                    break;
                }
            }
        }
    } else {
        // Explicit drives replace the search of the drives folder altogether; the two are not
        // mixed.
        for (const auto& [letter, dir] : options.drives) resolver.MapDrive(letter, dir);
    }
    PlanOptions plan;
    plan.levels = options.levels.empty() ? BuiltInLevels() : options.levels;
    std::vector<Need> needs = ContentNeeds(plan);
    std::vector<CheckProblem> problems;
    for (const Need& need : needs) {
        // Stays "missing" when no path yields a file that opens. A refused file leaves its reason
        // here, which a later path can clear by passing or replace by failing too.
        std::string reason = "missing";
        for (const std::string& path : need.paths) {
            std::optional<std::string> host = resolver.Resolve(path);
            if (!host || fs::is_directory(*host)) continue;
            // Read through the resolver, so that files on disc images are checked too.
            std::FILE* file = resolver.OpenForRead(path);
            if (!file) continue;
            std::vector<uint8_t> data;
            uint8_t piece[64 * 1024];
            // fread returns 0 both at the end and on an error, so ferror has to tell them apart
            // before the stream is closed.
            while (size_t got = std::fread(piece, 1, sizeof piece, file))
                data.insert(data.end(), piece, piece + got);
            const bool failed = std::ferror(file) != 0;
            std::fclose(file);
            reason = failed ? "cannot be read" : ValidateBytes(need.kind, *host, std::move(data));
            if (reason.empty()) break;
            reason = path + ": " + reason;
        }
        // Optional needs are reported too; `required` lets the caller tell them apart. The path
        // shown is the first one searched, while the reason names the file that was refused.
        if (!reason.empty()) {
            problems.push_back(
                CheckProblem{need.group, need.kind, need.paths.front(), reason, need.required});
        }
    }
    // Counts needs, not files opened: a need with five paths counts once.
    if (checked != nullptr) *checked = static_cast<int>(needs.size());
    return problems;
}

}  // namespace demo
