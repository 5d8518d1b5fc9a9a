/*
 * Turns analytics events into text by visiting each parameter's variant value and joining the
 * results behind the event's name.
 */
#include "engine/services/AnalyticsEvent.h"

#include <fmt/format.h>

#include <type_traits>

namespace engine {

std::string ParameterText(const ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Booleans need their own branch because fmt would print them in lower case.
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

std::string Describe(const AnalyticsEvent& event) {
    std::string text = event.name;
    // An event without parameters is its bare name, with no empty braces.
    if (event.parameters.empty()) {
        return text;
    }
    text += " {";
    for (size_t i = 0; i < event.parameters.size(); ++i) {
        text += fmt::format("{}{}={}", i == 0 ? "" : ", ", event.parameters[i].name,
                            ParameterText(event.parameters[i].value));
    }
    return text + "}";
}

}  // namespace engine
