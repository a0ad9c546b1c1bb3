// The scene map tool on the built-in levels: what it reads from the tables, the Graphviz text,
// and the picture it lays out itself when Graphviz is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/levels/GameRun.h"
#include "tools/Commands.h"
#include "tools/SceneMap.h"

namespace {

// A file that cannot be opened yields an empty string, so missing output shows up as a failed
// content check in the caller.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pointer refers into `map.nodes`, so it holds only while the map lives and its node list is
// unchanged; null means no node has that name.
const demo::MapNode* Node(const demo::SceneMapGraph& map, const std::string& name) {
    for (const demo::MapNode& n : map.nodes) {
        if (n.name == name) return &n;
    }
    return nullptr;
}

TEST(SceneMap, LevelTwoFromItsTables) {
    demo::SceneMapGraph map;
    ASSERT_TRUE(demo::BuildSceneMap(2, &map));
    EXPECT_EQ(map.nodes.size(), 85u);
    int gated = 0;
    for (const demo::MapEdge& e : map.edges) gated += e.kind == demo::MapEdge::Kind::Gated;
    EXPECT_EQ(gated, 4);  // the road, the chapel door, the drawbridge, the keep
    const demo::MapNode* x3 = Node(map, "c2x3");
    ASSERT_NE(x3, nullptr);
    EXPECT_EQ(x3->area, "x");
    std::string marks;
    // Closing each mark with ";" lets one comparison check the marks' text, number and order.
    for (const std::string& m : x3->marks) marks += m + ";";
    EXPECT_EQ(marks, "object 31 relique;puzzle 5;video 2x03h01;");
    ASSERT_NE(Node(map, "2n03t06"), nullptr);
    EXPECT_EQ(Node(map, "2n03t06")->marks.back(), "goal: variable 19");
    EXPECT_EQ(Node(map, "2j03t01")->area, "j");
    EXPECT_EQ(Node(map, "level2")->kind, demo::MapNode::Kind::Start);

    std::string dot = demo::SceneMapDot(map);
    EXPECT_NE(dot.find("subgraph cluster_j {"), std::string::npos);
    // The doubled backslash expects a literal backslash and "n" in the text, which Graphviz reads
    // as a line break inside a label.
    EXPECT_NE(dot.find("label=\"c2x3\\nobject 31 relique\\npuzzle 5\\nvideo 2x03h01\""),
              std::string::npos);
    EXPECT_FALSE(demo::BuildSceneMap(6, &map));
}

TEST(SceneMap, CommandWritesDotAndFallsBackWithoutGraphviz) {
    std::string dir = UniqueTempDir("map");
    EXPECT_EQ(ToolMap({"--level", "1", dir + "/l1.dot"}), 0);
    // `rfind` with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Read(dir + "/l1.dot").rfind("digraph level1 {", 0), 0u);
    EXPECT_EQ(ToolMap({"--level", "9", dir + "/x.svg"}), 2);
    EXPECT_EQ(ToolMap({"--level", "2", dir + "/x.gif"}), 2);

    // Runs only where the shell finds `dot`, and before the variable below is set.
    if (std::system("command -v dot > /dev/null 2>&1") == 0) {
        EXPECT_EQ(ToolMap({"--level", "2", dir + "/dot.svg"}), 0);
        EXPECT_NE(Read(dir + "/dot.svg").find("<svg"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir + "/dot.svg.dot.tmp"));
    }
    // Naming a program that does not exist forces the fallback even where Graphviz is installed.
    // The environment is shared by the whole process, hence the `unsetenv` below; the checks
    // between are EXPECT, which carry on after a failure and still reach it.
    setenv("VORLANQUE_DOT", "vorlanque-no-such-dot", 1);
    EXPECT_EQ(ToolMap({"--level", "2", dir + "/l2.svg"}), 0);
    std::string svg = Read(dir + "/l2.svg");
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find(">c2j1</text>"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // The fallback covers SVG only: PNG ends with 1, and no file may remain.
    EXPECT_EQ(ToolMap({"--level", "2", dir + "/l2.png"}), 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/l2.png"));
    unsetenv("VORLANQUE_DOT");
    std::filesystem::remove_all(dir);
}

}  // namespace
