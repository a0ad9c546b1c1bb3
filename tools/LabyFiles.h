// The labyrinth's data files as the toolkit writes and reads them: lab.pal (a 32-byte head, the
// palette, the 1530 x 1210 picture), lab.msk (the same layout: the head, a palette showing the
// mask, the mask) and laby.lum (five 250 x 240 light maps of 32-bit entries), with their PNG
// forms.
//
// The head the game skips holds "VLQ labyrinth picture" (or "... mask") and the size; the mask
// file's palette shows walls white, torch places orange and free ground black, so that it can be
// looked at like a picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/PngIo.h"

namespace labyfiles {

// palette: 768 bytes; indexes: 1530 x 1210.
std::vector<uint8_t> PictureFile(const uint8_t* palette, const uint8_t* indexes);
// mask: 1530 x 1210 values (238 wall, 254 torch place, anything else free ground).
std::vector<uint8_t> MaskFile(const uint8_t* mask);
// brightness: five maps of 250 x 240 levels 0 .. 255, level 0 first; entries are twice each.
std::vector<uint8_t> LightFile(const uint8_t* brightness);

// A 1530 x 1210 PNG as palette and indexes: its own colours when it has at most 256, else a
// palette of 256 chosen by median cut (*quantised is then true).
bool PictureFromPng(const RgbaImage& image, std::vector<uint8_t>& palette,
                    std::vector<uint8_t>& indexes, bool* quantised, std::string* error);
// A 1530 x 1210 PNG as a mask: reddish pixels (red at least 128, green and blue below 128) are
// torch places, other light pixels (mean at least 128) walls, dark pixels free ground.
bool MaskFromPng(const RgbaImage& image, std::vector<uint8_t>& mask, std::string* error);
// Five 250 x 240 grey PNGs, or one 1250 x 240 strip of the five side by side (level 0 on the
// left), as brightness levels (the mean of red, green and blue).
bool LightFromPngs(const std::vector<RgbaImage>& images, std::vector<uint8_t>& brightness,
                   std::string* error);

RgbaImage PictureToPng(const uint8_t* palette, const uint8_t* indexes);
RgbaImage MaskToPng(const uint8_t* mask);
// The five maps side by side; an entry shows as grey entry / 2 (odd entries rounded down).
RgbaImage LightToPng(const uint8_t* light);

}  // namespace labyfiles
