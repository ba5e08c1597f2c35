#pragma once
// The program itself, run headless as a child process on a fresh temporary
// folder that goes away with the test.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

class ProgramRunFixture : public ::testing::Test {
protected:
    ProgramRunFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gorlanveil-run-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    }
    ~ProgramRunFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Standard output and error together, and the exit status, of a run on
    // the given data folder.
    std::pair<std::string, int> RunOn(const std::filesystem::path& data,
                                      const std::string& arguments) const {
        const std::string command = std::string(GORLANVEIL_APP_PATH) + " --data-dir '" +
                                    data.string() + "' " + arguments + " 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return {"", -1};
        std::string out;
        std::array<char, 512> chunk{};
        while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) out += chunk.data();
        const int status = pclose(pipe);
        return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    std::filesystem::path folder;
};
