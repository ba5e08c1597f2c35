/*
 * Checks that a CaptureSink records messages at each level while it is in scope, and that a later
 * sink starts empty.
 */
#include "engine/log/log.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureSinkHearsEveryLevelWhileInstalled) {
    {
        CaptureSink capture;
        Log::Info("hello");
        Log::Warning("careful");
        Log::Error("broken");
        EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{"broken"});
        // Contains matches part of a message, whereas Messages returns full texts.
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "care"));
        EXPECT_EQ(capture.Count(LogLevel::Info), 1);
    }
    CaptureSink later;
    EXPECT_TRUE(later.Entries().empty());
}

}  // namespace
}  // namespace engine
