// The scene map of a level, read from the level's own tables: its panoramas grouped by area,
// its still scenes beside the panorama they are seen from, the go zones as arrows, the moves
// its logic makes, and where the objects, puzzles, videos and the level's goal sit. Written as
// Graphviz text (for `dot`) or as an SVG picture laid out by area without Graphviz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct MapNode {
    std::string id;    // unique within the map ("n12")
    std::string name;  // the scene's name
    std::string area;  // "j" for c2j1 and 2j03t01; "" for a start procedure
    enum class Kind { Panorama, Still, Start } kind = Kind::Panorama;
    std::vector<std::string> marks;  // "object 19", "puzzle 7", "video 2J03V01", "goal"
};

struct MapEdge {
    int32_t from, to;  // node indices
    enum class Kind { Go, Look, Move, Gated } kind = Kind::Go;
};

struct SceneMapGraph {
    int32_t level = 0;
    std::vector<MapNode> nodes;
    std::vector<MapEdge> edges;
};

// False when the level is not built in.
bool BuildSceneMap(int32_t level, SceneMapGraph* out);
std::string SceneMapDot(const SceneMapGraph& map);
std::string SceneMapSvg(const SceneMapGraph& map);

}  // namespace demo
