/*
 * Turns 640 x 480 TGA stills into 16-bit pixels in the screen's format. TgaLoadInto reads from a
 * file and TgaDecode from memory; both check the header, pass over the image ID, convert the
 * pixels and finally flip the rows, which are taken to be stored bottom row first. TgaLoad aims at
 * the shared picture buffer, and TgaDraw copies that buffer into the frame. TgaSetPictureBuffer
 * must run before TgaLoad, and Screen_Init before loading from files, as it sets g_game.pixelBits.
 */
#include "platform/MyTga.h"

#include <algorithm>
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Log.h"
#include "platform/MyFile.h"
#include "platform/MyScreen.h"

namespace {

constexpr uint32_t kPixels = kTgaWidth * kTgaHeight;  // 307,200
constexpr uint32_t kBytes16 = kPixels * 2;            // 614,400
constexpr uint32_t kBytes24 = kPixels * 3;            // 921,600

struct TgaHeader {
    uint8_t idLength;
    uint8_t colourMapType;
    uint16_t width;
    uint16_t height;
    uint8_t depth;
};

TgaHeader ParseHeader(const uint8_t* h) {
    TgaHeader t;
    t.idLength = h[0];
    t.colourMapType = h[1];
    // Low byte first, put together by hand so that neither the host's byte order nor alignment
    // matters: 0x80, 0x02 gives 0x280, which is 640.
    t.width = static_cast<uint16_t>(h[12] | h[13] << 8);
    t.height = static_cast<uint16_t>(h[14] | h[15] << 8);
    t.depth = h[16];
    return t;
}

// The panorama's picture buffer, which the stills share; handed over at start-up.
uint16_t* (*g_pictureBuffer)() = nullptr;

int32_t Refuse(int32_t line) {
    ErrorReport(0, "TGA load Failure.", nullptr, "MyTga", line);
    return 3;
}

// Only full-screen uncompressed stills without a colour map can be taken as they stand.
bool HeaderAccepted(const TgaHeader& t) {
    if (t.colourMapType != 0) return false;
    if (t.width != kTgaWidth || t.height != kTgaHeight) return false;
    return t.depth == 16 || t.depth == 24;
}

void Convert24(const uint8_t* bgr, uint16_t* out, int32_t pixelBits) {
    for (uint32_t i = 0; i < kPixels; ++i, bgr += 3) {
        uint32_t b = bgr[0], g = bgr[1], r = bgr[2];
        // Red 200, green 100, blue 50 become 25, 12, 6 in 5-5-5, packed as 25990; 5-6-5 keeps a
        // sixth green bit, giving 25, 25, 6, packed as 52006.
        out[i] = pixelBits == 15 ? static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
                                 : static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    }
}

// Skips the image ID by reading it (the file module has no seek).
int32_t SkipId(FileHandle handle, uint8_t length) {
    if (length == 0) return 0;
    // An 8-bit length is at most 255, so the ID fits. Left unread, its bytes would be taken for
    // pixels and shift the whole picture.
    uint8_t scratch[256];
    uint32_t got = 0;
    return FileRead(handle, scratch, length, &got);
}

}  // namespace

int32_t TgaInit() {
    return 0;
}

int32_t TgaShutdown() {
    return 0;
}

void TgaSetPictureBuffer(uint16_t* (*picture)()) {
    g_pictureBuffer = picture;
}

int32_t TgaLoad(const char* path) {
    uint16_t* picture = g_pictureBuffer ? g_pictureBuffer() : nullptr;
    if (!picture) return Refuse(__LINE__);
    return TgaLoadInto(path, picture);
}

// buffer must hold 307,200 pixels. Once the header has passed, a failure can leave it partly
// overwritten.
int32_t TgaLoadInto(const char* path, uint16_t* buffer) {
    FileHandle handle = vl::media::INVALID_FILE_HANDLE;
    int32_t status = FileOpen(path, vl::media::FILE_MODE_READ, &handle);
    if (status != 0) return status;
    uint8_t raw[kTgaHeaderSize] = {};
    uint32_t got = 0;
    status = FileRead(handle, raw, kTgaHeaderSize, &got);
    if (status != 0) {
        FileClose(handle);
        return status;
    }
    TgaHeader header = ParseHeader(raw);
    // raw starts zeroed, so parsing a cut-off header reads no stray bytes; the count then rejects
    // the file.
    if (got < kTgaHeaderSize || !HeaderAccepted(header)) {
        FileClose(handle);
        // The game's own failure names no file.
        vl::media::LogOnce(vl::media::LogLevel::Error, path,
                           "picture %s is damaged: not an uncompressed 640 x 480 TGA picture of "
                           "16 or 24 bits",
                           path);
        return Refuse(__LINE__);
    }
    status = SkipId(handle, header.idLength);
    if (status != 0) {
        FileClose(handle);
        return status;
    }
    if (header.depth == 16) {
        // Straight into the buffer: a short file leaves the buffer's tail as it was.
        status = FileRead(handle, buffer, kBytes16, &got);
        if (status != 0) {
            FileClose(handle);
            return status;
        }
        status = FileClose(handle);
        if (status != 0) return status;
        // 16-bit pixels are taken to be 5-6-5, so they need converting only for a 5-5-5 screen.
        if (g_game.pixelBits == 15) Convert565To555(buffer, static_cast<int32_t>(kPixels));
    } else {
        // Convert24 treats every value but 15 as 5-6-5, so other depths are stopped before it.
        if (g_game.pixelBits != 15 && g_game.pixelBits != 16) {
            FileClose(handle);
            return Refuse(__LINE__);
        }
        // 24-bit data is larger than the target, 921,600 bytes against 614,400, so it needs a
        // block of its own.
        auto* temp = static_cast<uint8_t*>(MemAlloc(kBytes24));
        if (!temp) {
            FileClose(handle);
            return Refuse(__LINE__);
        }
        status = FileRead(handle, temp, kBytes24, &got);
        if (status != 0) {
            MemFree(temp);
            FileClose(handle);
            return status;
        }
        FileClose(handle);
        // The block starts zero-filled, so a short file's missing pixels come out black.
        Convert24(temp, buffer, g_game.pixelBits);
        MemFree(temp);
    }
    TgaFlipRows(buffer, kTgaWidth, kTgaHeight);
    return 0;
}

int32_t TgaDecode(const uint8_t* data, uint32_t size, uint16_t* buffer, int32_t pixelBits) {
    if (!data || size < kTgaHeaderSize) return Refuse(__LINE__);
    TgaHeader header = ParseHeader(data);
    if (!HeaderAccepted(header)) return Refuse(__LINE__);
    // Capped at size, so data that ends inside the ID leaves 0 bytes available instead of a
    // subtraction that wraps to a huge count.
    uint32_t offset = std::min<uint32_t>(size, kTgaHeaderSize + header.idLength);
    uint32_t available = size - offset;
    const uint8_t* pixels = data + offset;
    if (header.depth == 16) {
        // Pixels missing from short data keep the buffer's old contents, and after the flip they
        // lie at the top of the picture.
        std::memcpy(buffer, pixels, std::min(available, kBytes16));
        if (pixelBits == 15) Convert565To555(buffer, static_cast<int32_t>(kPixels));
    } else {
        if (pixelBits != 15 && pixelBits != 16) return Refuse(__LINE__);
        auto* temp = static_cast<uint8_t*>(MemAlloc(kBytes24));
        if (!temp) return Refuse(__LINE__);
        std::memcpy(temp, pixels, std::min(available, kBytes24));
        Convert24(temp, buffer, pixelBits);
        MemFree(temp);
    }
    TgaFlipRows(buffer, kTgaWidth, kTgaHeight);
    return 0;
}

int32_t TgaDraw(uint16_t* frame) {
    const uint16_t* picture = g_pictureBuffer ? g_pictureBuffer() : nullptr;
    // A null frame, as while the window is minimised, means there is nothing to draw and is no
    // failure.
    if (!picture || !frame) return 0;
    Screen_CopyIn(picture, frame, kTgaHeight, kTgaWidth * 2);
    return 0;
}

void TgaFlipRows(uint16_t* buffer, int32_t width, int32_t height) {
    if (!buffer || width <= 0 || height <= 1) return;
    // With 480 rows, 0 swaps with 479 and so on up to 239 with 240; going past the half would swap
    // them back. An odd height leaves its middle row in place.
    for (int32_t i = 0; i < height / 2; ++i) {
        std::swap_ranges(buffer + static_cast<size_t>(i) * width,
                         buffer + static_cast<size_t>(i + 1) * width,
                         buffer + static_cast<size_t>(height - 1 - i) * width);
    }
}

void Convert565To555(uint16_t* pixels, int32_t count) {
    if (!pixels) return;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t p = pixels[i];
        // Shifting by 6 drops blue and green's lowest bit; shifting back by 5 makes room for blue
        // again. 52006 goes to 812, then 25984, and blue 6 makes 25990. It must run once per
        // picture, as a second pass would shift red and green again.
        pixels[i] = static_cast<uint16_t>(((p >> 6) << 5) | (p & 0x1F));
    }
}
