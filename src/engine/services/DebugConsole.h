#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The testers' console: a command word with integer arguments mapped to an operation that returns
// the reply text. Typed input is parsed here, so a bad line gets a reply, never a crash.
class DebugConsole {
public:
    using Operation = std::function<std::string(const std::vector<int>&)>;

    struct Command {
        std::string word;
        int argumentCount = 0;
        std::string help;
        Operation operation;
    };

    // Adds a command, or replaces the one of that word.
    void Register(std::string word, int argumentCount, std::string help, Operation operation);
    // Removes the command of that word, so typing it is answered as unknown; false when there was none.
    bool Unregister(std::string_view word);
    // Runs one typed line ("color 123 10 255"), logs it with its reply and returns the reply; "help"
    // lists the commands.
    std::string Execute(std::string_view line);
    const std::map<std::string, Command>& Commands() const { return _commands; }
    const std::vector<std::string>& History() const { return _history; }

private:
    std::string Reply(std::string_view line) const;
    std::string Help() const;
    std::map<std::string, Command> _commands;
    std::vector<std::string> _history;
};

}  // namespace engine
