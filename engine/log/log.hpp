#pragma once
// The engine log: info, warning and error messages, each with an optional
// context object, delivered to every installed sink. Authoring errors and bad
// saved data are reported here; tests read it through a CaptureSink.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    // Name of the context object at the time of the message; empty without one.
    std::string context;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Sinks are not owned; whoever adds one removes it before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // The standard-error sink is installed by default and prints from this level up.
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);

    // Back to the start-up state: only the standard-error sink, at Info.
    static void Reset();
};

// Prints "[warning] message (context)" lines to standard error.
class StderrSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    LogLevel minimumLevel = LogLevel::Info;
    bool enabled = true;
};

// Keeps every entry it hears, for tests; installs itself for its lifetime.
class CaptureSink final : public LogSink {
public:
    CaptureSink();
    ~CaptureSink() override;
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages(LogLevel level) const;
    // True when some entry of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace engine
