// Parsing a stored text as the record reader and the content reader do it,
// against nlohmann's own parse into its map-backed json as the baseline. The
// time per byte should stay flat as an object grows to 100,000 members.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/json.hpp"

namespace {

enum class Shape { WideObject, LongList };

// range(0) members of one object, or range(0) small objects in a list.
std::string Text(Shape shape, int64_t count) {
    std::string text = shape == Shape::WideObject ? "{" : R"({"SavedEvents":[)";
    for (int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (shape == Shape::WideObject) {
            text += "\"Event_" + n + "\":" + n + ",";
        } else {
            text += R"({"EventKey":"Player_Catch_Fish_)" + n + R"(","Count":)" + n + "},";
        }
    }
    text.back() = shape == Shape::WideObject ? '}' : ']';
    return shape == Shape::WideObject ? text : text + "}";
}

void Report(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_EngineParse(benchmark::State& state, Shape shape) {
    const std::string text = Text(shape, state.range(0));
    for (auto _ : state) {
        auto value = engine::json::Parse(text);
        if (!value) {
            state.SkipWithError("the text did not parse");
            return;
        }
        benchmark::DoNotOptimize(value->size());
    }
    Report(state, text);
}

void BM_PlainNlohmannParse(benchmark::State& state, Shape shape) {
    const std::string text = Text(shape, state.range(0));
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value.size());
    }
    Report(state, text);
}

BENCHMARK_CAPTURE(BM_EngineParse, WideObject, Shape::WideObject)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainNlohmannParse, WideObject, Shape::WideObject)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineParse, LongList, Shape::LongList)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainNlohmannParse, LongList, Shape::LongList)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
