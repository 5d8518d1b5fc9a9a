/*
 * Turns the text of a scenario, one JSON object a line, into a list of checked steps. Load reads a
 * file whole and hands it to Parse, which goes through the lines and lets ParseStep pick the verb
 * and read its arguments. The small readers throw a StepError for a missing, mistyped or
 * out-of-range value; Parse catches it, adds the script's name and line, and returns no script at
 * all. Many mistakes thus come to light before the game plays a step, and the runner relies on
 * some of these checks.
 */
#include "app/headless/ScenarioScript.h"

#include "engine/core/DateTime.h"
#include "engine/store/JsonText.h"
#include "game/ads/EnumAdPlacementType.h"
#include "game/ads/EnumAdType.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

namespace app {
namespace {

using Verb = ScenarioStep::Verb;
using Json = nlohmann::json;

// Carries a message without its place: the readers do not know the line they work on, so Parse
// adds it on catching this.
struct StepError {
    std::string message;
};

// The one table for both directions: ParseStep looks a word up, VerbName searches for the verb.
// ClockAdvance has no entry, because the word "clock" maps to ClockSet and ParseStep changes the
// verb when it sees an advance.
const std::map<std::string, Verb>& Verbs() {
    static const std::map<std::string, Verb> verbs = {
        {"tap", Verb::Tap},
        {"tapGroup", Verb::TapGroup},
        {"tapAt", Verb::TapAt},
        {"pointerDown", Verb::PointerDown},
        {"pointerMove", Verb::PointerMove},
        {"pointerUp", Verb::PointerUp},
        {"click", Verb::Click},
        {"swipe", Verb::Swipe},
        {"key", Verb::Key},
        {"wait", Verb::Wait},
        {"waitReal", Verb::WaitReal},
        {"frames", Verb::Frames},
        {"settle", Verb::Settle},
        {"clock", Verb::ClockSet},
        {"background", Verb::Background},
        {"foreground", Verb::Foreground},
        {"quit", Verb::Quit},
        {"relaunch", Verb::Relaunch},
        {"console", Verb::Console},
        {"type", Verb::Type},
        {"dump", Verb::Dump},
        {"adRequest", Verb::AdRequest},
        {"adNetwork", Verb::AdNetwork},
        {"network", Verb::Network},
    };
    return verbs;
}

}  // namespace

std::string ScenarioScript::VerbName(ScenarioStep::Verb verb) {
    for (const auto& [name, known] : Verbs()) {
        if (known == verb) {
            return name;
        }
    }
    return "clock";  // both clock steps share the word
}

namespace {

// The object must already have its verb as text under "do", which the messages quote; ParseStep
// checks that first. A number written as 5.0 is refused, since JSON reads it as floating point.
int Integer(const Json& o, const char* key, int min, int max) {
    if (!o.contains(key) || !o[key].is_number_integer()) {
        throw StepError{fmt::format("\"{}\" needs a whole number \"{}\"", o["do"].get<std::string>(), key)};
    }
    // Read in 64 bits and narrowed after the range check, so 3000000000 is reported as out of
    // range instead of wrapping into some other int.
    const auto v = o[key].get<int64_t>();
    if (v < min || v > max) {
        throw StepError{fmt::format("\"{}\" must be from {} to {}", key, min, max)};
    }
    return static_cast<int>(v);
}

double Number(const Json& o, const char* key, double min, double max) {
    if (!o.contains(key) || !o[key].is_number()) {
        throw StepError{fmt::format("\"{}\" needs a number \"{}\"", o["do"].get<std::string>(), key)};
    }
    const double v = o[key].get<double>();
    // Written as a negation so that a value that is not a number, for which both comparisons are
    // false, would be refused as well.
    if (!(v >= min && v <= max)) {
        throw StepError{fmt::format("\"{}\" must be from {} to {}", key, min, max)};
    }
    return v;
}

std::string Text(const Json& o, const char* key) {
    if (!o.contains(key) || !o[key].is_string()) {
        throw StepError{fmt::format("\"{}\" needs a text \"{}\"", o["do"].get<std::string>(), key)};
    }
    return o[key].get<std::string>();
}

// An enumeration value by its name, as the game names it.
template <class E>
int Named(const Json& o, const char* key) {
    const std::string name = Text(o, key);
    E value{};
    // The enumerator with the value 0 is refused like an unknown name, so a step cannot ask for
    // it.
    if (!game::ads::FromName(name, value) || static_cast<int>(value) == 0) {
        throw StepError{fmt::format("\"{}\" names no {}: \"{}\"", key, key, name)};
    }
    // Handed back as a plain integer, which the runner casts to the enumeration again when it
    // makes the request.
    return static_cast<int>(value);
}

glm::vec2 Point(const Json& o) {
    // Negative coordinates and points far outside a screen are allowed; the limits merely keep the
    // values in a range that a float holds well.
    return {static_cast<float>(Number(o, "x", -1e5, 1e5)), static_cast<float>(Number(o, "y", -1e5, 1e5))};
}

// The key must be present: reading a missing one from a constant object is not allowed by the JSON
// library. Callers check for it or come here from a loop over the object's own keys.
bool Flag(const Json& o, const char* key) {
    if (!o[key].is_boolean()) {
        throw StepError{fmt::format("\"{}\" must be true or false", key)};
    }
    return o[key].get<bool>();
}

// One key sets up to two fields. With 2.5 the player closes after 2.5 seconds; with null or "end"
// just the player's behaviour changes, and a delay from an earlier step stays as it was.
void ReadCloseAfter(const Json& o, AdNetworkChange& change) {
    using Player = engine::HouseAdFaults::Player;
    const Json& value = o["closeAfter"];
    if (value.is_null()) {
        change.player = Player::Away;
    } else if (value.is_string() && value.get<std::string>() == "end") {
        change.player = Player::WatchesToTheEnd;
    } else if (value.is_number()) {
        change.player = Player::ClosesAfter;
        change.closeAfterSeconds = Number(o, "closeAfter", 0.0, 86400.0);
    } else {
        throw StepError{"\"closeAfter\" must be seconds, \"end\" or null (nobody closes)"};
    }
}

void ReadTap(const Json& o, AdNetworkChange& change) {
    const std::string tap = Text(o, "tap");
    if (tap == "close") {
        change.tap = AdNetworkChange::Tap::Close;
    } else if (tap == "creative") {
        change.tap = AdNetworkChange::Tap::Creative;
    } else {
        throw StepError{"\"tap\" must be \"close\" or \"creative\""};
    }
}

// Walks over the keys that are there instead of asking for known ones, so a misspelt setting is an
// error. The other steps ignore keys they do not use.
AdNetworkChange ParseAdNetwork(const Json& o) {
    AdNetworkChange change;
    int keys = 0;
    for (const auto& [key, value] : o.items()) {
        ++keys;
        if (key == "do") {
            // The verb is no setting and is taken off the count again, so an object with nothing
            // but "do" ends at 0 and is refused below. A lone "tap" counts as 1 and is enough.
            --keys;
        } else if (key == "fill") {
            change.fill = Flag(o, "fill");
        } else if (key == "failNextLoads") {
            change.failNextLoads = Integer(o, "failNextLoads", 0, 1'000'000);
        } else if (key == "latency") {
            change.latencySeconds = Number(o, "latency", 0.0, 3600.0);
        } else if (key == "displayFails") {
            change.displayFails = Flag(o, "displayFails");
        } else if (key == "rewardTiming") {
            engine::HouseAdFaults::RewardTiming timing{};
            if (!engine::FromName(Text(o, "rewardTiming"), timing)) {
                throw StepError{"\"rewardTiming\" must be \"before\" or \"after\""};
            }
            change.rewardTiming = timing;
        } else if (key == "rewardDelay") {
            change.rewardDelaySeconds = Number(o, "rewardDelay", 0.0, 3600.0);
        } else if (key == "closeAfter") {
            ReadCloseAfter(o, change);
        } else if (key == "clickOnShow") {
            change.clickOnShow = Flag(o, "clickOnShow");
        } else if (key == "tap") {
            ReadTap(o, change);
        } else if (key == "consentDialogApplies") {
            change.consentDialogApplies = Flag(o, "consentDialogApplies");
        } else {
            throw StepError{fmt::format("\"adNetwork\" has no setting \"{}\"", key)};
        }
    }
    if (keys == 0) {
        throw StepError{"\"adNetwork\" needs a setting to change"};
    }
    return change;
}

ScenarioStep ParseStep(const Json& o) {
    // Comes before everything else, as the readers quote "do" in their messages without checking
    // it.
    if (!o.is_object() || !o.contains("do") || !o["do"].is_string()) {
        throw StepError{"a step is an object with its verb under \"do\""};
    }
    const std::string verb = o["do"].get<std::string>();
    auto it = Verbs().find(verb);
    if (it == Verbs().end()) {
        throw StepError{fmt::format("unknown step \"{}\"", verb)};
    }
    ScenarioStep step;
    step.verb = it->second;
    switch (step.verb) {
        case Verb::Tap:
            step.number = Integer(o, "item", 0, 1'000'000);
            break;
        case Verb::TapGroup:
            step.number = Integer(o, "group", 0, 1'000'000);
            break;
        case Verb::TapAt:
        case Verb::PointerDown:
        case Verb::PointerMove:
            step.point = Point(o);
            break;
        case Verb::Click:
            step.text = Text(o, "path");
            break;
        case Verb::Swipe:
            step.point = Point(o);
            step.to = {static_cast<float>(Number(o, "toX", -1e5, 1e5)),
                       static_cast<float>(Number(o, "toY", -1e5, 1e5))};
            // The frame count may be left out and is then 12, but a 0 that is written down is
            // refused.
            step.number = o.contains("frames") ? Integer(o, "frames", 1, 600) : 12;
            break;
        case Verb::Key:
            // The name is kept as it stands; the runner looks it up when the step is played.
            step.text = Text(o, "key");
            break;
        case Verb::Wait:
        case Verb::WaitReal:
            step.seconds = Number(o, "seconds", 0.0, 86400.0);
            break;
        case Verb::Frames:
            step.number = Integer(o, "count", 0, 10'000'000);
            break;
        case Verb::ClockSet:
            // An "advance" decides the kind of clock step, so a "set" beside it is ignored. It may
            // be negative.
            if (o.contains("advance")) {
                step.verb = Verb::ClockAdvance;
                step.seconds = Number(o, "advance", -1e10, 1e10);
            } else {
                step.text = Text(o, "set");
                // Parsed just to check it; the text itself is kept, and the runner parses it again
                // without a check of its own.
                if (!engine::DateTime::ParseIso(step.text)) {
                    throw StepError{"\"set\" must be a date like \"2027-01-01T12:00:00\""};
                }
            }
            break;
        case Verb::Console:
            step.text = Text(o, "line");
            break;
        case Verb::Type:
            step.text = Text(o, "text");
            break;
        case Verb::Dump:
            step.text = Text(o, "file");
            break;
        case Verb::AdRequest:
            step.adType = Named<game::ads::EnumAdType>(o, "type");
            step.adPlacement = Named<game::ads::EnumAdPlacementType>(o, "placement");
            break;
        case Verb::AdNetwork:
            step.adNetwork = ParseAdNetwork(o);
            break;
        case Verb::Network:
            // Asked here because Flag expects the key to exist.
            if (!o.contains("online")) {
                throw StepError{"\"network\" needs \"online\": true or false"};
            }
            step.online = Flag(o, "online");
            break;
        // Verbs such as settle, pointerUp or quit need no more than their name.
        default:
            break;
    }
    return step;
}

}  // namespace

// A setting the step did not name keeps its present value, so changes add up over several steps.
// The tap and the consent dialog are not part of the faults; the runner deals with them itself.
void AdNetworkChange::ApplyTo(engine::HouseAdFaults& faults) const {
    faults.fill = fill.value_or(faults.fill);
    faults.failNextLoads = failNextLoads.value_or(faults.failNextLoads);
    faults.latencySeconds = latencySeconds.value_or(faults.latencySeconds);
    faults.displayFails = displayFails.value_or(faults.displayFails);
    faults.rewardTiming = rewardTiming.value_or(faults.rewardTiming);
    faults.rewardDelaySeconds = rewardDelaySeconds.value_or(faults.rewardDelaySeconds);
    faults.player = player.value_or(faults.player);
    faults.closeAfterSeconds = closeAfterSeconds.value_or(faults.closeAfterSeconds);
    faults.clickOnShow = clickOnShow.value_or(faults.clickOnShow);
}

std::optional<ScenarioScript> ScenarioScript::Parse(const std::string& text, const std::string& name,
                                                    std::string& error) {
    ScenarioScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The carriage return is in the set so that an empty line of a file with Windows line ends
        // is skipped. A "#" starts a remark just as the first visible character of its line.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::string parseError;
        auto json = engine::JsonText::Parse(line, parseError);
        try {
            if (!json) {
                // Thrown inside the try, so text that is not JSON is reported in the same form as
                // a bad step.
                throw StepError{"not a JSON object: " + parseError};
            }
            ScenarioStep step = ParseStep(*json);
            step.line = number;
            script.steps.push_back(std::move(step));
        } catch (const StepError& e) {
            error = fmt::format("{}:{}: {}", name, number, e.message);
            // The first bad line ends the parse, and the steps read so far are dropped.
            return std::nullopt;
        }
    }
    // A text with nothing but blanks and remarks gives a script without steps, which is no error.
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& file, std::string& error) {
    // Opened as binary so the bytes arrive unchanged; a carriage return left at the end of a line
    // is white space to JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", file);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The file's path serves as the script's name, so errors start with the path and the line.
    return Parse(buffer.str(), file, error);
}

}  // namespace app
