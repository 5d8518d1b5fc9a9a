#pragma once

#include <string_view>
#include <vector>

namespace app {

// A view that asks the player something outside play and that the bot always answers alike: the
// consent view (accepted) and the no-internet popup (closed). Unlike an offer it sells nothing,
// and its answer goes into the level's `prompts`.
struct PromptView {
    const char* name;    // as the report names it
    const char* view;    // path of the view
    const char* shade;   // path of the shade behind it
    const char* button;  // the button the bot presses
    const char* answer;  // what the press means, as the report says it

    static constexpr const char* kConsent = "Consent";
    static constexpr const char* kNoInternet = "NoInternet";

    // The prompts, in the order the bot answers them when several show.
    static const std::vector<PromptView>& All();
    // The view or the shade of a prompt.
    static bool IsPromptView(std::string_view path);
};

}  // namespace app
