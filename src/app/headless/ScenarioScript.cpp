#include "app/headless/ScenarioScript.h"

#include "engine/core/DateTime.h"
#include "engine/store/JsonText.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

namespace app {
namespace {

using Verb = ScenarioStep::Verb;
using Json = nlohmann::json;

struct StepError {
    std::string message;
};

const std::map<std::string, Verb>& Verbs() {
    static const std::map<std::string, Verb> verbs = {
        {"tap", Verb::Tap},
        {"tapGroup", Verb::TapGroup},
        {"tapAt", Verb::TapAt},
        {"pointerDown", Verb::PointerDown},
        {"pointerMove", Verb::PointerMove},
        {"pointerUp", Verb::PointerUp},
        {"click", Verb::Click},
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

int Integer(const Json& o, const char* key, int min, int max) {
    if (!o.contains(key) || !o[key].is_number_integer()) {
        throw StepError{fmt::format("\"{}\" needs a whole number \"{}\"", o["do"].get<std::string>(), key)};
    }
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

glm::vec2 Point(const Json& o) {
    return {static_cast<float>(Number(o, "x", -1e5, 1e5)), static_cast<float>(Number(o, "y", -1e5, 1e5))};
}

ScenarioStep ParseStep(const Json& o) {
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
        case Verb::Key:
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
            if (o.contains("advance")) {
                step.verb = Verb::ClockAdvance;
                step.seconds = Number(o, "advance", -1e10, 1e10);
            } else {
                step.text = Text(o, "set");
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
        default:
            break;
    }
    return step;
}

}  // namespace

std::optional<ScenarioScript> ScenarioScript::Parse(const std::string& text, const std::string& name,
                                                    std::string& error) {
    ScenarioScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::string parseError;
        auto json = engine::JsonText::Parse(line, parseError);
        try {
            if (!json) {
                throw StepError{"not a JSON object: " + parseError};
            }
            ScenarioStep step = ParseStep(*json);
            step.line = number;
            script.steps.push_back(std::move(step));
        } catch (const StepError& e) {
            error = fmt::format("{}:{}: {}", name, number, e.message);
            return std::nullopt;
        }
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", file);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file, error);
}

}  // namespace app
