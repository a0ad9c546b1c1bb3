// The hotspot display, the port's own aid for fitting zones to the real pictures: Tab (a key
// the game never reads) switches it on and off. While it is on, every frame of a panorama or a
// still shows the current scene's zones over the picture, each outlined in the colour of its
// kind (go green, look yellow, take red, use blue; a switched-off zone dim and dashed) and
// labelled with its index and kind, and the scene's name in the bottom-left corner. In a
// panorama the outlines follow the view through the projection.
//
// Only what is presented carries it (the display library draws it into a copy after the frame
// is complete): the surfaces, the snapshot and the game's state never see it.
#pragma once

#include <cstdint>

constexpr int32_t kHotspotKey = 0x0F;  // Tab, as a set-1 scan code

// Called by the frame loop before it flips a scene frame: a press of the key turns the display
// on or off; while it is on and the frame shows a picture (panel closed), the overlay is armed
// for that flip.
void HotspotsFrame();
bool HotspotsShown();
void HotspotsSetShown(bool shown);

// Draws the current scene's zones over a 640 x 480 frame as the frame loop shows it (the render
// mode decides between the panorama's projection and the still's own pixels).
void HotspotOverlayDraw(uint16_t* pixels, int width, int height, int pitchPixels, int pixelBits);

// The zone drawn in white over the others (the zone editor's pick); -1 for none.
void HotspotsSetHighlight(int32_t index);
// The display's face for other aids: a line of text on a black box whose top-left corner is
// (x, y), moved to lie wholly on the frame (9 pixels high, 6 a character), and a filled box.
void HotspotDrawText(uint16_t* pixels, int width, int height, int pitchPixels, int pixelBits, int x,
                     int y, const char* text, const uint8_t rgb[3]);
void HotspotFillBox(uint16_t* pixels, int width, int height, int pitchPixels, int pixelBits, int x,
                    int y, int w, int h, const uint8_t rgb[3]);

// The colour a zone of that kind is outlined in, as 8-bit red, green, blue.
void HotspotKindColour(int32_t kind, bool disabled, uint8_t rgb[3]);
