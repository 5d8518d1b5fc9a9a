/*
 * Describes the game's offers as data: each entry ties a view's scene path to the name used in the
 * report and to the paths of its buttons and texts. ButtonOf turns a choice into the button path
 * of one entry. IsFlowView covers the views of ordinary play, which are kept in a list of their
 * own.
 */
#include "app/bot/OfferView.h"

#include "app/bot/LevelReport.h"

#include <algorithm>
#include <array>

namespace app {

// The result can be nullptr for a choice other than Shop too, since an entry may lack a button:
// both ClaimStars entries have no coins button, so Coins gives nullptr there. Check the result
// before using it as a path.
const char* OfferView::ButtonOf(OfferChoice choice) const {
    switch (choice) {
        case OfferChoice::Ad:
            return adButton;
        case OfferChoice::Coins:
            return coinsButton;
        case OfferChoice::Declined:
            return declineButton;
        case OfferChoice::Shop:
            break;  // the game's answer to coins it was short of, never a button
    }
    return nullptr;
}

// The table is built on the first call and the same one is returned afterwards. Entries are filled
// by position, so a missing button needs an explicit nullptr to keep the later paths in their
// fields, while fields left off the end take their defaults. Two entries share the name
// kClaimStars: a search by name from the front stops at the roulette, and only the view path tells
// them apart.
const std::vector<OfferView>& OfferView::All() {
    // The claim comes in two looks, the roulette and the plain view; the report names both alike.
    static const std::vector<OfferView> offers = {
        {LevelReport::kClaimStars, "Canvas/ClaimStarsRoulette", "Canvas/ClaimStarsRoulette/MultiplyBtn",
         nullptr, "Canvas/ClaimStarsRoulette/ClaimBtn", nullptr, nullptr,
         "Canvas/ClaimStarsRoulette/MultiplyBtn/MultiplyBtnText",
         "Canvas/ClaimStarsRoulette/Roulette/Dial/Zones"},
        {LevelReport::kClaimStars, "Canvas/ClaimStars", "Canvas/ClaimStars/MultiplyBtn", nullptr,
         "Canvas/ClaimStars/ClaimBtn"},
        {LevelReport::kTimeIsUp, "Canvas/TimeIsUpView", "Canvas/TimeIsUpView/GetMoreBtnByAd",
         "Canvas/TimeIsUpView/GetMoreBtnByPurchase", "Canvas/TimeIsUpView/CloseBtn",
         "Canvas/TimeIsUpView/GetMoreBtnByPurchase/CostText",
         "Canvas/TimeIsUpView/GetMoreBtnByPurchase/RewardText"},
        {LevelReport::kNoFreePlaces, "Canvas/NoFreePlacesView", "Canvas/NoFreePlacesView/ContinueForAdBtn",
         "Canvas/NoFreePlacesView/ContinueForCoinsBtn", "Canvas/NoFreePlacesView/NoThanksBtn",
         "Canvas/NoFreePlacesView/ContinueForCoinsBtn/PriceText"},
        {LevelReport::kGetMoreLives, "Canvas/GetMoreLivesView", "Canvas/GetMoreLivesView/GetMoreBtnByAds",
         "Canvas/GetMoreLivesView/GetMoreBtnByPurchase", "Canvas/GetMoreLivesView/CloseBtn",
         "Canvas/GetMoreLivesView/GetMoreBtnByPurchase/CostText",
         "Canvas/GetMoreLivesView/GetMoreBtnByPurchase/RewardText"},
        {LevelReport::kGetMoreHints, "Canvas/GetMoreHints", "Canvas/GetMoreHints/AdBtn",
         "Canvas/GetMoreHints/BuyBtn", "Canvas/GetMoreHints/CloseBtn", "Canvas/GetMoreHints/BuyBtn/CostText",
         "Canvas/GetMoreHints/BuyBtn/RewardText"},
    };
    return offers;
}

// Compares the whole path, not a prefix: "Canvas/Lobby" does not cover "Canvas/Lobby/TopMenu",
// which is why both are listed. The views in All() give false as well, so false alone does not
// mean that a view is unknown.
bool OfferView::IsFlowView(std::string_view path) {
    // The size has to follow the list: with a larger number the spare elements would be empty
    // strings, and an empty path would then count as a flow view.
    static constexpr std::array<std::string_view, 15> kFlowViews = {"Canvas/Board/Timer",
                                                                    "Canvas/Board/PauseBtn",
                                                                    "Canvas/Board/HintBtn",
                                                                    "Canvas/TutorialView",
                                                                    "Canvas/Stars",
                                                                    "Canvas/StarsMultiplier",
                                                                    "Canvas/Lobby",
                                                                    "Canvas/Lobby/TopMenu",
                                                                    "Canvas/Lobby/BottomMenu",
                                                                    "Canvas/Shade",
                                                                    "Canvas/GetMoreHintsShade",
                                                                    "Canvas/CoinsAtLevel",
                                                                    "Canvas/LevelCompleteView",
                                                                    "Canvas/LevelFailedView",
                                                                    "Canvas/PauseView"};
    return std::find(kFlowViews.begin(), kFlowViews.end(), path) != kFlowViews.end();
}

}  // namespace app
