/*
 * Keeps one process-wide log state behind a mutex and passes each line through it. A line is first
 * made valid UTF-8, then checked against the minimum level, printed to stderr if the console is
 * on, and handed to the registered sinks after the lock is released. LogCapture is itself such a
 * sink, registered for as long as it lives.
 */
#include "engine/core/Log.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minLevel = LogLevel::Info;
    bool consoleEnabled = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so code running during static initialization can already log.
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    // A line may quote outside text (a damaged record, a reply); the log and what reads it take UTF-8.
    const std::string valid = Utf8::Valid(text);
    auto& state = State();
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (level < state.minLevel) {
            return;
        }
        if (state.consoleEnabled) {
            // The text goes in as an argument with its length, so percent signs in it are not read
            // as formats.
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(valid.size()),
                         valid.data());
        }
        // The copy fixes who receives this line: a sink added by another sink starts with a later
        // one.
        sinks = state.sinks;
    }
    // Sinks run outside the lock so that one may log or remove itself.
    LogLine line{level, valid};
    for (auto& [id, sink] : sinks) {
        sink(line);
    }
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

LogLevel Log::MinLevel() {
    std::lock_guard lock(State().mutex);
    return State().minLevel;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and are not handed out again after a removal, so removing an old id a
    // second time does nothing.
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& s) { return s.first == id; }),
                sinks.end());
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it before _lines goes
    // away.
    _sinkId = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    // Level and fragment must match in the same line, and the level exactly: an Error line does
    // not satisfy a search for Warning.
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine
