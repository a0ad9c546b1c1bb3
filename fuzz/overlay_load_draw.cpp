// Overlay files from arbitrary bytes: the loader's checks and 5-5-5 conversion, every frame
// drawn into the panorama picture and restored, which must give the picture back exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "panorama/Overlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> picture = [] {
        std::vector<uint16_t> p(kOverlayPicturePixels);
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i * 40503u);
        return p;
    }();
    static const std::vector<uint16_t> original = picture;
    for (const int32_t bits : {16, 15}) {
        std::vector<uint8_t> file(data, data + size);
        if (!OverlayPrepare(file.data(), static_cast<uint32_t>(file.size()), bits)) continue;
        OverlayBuildShades(bits);
        uint32_t count, saveSize;
        std::memcpy(&count, file.data() + 4, 4);
        std::memcpy(&saveSize, file.data() + 16, 4);
        // The game allocates what the file asks for; a bounded buffer is enough to fuzz with.
        std::vector<uint8_t> save(std::min<uint32_t>(saveSize, 1u << 20));
        for (uint32_t f = 0; f < count && f < 8; ++f) {
            uint32_t off;
            std::memcpy(&off, file.data() + 20 + 4 * f, 4);
            off &= ~3u;
            const size_t start = std::min<size_t>(off, file.size());
            OverlayDraw(file.data() + start, file.size() - start, picture.data(), save.data(),
                        save.size());
            OverlayRestore(save.data(), save.size(), picture.data());
            if (picture != original) std::abort();
        }
    }
    return 0;
}
