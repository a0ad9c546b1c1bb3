// The keys the game tests, as PC set-1 scan codes (the keyboard module and the window share them).
#pragma once

#include <cstdint>

// PC set-1 scan codes (extended keys have 0x80 added).
constexpr int32_t SCAN_ESCAPE = 0x01;
constexpr int32_t SCAN_1 = 0x02;
constexpr int32_t SCAN_BACKSPACE = 0x0E;
constexpr int32_t SCAN_TAB = 0x0F;
constexpr int32_t SCAN_RETURN = 0x1C;
constexpr int32_t SCAN_LCONTROL = 0x1D;
constexpr int32_t SCAN_LSHIFT = 0x2A;
constexpr int32_t SCAN_RSHIFT = 0x36;
constexpr int32_t SCAN_KP_MULTIPLY = 0x37;
constexpr int32_t SCAN_LALT = 0x38;
constexpr int32_t SCAN_SPACE = 0x39;
constexpr int32_t SCAN_F1 = 0x3B;
constexpr int32_t SCAN_F2 = 0x3C;
constexpr int32_t SCAN_F10 = 0x44;
constexpr int32_t SCAN_KP_MINUS = 0x4A;
constexpr int32_t SCAN_KP_PLUS = 0x4E;
constexpr int32_t SCAN_F11 = 0x57;
constexpr int32_t SCAN_F12 = 0x58;
constexpr int32_t SCAN_KP_ENTER = 0x9C;
constexpr int32_t SCAN_UP = 0xC8;
constexpr int32_t SCAN_LEFT = 0xCB;
constexpr int32_t SCAN_RIGHT = 0xCD;
constexpr int32_t SCAN_DOWN = 0xD0;
