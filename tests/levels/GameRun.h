// Runs the whole game program in a child process (so that its exits and its process-wide state
// stay out of the test runner), with the walkthrough's script verbs registered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameRunResult {
    int exitCode = -1;
    std::string log;  // what the game wrote on stderr
};

// `terminateAfterMs` > 0: the child gets SIGTERM that many milliseconds after its start.
GameRunResult RunGameProgram(const std::vector<std::string>& args, int terminateAfterMs = 0);

// The same, with a hash of each frame the game presents, in order.
GameRunResult RunGameProgramHashingFrames(const std::vector<std::string>& args,
                                          std::vector<uint64_t>* frameHashes);

// A fresh demo world for level 1 (made once per test process) and a unique temporary folder.
const std::string& DemoWorldForTests();
std::string UniqueTempDir(const std::string& tag);
