#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A report's parameter value: text, 32- or 64-bit integer, 32- or 64-bit float, or boolean.
using ParameterValue = std::variant<std::string, int32_t, int64_t, float, double, bool>;

struct EventParameter {
    std::string name;
    ParameterValue value;
};

// In the order the game added them.
using EventParameters = std::vector<EventParameter>;

// One report as a sink received it.
struct AnalyticsEvent {
    std::string name;
    EventParameters parameters;
};

// Integers in decimal, floats in their shortest exact text, booleans as "True" or "False".
std::string ParameterText(const ParameterValue& value);
// "name {key=value, ...}", for log lines.
std::string Describe(const AnalyticsEvent& event);

}  // namespace engine
