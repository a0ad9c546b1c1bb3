/*
 * Codes 16-bit pictures as HNM6 payloads and wraps them, with APC sound for videos, into complete
 * files. A picture is walked in 8 x 8 blocks, and for each one copies compete with transform
 * coding on squared error plus lambda times an estimated bit count. The winner goes into the
 * streams of HnmStreamWriter and into a reconstruction of the decoded picture. Later blocks copy
 * from that reconstruction, and HnsEncode hands it on as the reference for the next frame, so
 * errors do not build up unseen. The order of blocks is therefore part of the result.
 */
#include "tools/HnmEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/MyTga.h"
#include "sound/Apc.h"
#include "video/HnmContainer.h"
#include "video/HnmDecoder.h"
#include "video/HnmTables.h"

// ---------------------------------------------------------------------------------------------
// Stream writer

void HnmStreamWriter::Bits(uint32_t value, int count) {
    // Bits enter from the most significant end: value 0b110 with count 3 sends 1, 1, 0. A full
    // word is moved out at once, so used_ stays within 0 to 31 between calls.
    for (int i = count - 1; i >= 0; --i) {
        current_ = (current_ << 1) | ((value >> i) & 1);
        if (++used_ == 32) {
            words_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
}

void HnmStreamWriter::Vector(uint16_t word) {
    vectors_.push_back(uint8_t(word));
    vectors_.push_back(uint8_t(word >> 8));
}

void HnmStreamWriter::Code(uint16_t code12) {
    codes_.push_back(code12 & 0xFFF);
}

void HnmStreamWriter::Nibble(int nibble) {
    // The low half of a byte is filled first: nibbles 10 then 3 make 0x3A. The half-byte state
    // carries over between blocks, so a block can start in the middle of a byte.
    if (!halfNibble_)
        coefs_.push_back(uint8_t(nibble & 15));
    else
        coefs_.back() |= uint8_t((nibble & 15) << 4);
    halfNibble_ = !halfNibble_;
}

namespace {
// Overwrites four bytes that must already exist; it is used to patch sizes and offsets once they
// are known.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}
void Append32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Pad4(std::vector<uint8_t>& out) {
    while (out.size() % 4) out.push_back(0);
}
}  // namespace

// Lays the streams out as bit words, vectors, 12-bit codes and coefficients. Each offset slot in
// the header is filled with the output size just before its section is appended, so the patching
// and appending must stay in this order. The slot at 20 holds the end of the coefficients, taken
// before the padding.
std::vector<uint8_t> HnmStreamWriter::Finish(int32_t quality) {
    std::vector<uint8_t> out(kHnmPayloadHeaderSize, 0);
    Put32(out, 0, uint32_t(quality));
    Put32(out, 4, uint32_t(out.size()));
    for (uint32_t w : words_) Append32(out, w);
    // Left-aligns the unfinished word so its first bit is the top one: the three bits 110 become
    // 0xC0000000. The test also keeps the shift below 32, as a shift by 32 would be undefined.
    if (used_) Append32(out, current_ << (32 - used_));
    Put32(out, 8, uint32_t(out.size()));
    out.insert(out.end(), vectors_.begin(), vectors_.end());
    Pad4(out);
    Put32(out, 12, uint32_t(out.size()));
    // Two codes share three bytes: 0x123 and 0x456 become 23 61 45. An odd last code is paired
    // with 0.
    for (size_t i = 0; i < codes_.size(); i += 2) {
        const uint16_t a = codes_[i], b = i + 1 < codes_.size() ? codes_[i + 1] : 0;
        out.push_back(uint8_t(a));
        out.push_back(uint8_t((a >> 8) | (b << 4)));
        out.push_back(uint8_t(b >> 4));
    }
    Pad4(out);
    Put32(out, 16, uint32_t(out.size()));
    out.insert(out.end(), coefs_.begin(), coefs_.end());
    Put32(out, 20, uint32_t(out.size()));
    Pad4(out);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Block encoder

namespace {

struct Rgb8 {
    int r, g, b;
};

// Expanded 8-bit colour of a 16-bit pixel (for distortion).
Rgb8 Expand(uint16_t p, int pixelBits) {
    uint8_t rgb[3];
    RgbFrom16(p, pixelBits, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// Caches the 8-bit colours of all 65536 pixel values, as the error measure needs two per pixel.
// The table is shared by all encoders, so encoders of different pixelBits must not be used in
// alternation.
struct DistTable {
    int bits = 0;
    std::vector<Rgb8> rgb;
    void Build(int pixelBits) {
        if (bits == pixelBits) return;
        rgb.resize(65536);
        for (int i = 0; i < 65536; ++i) rgb[i] = Expand(uint16_t(i), pixelBits);
        bits = pixelBits;
    }
};
DistTable g_dist;

inline int PixelError(uint16_t a, uint16_t b) {
    const Rgb8 x = g_dist.rgb[a], y = g_dist.rgb[b];
    const int dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b;
    return dr * dr + dg * dg + db * db;
}

// The scaling makes the transform orthonormal, so a flat block of value 10 gives a first
// coefficient of 80 and zeros elsewhere, up to rounding.
struct Cosines {
    double c[8][8];  // c[u][x] = C(u)/2 cos((2x+1)u pi/16)
    Cosines() {
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                c[u][x] = (u == 0 ? std::sqrt(0.5) : 1.0) / 2 *
                          std::cos((2 * x + 1) * u * 3.14159265358979323846 / 16);
    }
};
const Cosines g_cos;

// Transforms the rows into tmp, then the columns of tmp. In the result, v counts vertical and u
// horizontal frequency, which matches the row-by-row numbering of the quantiser tables.
void ForwardDct(const double* f, double* F) {
    double tmp[64];
    for (int r = 0; r < 8; ++r)
        for (int u = 0; u < 8; ++u) {
            double s = 0;
            for (int x = 0; x < 8; ++x) s += g_cos.c[u][x] * f[8 * r + x];
            tmp[8 * r + u] = s;
        }
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            double s = 0;
            for (int y = 0; y < 8; ++y) s += g_cos.c[v][y] * tmp[8 * y + u];
            F[8 * v + u] = s;
        }
}

// Maps 1..8 to 0..7 and -8..-1 to 8..15, so a small level fits one nibble. Zero has no place here;
// callers check IsSmall first.
int PcIndex(int v) {
    return v > 0 ? v - 1 : v + 16;
}
int PabIndex(int v) {
    return v == 1 ? 0 : v == 2 ? 1 : v == -2 ? 2 : 3;
}
bool IsPab(int v) {
    return v == 1 || v == 2 || v == -1 || v == -2;
}
bool IsSmall(int v) {
    return v != 0 && v >= -8 && v <= 8;
}

// Writes one component (levels in zig-zag order, limited to -128..127) as nibbles.
void EncodeComponent(const int* L, std::vector<uint8_t>& nib) {
    auto put = [&](int n) { nib.push_back(uint8_t(n & 15)); };
    put(L[0] >> 4);
    put(L[0]);
    int k = 1;
    for (;;) {
        int j = k;
        while (j < 64 && L[j] == 0) ++j;
        if (j == 64) {
            put(0);
            return;
        }
        int r = j - k;
        // Leaves a run of 0 to 4, which the two run bits of token 9 rely on. Both r and k move by
        // five, so k + r still points at the same non-zero level.
        while (r >= 5) {
            put(1);
            r -= 5;
            k += 5;
        }
        if (r == 0) {
            const int v = L[k];
            if (!IsSmall(v)) {
                put(15);
                put(v >> 4);
                put(v);
                k += 1;
            } else {
                int n = 0;
                while (k + n < 64 && n < 3 && IsSmall(L[k + n])) ++n;
                // Tested before the longer forms because it is the densest: two levels in two
                // nibbles, where token 12 needs three. Levels 1, -1 become 10, 3.
                if (n >= 2 && IsPab(L[k]) && IsPab(L[k + 1])) {
                    put(10);
                    put(PabIndex(L[k]) * 4 + PabIndex(L[k + 1]));
                    k += 2;
                } else if (n == 3) {
                    put(13);
                    for (int i = 0; i < 3; ++i) put(PcIndex(L[k + i]));
                    k += 3;
                } else if (n == 2) {
                    put(12);
                    put(PcIndex(L[k]));
                    put(PcIndex(L[k + 1]));
                    k += 2;
                } else {
                    put(11);
                    put(PcIndex(v));
                    k += 1;
                }
            }
        } else {
            const int v = L[k + r];
            // A level outside -8..8 has no form that includes a run, so its zeros go out one by
            // one and the next pass, now without a run, writes the escape.
            if (!IsSmall(v)) {
                for (int i = 0; i < r; ++i) put(14);
                k += r;
                continue;
            }
            // The one-nibble form is kept for a 1 or -1 with a zero or the end behind it. With
            // another level following, token 9 takes the neighbours along.
            if ((v == 1 || v == -1) && r <= 3 && (k + r + 1 >= 64 || L[k + r + 1] == 0)) {
                put(2 * r + (v < 0 ? 1 : 0));
                k += r + 1;
            } else {
                int m = 0;
                while (k + r + m < 64 && m < 4 && IsSmall(L[k + r + m])) ++m;
                put(9);
                // The upper two bits hold the run less one, the lower two the count less one. A
                // run of 2 before levels 3, -1 and a zero gives 9, 5, 2, 15. The level at k + r is
                // small here, so m is at least 1.
                put(((r - 1) << 2) | (m - 1));
                for (int i = 0; i < m; ++i) put(PcIndex(L[k + r + i]));
                k += r + m;
            }
        }
        // A component whose last level is non-zero has all 64 positions filled and gets no end
        // token.
        if (k == 64) return;
    }
}

struct Candidate {
    int64_t cost;
    int sse;
};

class Encoder {
  public:
    // Keeps only a pointer to src, so the source must outlive the encoder. The decoder tables and
    // the colour table are set up for pixelBits here, before any block is tried, since TryDct and
    // the error measure depend on them.
    Encoder(int width, int height, const uint16_t* src, int quality, int pixelBits)
        : w_(width), h_(height), src_(src), recon_(size_t(width) * height, 0) {
        HnmDecoderInit(pixelBits);
        g_dist.Build(pixelBits);
        pixelBits_ = pixelBits;
        q_ = std::clamp(quality, 1, 100);
        HnmBuildQuant(q_, lumaMul_, chromaMul_);
        // Percentage applied to the base tables: quality 25 gives 200, 50 gives 100, 75 gives 50
        // and 100 gives 0, where the lower limit of 8 takes over.
        const int s = q_ < 50 ? 5000 / q_ : 200 - 2 * q_;
        for (int n = 0; n < 64; ++n) {
            // The floor of 8 also keeps the first level near a signed byte: a centred block
            // reaches about 8 x 128 = 1024, and 1024 / 8 = 128.
            lumaDiv_[n] = std::clamp((kHnmLumaQuant[n] * s + 50) / 100, 8, 255);
            chromaDiv_[n] = std::clamp((kHnmChromaQuant[n] * s + 50) / 100, 8, 255);
        }
        // Exchange rate between bits and squared error. It grows with the square of the quantiser
        // step, so low quality favours cheap blocks: a step of 8 gives 4, a step of 16 gives 16.
        lambda_ = double(lumaDiv_[0]) * lumaDiv_[0] / 16.0;
    }

    std::vector<uint16_t>& Recon() { return recon_; }
    HnmStreamWriter& Writer() { return writer_; }
    double Lambda() const { return lambda_; }

    // Transform-codes the block at (y, x) into `nib` and `pixels`; returns its distortion.
    int TryDct(int y, int x, std::vector<uint8_t>& nib, uint16_t* pixels) {
        double fy[64], fu[64], fv[64];
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const uint16_t p = src_[(y + r) * w_ + x + c];
                double R, G, B;
                if (pixelBits_ == 15) {
                    // Adding half a step takes the middle of the range a truncated channel stands
                    // for: five bits of 31 give 252 instead of 248.
                    R = 8 * ((p >> 10) & 31) + 4;
                    G = 8 * ((p >> 5) & 31) + 4;
                    B = 8 * (p & 31) + 4;
                } else {
                    R = 8 * ((p >> 11) & 31) + 4;
                    G = 4 * ((p >> 5) & 63) + 2;
                    B = 8 * (p & 31) + 4;
                }
                // The weights add up to 1, so equal channels leave both colour planes at zero. The
                // divisors 2 and 1.6 bring the differences into signed byte range: at most about
                // 0.9 x 255 / 2 = 115 for blue.
                const double Y = 0.3 * R + 0.6 * G + 0.1 * B;
                fy[8 * r + c] = Y - 128;
                fu[8 * r + c] = (B - Y) / 2;
                fv[8 * r + c] = (R - Y) / 1.6;
            }
        int32_t out[3][64];
        const double* planes[3] = {fy, fu, fv};
        for (int comp = 0; comp < 3; ++comp) {
            double F[64];
            ForwardDct(planes[comp], F);
            const int* div = comp == 0 ? lumaDiv_ : chromaDiv_;
            const int32_t* mul = comp == 0 ? lumaMul_ : chromaMul_;
            int L[64];
            int32_t coef[64] = {};
            uint32_t occ = 0;
            for (int k = 0; k < 64; ++k) {
                const int n = kHnmZigZag[k];
                // The limits are those of the byte escape in EncodeComponent. The divisor is
                // indexed by position n but the multiplier by zig-zag index k; mixing them up
                // would scale the wrong coefficients.
                L[k] = std::clamp(int(std::lround(F[n] / div[n])), -128, 127);
                if (k == 0 || L[k] != 0) {
                    coef[n] = L[k] * mul[k];
                    // Marks occupied columns in bits 0 to 7 and rows in bits 8 to 15: n = 10 is
                    // column 2 of row 1 and sets bits 2 and 9. The first coefficient is marked
                    // even when it is zero.
                    occ |= (1u << (n & 7)) | (256u << (n >> 3));
                }
            }
            EncodeComponent(L, nib);
            HnmIdctComponent(coef, occ, out[comp]);
        }
        HnmColourBlock(out[0], out[1], out[2], pixels, 8);
        int sse = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                sse += PixelError(pixels[8 * r + c], src_[(y + r) * w_ + x + c]);
        return sse;
    }

    // Distortion of copying the 8 x 8 block at linear index `from` of `pic` to (y, x).
    int CopyError(const uint16_t* pic, int64_t from, int y, int x) const {
        int sse = 0;
        // The source is addressed linearly with the picture's own stride, so pic must be as wide
        // as the picture being coded.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                sse += PixelError(pic[from + r * w_ + c], src_[(y + r) * w_ + x + c]);
        return sse;
    }
    void CommitCopy(const uint16_t* pic, int64_t from, int y, int x) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) recon_[(y + r) * w_ + x + c] = pic[from + r * w_ + c];
    }
    void CommitDct(const std::vector<uint8_t>& nib, const uint16_t* pixels, int y, int x) {
        // Nibbles reach the stream only after the block has won, so a rejected trial leaves no
        // trace in it.
        for (uint8_t n : nib) writer_.Nibble(n);
        for (int r = 0; r < 8; ++r) std::memcpy(&recon_[(y + r) * w_ + x], pixels + 8 * r, 16);
    }

    // Whole-block long-vector copies from already decoded output: left, above, above-left and
    // above-right. Returns the best (word, source index, error) or false.
    struct VectorCopy {
        uint16_t word;
        int64_t from;
        int sse;
        bool seam;
    };
    // All candidates are finished blocks in the row above or to the left, so a copy does not
    // overlap its target. On equal error the first one tried is kept.
    bool BestOutputCopy(int y, int x, VectorCopy& best) const {
        bool found = false;
        auto tryOne = [&](int dy, int dx) {
            const int row = y - dy;
            // The column offset is biased by 128: dx 136 means 8 to the left, 128 straight above
            // and 120 8 to the right. At x = 0 the above-left source wraps to the last block of
            // the row above, which counts as a seam copy.
            int col = (x - dx + 128) % w_;
            if (col < 0) col += w_;
            const int64_t from = int64_t(row) * w_ + col;
            const int sse = CopyError(recon_.data(), from, y, x);
            if (!found || sse < best.sse) {
                // The row offset takes the low 7 bits and the column offset the 8 above: the left
                // neighbour is 136 << 7 = 0x4400. Bit 15 stays clear for the flag that predicted
                // frames set.
                best = {uint16_t(dy | (dx << 7)), from, sse, x - dx + 128 < 0 || col + 8 > w_};
                found = true;
            }
        };
        if (x >= 8) tryOne(0, 136);
        if (y >= 8) {
            tryOne(8, 128);
            tryOne(8, 136);
            if (x + 8 < w_) tryOne(8, 120);
        }
        return found;
    }

    int w_, h_;
    const uint16_t* src_;
    std::vector<uint16_t> recon_;
    HnmStreamWriter writer_;
    int pixelBits_ = 16;
    int q_ = 75;
    int32_t lumaMul_[64], chromaMul_[64];
    int lumaDiv_[64], chromaDiv_[64];
    double lambda_ = 1;
};

// Intra frames and panoramas: copy when it costs less than transform coding.
std::vector<uint8_t> EncodeSelfCoded(int width, int height, const uint16_t* pixels, int quality,
                                     int pixelBits, bool panorama, std::vector<uint16_t>* recon,
                                     HnmEncodeStats* stats) {
    Encoder enc(width, height, pixels, quality, pixelBits);
    HnmEncodeStats st;
    std::vector<uint8_t> nib;
    uint16_t block[64];
    HnmStreamWriter& w = enc.Writer();
    for (int y = 0; y < height; y += 8) {
        for (int x = 0; x < width; x += 8) {
            // An exact copy always costs fewer bits than any transform-coded block.
            Encoder::VectorCopy copy{};
            const bool haveCopy = enc.BestOutputCopy(y, x, copy);
            bool useCopy = haveCopy && copy.sse == 0;
            if (!useCopy) {
                nib.clear();
                const int dctSse = enc.TryDct(y, x, nib, block);
                // The estimate is 3 mode bits and 4 per nibble, against 5 mode bits and a 16-bit
                // vector for a copy. Both panorama prefixes are one bit shorter, which shifts both
                // sides alike and leaves the choice unchanged.
                const double dctCost = dctSse + enc.Lambda() * (3 + 4.0 * nib.size());
                useCopy = haveCopy && copy.sse + enc.Lambda() * (5 + 16) <= dctCost;
            }
            if (useCopy) {
                // t = 0: the two transform bits 00 and a flag of 0.
                if (panorama)
                    w.Bits(0b10, 2);
                else
                    w.Bits(0b111, 3);
                w.Bits(0, 2);
                w.Vector(copy.word);
                // The reconstruction must be updated before the next block, which may copy from
                // this one.
                enc.CommitCopy(enc.Recon().data(), copy.from, y, x);
                ++st.copyBlocks;
                if (copy.seam) ++st.seamCopies;
            } else {
                if (panorama)
                    w.Bits(0b11, 2);
                else
                    w.Bits(0b110, 3);
                enc.CommitDct(nib, block, y, x);
                ++st.dctBlocks;
            }
        }
    }
    if (recon) *recon = enc.Recon();
    if (stats) *stats = st;
    // The sign of the stored quality differs by kind: negative for intra frames, positive for
    // panoramas. The value is the clamped one the quantisers were built from.
    return w.Finish(panorama ? enc.q_ : -enc.q_);
}

// Inverse of the spiral table: index of each (dy, dx), dy and dx from -31 to 32.
struct SpiralIndex {
    int16_t index[64][64];
    SpiralIndex() {
        // Adding 31 turns -31..32 into 0..63. The 64 x 64 vectors make 4096 entries, so each index
        // fits a 12-bit code.
        const HnmVector* t = HnmSpiralTable();
        for (int i = 0; i < 4096; ++i) index[t[i].dy + 31][t[i].dx + 31] = int16_t(i);
    }
};

}  // namespace

std::vector<uint8_t> HnmEncodeIntraPayload(const uint16_t* pixels, int quality, int pixelBits,
                                           std::vector<uint16_t>* recon, HnmEncodeStats* stats) {
    return EncodeSelfCoded(kHnmFrameWidth, kHnmFrameHeight, pixels, quality, pixelBits, false,
                           recon, stats);
}

// The rows must already be in buffer order; HnmEncodePanoramaFile does that turn for upright
// pictures.
std::vector<uint8_t> HnmEncodePanoramaPayload(const uint16_t* buffer, int quality, int pixelBits,
                                              std::vector<uint16_t>* recon, HnmEncodeStats* stats) {
    return EncodeSelfCoded(kHnmPanoramaWidth, kHnmPanoramaHeight, buffer, quality, pixelBits, true,
                           recon, stats);
}

// Weighs four ways to code a block: leave it as in the previous frame, move it from there, copy it
// from this frame's output, or transform it. The previous picture has to be what a decoder holds,
// the reconstruction and not the source, or the two would drift apart.
std::vector<uint8_t> HnmEncodePredictedPayload(const uint16_t* pixels, const uint16_t* previous,
                                               int quality, int pixelBits,
                                               std::vector<uint16_t>* recon,
                                               HnmEncodeStats* stats) {
    constexpr int W = kHnmFrameWidth, H = kHnmFrameHeight;
    static const SpiralIndex spiral;
    Encoder enc(W, H, pixels, quality, pixelBits);
    HnmEncodeStats st;
    HnmStreamWriter& w = enc.Writer();
    std::vector<uint8_t> nib;
    uint16_t block[64];
    const double lambda = enc.Lambda();
    // The last motion vector chosen is tried first, as neighbouring blocks tend to move together.
    // Other block kinds leave it unchanged.
    int lastDy = 0, lastDx = 0;
    for (int y = 0; y < H; y += 8) {
        for (int x = 0; x < W; x += 8) {
            const int64_t here = int64_t(y) * W + x;
            const int skipSse = enc.CopyError(previous, here, y, x);
            // An unchanged block needs just three bits and has no error, so the search is left
            // out.
            if (skipSse == 0) {
                w.Bits(0b110, 3);
                enc.CommitCopy(previous, here, y, x);
                ++st.skipBlocks;
                continue;
            }
            // Motion search over the spiral's range, inside the picture.
            auto motionSse = [&](int dy, int dx) {
                // An impossible vector scores INT32_MAX and so cannot beat the current best. The
                // first test keeps the later spiral lookup inside its table, the second keeps
                // reads inside the previous picture.
                if (dy < -31 || dy > 32 || dx < -31 || dx > 32) return INT32_MAX;
                if (y + dy < 0 || y + dy + 8 > H || x + dx < 0 || x + dx + 8 > W) return INT32_MAX;
                return enc.CopyError(previous, int64_t(y + dy) * W + x + dx, y, x);
            };
            int bestDy = 0, bestDx = 0, bestSse = skipSse;
            auto consider = [&](int dy, int dx) {
                const int e = motionSse(dy, dx);
                if (e < bestSse) {
                    bestSse = e;
                    bestDy = dy;
                    bestDx = dx;
                }
            };
            consider(lastDy, lastDx);
            // Probes eight neighbours at steps 16, 8, 4, 2 and 1, which together can reach 31 from
            // the start. The centre is copied first because consider moves the best vector during
            // a round. This is a descent, not a full search, so it can miss the best match.
            for (int step = 16; step >= 1; step /= 2) {
                const int cy = bestDy, cx = bestDx;
                for (int sy = -1; sy <= 1; ++sy)
                    for (int sx = -1; sx <= 1; ++sx)
                        if (sy || sx) consider(cy + sy * step, cx + sx * step);
            }
            const double skipCost = skipSse + lambda * 3;
            // The 14 bits are a 2-bit prefix and the 12-bit spiral code.
            const double motionCost =
                (bestDy || bestDx) ? bestSse + lambda * 14 : 1e300;  // (0,0) is a skip
            Encoder::VectorCopy copy{};
            const bool haveCopy = enc.BestOutputCopy(y, x, copy);
            const double copyCost = haveCopy ? copy.sse + lambda * (6 + 16) : 1e300;
            double best = std::min({skipCost, motionCost, copyCost});
            // Comparing doubles with == works because best is a copy of one of the three. Ties go
            // to the skip, then to motion.
            int choice = best == skipCost ? 0 : best == motionCost ? 1 : 2;
            if (best > 0) {
                nib.clear();
                const int dctSse = enc.TryDct(y, x, nib, block);
                // The transform must be strictly cheaper to replace the best copy.
                if (dctSse + lambda * (3 + 4.0 * nib.size()) < best) choice = 3;
            }
            switch (choice) {
                case 0:
                    w.Bits(0b110, 3);
                    enc.CommitCopy(previous, here, y, x);
                    ++st.skipBlocks;
                    break;
                case 1:
                    w.Bits(0b00, 2);
                    w.Code(uint16_t(spiral.index[bestDy + 31][bestDx + 31]));
                    enc.CommitCopy(previous, int64_t(y + bestDy) * W + x + bestDx, y, x);
                    lastDy = bestDy;
                    lastDx = bestDx;
                    ++st.motionBlocks;
                    break;
                case 2:
                    w.Bits(0b010, 3);
                    w.Bits(0, 3);
                    w.Vector(uint16_t(copy.word | 0x8000));  // flag 1: from the output
                    enc.CommitCopy(enc.Recon().data(), copy.from, y, x);
                    ++st.copyBlocks;
                    break;
                default:
                    w.Bits(0b011, 3);
                    enc.CommitDct(nib, block, y, x);
                    ++st.dctBlocks;
                    break;
            }
        }
    }
    if (recon) *recon = enc.Recon();
    if (stats) *stats = st;
    return w.Finish(enc.q_);
}

// ---------------------------------------------------------------------------------------------
// Files

namespace {

// Fills in only what is known at the start. The file size, frame count and largest frame at 12, 16
// and 28 stay zero until FinishFile.
std::vector<uint8_t> Header(int width, int height, int pixelBits, uint8_t audioFlags) {
    std::vector<uint8_t> h(kHnmHeaderSize, 0);
    std::memcpy(h.data(), "HNM6", 4);
    h[6] = audioFlags;
    h[7] = pixelBits == 15 ? 15 : 16;
    h[8] = uint8_t(width);
    h[9] = uint8_t(width >> 8);
    h[10] = uint8_t(height);
    h[11] = uint8_t(height >> 8);
    return h;
}

// The size field counts the 8 header bytes but not the padding: a 5-byte payload is recorded as
// 13.
void AppendBlock(std::vector<uint8_t>& out, const char* tag, const uint8_t* payload, size_t size) {
    Append32(out, uint32_t(size + 8));
    out.push_back(uint8_t(tag[0]));
    out.push_back(uint8_t(tag[1]));
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), payload, payload + size);
    Pad4(out);
}

// Closes a frame begun at `start`; returns its size.
uint32_t EndFrame(std::vector<uint8_t>& out, size_t start) {
    // Expects a 4-byte placeholder at start. The size includes that field and the padding of the
    // blocks.
    const uint32_t size = uint32_t(out.size() - start);
    Put32(out, start, size);
    return size;
}

void FinishFile(std::vector<uint8_t>& out, uint32_t frames, uint32_t maxFrame) {
    Append32(out, 0);  // end of the stream
    // Taken after the closing zero word, so the recorded file size includes it. Nothing may be
    // appended afterwards.
    Put32(out, 12, uint32_t(out.size()));
    Put32(out, 16, frames);
    Put32(out, 28, maxFrame);
}

}  // namespace

std::vector<uint8_t> HnmBuildPictureFile(const std::vector<uint8_t>& payload, int width, int height,
                                         int pixelBits) {
    std::vector<uint8_t> out = Header(width, height, pixelBits, 0);
    const size_t start = out.size();
    Append32(out, 0);
    AppendBlock(out, "IV", payload.data(), payload.size());
    const uint32_t size = EndFrame(out, start);
    FinishFile(out, 1, size);
    return out;
}

namespace {

// An upright picture as a picture file: a still, or a panorama whose rows are first turned
// into buffer order.
bool EncodePictureFile(const RgbaImage& image, int quality, int pixelBits, bool panorama,
                       std::vector<uint8_t>& file, std::vector<uint16_t>* recon,
                       std::string* error) {
    const int width = panorama ? kHnmPanoramaWidth : kHnmFrameWidth;
    const int height = panorama ? kHnmPanoramaHeight : kHnmFrameHeight;
    if (image.width != width || image.height != height) {
        if (error) {
            *error =
                panorama ? "a panorama must be 2048 x 768" : "a still picture must be 640 x 480";
        }
        return false;
    }
    std::vector<uint16_t> px = ImageToPixels(image, pixelBits);
    // The reconstruction is made from the turned rows, so a panorama's recon comes back in buffer
    // order and not upright.
    if (panorama) TgaFlipRows(px.data(), width, height);
    file = HnmBuildPictureFile(
        EncodeSelfCoded(width, height, px.data(), quality, pixelBits, panorama, recon, nullptr),
        width, height, pixelBits);
    return true;
}

}  // namespace

bool HnmEncodeStillFile(const RgbaImage& image, int quality, int pixelBits,
                        std::vector<uint8_t>& file, std::vector<uint16_t>* recon,
                        std::string* error) {
    return EncodePictureFile(image, quality, pixelBits, false, file, recon, error);
}

bool HnmEncodePanoramaFile(const RgbaImage& image, int quality, int pixelBits,
                           std::vector<uint8_t>& file, std::vector<uint16_t>* recon,
                           std::string* error) {
    return EncodePictureFile(image, quality, pixelBits, true, file, recon, error);
}

int HnsSamplesPerFrame(int rate, int channels, int fps) {
    // Rounds to the nearest: 22050 Hz at 12 frames is 1837.5 and gives 1838. The product with the
    // channels must be even because two coded samples share a byte, so mono at 30 frames goes from
    // 735 to 736.
    int n = (rate + fps / 2) / std::max(fps, 1);
    if ((n * channels) % 2) ++n;
    return std::max(n, 2);
}

// Codes the whole sound track first and then hands it out in slices while the frames are coded, so
// sound and picture share one pass over the file. The checks come before any output is touched.
bool HnsEncode(const HnsVideo& video, std::vector<uint8_t>& file,
               std::vector<std::vector<uint16_t>>* recon, std::string* error,
               HnmEncodeStats* stats) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (video.frames.empty()) return fail("a video needs at least one frame");
    for (const auto& f : video.frames)
        if (f.size() != size_t(kHnmFrameWidth) * kHnmFrameHeight)
            return fail("video frames must be 640 x 480");
    if (video.rate != 22050 && video.rate != 44100 && video.rate != 66150)
        return fail("the sound rate must be 22050, 44100 or 66150 Hz");
    if (video.channels != 1 && video.channels != 2) return fail("the sound must be mono or stereo");
    if (video.fps < 1 || video.fps > 100) return fail("the frame rate must be 1 to 100");

    const int n = int(video.frames.size());
    const int spf = HnsSamplesPerFrame(video.rate, video.channels, video.fps);
    const size_t segData = size_t(spf) * video.channels / 2;  // APC bytes per frame
    // The first frame carries 32 frames' worth of sound; each later frame one more.
    const size_t totalSamples = size_t(n + 31) * spf * video.channels;
    // Silence fills a track that is too short, and a longer one is cut. Ten frames need 41 slices:
    // 32 in the first frame and one in each of the other nine.
    std::vector<int16_t> pcm(totalSamples, 0);
    std::copy_n(video.pcm.begin(), std::min(video.pcm.size(), totalSamples), pcm.begin());
    const int32_t pcmBytes = int32_t(pcm.size() * 2);
    int32_t apcSize = 0;
    if (ApcEncodedSize(pcmBytes, &apcSize, video.channels == 2) != ADPCMERR_OK)
        return fail("the sound track cannot be coded");
    std::vector<uint8_t> apc(static_cast<size_t>(apcSize));
    if (ApcEncode(pcm.data(), pcmBytes, apc.data(), apcSize, video.rate, video.channels == 2) !=
        ADPCMERR_OK)
        return fail("the sound track cannot be coded");

    // Bit 7 means stereo and the bits from 5 up hold the rate in units of 22050 Hz: 44100 Hz
    // stereo gives 0xC0.
    const uint8_t audioFlags =
        uint8_t((video.channels == 2 ? 0x80 : 0) | ((video.rate / 22050) << 5));
    file = Header(kHnmFrameWidth, kHnmFrameHeight, video.pixelBits, audioFlags);
    if (recon) recon->clear();
    HnmEncodeStats total;
    std::vector<uint16_t> previous(size_t(kHnmFrameWidth) * kHnmFrameHeight, 0), current;
    uint32_t maxFrame = 0;
    // Starts past the APC header, which goes out with the first sound block; from then on it marks
    // the first byte not yet written.
    size_t soundPos = kApcHeaderSize;
    for (int i = 0; i < n; ++i) {
        const size_t start = file.size();
        Append32(file, 0);
        if (i == 0) {
            AppendBlock(file, "AA", apc.data(), kApcHeaderSize + 32 * segData);
            soundPos += 32 * segData;
        } else {
            AppendBlock(file, "BB", apc.data() + soundPos, segData);
            soundPos += segData;
        }
        HnmEncodeStats st;
        const std::vector<uint8_t> payload =
            i == 0 ? HnmEncodeIntraPayload(video.frames[0].data(), video.quality, video.pixelBits,
                                           &current, &st)
                   : HnmEncodePredictedPayload(video.frames[i].data(), previous.data(),
                                               video.quality, video.pixelBits, &current, &st);
        AppendBlock(file, "IV", payload.data(), payload.size());
        maxFrame = std::max(maxFrame, EndFrame(file, start));
        total.dctBlocks += st.dctBlocks;
        total.copyBlocks += st.copyBlocks;
        total.motionBlocks += st.motionBlocks;
        total.skipBlocks += st.skipBlocks;
        if (recon) recon->push_back(current);
        // Makes this frame's reconstruction the reference for the next. It has to follow the
        // push_back above, which still needs current.
        previous.swap(current);
    }
    FinishFile(file, uint32_t(n), maxFrame);
    if (stats) *stats = total;
    return true;
}

// Draws a repeatable synthetic picture: the same size, seed and wrap give the same pixels on the
// same build, since all randomness comes from the local generator. It mixes smooth gradients, hard
// edges, fine texture and noise. The fill of 255 also sets the alpha, which is not written again.
RgbaImage HnmNaturalPicture(int width, int height, uint32_t seed, bool wrap) {
    RgbaImage img;
    img.width = width;
    img.height = height;
    img.pixels.assign(size_t(width) * height * 4, 255);
    uint32_t state = seed * 2654435761u + 12345;
    auto rnd = [&]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    struct Blob {
        double x, y, r, cr, cg, cb;
    };
    Blob blobs[12];
    // Braced values are evaluated left to right, so the random draws have a fixed order. The + 1
    // keeps the modulus above zero for heights under 3.
    for (Blob& b : blobs)
        b = {double(rnd() % width),     double(rnd() % height),    20.0 + rnd() % (height / 3 + 1),
             double(rnd() % 200) - 100, double(rnd() % 200) - 100, double(rnd() % 200) - 100};
    const double pi = 3.14159265358979323846;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sky-to-ground gradient, with a horizon edge.
            const double fy = double(y) / height;
            double r = 90 + 100 * fy, g = 140 + 60 * std::sin(fy * pi), b = 220 - 150 * fy;
            if (y > height * 0.62) {
                r = 110 + 40 * fy;
                g = 90 + 30 * fy;
                b = 60;
            }
            // With wrap the phase makes one full turn across the width, and the multiples 3 and 2
            // are whole, so the waves meet at the seam.
            const double phase = wrap ? 2 * pi * x / width : double(x) / 97.0;
            r += 20 * std::sin(phase * 3 + fy * 5);
            g += 15 * std::cos(phase * 2 - fy * 7);
            for (const Blob& bl : blobs) {
                double dx = std::fabs(x - bl.x);
                // Takes the shorter way round: in a width of 2048, columns 2040 and 10 are 18
                // apart, not 2030.
                if (wrap) dx = std::min(dx, width - dx);
                const double d2 = (dx * dx + (y - bl.y) * (y - bl.y)) / (bl.r * bl.r);
                if (d2 < 1) {
                    // The two parts meet at 0.8, where (1 - 0.8) x 5 = 1; at 0.9 the strength is
                    // 0.5.
                    const double k = d2 < 0.8 ? 1.0 : (1 - d2) * 5;  // soft rim, hard core
                    r += bl.cr * k;
                    g += bl.cg * k;
                    b += bl.cb * k;
                }
            }
            // Bricks: a fine texture with sharp edges in one band.
            if (y > height * 0.7 && y < height * 0.85 &&
                ((y % 12) == 0 || ((x + (y / 12) * 9) % 24) == 0)) {
                // Joints lie every 12 rows and 24 columns, and each course is shifted by 9 columns
                // against the one above.
                r *= 0.6;
                g *= 0.6;
                b *= 0.6;
            }
            // One draw from -6 to 6 is shared by the three channels, so the noise changes
            // brightness more than hue.
            const int noise = int(rnd() % 13) - 6;
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(std::clamp(int(r) + noise, 0, 255));
            p[1] = uint8_t(std::clamp(int(g) + noise, 0, 255));
            p[2] = uint8_t(std::clamp(int(b) + noise, 0, 255));
        }
    }
    return img;
}
