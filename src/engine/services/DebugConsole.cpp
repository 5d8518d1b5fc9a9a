/*
 * Runs typed lines against a table of commands. Execute records the line and logs it with the
 * answer from Reply, which splits it into words, finds the command, checks the argument count and
 * parses the integers before calling the operation. A failed check returns a message instead, so
 * operations see only complete argument lists.
 */
#include "engine/services/DebugConsole.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {
namespace {

// The words are views into the line and are valid only as long as its text is. Runs of blanks
// count as one separator.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

}  // namespace

void DebugConsole::Register(std::string word, int argumentCount, std::string help, Operation operation) {
    // The word is copied here and moved only on the next line, since both the map key and the
    // command keep it.
    Command command{word, argumentCount, std::move(help), std::move(operation)};
    _commands[std::move(word)] = std::move(command);
}

bool DebugConsole::Unregister(std::string_view word) {
    return _commands.erase(std::string(word)) > 0;
}

std::string DebugConsole::Help() const {
    std::string text;
    for (const auto& [word, command] : _commands) {
        text += fmt::format("{} - {}\n", word, command.help);
    }
    return text;
}

std::string DebugConsole::Execute(std::string_view line) {
    _history.emplace_back(line);
    std::string reply = Reply(line);
    // Every way in (the window's panel, the terminal, a script) leaves the same trace.
    Log::Info("Console: {} -> {}", line, reply);
    return reply;
}

std::string DebugConsole::Reply(std::string_view line) const {
    auto words = SplitWords(line);
    if (words.empty()) {
        return "";
    }
    // Tested before the lookup, so a command registered as "help" can't be reached by typing.
    if (words[0] == "help") {
        return Help();
    }
    auto it = _commands.find(std::string(words[0]));
    if (it == _commands.end()) {
        return fmt::format("Unknown command \"{}\". Print \"help\" for the list.", words[0]);
    }
    const Command& command = it->second;
    // The command word itself is not an argument: "color 1 2" has three words and counts as 2.
    if (static_cast<int>(words.size()) - 1 != command.argumentCount) {
        return fmt::format("\"{}\" takes {} number(s). {}", command.word, command.argumentCount,
                           command.help);
    }
    std::vector<int> arguments;
    for (size_t i = 1; i < words.size(); ++i) {
        int value = 0;
        auto [ptr, ec] = std::from_chars(words[i].data(), words[i].data() + words[i].size(), value);
        // Both tests are needed: the error code catches "abc" and values too large for an int, the
        // end pointer catches "12x", where parsing stops after 12.
        if (ec != std::errc() || ptr != words[i].data() + words[i].size()) {
            return fmt::format("\"{}\" is not a whole number. {}", words[i], command.help);
        }
        arguments.push_back(value);
    }
    // A copy: the operation may unregister its own command while it runs.
    const Operation operation = command.operation;
    return operation(arguments);
}

}  // namespace engine
