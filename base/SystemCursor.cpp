/*
 * Both calls set the same host pointer state, with opposite flags.
 */
#include "base/SystemCursor.h"

#include "media/Mouse.h"

void SystemCursorShow() {
    vl::media::ShowSystemCursor(true);
}

void SystemCursorHide() {
    vl::media::ShowSystemCursor(false);
}
