#pragma once
// A back end for record tests: texts in a map, answers at once or held until
// the test releases them, chosen keys whose saves fail or whose checks throw.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data_provider.hpp"

namespace core_test {

class ScriptedProvider final : public Ondravex::Data::DataProvider {
public:
    std::map<std::string, std::string> stored;
    std::set<std::string> failingSaves;
    std::set<std::string> throwingChecks;
    bool answerLater = false;
    bool autoLoad = true;

    // Releases held answers, oldest first (or newest first), until none is left.
    void AnswerAll(bool newestFirst = false) {
        while (!held_.empty()) {
            std::vector<std::function<void()>> batch = std::move(held_);
            held_.clear();
            if (newestFirst) std::reverse(batch.begin(), batch.end());
            for (auto& answer : batch) answer();
        }
    }
    std::size_t heldCount() const { return held_.size(); }

    bool ShouldAutoLoad() override { return autoLoad; }
    void Load(const std::string& dataKey, LoadedCallback onLoaded) override {
        const auto found = stored.find(dataKey);
        std::optional<std::string> text;
        if (found != stored.end()) text = found->second;
        Answer([onLoaded, text] { onLoaded(text); });
    }
    void Save(const std::string& dataKey, const std::string& dataValue,
              ResultCallback onSaved) override {
        const bool ok = !failingSaves.contains(dataKey);
        Answer([this, dataKey, dataValue, onSaved, ok] {
            if (ok) stored[dataKey] = dataValue;
            if (onSaved) onSaved(ok);
        });
    }
    void HasData(const std::string& dataKey, ResultCallback onValidated) override {
        if (throwingChecks.contains(dataKey)) throw std::runtime_error("the disk is gone");
        const bool present = stored.contains(dataKey);
        Answer([onValidated, present] { onValidated(present); });
    }
    void DeleteAll(ResultCallback onCleared) override {
        Answer([this, onCleared] {
            stored.clear();
            if (onCleared) onCleared(true);
        });
    }
    void DeleteData(const std::string& dataKey, ResultCallback onDeleted) override {
        Answer([this, dataKey, onDeleted] {
            stored.erase(dataKey);
            if (onDeleted) onDeleted(true);
        });
    }
    std::string Name() override { return "Scripted"; }

private:
    void Answer(std::function<void()> answer) {
        if (answerLater) {
            held_.push_back(std::move(answer));
        } else {
            answer();
        }
    }
    std::vector<std::function<void()>> held_;
};

}  // namespace core_test
