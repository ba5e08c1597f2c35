/*
 * Builds a LogEntry from each message and hands it to every sink in one process-wide list. Info,
 * Warning and Error all go through Log::Write. The list starts with a static StderrSink, which
 * filters by level itself, so SetStderrLevel has no effect on other sinks. A CaptureSink joins the
 * list when constructed and leaves it when destroyed.
 */
#include "engine/log/log.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/object/object.hpp"

namespace engine {

namespace {

StderrSink& DefaultSink() {
    static StderrSink sink;
    return sink;
}

std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks{&DefaultSink()};
    return sinks;
}

}  // namespace

// StderrSink passes data() to a %s format, so each result must be a null-terminated literal.
std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}

void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry{level, std::string(message), {}};
    // The name is copied, so an entry kept by a sink does not depend on the object staying alive.
    if (context != nullptr) entry.context = std::string(context->ObjectName());
    // A sink may remove itself while being written to; walk a copy of the list.
    const std::vector<LogSink*> sinks = Sinks();
    for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
    auto& sinks = Sinks();
    // A sink added twice is listed once, so it hears each entry once and a single removal is
    // enough.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = Sinks();
    // Does nothing for a sink that is not listed, as when a CaptureSink is destroyed after Reset
    // has already dropped it.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrLevel(LogLevel level) {
    DefaultSink().minimumLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    DefaultSink().enabled = enabled;
}

// A CaptureSink still alive is dropped too: it keeps its entries but hears no more.
void Log::Reset() {
    Sinks() = {&DefaultSink()};
    DefaultSink().minimumLevel = LogLevel::Info;
    DefaultSink().enabled = true;
}

void StderrSink::Write(const LogEntry& entry) {
    // Relies on the enumerators rising with severity: at minimum Warning (1), Info (0) is dropped
    // and Error (2) prints.
    if (!enabled || entry.level < minimumLevel) return;
    if (entry.context.empty()) {
        std::fprintf(stderr, "[%s] %s\n", ToString(entry.level).data(), entry.message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (%s)\n", ToString(entry.level).data(), entry.message.c_str(),
                     entry.context.c_str());
    }
}

CaptureSink::CaptureSink() {
    Log::AddSink(this);
}

CaptureSink::~CaptureSink() {
    Log::RemoveSink(this);
}

void CaptureSink::Write(const LogEntry& entry) {
    entries_.push_back(entry);
}

// Returns copies in order of arrival, without their contexts.
std::vector<std::string> CaptureSink::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

// Case-sensitive, and searches the message but not the context. An empty text matches any entry of
// the level.
bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int CaptureSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
