// The end of the game: the credits scrolled over the looping video "fin.hns".
#pragma once

// End credits over the looping video "fin.hns", until they have gone by or Escape.
void GameEndSequence();
