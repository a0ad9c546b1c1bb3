// The game program: the platform reads the port's options, then runs the game's entry.
#include "media/Entry.h"
#include "program/Game.h"

int main(int argc, char** argv) {
    return vl::media::RunProgram(argc, argv, GameMain);
}
