// The sliding tiles' player and its solver: from any board that sliding can put in order, a
// sequence of slides that does.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzles/Pouss.h"

namespace levels {

// The arrow key of each slide; the gap moves the opposite way.
using PoussMoves = std::vector<uint8_t>;

// The slides (as scan codes of the arrow keys) that put the tiles of `board` in order with the
// gap back in its starting cell; nothing when the board cannot be solved.
std::optional<PoussMoves> PoussSolve(const puzzles::PoussBoard& board);

}  // namespace levels
