// The record of a resource sprite: one 16-bit picture with a transparent key colour and a hot
// spot. Cursors, fonts, the interface and the objects all hold them; the loader and the drawing
// are in sprites/ResourceSprite.h.
#pragma once

#include <cstdint>

struct ResourceSprite {
    uint16_t key;            // transparent colour, display layout
    uint16_t bytesPerPixel;  // always 2
    uint16_t width;
    uint16_t height;
    uint16_t* pixels;  // follows the record in the same memory block
    int32_t hotX;
    int32_t hotY;
};
