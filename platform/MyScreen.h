// The screen manager: the one DisplayDevice, 640 x 480 16-bit frames drawn into the locked
// back surface and presented by copy. Sets g_game.pixelBits (15 or 16) and g_game.screenPitch.
#pragma once

#include <cstdint>

namespace vl::media {
class DisplayDevice;
}

// All return 0, or 2 on a display failure (reported with source name MyScreen).
int32_t Screen_Init();
int32_t Screen_Shutdown();
vl::media::DisplayDevice* Screen_GetDevice();
// Locks back surface 1; *pixels is pixel (0, 0) (null while the window is minimised).
int32_t Screen_GetBackSurface(uint16_t** pixels);
int32_t Screen_ReleaseBackSurface();
int32_t Screen_Flip();
int32_t Screen_FlipToGDI();
// Both pages to black.
int32_t Screen_Clear();
// Packed rows into the locked frame, stepping the destination by g_game.screenPitch.
void Screen_CopyIn(const void* source, void* destination, int32_t rows, int32_t bytesPerRow);
// Rows of the locked frame, stepping the source by g_game.screenPitch, into a packed buffer.
void Screen_CopyOut(const void* source, void* destination, int32_t rows, int32_t bytesPerRow);
// True while the back surface is locked.
bool Screen_BackLocked();
