// The game's file module (one process-wide FileManager; failures recorded in the ErrorRecord)
// and the memory module (zero-filled blocks with a size header and a running total).
#pragma once

#include <cstdint>

#include "media/FileManager.h"

using FileHandle = vl::media::FileHandle;

// 0 on success; FileInit 2 on failure, the other operations 3.
int32_t FileInit();
int32_t FileShutdown();
vl::media::FileManager* FileGetManager();
// mode 1 = read, 2 = write; *handle is -1 unless the open succeeds.
int32_t FileOpen(const char* path, int32_t mode, FileHandle* handle);
int32_t FileRead(FileHandle handle, void* destination, uint32_t count, uint32_t* bytesRead);
int32_t FileWrite(FileHandle handle, const void* source, uint32_t count, uint32_t* bytesWritten);
int32_t FileClose(FileHandle handle);
int32_t FileGetLen(FileHandle handle, uint32_t* length);
// 0 when the file or folder exists, else 3 (with "File exist Failure." reported).
int32_t FileExist(const char* path);
// Reads a whole file into a new memory block (released with MemFree); length may be null.
int32_t FileLoad(const char* path, void** block, uint32_t* length);

int32_t MemInit();
int32_t MemShutdown();
// A zero-filled block of size bytes, or null when memory is exhausted.
void* MemAlloc(uint32_t size);
// 0, or 1 when the block could not be returned. A null address is ignored (0).
int32_t MemFree(void* block);
// Bytes in all blocks not yet freed (headers not counted).
int32_t MemGetUsed();
