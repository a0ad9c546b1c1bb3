// HNM decoding against libjpeg-turbo and against a plain copy of the output buffer, each ratio
// measured in the same run: a 640 x 480 intra frame and a 2048 x 768 panorama of a natural
// picture (the JPEG: the same picture, 4:4:4 baseline, same quality), and a predicted frame of
// typical motion (a pan over half the picture, the rest still).
//
// Counters: hnm_ms, jpeg_ms, copy_ms per decode; jpeg_over_hnm > 1 means HNM decodes faster;
// hnm_over_copy is the decode's cost in plain copies of its output.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "tools/HnmEncoder.h"
#include "video/HnmDecoder.h"

#ifdef VORLANQUE_HAVE_TURBOJPEG
#include <turbojpeg.h>
#endif

namespace {

constexpr int kQuality = 75;
using Clock = std::chrono::steady_clock;

std::vector<uint16_t> ToPixels(const RgbaImage& img, int dx = 0) {
    std::vector<uint16_t> px(size_t(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(std::min(x + dx, img.width - 1), y);
            px[size_t(y) * img.width + x] = RgbTo16(p[0], p[1], p[2], 16);
        }
    return px;
}

// JPEG of the picture: compressed once, decoded in the loop.
struct Jpeg {
    int width = 0, height = 0;
    std::vector<uint8_t> data;
    std::vector<uint8_t> rgb;
#ifdef VORLANQUE_HAVE_TURBOJPEG
    tjhandle decoder = nullptr;
#endif
    explicit Jpeg(const RgbaImage& img) : width(img.width), height(img.height) {
#ifdef VORLANQUE_HAVE_TURBOJPEG
        tjhandle enc = tjInitCompress();
        unsigned char* buf = nullptr;
        unsigned long size = 0;
        tjCompress2(enc, img.pixels.data(), width, width * 4, height, TJPF_RGBA, &buf, &size,
                    TJSAMP_444, kQuality, 0);
        data.assign(buf, buf + size);
        tjFree(buf);
        tjDestroy(enc);
        decoder = tjInitDecompress();
        rgb.resize(size_t(width) * height * 3);
#endif
    }
    ~Jpeg() {
#ifdef VORLANQUE_HAVE_TURBOJPEG
        tjDestroy(decoder);
#endif
    }
    bool Available() const {
        return !data.empty();
    }
    void Decode() {
#ifdef VORLANQUE_HAVE_TURBOJPEG
        tjDecompress2(decoder, data.data(), data.size(), rgb.data(), width, width * 3, height,
                      TJPF_RGB, 0);
        benchmark::DoNotOptimize(rgb.data());
#endif
    }
};

template <typename F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, double hnm, double jpeg, double copy, size_t hnmBytes,
            size_t jpegBytes) {
    const double n = double(state.iterations());
    state.counters["hnm_ms"] = hnm / n * 1e3;
    state.counters["copy_ms"] = copy / n * 1e3;
    state.counters["hnm_over_copy"] = hnm / copy;
    state.counters["hnm_bytes"] = double(hnmBytes);
    if (jpeg > 0) {
        state.counters["jpeg_ms"] = jpeg / n * 1e3;
        state.counters["jpeg_over_hnm"] = jpeg / hnm;
        state.counters["jpeg_bytes"] = double(jpegBytes);
    }
}

// Decodes `decode` in the loop, with the JPEG and a copy of `out` timed beside it.
template <typename Decode>
void Run(benchmark::State& state, Decode&& decode, std::vector<uint16_t>& out, Jpeg& jpeg,
         size_t hnmBytes) {
    std::vector<uint16_t> copy(out.size());
    double hnm = 0, jp = 0, cp = 0;
    for (auto _ : state) {
        const double t = Seconds(decode);
        hnm += t;
        state.SetIterationTime(t);
        if (jpeg.Available()) jp += Seconds([&] { jpeg.Decode(); });
        cp += Seconds([&] { std::memcpy(copy.data(), out.data(), out.size() * 2); });
        benchmark::DoNotOptimize(copy.data());
    }
    Report(state, hnm, jp, cp, hnmBytes, jpeg.data.size());
}

void BM_HnmIntraFrame640x480(benchmark::State& state) {
    const RgbaImage img = HnmNaturalPicture(640, 480, 7);
    const std::vector<uint16_t> px = ToPixels(img);
    const std::vector<uint8_t> payload = HnmEncodeIntraPayload(px.data(), kQuality, 16, nullptr);
    HnmDecoderInit(16);
    std::vector<uint16_t> out(640 * 480);
    Jpeg jpeg(img);
    Run(
        state,
        [&] {
            if (!HnmDecodeFrame(payload.data(), payload.size(), nullptr, out.data()))
                state.SkipWithError(HnmDecodeErrorText());
        },
        out, jpeg, payload.size());
}
BENCHMARK(BM_HnmIntraFrame640x480)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HnmPanorama2048x768(benchmark::State& state) {
    const RgbaImage img = HnmNaturalPicture(2048, 768, 9, true);
    std::vector<uint16_t> buffer(2048 * 768);
    for (int y = 0; y < 768; ++y)  // buffer row 0 is the scene's bottom row
        for (int x = 0; x < 2048; ++x) {
            const uint8_t* p = img.At(x, 767 - y);
            buffer[size_t(y) * 2048 + x] = RgbTo16(p[0], p[1], p[2], 16);
        }
    const std::vector<uint8_t> payload =
        HnmEncodePanoramaPayload(buffer.data(), kQuality, 16, nullptr);
    HnmDecoderInit(16);
    std::vector<uint16_t> out(2048 * 768);
    Jpeg jpeg(img);
    Run(
        state,
        [&] {
            if (!HnmDecodePanorama(payload.data(), payload.size(), out.data()))
                state.SkipWithError(HnmDecodeErrorText());
        },
        out, jpeg, payload.size());
}
BENCHMARK(BM_HnmPanorama2048x768)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HnmPredictedFrame640x480(benchmark::State& state) {
    // Frame 1 of a pan: the top half moved 3 pixels since frame 0, the bottom half still.
    const RgbaImage scene = HnmNaturalPicture(704, 480, 13);
    RgbaImage f0, f1;
    f0.width = f1.width = 640;
    f0.height = f1.height = 480;
    f0.pixels.resize(640 * 480 * 4);
    f1.pixels.resize(640 * 480 * 4);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            std::memcpy(f0.At(x, y), scene.At(x, y), 4);
            std::memcpy(f1.At(x, y), scene.At(y < 240 ? x + 3 : x, y), 4);
        }
    std::vector<uint16_t> prev;
    const std::vector<uint16_t> p0 = ToPixels(f0), p1 = ToPixels(f1);
    HnmEncodeIntraPayload(p0.data(), kQuality, 16, &prev);
    const std::vector<uint8_t> payload =
        HnmEncodePredictedPayload(p1.data(), prev.data(), kQuality, 16, nullptr);
    HnmDecoderInit(16);
    std::vector<uint16_t> out(640 * 480);
    Jpeg jpeg(f1);
    Run(
        state,
        [&] {
            if (!HnmDecodeFrame(payload.data(), payload.size(), prev.data(), out.data()))
                state.SkipWithError(HnmDecodeErrorText());
        },
        out, jpeg, payload.size());
}
BENCHMARK(BM_HnmPredictedFrame640x480)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
