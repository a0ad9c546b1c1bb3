// wav info|play: what the game's sound loader takes from a WAV file, and hearing it.
#include <cstdio>
#include <string>

#include "media/Backend.h"
#include "media/SdlBackend.h"
#include "media/SoundDevice.h"
#include "sound/WavFile.h"
#include "tools/Commands.h"

namespace {

// Describes a WAV file or plays it. Info reads only the header, while Play reads the samples,
// makes an SDL backend the current one, copies the samples into a sound buffer and waits until
// they have been heard. Both return 2 on a wrong argument count, and ToolWav answers that value by
// printing the help.
int Fail(const std::string& line) {
    std::fprintf(stderr, "vorlanque-tools wav: %s\n", line.c_str());
    return 1;
}

int Info(const ToolArgs& args) {
    // The count includes the subcommand word, so exactly one file name is accepted.
    if (args.size() != 2) return 2;
    std::FILE* file = std::fopen(args[1].c_str(), "rb");
    if (!file) return Fail(args[1] + ": cannot open the file");
    WavInfo info;
    const char* why = nullptr;
    const bool ok = WavReadHeader(file, &info, &why);
    // Closed before the result is looked at, so a refused file is closed as well.
    std::fclose(file);
    if (!ok) return Fail(args[1] + ": refused: " + why);
    std::printf("%s: %d channel%s, %d Hz, %d bits, %u data bytes", args[1].c_str(), info.channels,
                info.channels == 1 ? "" : "s", info.rate, info.bits, info.dataBytes);
    if (info.dataBytes != info.dataClaimed) {
        std::printf(" (the data chunk claims %u; the file is cut short)", info.dataClaimed);
    }
    // Tag 1 is plain PCM in the WAV format, so only other tags are worth a mention.
    if (info.formatTag != 1) std::printf(" (format tag %d, played as PCM)", info.formatTag);
    std::printf("\n");
    return 0;
}

int Play(const ToolArgs& args) {
    if (args.size() != 2) return 2;
    WavData wav;
    std::string why;
    if (!WavReadFile(args[1], &wav, &why)) return Fail(args[1] + ": refused: " + why);
    if (wav.pcm.empty()) return Fail(args[1] + ": no samples");

    // Declared outside the block below so that it outlives the sound device, which is destroyed at
    // the end of that block.
    vl::media::SdlBackend sdl;
    std::string error;
    sdl.Start(error);  // audio works without a display
    // Remembers the backend in use, or null if there is none, to put it back at the end. The
    // current backend must not go on pointing at sdl, a local that dies on return.
    vl::media::Backend* previous =
        vl::media::HasCurrentBackend() ? &vl::media::CurrentBackend() : nullptr;
    vl::media::SetCurrentBackend(&sdl);
    int result = 0;
    {
        vl::media::SoundDevice device;
        if (device.EnumSoundCards(nullptr) < 2) {
            result = Fail("no audio device: nothing can be heard");
        } else if (device.InitSoundCard(0, 22050, 16, 1) != 0) {
            result = Fail("the audio output cannot be set up");
        } else {
            int32_t handle = 0;
            void* address = nullptr;
            int32_t locked = 0;
            const int32_t bytes = int32_t(wav.pcm.size());
            // The tests run in order: the lock is tried only on a buffer that was granted. A
            // partial lock counts as a refusal, because the copy below writes the full byte count.
            if (device.GetSoundBuffer(0, wav.info.rate, bytes, wav.info.bits, wav.info.channels,
                                      &handle, 0) != 0 ||
                device.LockSoundBuffer(handle, 0, bytes, &address, &locked) != 0 ||
                locked != bytes) {
                result = Fail(args[1] + ": the sound device refuses this format");
            } else {
                // The address is valid only while the buffer is locked, so the copy sits between
                // lock and unlock, before playback starts.
                std::copy(wav.pcm.begin(), wav.pcm.end(), static_cast<uint8_t*>(address));
                device.UnlockSoundBuffer(handle);
                device.PlaySoundBuffer(handle, 0);
                // Bytes divided by bytes per second: 44,100 bytes at 22,050 Hz, mono, 16 bits,
                // give 44,100 / 44,100 = 1.00 s.
                const double seconds =
                    double(bytes) / (double(wav.info.rate) * wav.info.channels * wav.info.bits / 8);
                std::printf("playing %s (%.2f s)\n", args[1].c_str(), seconds);
                // Shows the line now, since the wait below lasts as long as the sound.
                std::fflush(stdout);
                // Until the mixer has played it through, with a margin for a stalled device.
                const uint64_t limit = sdl.NowMicroseconds() + uint64_t(seconds * 1e6) + 3000000;
                // Starts nonzero so that the loop asks the device at least once. A status of 0
                // ends the wait.
                uint32_t status = 1;
                while (status != 0 && sdl.NowMicroseconds() < limit) {
                    sdl.SleepMicroseconds(10000);
                    device.GetSoundStatus(handle, &status);
                }
                // Let the device's own queue drain.
                sdl.SleepMicroseconds(100000);
                device.ReleaseSoundBuffer(handle);
            }
        }
        // Reached from every branch above, including those where the setup failed.
        device.CloseSoundDevice();
    }
    vl::media::SetCurrentBackend(previous);
    return result;
}

}  // namespace

// The result starts as bad usage, so a missing or unknown subcommand ends at the help text too.
int ToolWav(const ToolArgs& args) {
    int result = 2;
    if (!args.empty() && args[0] == "info") result = Info(args);
    if (!args.empty() && args[0] == "play") result = Play(args);
    if (result == 2) std::fputs(ToolWavHelp(), stderr);
    return result;
}

const char* ToolWavHelp() {
    return "  wav info FILE.wav          what the game's sound loader takes from the file\n"
           "                             (channels, rate, bits, data bytes), or why it refuses it\n"
           "  wav play FILE.wav          play the file through the sound device (SDL audio)\n";
}
