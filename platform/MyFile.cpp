/*
 * Wraps one heap-allocated FileManager behind plain functions that turn its error codes into 0 or
 * 3, and keeps a byte count for heap blocks. FileInit must succeed first: until then, and again
 * after FileShutdown, the file operations report a failure and return 3. FileLoad ties the two
 * halves together: it opens a file, asks its length, takes a block from MemAlloc, reads and
 * closes.
 */
#include "platform/MyFile.h"

#include <cstdlib>
#include <cstring>

#include "base/MyError.h"

namespace {

vl::media::FileManager* g_files = nullptr;
int32_t g_memUsed = 0;

constexpr const char* kSource = "MyFile";

}  // namespace

int32_t FileInit() {
    return ErrorCreate(g_files, "File init Failure.", kSource, __LINE__);
}

int32_t FileShutdown() {
    delete g_files;
    g_files = nullptr;
    return 0;
}

vl::media::FileManager* FileGetManager() {
    return g_files;
}

int32_t FileOpen(const char* path, int32_t mode, FileHandle* handle) {
    if (handle) *handle = vl::media::INVALID_FILE_HANDLE;
    if (!g_files) {
        ErrorReport(0, "File open Failure.", path, kSource, __LINE__);
        return 3;
    }
    int32_t code = g_files->Open(path, mode, handle);
    if (code != 0) {
        ErrorReport(code, "File open Failure.", path, kSource, __LINE__);
        return 3;
    }
    return 0;
}

int32_t FileRead(FileHandle handle, void* destination, uint32_t count, uint32_t* bytesRead) {
    // Without a manager the code stays 0, so the test below looks at g_files again; otherwise a
    // missing module would pass for success.
    int32_t code = g_files ? g_files->Read(handle, destination, count, bytesRead) : 0;
    if (!g_files || code != 0) {
        ErrorReport(code, "File read Failure.", nullptr, kSource, __LINE__);
        return 3;
    }
    return 0;
}

int32_t FileWrite(FileHandle handle, const void* source, uint32_t count, uint32_t* bytesWritten) {
    int32_t code = g_files ? g_files->Write(handle, source, count, bytesWritten) : 0;
    if (!g_files || code != 0) {
        ErrorReport(code, "File write Failure.", nullptr, kSource, __LINE__);
        return 3;
    }
    return 0;
}

int32_t FileClose(FileHandle handle) {
    int32_t code = g_files ? g_files->Close(handle) : 0;
    if (!g_files || code != 0) {
        ErrorReport(code, "File close Failure.", nullptr, kSource, __LINE__);
        return 3;
    }
    return 0;
}

int32_t FileGetLen(FileHandle handle, uint32_t* length) {
    int32_t code = g_files ? g_files->GetLen(handle, length) : 0;
    if (!g_files || code != 0) {
        ErrorReport(code, "File getlen Failure.", nullptr, kSource, __LINE__);
        return 3;
    }
    return 0;
}

int32_t FileExist(const char* path) {
    if (g_files && g_files->Exists(path)) return 0;
    ErrorReport(0, "File exist Failure.", nullptr, kSource, __LINE__);
    return 3;
}

// On success the caller owns the block. Each early return after the open gives back what was taken
// so far, and *block stays null.
int32_t FileLoad(const char* path, void** block, uint32_t* length) {
    if (block) *block = nullptr;
    FileHandle handle = vl::media::INVALID_FILE_HANDLE;
    int32_t status = FileOpen(path, vl::media::FILE_MODE_READ, &handle);
    if (status != 0) return status;
    uint32_t size = 0;
    status = FileGetLen(handle, &size);
    if (status != 0) {
        FileClose(handle);
        return status;
    }
    // An empty file still gets a block, since MemAlloc(0) returns the address just past a header;
    // null here means the request was refused.
    void* data = MemAlloc(size);
    if (!data) {
        FileClose(handle);
        return 3;
    }
    // Written before the read, so *length may be set although the load then fails; it counts only
    // with a return of 0.
    if (length) *length = size;
    uint32_t got = 0;
    status = FileRead(handle, data, size, &got);
    if (status != 0) {
        MemFree(data);
        FileClose(handle);
        return status;
    }
    status = FileClose(handle);
    if (status != 0) {
        MemFree(data);
        return status;
    }
    if (block) {
        *block = data;
    } else {
        MemFree(data);
    }
    return 0;
}

int32_t MemInit() {
    return 0;
}

int32_t MemShutdown() {
    return 0;
}

// The header is padded to 16 bytes so that payloads keep the heap's alignment (records of
// 32-bit and pointer fields live in these blocks); the size sits in its last 4 bytes.
constexpr size_t kBlockHeader = 16;

// For a size of 100, 116 bytes are allocated, the number 100 is stored at offsets 12 to 15, the
// caller gets the address at offset 16 and the total grows by 100.
void* MemAlloc(uint32_t size) {
    // The counter is a signed 32-bit total; a block that would overflow it is refused.
    if (size > static_cast<uint32_t>(INT32_MAX - kBlockHeader) ||
        static_cast<int64_t>(g_memUsed) + size > INT32_MAX) {
        return nullptr;
    }
    uint8_t* raw = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(size) + kBlockHeader));
    if (!raw) return nullptr;
    std::memcpy(raw + kBlockHeader - 4, &size, 4);
    g_memUsed += static_cast<int32_t>(size);
    return raw + kBlockHeader;
}

int32_t MemFree(void* block) {
    if (!block) return 0;
    // Steps back to the address calloc returned, so block must be exactly what MemAlloc gave: any
    // other pointer would take a wrong size off the total and hand free a bad address.
    uint8_t* raw = static_cast<uint8_t*>(block) - kBlockHeader;
    uint32_t size = 0;
    std::memcpy(&size, raw + kBlockHeader - 4, 4);
    g_memUsed -= static_cast<int32_t>(size);
    std::free(raw);
    return 0;
}

int32_t MemGetUsed() {
    return g_memUsed;
}
