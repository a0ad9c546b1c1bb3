/*
 * Turns a level's script tables into a graph of scenes and renders that graph as text, in two
 * formats. BuildSceneMap runs first: it makes one node per scene, hangs marks on the nodes, then
 * adds edges that refer to nodes by their position in the vector. SceneMapDot and SceneMapSvg each
 * take the finished graph and leave it unchanged; the first leaves placement to Graphviz, the
 * second computes coordinates itself. Both choose colours through the same helpers, which
 * recognise a mark by how its text begins, so the wording of the marks is part of the contract
 * between building and drawing.
 */
#include "tools/SceneMap.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "interface/Object.h"
#include "levels/ScriptIdioms.h"
#include "tools/DemoWorldPlan.h"

namespace demo {

namespace {

// Reads the area letter from the scene's name by position: the third character for a Warp picture
// (c2j1 gives "j"), the second for a name that starts with a digit (2j03t01 gives "j"). Other
// names, and names too short to hold the letter, get "", which both writers treat as belonging to
// no area.
std::string AreaOf(const levels::SceneSpec& s) {
    const std::string name = s.name;
    if (s.picture == levels::Picture::Warp && name.size() > 2) return name.substr(2, 1);
    if (name.size() > 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
        return name.substr(1, 1);
    }
    return "";
}

// Pale colours by area letter, so that neighbouring areas stand apart.
std::string AreaColour(const std::string& area) {
    // Ten colours are shared out by letter modulo 10, so "j" takes the last one and "k" starts
    // again with the colour of "a". A character that sorts before "a" can give a negative
    // remainder, which is clamped to the first entry, as is an empty area.
    static const char* const kColours[] = {"#fde2e4", "#e2ece9", "#dfe7fd", "#fff1e6", "#e9f5db",
                                           "#f0e6ef", "#e0fbfc", "#fef9c3", "#ede7e3", "#d8e2dc"};
    int index = area.empty() ? 0 : (area[0] - 'a') % 10;
    return kColours[index < 0 ? 0 : index];
}

// For text inside a quoted DOT string: a bare quote would end the string and a bare backslash
// would start an escape. Apply it to the pieces of a label, not to the joined label, or the line
// breaks put between them would be escaped too.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Covers the characters that matter in element text. Quotes pass through unchanged, so the result
// is not meant for attribute values.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

// True when some mark starts with the prefix; rfind with position 0 tests just the start of the
// string. A word further along, such as "goal" within a sprite name, therefore does not count.
bool HasMark(const MapNode& n, const char* prefix) {
    for (const std::string& m : n.marks) {
        if (m.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

bool BuildSceneMap(int32_t level, SceneMapGraph* out) {
    const levels::LevelScript* script = levels::LevelGetScript(level);
    // An unknown level returns before *out is touched, so the caller's graph is cleared only once
    // there is something to put in it.
    if (script == nullptr) return false;
    *out = SceneMapGraph{};
    out->level = level;
    // From scene procedure to position in out->nodes. Gifts, goals, zones and moves name their
    // scenes by procedure, so the whole index must exist before any of them is handled.
    std::map<SceneProc, int32_t> index;
    for (int32_t i = 0; i < script->count; ++i) {
        const levels::SceneSpec& s = *script->scenes[i];
        MapNode node;
        // One node is pushed per scene, so the number in the id equals the node's index, and an
        // edge can store plain indices.
        node.id = "n" + std::to_string(i);
        node.name = s.name;
        node.area = AreaOf(s);
        // The picture type is tested first, so a Warp scene is a panorama even without zones.
        // Among the rest, having zones makes a still, and having none makes a start procedure.
        node.kind = s.picture == levels::Picture::Warp ? MapNode::Kind::Panorama
                    : s.zoneCount > 0                  ? MapNode::Kind::Still
                                                       : MapNode::Kind::Start;
        // Each puzzle and video name becomes its own mark. The leading word is what HasMark looks
        // for later, so changing "puzzle " here would lose the colouring in both writers.
        for (const std::string& p : SplitNames(s.puzzles)) node.marks.push_back("puzzle " + p);
        for (const std::string& v : SplitNames(s.videos)) node.marks.push_back("video " + v);
        index[s.self] = i;
        out->nodes.push_back(node);
    }
    for (int32_t i = 0; i < script->giftCount; ++i) {
        auto found = index.find(script->gifts[i].scene);
        // A gift whose scene is not among this level's scenes is skipped.
        if (found == index.end()) continue;
        const int32_t n = script->gifts[i].object;
        const ObjectRecord* r = ObjectGetRecord(n);
        std::string label = "object " + std::to_string(n);
        if (r != nullptr && r->spriteName != nullptr) label += std::string(" ") + r->spriteName;
        // Objects go to the front, ahead of the puzzle and video marks already there. Two gifts in
        // one scene therefore appear in the reverse of their table order.
        out->nodes[found->second].marks.insert(out->nodes[found->second].marks.begin(), label);
    }
    for (int32_t i = 0; i < script->goalCount; ++i) {
        auto found = index.find(script->goalScenes[i]);
        if (found != index.end()) out->nodes[found->second].marks.push_back("goal: variable 19");
    }
    // Edges are unique by source, target and kind. Three go zones from one scene to the same
    // target give a single arrow, while a go zone and a look zone between the same two scenes give
    // two.
    std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
    auto add = [&](SceneProc from, SceneProc to, MapEdge::Kind kind) {
        auto a = index.find(from), b = index.find(to);
        // Drops an edge when either end is not a scene of this level, so both indices in a stored
        // edge are valid for nodes.
        if (a == index.end() || b == index.end()) return;
        if (!seen.insert({a->second, b->second, static_cast<int32_t>(kind)}).second) return;
        out->edges.push_back(MapEdge{a->second, b->second, kind});
    };
    for (int32_t i = 0; i < script->count; ++i) {
        const levels::SceneSpec& s = *script->scenes[i];
        for (int32_t z = 0; z < s.zoneCount; ++z) {
            const levels::ZoneSpec& zone = s.zones[z];
            if (zone.target == nullptr) continue;
            // The disabled flag wins over the zone's kind: a disabled go zone is Gated rather than
            // Go. An enabled zone of a kind other than ZONE_GO counts as Look.
            MapEdge::Kind kind = zone.disabled          ? MapEdge::Kind::Gated
                                 : zone.kind == ZONE_GO ? MapEdge::Kind::Go
                                                        : MapEdge::Kind::Look;
            add(s.self, zone.target, kind);
        }
    }
    for (int32_t i = 0; i < script->moveCount; ++i) {
        // A move from a scene to itself would draw as a loop and is left out. Zones are not
        // filtered this way.
        if (script->moves[i].from != script->moves[i].to) {
            add(script->moves[i].from, script->moves[i].to, MapEdge::Kind::Move);
        }
    }
    return true;
}

std::string SceneMapDot(const SceneMapGraph& map) {
    std::ostringstream dot;
    dot << "digraph level" << map.level << " {\n"
        << "  graph [fontname=\"Helvetica\", fontsize=20, labelloc=t, nodesep=0.25, "
           "ranksep=0.45, rankdir=LR, label=\"Level "
        << map.level
        << ": panoramas by area, still scenes in boxes; arrows: go zones, dashed: looks and "
           "takes, dotted: moves of the scripts, red: zones opened by the story\"];\n"
        << "  node [fontname=\"Helvetica\", fontsize=11];\n"
        << "  edge [arrowsize=0.6];\n";
    // Groups node indices by area, because a DOT cluster must list its members inside its own
    // braces. The map sorts by letter, so the same graph gives the same text each time.
    std::map<std::string, std::vector<size_t>> byArea;
    for (size_t i = 0; i < map.nodes.size(); ++i) byArea[map.nodes[i].area].push_back(i);
    for (const auto& [area, members] : byArea) {
        if (!area.empty()) {
            // Graphviz draws a subgraph as a framed box when its name begins with "cluster", so
            // the prefix matters. Nodes without an area are written at the top level, outside such
            // a box.
            dot << "  subgraph cluster_" << area << " {\n    label=\"area " << area
                << "\"; style=filled; color=\"#999999\"; fillcolor=\"" << AreaColour(area)
                << "\";\n";
        }
        for (size_t i : members) {
            const MapNode& n = map.nodes[i];
            std::string label = Escape(n.name);
            // The "\\n" is added after escaping and reaches the file as a backslash and an n,
            // which Graphviz reads as a line break within the label.
            for (const std::string& m : n.marks) label += "\\n" + Escape(m);
            dot << "    " << n.id << " [label=\"" << label << "\"";
            switch (n.kind) {
                case MapNode::Kind::Panorama:
                    dot << ", shape=ellipse, style=filled, fillcolor=white";
                    break;
                case MapNode::Kind::Still:
                    dot << ", shape=box, fontsize=9, style=\"rounded,filled\", "
                           "fillcolor=\"#f8f8f8\"";
                    break;
                case MapNode::Kind::Start:
                    dot << ", shape=doubleoctagon, style=filled, fillcolor=\"#c7f9cc\"";
                    break;
            }
            // One outline colour per node, by rank: goal, then puzzle, then object. A scene with
            // both a goal and a puzzle is red, and a scene with just videos keeps the plain
            // outline.
            if (HasMark(n, "goal")) {
                dot << ", color=red, penwidth=3";
            } else if (HasMark(n, "puzzle")) {
                dot << ", color=\"#7b2cbf\", penwidth=2.5";
            } else if (HasMark(n, "object")) {
                dot << ", color=\"#d4a017\", penwidth=2.5";
            }
            dot << "];\n";
        }
        if (!area.empty()) dot << "  }\n";
    }
    for (const MapEdge& e : map.edges) {
        dot << "  " << map.nodes[e.from].id << " -> " << map.nodes[e.to].id;
        switch (e.kind) {
            // Go edges carry no attributes and so take Graphviz's default solid black line.
            case MapEdge::Kind::Go:
                break;
            case MapEdge::Kind::Look:
                dot << " [style=dashed, color=\"#1d4ed8\"]";
                break;
            case MapEdge::Kind::Move:
                dot << " [style=dotted, color=\"#555555\"]";
                break;
            case MapEdge::Kind::Gated:
                dot << " [color=red, penwidth=2]";
                break;
        }
        dot << ";\n";
    }
    dot << "}\n";
    return dot.str();
}

// Without Graphviz: one column per area, its panoramas down the left of the column and each
// still scene to the right of the panorama it is seen from; arrows drawn straight.
std::string SceneMapSvg(const SceneMapGraph& map) {
    constexpr int kColumn = 300, kRow = 64, kTop = 70, kLeft = 20;
    std::map<std::string, int> columnOf;
    // The first loop collects the distinct areas, the second numbers them in sorted order. The
    // empty area sorts first, so when there are start procedures they take column 0 and the
    // lettered areas move one to the right.
    for (const MapNode& n : map.nodes) columnOf.emplace(n.area, 0);
    int col = 0;
    for (auto& [area, c] : columnOf) c = col++;
    std::vector<int> x(map.nodes.size()), y(map.nodes.size());
    std::map<std::string, int> rows, stillRows;
    // Panoramas first, so that each still can sit beside its own.
    std::map<std::string, size_t> panoramaByName;
    for (size_t i = 0; i < map.nodes.size(); ++i) {
        const MapNode& n = map.nodes[i];
        if (n.kind == MapNode::Kind::Still) continue;
        // The first node of column 1 lands at x = 20 + 300 + 60 = 380 and y = 70 + 30 = 100; the
        // next one in that area is 64 lower, at 164. These are centres, not corners.
        x[i] = kLeft + columnOf[n.area] * kColumn + 60;
        y[i] = kTop + rows[n.area]++ * kRow + 30;
        panoramaByName[n.name] = i;
    }
    for (size_t i = 0; i < map.nodes.size(); ++i) {
        const MapNode& n = map.nodes[i];
        if (n.kind != MapNode::Kind::Still) continue;
        // Rebuilds the panorama's name from the still's: 2j03t01 gives "c" + "2j" + 3 = "c2j3".
        // Going through atoi drops the leading zero that the panorama's name does not have.
        std::string home =
            "c" + n.name.substr(0, 2) + std::to_string(std::atoi(n.name.substr(2, 2).c_str()));
        auto found = panoramaByName.find(home);
        // Without a matching panorama the still takes the next free row of its area from the same
        // counter, so it does not land on a row already used by a panorama.
        int base =
            found != panoramaByName.end() ? y[found->second] : kTop + rows[n.area]++ * kRow + 30;
        int& offset = stillRows[home];
        x[i] = kLeft + columnOf[n.area] * kColumn + 200;
        // Stills of one home are stacked 22 apart, starting 10 above the panorama's centre. With
        // the panorama at y = 100 they sit at 90, 112 and 134.
        y[i] = base + (offset++) * 22 - 10;
    }
    int height = kTop + 40;
    // Leaves 60 below the lowest centre for its shape and marks. The starting value gives an empty
    // map a usable height.
    for (size_t i = 0; i < map.nodes.size(); ++i) height = std::max(height, y[i] + 60);
    const int width = kLeft * 2 + col * kColumn;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"Helvetica, Arial, sans-serif\">\n"
        << "<defs><marker id=\"a\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" "
           "markerWidth=\"6\" markerHeight=\"6\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
           "fill=\"context-stroke\"/></marker></defs>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"20\">Level " << map.level
        << ": panoramas by area, still scenes beside them; arrows: go zones, dashed: looks and "
           "takes, dotted: moves of the scripts, red: zones opened by the story</text>\n";
    // SVG paints in document order, so the area backgrounds come first, then the edges, then the
    // nodes with their names on top.
    for (const auto& [area, c] : columnOf) {
        if (area.empty()) continue;
        svg << "<rect x=\"" << kLeft + c * kColumn << "\" y=\"" << kTop - 20 << "\" width=\""
            << kColumn - 10 << "\" height=\"" << height - kTop << "\" fill=\"" << AreaColour(area)
            << "\" stroke=\"#999\"/>\n<text x=\"" << kLeft + c * kColumn + 8 << "\" y=\""
            << kTop - 4 << "\" font-size=\"14\">area " << area << "</text>\n";
    }
    for (const MapEdge& e : map.edges) {
        const char* style =
            e.kind == MapEdge::Kind::Look    ? "stroke=\"#1d4ed8\" stroke-dasharray=\"6,3\""
            : e.kind == MapEdge::Kind::Move  ? "stroke=\"#555\" stroke-dasharray=\"2,3\""
            : e.kind == MapEdge::Kind::Gated ? "stroke=\"red\" stroke-width=\"2\""
                                             : "stroke=\"#333\"";
        svg << "<line x1=\"" << x[e.from] << "\" y1=\"" << y[e.from] << "\" x2=\"" << x[e.to]
            << "\" y2=\"" << y[e.to] << "\" " << style
            << " fill=\"none\" opacity=\"0.6\" marker-end=\"url(#a)\"/>\n";
    }
    for (size_t i = 0; i < map.nodes.size(); ++i) {
        const MapNode& n = map.nodes[i];
        const char* stroke = HasMark(n, "goal")     ? "red"
                             : HasMark(n, "puzzle") ? "#7b2cbf"
                             : HasMark(n, "object") ? "#d4a017"
                                                    : "#333";
        if (n.kind == MapNode::Kind::Still) {
            svg << "<rect x=\"" << x[i] - 40 << "\" y=\"" << y[i] - 9 << "\" width=\"80\" "
                << "height=\"18\" rx=\"4\" fill=\"#f8f8f8\" stroke=\"" << stroke << "\"/>\n";
        } else {
            svg << "<ellipse cx=\"" << x[i] << "\" cy=\"" << y[i] << "\" rx=\"40\" ry=\"16\" "
                << "fill=\"" << (n.kind == MapNode::Kind::Start ? "#c7f9cc" : "white")
                << "\" stroke=\"" << stroke << "\" stroke-width=\"2\"/>\n";
        }
        svg << "<text x=\"" << x[i] << "\" y=\"" << y[i] + 4 << "\" font-size=\""
            << (n.kind == MapNode::Kind::Still ? 10 : 12) << "\" text-anchor=\"middle\">"
            << XmlEscape(n.name) << "</text>\n";
        if (!n.marks.empty()) {
            std::string marks;
            // The marks are joined unescaped, so that the cut to 24 or 60 characters below is made
            // on plain text. Cutting after escaping could split an entity such as "&amp;" and
            // leave invalid XML.
            for (const std::string& m : n.marks) marks += (marks.empty() ? "" : ", ") + m;
            svg << "<title>" << XmlEscape(n.name + ": " + marks) << "</title>\n";
            const bool still = n.kind == MapNode::Kind::Still;
            svg << "<text x=\"" << x[i] + (still ? 44 : -40) << "\" y=\"" << y[i] + (still ? 3 : 28)
                << "\" font-size=\"8\">" << XmlEscape(marks.substr(0, still ? 24 : 60))
                << "</text>\n";
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace demo
