// The file library: the host's file calls behind the game's Windows paths (every path goes
// through the resolver), with a message box naming the file on every failure.
#pragma once

#include <cstdint>

#include "media/MessageReporter.h"

namespace vl::media {

// A host file descriptor (for a file inside a disc image, one of the image); -1 is the invalid
// handle.
using FileHandle = intptr_t;
constexpr FileHandle INVALID_FILE_HANDLE = -1;

constexpr int32_t FILE_MODE_READ = 1;
constexpr int32_t FILE_MODE_WRITE = 2;

constexpr int32_t FILE_ERR_OPEN = 1024;
constexpr int32_t FILE_ERR_READ = 1025;
constexpr int32_t FILE_ERR_WRITE = 1026;
constexpr int32_t FILE_ERR_CLOSE = 1027;
constexpr int32_t FILE_ERR_GETLEN = 1028;
constexpr int32_t FILE_ERR_SEEK = 1029;

// Longest path Open accepts, so that "Sur le fichier : " and the path fit the failure text.
constexpr int FILE_MAX_PATH = 110;
// Reads are made in pieces of this size.
constexpr uint32_t FILE_READ_PIECE = 512;

class FileManager {
  public:
    FileManager();
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Mode 1: an existing file for reading. Mode 2: create or truncate for writing; the bytes go
    // to a temporary file beside the target, renamed into place by Close, so an interrupted
    // write never leaves a truncated file. *handle is -1 unless the open succeeds.
    int32_t Open(const char* path, int32_t mode, FileHandle* handle);
    int32_t Read(FileHandle handle, void* destination, uint32_t count, uint32_t* bytesRead);
    int32_t Write(FileHandle handle, const void* source, uint32_t count, uint32_t* bytesWritten);
    int32_t Close(FileHandle handle);
    int32_t GetLen(FileHandle handle, uint32_t* length);
    int32_t SeekSet(FileHandle handle, uint32_t offset, uint32_t* newPosition);
    // 1 when the path names an existing file or folder, else 0.
    int32_t Exists(const char* path);

    // The path of the file most recently opened successfully.
    const char* Name() const { return name_; }

  private:
    char name_[128] = {};
    MessageReporter* reporter_ = nullptr;
};

}  // namespace vl::media
