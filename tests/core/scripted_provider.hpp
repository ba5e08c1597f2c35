#pragma once
// A back end for record tests: texts in a map, answers at once or held until
// the test releases them, chosen keys whose reads or saves fail or whose
// checks throw.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data_provider.hpp"

namespace core_test {

class ScriptedProvider final : public Ondravex::Data::DataProvider,
                               public std::enable_shared_from_this<ScriptedProvider> {
public:
    std::map<std::string, std::string> stored;
    std::set<std::string> failingReads;
    std::set<std::string> failingSaves;
    std::set<std::string> throwingChecks;
    bool answerLater = false;
    bool autoLoad = true;

    // Releases held answers, oldest first (or newest first), until none is left.
    void AnswerAll(bool newestFirst = false) {
        // The held answers may own the last reference to this provider.
        const std::shared_ptr<ScriptedProvider> keepAlive = weak_from_this().lock();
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
        Ondravex::Data::StoredText answer;
        if (failingReads.contains(dataKey)) {
            answer.readFailed = true;
        } else if (const auto found = stored.find(dataKey); found != stored.end()) {
            answer.text = found->second;
        }
        Answer([onLoaded, answer] { onLoaded(answer); });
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
        // A key it cannot read may be there: the load will say the read failed.
        const bool present = stored.contains(dataKey) || failingReads.contains(dataKey);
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
