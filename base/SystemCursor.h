// The host's own pointer over the window: shown (for a message box), or hidden while the game
// draws its cursor.
#pragma once

void SystemCursorShow();
void SystemCursorHide();
