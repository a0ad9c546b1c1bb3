// Linked into every test program: the lower floors get what they take from the higher ones
// before any test runs, as the program's start-up chain hands it over, so that a test can start
// modules one by one.
#include <gtest/gtest.h>

#include "program/Game.h"

namespace {

class FloorHooks : public ::testing::Environment {
  public:
    void SetUp() override { HandFloorsTheirHooks(); }
};

[[maybe_unused]] ::testing::Environment* const kFloorHooks =
    ::testing::AddGlobalTestEnvironment(new FloorHooks);

}  // namespace
