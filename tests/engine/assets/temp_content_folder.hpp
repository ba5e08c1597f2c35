#pragma once
// A content folder of its own for one test, removed afterwards; the engine
// reads content from it while it lives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/content_folder.hpp"

namespace engine {

class TempContentFolder {
public:
    TempContentFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("gorlanveil-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
                 test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Folder());
        SetContentFolder(Folder());
    }
    ~TempContentFolder() {
        SetContentFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;

    // The content folder sits one level down, so a test can put files beside it.
    std::filesystem::path Folder() const { return root_ / "content"; }
    std::filesystem::path Outside() const { return root_; }

    static void Write(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace engine
