#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The words of a command line, taken one by one; a flag's value is the word after it. Every mode
// (window, headless, bot) reads its words through this, so numbers and values mean the same in all.
class CommandLineWords {
public:
    explicit CommandLineWords(std::vector<std::string_view> words) : _words(std::move(words)) {}

    bool Done() const { return _next >= _words.size(); }
    std::string_view Take() { return _words[_next++]; }
    // The value after flag, or nothing with error set when the line ends first.
    std::optional<std::string_view> ValueOf(std::string_view flag, std::string& error) {
        if (Done()) {
            error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        return Take();
    }

    // A whole number written out completely ("12", not "12x" or "").
    template <class T>
    static bool ParseNumber(std::string_view text, T& out) {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
    }
    // A finite number of seconds such as "2", "0.5" or "1e-1".
    static bool ParseSeconds(std::string_view text, double& out);

private:
    std::vector<std::string_view> _words;
    size_t _next = 0;
};

}  // namespace app
