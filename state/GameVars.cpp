/*
 * Holds the game variables in one file-local array. Indexes outside the array read as 0 and are
 * ignored on writing, so callers need no range check. Saving and loading go through the word
 * transfers of SaveIo.
 */
#include "state/GameVars.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/MyError.h"
#include "state/SaveIo.h"

namespace {

int32_t g_vars[kVarCount];

}  // namespace

int32_t GameVarsStart() {
    return 0;
}

int32_t GameVarsStop() {
    VarReset();
    return 0;
}

int32_t VarGet(int32_t index) {
    return (index >= 0 && index < kVarCount) ? g_vars[index] : 0;
}

void VarSet(int32_t index, int32_t value) {
    if (index >= 0 && index < kVarCount) g_vars[index] = value;
}

void VarReset() {
    for (int32_t& v : g_vars) v = 0;
}

int32_t VarWrite(FileHandle file) {
    return SaveWriteWords(file, g_vars, kVarCount);
}

int32_t VarRead(FileHandle file) {
    FileSaveReader source(file);
    return VarRead(source);
}

int32_t VarRead(SaveReader& source) {
    // Words land in a local array first, so a failed read leaves the variables untouched. After a
    // short read only the first got variables change.
    int32_t words[kVarCount];
    int32_t got = 0;
    int32_t status = SaveReadWords(source, words, kVarCount, &got);
    if (status != 0) return status;
    for (int32_t i = 0; i < got; ++i) g_vars[i] = words[i];
    return 0;
}
