// A text shown line by line, centred, rising one pixel per frame (the credits).
#pragma once

#include <cstdint>

constexpr int32_t kScrollMaxLines = 1024;

void ScrollTextLoad(const uint8_t* block, int32_t length);
// Modal scrolling screen; returns when every line has gone by, on Escape or a click.
void ScrollTextRun(int32_t left, int32_t right);
// One frame of the per-frame scroller; 1 while running, 0 once every line has gone by.
int32_t ScrollTextStep(uint16_t* surface, int32_t left, int32_t right);
// Resets the per-frame scroller's position (first line, offsets) to its start values.
void ScrollTextReset();

int32_t ScrollTextLineCount();
// The line's first character; it runs to its carriage return. Null outside the table.
const uint8_t* ScrollTextLine(int32_t i);
