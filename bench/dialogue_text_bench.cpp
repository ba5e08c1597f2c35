// Filling one line of a conversation, as the runner does for every line it
// shows: a 200-character line with five linked marks (an actor, a text, a
// number with a money suffix, an item list, a bool), styled as the default
// settings style them. The baseline replaces the same five marks by the same
// values with bare std::string find and replace.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "allocation_counter.hpp"
#include "core/currency_extension.hpp"
#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_settings.hpp"
#include "dialogue/dialogue_text_utility.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "storage/item.hpp"

namespace {

using namespace Ondravex::Dialogue;

// Mark names are linked without the @ sign and without the suffix: @fee.money reads the mark
// linked as "fee". The length matters too, because both benchmarks report throughput per byte of
// this unfilled text, not of the filled result.
const std::string kLine =
    "Captain @captain says the @boat leaves at dawn, and a seat costs @fee.money paid before "
    "the tide turns. Bring @gift for the crew and keep your wits about you on deck. Ready to "
    "sail: @ready. Fair winds";

// Everything the fill reads is built here once, outside the timed loop. The item variable keeps
// pointers to salmon and tuna, so the two items are declared before the conversation and are
// destroyed after it.
struct Scene {
    Scene() {
        engine::Runtime::ResetAll();
        engine::Application::SetPlaying(true);
        Ondravex::Currency::CurrencyExtension::DefaultFormat = "$<N>";
        salmon.Name = "Salmon";
        salmon.Price = 10;
        tuna.Name = "Tuna";
        tuna.Price = 25;
        Actor& captain = *conversation.Actors.emplace_back(std::make_unique<Actor>());
        captain.Name = "Captain";
        Link("captain", captain.CreateNode());
        Link("boat", Add(VariableType::String, [](Variable& v) { v.StringValue = "Gull"; }));
        Link("fee", Add(VariableType::Number, [](Variable& v) { v.NumValue = 1234567; }));
        Link("gift", Add(VariableType::Item, [&](Variable& v) {
                 *v.ItemValue = {{.Item = &salmon, .Count = 2}, {.Item = &tuna, .Count = 1}};
             }));
        Link("ready", Add(VariableType::Bool, [](Variable& v) { v.BoolValue = true; }));
    }
    ~Scene() { engine::Runtime::ResetAll(); }

    // Creates a variable, then fills it, then makes its node. The type is set before the fill
    // runs. The conversation holds each variable through a unique_ptr, so the reference used here
    // stays good when the list grows.
    template <class F>
    Variable::NodeView& Add(VariableType type, F&& fill) {
        Variable& variable = *conversation.Variables.emplace_back(std::make_unique<Variable>());
        variable.Type = type;
        fill(variable);
        return variable.CreateNode();
    }
    // Ties a name in the text to an actor's or a variable's node. The mark is connected while it
    // is still local and then moved into the line, so the line never holds a mark without its
    // connection.
    template <class View>
    void Link(std::string name, View& view) {
        DialogueTextVariable mark{
            .Name = std::move(name), .TargetActor = {}, .TargetVariable = {}, .ConnectionGUID = {}};
        mark.Connect(view);
        line.Variables.push_back(std::move(mark));
    }

    Ondravex::Storage::Item salmon;
    Ondravex::Storage::Item tuna;
    Conversation conversation{"Bench"};
    DialogueText line;
    VariableOverrides overrides;
    DialogueSettings settings;
};

void BM_ReplaceTextVariable(benchmark::State& state) {
    if (kLine.size() != 200) {
        state.SkipWithError("the line is not 200 characters long");
        return;
    }
    Scene scene;
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        std::string shown = DialogueTextUtility::ReplaceTextVariable(
            kLine, scene.conversation, scene.line, scene.overrides, "Ana",
            scene.settings.PlayerNameStyle, scene.settings.VariableStyle, true);
        benchmark::DoNotOptimize(shown);
    }
    // kAvgIterations divides the total by the iterations: 3,000 allocations over 1,000 lines show
    // as 3.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before),
                           benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_ReplaceTextVariable);

// The tokens are built before the first count, so only the copy of the line and its growth are
// charged to an iteration. The five replacements change the length by -1, -1, 0, +10 and -2, so
// 200 characters become 206, with a peak of 208 after @gift.
void BM_BareFindReplace(benchmark::State& state) {
    const std::vector<std::pair<std::string, std::string>> tokens{
        {"@captain", "Captain"},      {"@boat", "Gull"},  {"@fee.money", "$1.234.567"},
        {"@gift", "2 Salmon,1 Tuna"}, {"@ready", "True"},
    };
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        std::string shown = kLine;
        // The search resumes after the inserted value, not at its start. A value that contained
        // its own token would otherwise be replaced again without end.
        for (const auto& [token, value] : tokens)
            for (std::size_t at = shown.find(token); at != std::string::npos;
                 at = shown.find(token, at + value.size()))
                shown.replace(at, token.size(), value);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before),
                           benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_BareFindReplace);

}  // namespace
