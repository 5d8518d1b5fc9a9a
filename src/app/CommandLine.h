#pragma once

#include "app/GameEnvironment.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace app {

// One mode's command line, read with CLI11. Every mode defines its options through these checks, so
// the same mistake reads the same in every mode: the message names the option and the word it got,
// and the mode's usage follows it. A later word of the same option wins over an earlier one.
class CommandLine {
public:
    // What reading the words came to.
    enum class Outcome { Run, Help, Mistake };

    // command: how the mode is called ("tidytrio bot"); summary: what it does, first line of --help.
    CommandLine(const std::string& command, const std::string& summary);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // --seed N, --data DIR (an existing folder) and --store DIR, which every mode shares; the help of
    // the seed and the store says what the mode does without them.
    void AddEnvironment(EnvironmentOptions& environment, const std::string& seedHelp,
                        const std::string& storeHelp);

    // --ads live|deterministic: how the house ad network fills; the help says the mode's default.
    void AddAds(EnvironmentOptions& environment, const std::string& help);

    // --network live|online|offline: how the game finds out whether the internet is reachable.
    void AddNetwork(EnvironmentOptions& environment, const std::string& help);

    void AddFlag(const std::string& name, bool& target, const std::string& help);
    // A path, never empty.
    void AddPath(const std::string& name, std::optional<std::filesystem::path>& target,
                 const std::string& typeName, const std::string& help);
    // A file name or other text, never empty.
    void AddText(const std::string& name, std::optional<std::string>& target, const std::string& typeName,
                 const std::string& help);
    // A whole number of at least 1.
    void AddCount(const std::string& name, int& target, const std::string& help);
    // A finite number of seconds from least to most; expected says so in the mistake's words.
    void AddSeconds(const std::string& name, double& target, double least, double most,
                    const std::string& expected, const std::string& help);
    void AddSeconds(const std::string& name, std::optional<double>& target, double least, double most,
                    const std::string& expected, const std::string& help);
    // Any other value: take reads the word and returns false when it is none; the mistake then
    // reads "<name> needs <expected> (got "<word>")".
    void AddValue(const std::string& name, const std::string& typeName, const std::string& expected,
                  const std::string& help, std::function<bool(const std::string& word)> take);
    // The option must be given.
    void Require(const std::string& name);
    // Text after the options in --help (other modes, notes).
    void SetFooter(const std::string& footer);

    // Reads the words that follow the program's name (and the mode's word). Help for --help or -h.
    Outcome Parse(const std::vector<std::string_view>& words);
    // A mistake found after the words were read (options that do not go together, a folder that
    // cannot be written, a bad settings file): Answer then prints it with the usage.
    Outcome Refuse(std::string mistake);
    // What was wrong, after Parse answered Mistake.
    const std::string& Mistake() const { return _mistake; }
    std::string Usage() const;
    // Prints what Parse came to (Help or Mistake) and returns the exit code: the usage on stdout and
    // 0 for Help, the mistake and the usage on stderr and 2 for a Mistake.
    int Answer(Outcome outcome) const;

    // A whole number written out completely ("12", not "12x", "+12" or "").
    template <class T>
    static bool ReadWholeNumber(std::string_view text, T& out) {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
    }
    // A finite number such as "2", "0.5" or "1e-1".
    static bool ReadNumber(std::string_view text, double& out);

private:
    void AddSecondsTo(const std::string& name, double least, double most, const std::string& expected,
                      const std::string& help, std::function<void(double)> store);
    std::string MistakeOf(const std::exception& error) const;

    std::unique_ptr<CLI::App> _app;
    std::string _mistake;
};

}  // namespace app
