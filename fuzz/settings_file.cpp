// Fuzzes the settings-file parser and the command-line parser over the same text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "media/Entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    vl::media::ProgramOptions options;
    std::string error;
    vl::media::ParseSettingsText(text, options, error);
    // Only whitespace splits the words, so quotes stay inside the arguments. The list stops at 64;
    // a 65th word is read but not kept.
    std::istringstream words(text);
    std::vector<std::string> args;
    std::string word;
    while (words >> word && args.size() < 64) args.push_back(word);
    // A second options object, so values set by the settings text cannot carry over into this
    // parse.
    vl::media::ProgramOptions fromArgs;
    vl::media::ParseCommandLine(args, fromArgs, error);
    return 0;
}
