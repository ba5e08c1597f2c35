#include <gtest/gtest.h>

#include "engine/log/log.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through capture sinks; keep the console to real trouble.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
