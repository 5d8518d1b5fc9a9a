/*
 * Builds a mode's option list on CLI11 and turns the typed words into an outcome, filling the
 * callers' variables on the way. Options that carry a value go through AddValue, which wraps a
 * small reader in a callback. CLI11 runs that callback inside Parse, so a refused word comes back
 * as an exception that Parse turns into a mistake. Options must therefore be added before Parse,
 * and the variables they write to must still be alive then. The text of a mistake waits in
 * _mistake for Answer to print.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace app {
namespace {

// Thrown from an option's callback: a word the option cannot take, in the program's own words.
class WordRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// For example, "--seed", "a whole number" and "12x" give: --seed needs a whole number (got "12x").
std::string Refusal(const std::string& name, const std::string& expected, const std::string& word) {
    return fmt::format("{} needs {} (got \"{}\")", name, expected, word);
}

}  // namespace

CommandLine::CommandLine(const std::string& command, const std::string& summary)
    : _app(std::make_unique<CLI::App>(summary, command)) {
    // Unknown words are collected and refused in our own words, after the known ones are read.
    _app->allow_extras();
    // These defaults reach only options added afterwards, so this must come before the first Add
    // call. With TakeLast, "--seed 1 --seed 2" hands just "2" to the reader; CLI11 would otherwise
    // refuse the repeat.
    _app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    _app->set_help_flag("-h,--help", "show these options and exit");
    _app->get_formatter()->column_width(26);
}

// Defined here because deleting the CLI::App needs its full type, which the header only
// forward-declares.
CommandLine::~CommandLine() = default;

void CommandLine::AddEnvironment(EnvironmentOptions& environment, const std::string& seedHelp,
                                 const std::string& storeHelp) {
    AddValue("--seed", "N", "a whole number", seedHelp, [&environment](const std::string& word) {
        uint64_t seed = 0;
        // The seed is an unsigned 64-bit number, so "-1" is refused, and so is
        // 18446744073709551616, one past the largest value.
        if (!ReadWholeNumber(word, seed)) {
            return false;
        }
        environment.seed = seed;
        return true;
    });
    AddValue("--data", "DIR", "a folder of data files",
             "data files in DIR replace the built-in ones of the same name (e.g. a levels.json to try)",
             [&environment](const std::string& word) {
                 std::error_code ec;
                 // With ec, is_directory answers false instead of throwing, so a missing folder
                 // and a plain file end in the same refusal.
                 if (word.empty() || !std::filesystem::is_directory(word, ec)) {
                     return false;
                 }
                 environment.dataDir = std::filesystem::path(word);
                 return true;
             });
    // The store makes its folder when it is missing.
    AddPath("--store", environment.storeDir, "DIR", storeHelp);
}

void CommandLine::AddAds(EnvironmentOptions& environment, const std::string& help) {
    AddValue("--ads", "live|deterministic", "live or deterministic", help,
             [&environment](const std::string& word) {
                 engine::LocalAdService::Mode mode{};
                 if (!engine::LocalAdService::ModeFromName(word, mode)) {
                     return false;
                 }
                 // Written only once the name is accepted, so a refused word leaves the earlier
                 // setting in place.
                 environment.ads = mode;
                 return true;
             });
}

void CommandLine::AddNetwork(EnvironmentOptions& environment, const std::string& help) {
    AddValue("--network", "live|online|offline", "live, online or offline", help,
             [&environment](const std::string& word) {
                 NetworkMode mode{};
                 // The names are matched exactly, so "Live" is refused.
                 if (!NetworkModeFromName(word, mode)) {
                     return false;
                 }
                 environment.network = mode;
                 return true;
             });
}

// A flag has no value to check, so it goes straight to CLI11. When it is not given, target keeps
// the value it had.
void CommandLine::AddFlag(const std::string& name, bool& target, const std::string& help) {
    _app->add_flag(name, target, help);
}

// Only emptiness is refused here. Whether the path exists or can be written is for the caller to
// find out, and to report through Refuse.
void CommandLine::AddPath(const std::string& name, std::optional<std::filesystem::path>& target,
                          const std::string& typeName, const std::string& help) {
    AddValue(name, typeName, "a path", help, [&target](const std::string& word) {
        if (word.empty()) {
            return false;
        }
        target = std::filesystem::path(word);
        return true;
    });
}

void CommandLine::AddText(const std::string& name, std::optional<std::string>& target,
                          const std::string& typeName, const std::string& help) {
    AddValue(name, typeName, "a file name", help, [&target](const std::string& word) {
        if (word.empty()) {
            return false;
        }
        target = word;
        return true;
    });
}

void CommandLine::AddCount(const std::string& name, int& target, const std::string& help) {
    AddValue(name, "N", "a whole number, at least 1", help, [&target](const std::string& word) {
        int count = 0;
        // Both tests are needed: "0" and "-3" read as numbers but fail the second, and a number
        // too large for an int fails the first.
        if (!ReadWholeNumber(word, count) || count < 1) {
            return false;
        }
        target = count;
        return true;
    });
}

void CommandLine::AddSeconds(const std::string& name, double& target, double least, double most,
                             const std::string& expected, const std::string& help) {
    AddSecondsTo(name, least, most, expected, help, [&target](double seconds) { target = seconds; });
}

// The optional form lets the caller tell an option that was not given from any number that was.
void CommandLine::AddSeconds(const std::string& name, std::optional<double>& target, double least,
                             double most, const std::string& expected, const std::string& help) {
    AddSecondsTo(name, least, most, expected, help, [&target](double seconds) { target = seconds; });
}

// Shared by both AddSeconds forms: store hides the type of the target and is called only with a
// number that passed the checks.
void CommandLine::AddSecondsTo(const std::string& name, double least, double most,
                               const std::string& expected, const std::string& help,
                               std::function<void(double)> store) {
    AddValue(name, "SECONDS", expected, help, [least, most, store](const std::string& word) {
        double seconds = 0.0;
        // Both limits are allowed values: with least 0.5 and most 10, "0.5" and "10" pass and
        // "0.4" is refused.
        if (!ReadNumber(word, seconds) || !(seconds >= least && seconds <= most)) {
            return false;
        }
        store(seconds);
        return true;
    });
}

void CommandLine::AddValue(const std::string& name, const std::string& typeName, const std::string& expected,
                           const std::string& help, std::function<bool(const std::string& word)> take) {
    // Captured by copy, since the callback runs later, in Parse, when the caller's strings may be
    // gone.
    auto read = [name, expected, take](const std::string& word) {
        if (!take(word)) {
            // This type is not a CLI::ParseError, so Parse can catch it apart from CLI11's own
            // errors and keep its words unchanged.
            throw WordRefused(Refusal(name, expected, word));
        }
    };
    _app->add_option_function<std::string>(name, read, help)->type_name(typeName);
}

// The option must have been added already: get_option throws for a name it does not know.
void CommandLine::Require(const std::string& name) {
    _app->get_option(name)->required();
}

void CommandLine::SetFooter(const std::string& footer) {
    _app->footer(footer);
}

// Targets are written while the words are processed, so after a Mistake some may already hold new
// values; rely on them only after Run.
CommandLine::Outcome CommandLine::Parse(const std::vector<std::string_view>& words) {
    _mistake.clear();
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    // CallForHelp is itself a ParseError, so it has to be caught before the general clause, or
    // --help would be answered as a mistake.
    try {
        _app->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return Outcome::Help;
    } catch (const WordRefused& refused) {
        _mistake = refused.what();
        return Outcome::Mistake;
    } catch (const CLI::ParseError& error) {
        _mistake = MistakeOf(error);
        return Outcome::Mistake;
    }
    // Reached only when the known options read well, so a bad value is reported ahead of an
    // unknown word. Only the first leftover is named: "--foo 5" gives: unknown option "--foo".
    const auto unknown = _app->remaining();
    if (!unknown.empty()) {
        const std::string& word = unknown.front();
        _mistake =
            fmt::format("{} \"{}\"", word.rfind('-', 0) == 0 ? "unknown option" : "unexpected word", word);
        return Outcome::Mistake;
    }
    return Outcome::Run;
}

// Returns the outcome so that a caller can pass it straight on to Answer.
CommandLine::Outcome CommandLine::Refuse(std::string mistake) {
    _mistake = std::move(mistake);
    return Outcome::Mistake;
}

std::string CommandLine::MistakeOf(const std::exception& error) const {
    const std::string message = error.what();
    // CLI11 begins the message of a missing value with the option's name: "--out: 1 required ...".
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        for (const CLI::Option* option : _app->get_options()) {
            const std::string name = option->get_name();
            // The colon keeps an option from matching a longer name that begins the same way, as
            // "--out" would match "--output: ...".
            if (message.rfind(name + ":", 0) == 0) {
                return name + " needs a value";
            }
        }
    }
    // Other errors, such as a required option left out, keep CLI11's own message.
    return message;
}

std::string CommandLine::Usage() const {
    return _app->help();
}

// Whatever is not Help is printed as a mistake, so the caller deals with Run before coming here.
int CommandLine::Answer(Outcome outcome) const {
    if (outcome == Outcome::Help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    std::fprintf(stderr, "tidytrio: %s\n\n%s", _mistake.c_str(), Usage().c_str());
    return 2;
}

bool CommandLine::ReadNumber(std::string_view text, double& out) {
    // strtod needs a terminated string and reads the C locale's numbers, which is what is typed here.
    const std::string word(text);
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // The end test refuses trailing characters, as in "2s"; isfinite refuses "inf", "nan" and
    // "1e999", which overflows to infinity.
    if (end != word.c_str() + word.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace app
