// Text drawing: the .crf bitmap font, the sprite font of the interface.
#pragma once

#include <cstdint>

// Start-up chain step: nothing to do (the fonts load with FontInit at program entry).
int32_t FontStart();
int32_t FontInit();
int32_t FontShutdown();

// Loads a .crf image already in memory into font slot 0 (FontInit's second half); the
// block must stay alive while the font is used. 0, or 3 when the block is too short.
int32_t FontLoadCrf(uint8_t* block, int32_t length);
// Draws text with the .crf font; note the order y before x.
void FontDrawText(uint16_t* surface, int32_t y, int32_t x, const char* text, int32_t slot);

void FontSetPen(int32_t x, int32_t y);
void FontGetPen(int32_t* x, int32_t* y);
void FontDrawSpriteText(uint16_t* surface, const char* text);
int32_t FontSpriteTextWidth(const char* text);

struct ResourceSprite;
// Replaces the sprite font's glyph of a code with a sprite the caller keeps alive until
// FontShutdown. For tests and tools that draw without a content tree.
void FontSetSprite(uint8_t code, ResourceSprite* sprite);
