// The whole-program runs of the level tests, shared with this area's tests.
#include "tests/levels/GameRun.cpp"  // NOLINT(bugprone-suspicious-include)
