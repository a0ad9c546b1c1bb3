// The picture behind everything: the panorama view or the still, drawn again into the back
// surface after a modal run (a puzzle, a box, the panel) has drawn over it.
#pragma once

#include <cstdint>

// Draws the current picture into the back surface without flipping; a display status.
int32_t GameRedrawBackground();
