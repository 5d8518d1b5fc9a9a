#include "app/bot/PromptView.h"

#include <algorithm>

namespace app {

const std::vector<PromptView>& PromptView::All() {
    // The popup stands above the consent view, so a press can reach the consent view only once the
    // popup is closed.
    static const std::vector<PromptView> prompts = {
        {kNoInternet, "Canvas/NoInternetConnectionView", "Canvas/NoInternetConnectionShade",
         "Canvas/NoInternetConnectionView/CloseBtn", "closed"},
        {kConsent, "Canvas/GdprView", "Canvas/GdprShade", "Canvas/GdprView/AcceptBtn", "accepted"},
    };
    return prompts;
}

bool PromptView::IsPromptView(std::string_view path) {
    return std::any_of(All().begin(), All().end(),
                       [path](const PromptView& p) { return p.view == path || p.shade == path; });
}

}  // namespace app
