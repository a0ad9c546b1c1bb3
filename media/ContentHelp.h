// What the port tells a player on stderr when the game's content is not where the game looks
// for it; the game itself only shows its picture or a box, or stays silent.
#pragma once

#include <string>

namespace vl::media {

// The text for a disc whose marker no mapped drive holds: the marker looked for, the drives
// looked on (or that none is mapped), and the option or settings line that maps one.
std::string NoDiscHelp(int disc);

// Once a run, for a relative path in the installation folder's "data" folder that does not
// exist: which file, what the folder lacks and where the installed game keeps it. Other paths,
// and files that exist, are left to their callers.
void TellMissingDataFile(const char* gamePath);

}  // namespace vl::media
