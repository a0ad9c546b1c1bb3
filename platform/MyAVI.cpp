// AVI clips through FFmpeg: the picture is converted to the display's 16-bit layout and drawn
// at its own size in the middle of the frame; the sound streams through a looping buffer of a
// sound device of the clip's own (the game's sound module is shut down while a clip plays).
// aviPlaying ends the wait: cleared here at the clip's end, by the window procedure on Escape.
#include "platform/MyAVI.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "media/SoundDevice.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"

namespace {

constexpr const char* kSource = "MyAVI";
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
// The looping sound buffer holds half a second; decoded sound waits at most two seconds.
constexpr double kBufferSeconds = 0.5;
constexpr double kPendingSeconds = 2.0;

// Reset by AviPlay only after the clip's decoders are open, so a clip that fails before that
// leaves the previous figures in place.
AviStats g_stats;

// Returns 1, AviPlay's failure value. Leaving AviPlay destroys its Clip, so a failing step needs
// no clean-up of its own.
int32_t Fail(int code, const char* path, int line) {
    ErrorReport(code, "AVI Failure.", path, kSource, line);
    return 1;
}

uint64_t NowMicros() {
    return vl::media::CurrentBackend().NowMicroseconds();
}

// FFmpeg reads the clip through the file library's stream, so that a clip on a disc image
// plays as one in a folder.
int StreamRead(void* opaque, uint8_t* out, int count) {
    size_t got = std::fread(out, 1, static_cast<size_t>(count), static_cast<std::FILE*>(opaque));
    // FFmpeg expects an error code at the end of the data, not a count of 0. A read error that
    // yields no bytes ends the clip in the same way.
    if (got == 0) return AVERROR_EOF;
    return static_cast<int>(got);
}

int64_t StreamSeek(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<std::FILE*>(opaque);
    // With AVSEEK_SIZE FFmpeg asks for the stream's length and no move, so the position is put
    // back after the end has been measured.
    if (whence & AVSEEK_SIZE) {
        off_t here = ftello(file);
        if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return -1;
        off_t size = ftello(file);
        if (fseeko(file, here, SEEK_SET) != 0) return -1;
        return size;
    }
    // AVSEEK_FORCE is a flag added to whence; fseeko accepts only the plain SEEK_ value that is
    // left without it.
    if (fseeko(file, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE) != 0) return -1;
    return ftello(file);
}

// Owns all that one playback opens. The members start out null or zero, so the destructor works
// from whatever stage the set-up reached. The destructor and the unique_ptr together rule out
// copying and moving.
struct Clip {
    std::FILE* source = nullptr;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1, audioStream = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::vector<uint16_t> picture;  // the converted frame, width x height
    int width = 0, height = 0;
    bool havePicture = false;
    int64_t shownFrames = 0;

    std::unique_ptr<vl::media::SoundDevice> sound;
    int32_t handle = 0;
    // The format of the output, not of the track: QueueSound converts to this rate and to one or
    // two channels of 16-bit samples.
    int rate = 0, channels = 0;
    int32_t bufferBytes = 0;
    // Running totals since the start, not offsets in the buffer. Their difference is the sound
    // written but not yet heard, and bytesWritten modulo bufferBytes is the next place to write.
    uint64_t bytesWritten = 0, bytesPlayed = 0;
    int32_t lastPosition = 0;
    // Converted samples waiting for room in the looping buffer, channels interleaved: QueueSound
    // appends and FeedSound takes from the front.
    std::deque<int16_t> pending;
    bool playing = false;

    // The order follows who uses whom: the sound buffer goes before its device, the format context
    // before the AVIOContext it reads through, and the file last, because the stream callbacks use
    // it.
    ~Clip() {
        if (sound) {
            if (handle != 0) {
                sound->StopSoundBuffer(handle);
                sound->ReleaseSoundBuffer(handle);
            }
            sound->CloseSoundDevice();
        }
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
        // AVFMT_FLAG_CUSTOM_IO leaves the I/O context to the caller. Its buffer is freed through
        // io, since FFmpeg may have replaced the block that AviPlay allocated.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        if (source) std::fclose(source);
    }
};

// Writes *out only on success, and the caller then owns the context. After a failure the clip's
// pointer stays null, which NextPicture relies on to pass over the sound packets.
int OpenDecoder(AVFormatContext* format, int stream, AVCodecContext** out) {
    const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    if (codec == nullptr) return AVERROR_DECODER_NOT_FOUND;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr) return AVERROR(ENOMEM);
    int rc = avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    if (rc >= 0) rc = avcodec_open2(context, codec, nullptr);
    if (rc < 0) {
        avcodec_free_context(&context);
        return rc;
    }
    *out = context;
    return 0;
}

// Sound is optional: a clip whose track cannot be set up plays silently.
void OpenSound(Clip& clip) {
    if (clip.audioStream < 0 || OpenDecoder(clip.format, clip.audioStream, &clip.audio) < 0) {
        return;
    }
    // The resampler makes up the difference: a 4000 Hz track plays at 8000, a six-channel one is
    // mixed down to two.
    clip.rate = std::clamp(clip.audio->sample_rate, 8000, 96000);
    clip.channels = clip.audio->ch_layout.nb_channels >= 2 ? 2 : 1;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, clip.channels);
    if (swr_alloc_set_opts2(&clip.resampler, &outLayout, AV_SAMPLE_FMT_S16, clip.rate,
                            &clip.audio->ch_layout, clip.audio->sample_fmt, clip.audio->sample_rate,
                            0, nullptr) < 0 ||
        swr_init(clip.resampler) < 0) {
        // Leaves the pointer null, which is how QueueSound knows that there is nothing to convert
        // with.
        swr_free(&clip.resampler);
        return;
    }
    clip.sound = std::make_unique<vl::media::SoundDevice>();
    // Without an audio output of its own (another device holds it) the clip plays silently.
    if (clip.sound->EnumSoundCards(g_game.window) < 2 ||
        clip.sound->InitSoundCard(0, clip.rate, 16, clip.channels) != 0) {
        return;
    }
    const int32_t frameBytes = 2 * clip.channels;
    // Whole sample frames first, then bytes, so that the loop never splits a frame: 44100 Hz
    // stereo gives 22050 frames of 4 bytes, 88200 in all.
    clip.bufferBytes = static_cast<int32_t>(clip.rate * kBufferSeconds) * frameBytes;
    int32_t handle = 0;
    if (clip.sound->GetSoundBuffer(0, clip.rate, clip.bufferBytes, 16, clip.channels, &handle, 0) !=
        0) {
        return;
    }
    // Set last: a handle other than 0 is the sign to FeedSound, AviPlay and the destructor that
    // there is a buffer to use.
    clip.handle = handle;
}

void QueueSound(Clip& clip) {
    if (clip.resampler == nullptr) return;
    // An upper bound that includes samples the resampler still holds back; got, below, is the
    // number really written for each channel.
    const int outCount = swr_get_out_samples(clip.resampler, clip.frame->nb_samples);
    if (outCount <= 0) return;
    std::vector<int16_t> samples(static_cast<size_t>(outCount) * clip.channels);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data())};
    const int got =
        swr_convert(clip.resampler, out, outCount,
                    const_cast<const uint8_t**>(clip.frame->extended_data), clip.frame->nb_samples);
    if (got <= 0) return;
    clip.pending.insert(clip.pending.end(), samples.begin(),
                        samples.begin() + static_cast<ptrdiff_t>(got) * clip.channels);
    // At 44100 Hz stereo the cap is 176400 samples. Beyond it the oldest go first, so the queue
    // stays bounded even when no sound buffer takes from it.
    const size_t cap = static_cast<size_t>(clip.rate * kPendingSeconds) * clip.channels;
    while (clip.pending.size() > cap) clip.pending.pop_front();
}

// Moves decoded sound into the part of the looping buffer that has been played.
void FeedSound(Clip& clip) {
    if (clip.handle == 0) return;
    int32_t position = 0, write = 0;
    clip.sound->GetSoundPosition(clip.handle, &position, &write);
    // The position runs in a circle, so the step is taken modulo the buffer: from 80000 to 4000 in
    // 88200 bytes is 12200 played. A full lap between two calls would not be seen, so calls must
    // come less than half a second apart.
    clip.bytesPlayed +=
        static_cast<uint32_t>((position - clip.lastPosition + clip.bufferBytes) % clip.bufferBytes);
    clip.lastPosition = position;
    if (clip.bytesWritten < clip.bytesPlayed) clip.bytesWritten = clip.bytesPlayed;  // underrun
    const int32_t frameBytes = 2 * clip.channels;
    // The free part is what has been played and not refilled: with 88200 written and 12200 played,
    // 12200 bytes. Before the first fill it is the whole buffer.
    int32_t room = clip.bufferBytes - static_cast<int32_t>(clip.bytesWritten - clip.bytesPlayed);
    room -= room % frameBytes;
    // A lock may return less than was asked for, as at the buffer's end; the next round then goes
    // on from the new offset.
    while (room > 0) {
        const int32_t offset = static_cast<int32_t>(clip.bytesWritten % clip.bufferBytes);
        void* address = nullptr;
        int32_t locked = 0;
        if (clip.sound->LockSoundBuffer(clip.handle, offset, room, &address, &locked) != 0 ||
            address == nullptr || locked <= 0) {
            return;
        }
        int16_t* out = static_cast<int16_t*>(address);
        const size_t count = static_cast<size_t>(locked) / 2;
        const size_t fromQueue = std::min(count, clip.pending.size());
        std::copy_n(clip.pending.begin(), fromQueue, out);
        clip.pending.erase(clip.pending.begin(),
                           clip.pending.begin() + static_cast<ptrdiff_t>(fromQueue));
        // The silence counts as written too, so sound decoded later is placed after it.
        std::fill(out + fromQueue, out + count, int16_t{0});  // silence keeps the loop clean
        clip.sound->UnlockSoundBuffer(clip.handle);
        clip.bytesWritten += static_cast<uint32_t>(locked);
        room -= locked;
    }
    // Playback starts after the first fill, so that the loop does not begin on an unwritten
    // buffer.
    if (!clip.playing) {
        clip.sound->PlaySoundBuffer(clip.handle, 1);
        clip.playing = true;
    }
}

bool ConvertPicture(Clip& clip) {
    const AVPixelFormat target = g_game.pixelBits == 15 ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB565LE;
    // The context is reused while size and format stay the same. A frame whose size changes in
    // mid-clip is scaled to the opening width and height, so it still fits clip.picture.
    clip.scaler = sws_getCachedContext(clip.scaler, clip.frame->width, clip.frame->height,
                                       static_cast<AVPixelFormat>(clip.frame->format), clip.width,
                                       clip.height, target, SWS_POINT, nullptr, nullptr, nullptr);
    if (clip.scaler == nullptr) return false;
    uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(clip.picture.data())};
    int strides[1] = {clip.width * 2};
    sws_scale(clip.scaler, clip.frame->data, clip.frame->linesize, 0, clip.frame->height, planes,
              strides);
    clip.havePicture = true;
    return true;
}

// Draws the clip's picture centred in the locked frame, clipped to it.
void DrawPicture(const Clip& clip, uint16_t* surface) {
    int32_t x = 0, y = 0;
    AviCenterWindow(kFrameWidth, kFrameHeight, clip.width, clip.height, &x, &y);
    const int pitch = g_game.screenPitch / 2;
    for (int row = 0; row < clip.height; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= kFrameHeight) continue;
        // For a clip wider than the frame x is negative: at 800 pixels x is -80, from is 80 and to
        // is 720, so the middle 640 pixels land at column 0.
        const int from = std::max(0, -x);
        const int to = std::min(clip.width, kFrameWidth - x);
        if (to <= from) continue;
        std::memcpy(surface + static_cast<ptrdiff_t>(sy) * pitch + x + from,
                    clip.picture.data() + static_cast<ptrdiff_t>(row) * clip.width + from,
                    static_cast<size_t>(to - from) * 2);
    }
}

void Present(const Clip& clip) {
    uint16_t* surface = nullptr;
    // Without a surface this picture is passed over and the clip plays on; AviPlay still counts it
    // as shown.
    if (Screen_GetBackSurface(&surface) != 0) return;
    if (surface != nullptr) DrawPicture(clip, surface);
    Screen_ReleaseBackSurface();
    Screen_Flip();
}

// Reads and decodes until one picture is ready; false at the clip's end.
bool NextPicture(Clip& clip, double* when) {
    for (;;) {
        // The decoder is asked before another packet is read, because one packet can yield several
        // pictures and others yield none.
        int rc = avcodec_receive_frame(clip.video, clip.frame);
        if (rc == 0) {
            // Timestamps count in units of the stream's time base: 50 at 1/25 is 2.0 seconds. A
            // picture without one gets 0.0, as AV_NOPTS_VALUE must not enter the product.
            const AVRational base = clip.format->streams[clip.videoStream]->time_base;
            const int64_t pts = clip.frame->best_effort_timestamp;
            *when = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * av_q2d(base);
            const bool ok = ConvertPicture(clip);
            av_frame_unref(clip.frame);
            if (ok) return true;
            continue;
        }
        if (rc == AVERROR_EOF) return false;
        rc = av_read_frame(clip.format, clip.packet);
        if (rc < 0) {
            // The null packet makes the decoder hand out its last pictures and then AVERROR_EOF,
            // the one way out of this loop with false. A read error is treated like the end of the
            // file.
            avcodec_send_packet(clip.video, nullptr);  // drain what is buffered
            continue;
        }
        if (clip.packet->stream_index == clip.videoStream) {
            if (avcodec_send_packet(clip.video, clip.packet) < 0) {
                VL_LOG_WARN("avi: a damaged video packet was skipped");
            }
        } else if (clip.packet->stream_index == clip.audioStream && clip.audio != nullptr) {
            if (avcodec_send_packet(clip.audio, clip.packet) == 0) {
                // The sound borrows the frame that the pictures use, so it is released before the
                // video decoder fills it again. Sound is queued only while the next picture is
                // being looked for.
                while (avcodec_receive_frame(clip.audio, clip.frame) == 0) {
                    QueueSound(clip);
                    av_frame_unref(clip.frame);
                }
            }
        }
        av_packet_unref(clip.packet);
    }
}

void Breathe(uint64_t micros) {
    vl::media::CurrentBackend().SleepMicroseconds(micros);
}

}  // namespace

int32_t AviInit() {
    // The flag is the wait's only switch, so it starts out cleared.
    g_game.aviPlaying = 0;
    av_log_set_level(AV_LOG_ERROR);
    return 0;
}

int32_t AviShutdown() {
    return 0;
}

const AviStats& AviLastStats() {
    return g_stats;
}

// A clip larger than the area gets a negative corner, which DrawPicture clips: 320 in 640 gives
// 160, 800 gives -80.
void AviCenterWindow(int32_t clientWidth, int32_t clientHeight, int32_t clipWidth,
                     int32_t clipHeight, int32_t* x, int32_t* y) {
    *x = (clientWidth - clipWidth) / 2;
    *y = (clientHeight - clipHeight) / 2;
}

int32_t AviPlay(const char* path) {
    const std::optional<std::string> host = vl::media::Paths().Resolve(path);
    if (!host) return Fail(AVERROR(ENOENT), path, __LINE__);
    Clip clip;
    clip.source = vl::media::Paths().OpenForRead(path);
    if (!clip.source) return Fail(AVERROR(ENOENT), path, __LINE__);
    constexpr int kIoBufferBytes = 64 * 1024;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (buffer) {
        // The host path only gives avformat_open_input a name; the data comes from clip.source.
        // The context takes over the buffer when it is created, so the buffer is freed here only
        // if that fails.
        clip.io = avio_alloc_context(buffer, kIoBufferBytes, 0, clip.source, StreamRead, nullptr,
                                     StreamSeek);
        if (!clip.io) av_free(buffer);
    }
    clip.format = avformat_alloc_context();
    if (!clip.io || !clip.format) return Fail(AVERROR(ENOMEM), path, __LINE__);
    clip.format->pb = clip.io;
    clip.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the format context and sets clip.format to null, so the destructor
    // does not free it twice.
    int rc = avformat_open_input(&clip.format, host->c_str(), nullptr, nullptr);
    if (rc < 0) return Fail(rc, path, __LINE__);
    if ((rc = avformat_find_stream_info(clip.format, nullptr)) < 0) return Fail(rc, path, __LINE__);
    clip.videoStream = av_find_best_stream(clip.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (clip.videoStream < 0) return Fail(clip.videoStream, path, __LINE__);
    // A negative result is no error here: OpenSound returns at once and the clip plays without
    // sound.
    clip.audioStream = av_find_best_stream(clip.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if ((rc = OpenDecoder(clip.format, clip.videoStream, &clip.video)) < 0) {
        return Fail(rc, path, __LINE__);
    }
    clip.width = clip.video->width;
    clip.height = clip.video->height;
    // Checked before the picture is allocated: at the limit of 4096 x 4096 it takes 32 MB.
    if (clip.width <= 0 || clip.height <= 0 || clip.width > 4096 || clip.height > 4096) {
        return Fail(AVERROR_INVALIDDATA, path, __LINE__);
    }
    clip.picture.assign(static_cast<size_t>(clip.width) * clip.height, 0);
    clip.frame = av_frame_alloc();
    clip.packet = av_packet_alloc();
    if (clip.frame == nullptr || clip.packet == nullptr)
        return Fail(AVERROR(ENOMEM), path, __LINE__);
    OpenSound(clip);
    g_stats = AviStats{};
    g_stats.width = clip.width;
    g_stats.height = clip.height;
    AviCenterWindow(kFrameWidth, kFrameHeight, clip.width, clip.height, &g_stats.x, &g_stats.y);
    g_stats.sound = clip.handle != 0 ? 1 : 0;

    double due = 0.0;
    // The first picture is decoded before the clock starts, so the time spent opening the clip
    // does not make it late.
    bool more = NextPicture(clip, &due);
    if (!more) return Fail(AVERROR_INVALIDDATA, path, __LINE__);  // not one picture decodes
    // Due times are taken relative to this, so a clip whose timestamps begin at 5.0 seconds still
    // shows its first picture at once.
    const double first = due;
    const uint64_t start = NowMicros();
    uint64_t endMicros = 0;
    g_game.aviPlaying = 1;
    while (g_game.aviPlaying) {
        MouseUpdate();
        WindPumpMessages();
        // Pumping the messages can clear the flag, so it is tested again before more sound is fed
        // or another picture is drawn.
        if (!g_game.aviPlaying) break;
        FeedSound(clip);
        const double elapsed = static_cast<double>(NowMicros() - start) / 1e6;
        // A late picture is not dropped: continue goes round without sleeping, so the pictures
        // that are due follow one another until the clock is caught up.
        if (more && elapsed >= due - first) {
            Present(clip);
            ++clip.shownFrames;
            // Decoding overwrites clip.picture, so the next one is fetched only after the current
            // one has been presented.
            more = NextPicture(clip, &due);
            continue;
        }
        if (!more) {
            // The clip's end: the last picture stays while the sound plays out, for no longer
            // than the sound still waiting would last.
            if (endMicros == 0) {
                const double queued = clip.handle == 0 ? 0.0
                                                       : static_cast<double>(clip.pending.size()) /
                                                                 (clip.rate * clip.channels) +
                                                             kBufferSeconds;
                // The deadline is set once, 0 meaning not set, and the added 1 keeps it off that
                // value. With 22050 samples waiting at 44100 Hz stereo it lies 0.25 + 0.5 seconds
                // ahead.
                endMicros = NowMicros() + static_cast<uint64_t>(queued * 1e6) + 1;
            }
            if (clip.handle == 0 || clip.pending.empty() || NowMicros() >= endMicros) {
                g_game.aviPlaying = 0;
                break;
            }
        }
        const double wait = more ? (due - first) - elapsed : 0.002;
        // Sleeps of 0.5 to 5 milliseconds keep the messages, the mouse and the half-second sound
        // buffer served: a picture due in 30 ms is waited for in several rounds.
        Breathe(static_cast<uint64_t>(std::clamp(wait, 0.0005, 0.005) * 1e6));
    }
    g_game.aviPlaying = 0;
    g_stats.frames = static_cast<int32_t>(clip.shownFrames);
    // Tells whether the pictures ran out, so Escape during the closing sound still counts as the
    // end. The return value is 0 either way.
    g_stats.reachedEnd = more ? 0 : 1;
    if (clip.handle != 0) clip.sound->StopSoundBuffer(clip.handle);
    return 0;
}
