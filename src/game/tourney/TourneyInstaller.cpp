/*
 * Builds the versus mode in a scene. The Bind functions first turn UI paths into the pointers of
 * TourneyRefs; Install then creates the feature with those refs, and after it one object that
 * carries all the logics. The order matters, because logics such as TourneyAILogic look the
 * feature up in Awake and use it without a null test. The text of the not-ready view is checked on
 * the way, so a bad one stops the install instead of a later opening.
 */
#include "game/tourney/TourneyInstaller.h"

#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/tourney/TourneyAILogic.h"
#include "game/tourney/TourneyBoardEndLogic.h"
#include "game/tourney/TourneyCountDownLogic.h"
#include "game/tourney/TourneyFailedViewLogic.h"
#include "game/tourney/TourneyFeature.h"
#include "game/tourney/TourneyLevelCounterLogic.h"
#include "game/tourney/TourneyLogic.h"
#include "game/tourney/TourneyNotReadyViewLogic.h"
#include "game/tourney/TourneyOpponentMarkLogic.h"
#include "game/tourney/TourneyRewardLogic.h"
#include "game/tourney/TourneyRewardPreviewLogic.h"
#include "game/tourney/TourneySaveLoadDataLogic.h"
#include "game/tourney/TourneyScoreLogic.h"

#include <fmt/format.h>

namespace game::tourney {
namespace {

using engine::UiLayout;

// Roots of the mode's UI, from the canvas down. The Bind functions append child names to them, so
// renaming an object in the UI file means changing the path here as well.
constexpr const char* kLobbySlot = "Canvas/Lobby/Pages/Content/MainMenu/TourneyButtonsSlot";
constexpr const char* kScore = "Canvas/Board/TourneyScore";
constexpr const char* kEntry = "Canvas/TourneyEntryView";
constexpr const char* kPrize = "Canvas/TourneyRewardView";
constexpr const char* kLost = "Canvas/TourneyFailedView";
constexpr const char* kNotReady = "Canvas/TourneyNotReadyView";
constexpr const char* kCountDown = "Canvas/TourneyCountDown";

template <class T>
T* Bind(const engine::Scene& scene, const std::string& path, const std::string& file) {
    // The address of a reference, so a pointer bound here is never null.
    return &UiLayout::Require<T>(scene, path, file);
}

TourneyScoreViewRefs BindScoreView(const engine::Scene& scene, const std::string& file) {
    // Copied into a std::string because two character pointers cannot be joined with +.
    const std::string root = kScore;
    TourneyScoreViewRefs refs;
    refs.view = Bind<engine::View>(scene, root, file);
    refs.playerNameText = Bind<engine::Label>(scene, root + "/PlayerName", file);
    refs.opponentNameText = Bind<engine::Label>(scene, root + "/OpponentName", file);
    refs.playerScoreText = Bind<engine::Label>(scene, root + "/PlayerScore", file);
    refs.opponentScoreText = Bind<engine::Label>(scene, root + "/OpponentScore", file);
    refs.playerCountryFlagImage = Bind<engine::CountryFlag>(scene, root + "/PlayerFlag", file);
    refs.opponentCountryFlagImage = Bind<engine::CountryFlag>(scene, root + "/OpponentFlag", file);
    return refs;
}

TourneyRewardPreviewRefs BindEntryView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kEntry;
    TourneyRewardPreviewRefs refs;
    refs.view = Bind<engine::View>(scene, root, file);
    refs.closeBtn = Bind<engine::Button>(scene, root + "/CloseBtn", file);
    refs.rewardInCoinsText = Bind<engine::Label>(scene, root + "/Reward/Text", file);
    // The cost label is a child of the coins button, so its path runs through the button's.
    refs.tourneyCostText = Bind<engine::Label>(scene, root + "/StartForCoinsBtn/Cost", file);
    refs.startForCoinsBtn = Bind<engine::Button>(scene, root + "/StartForCoinsBtn", file);
    refs.startForAdBtn = Bind<engine::Button>(scene, root + "/StartForAdBtn", file);
    refs.startForFreeBtn = Bind<engine::Button>(scene, root + "/StartForFreeBtn", file);
    return refs;
}

TourneyRewardViewRefs BindPrizeView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kPrize;
    TourneyRewardViewRefs refs;
    refs.view = Bind<engine::View>(scene, root, file);
    refs.closeBtn = Bind<engine::Button>(scene, root + "/CloseBtn", file);
    refs.rewardInCoinsText = Bind<engine::Label>(scene, root + "/Reward/Text", file);
    refs.getBtn = Bind<engine::Button>(scene, root + "/GetBtn", file);
    return refs;
}

// Binds the view and also tests its text as a format template with one argument.
TourneyNotReadyViewRefs BindNotReadyView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kNotReady;
    TourneyNotReadyViewRefs refs;
    refs.view = Bind<engine::View>(scene, root, file);
    refs.text = Bind<engine::Label>(scene, root + "/Text", file);
    refs.okBtn = Bind<engine::Button>(scene, root + "/OkBtn", file);
    // Filled with the count at the first opening: a text that is no template would stop it there.
    const std::string& text = refs.text->text;
    // The search is needed besides the trial run: a text with no placeholder formats without an
    // error, but would leave the count out.
    bool valid = text.find("{0}") != std::string::npos;
    // A trial run with a sample count. A text such as "{0} of {1}" passes the search but throws
    // here, as there is no second argument; an unclosed brace throws too.
    try {
        (void)fmt::format(fmt::runtime(text), 1);
    } catch (const fmt::format_error&) {
        valid = false;
    }
    if (!valid) {
        // Ends the install and names the UI file and the label's path, so the text can be found.
        throw engine::DataError(file, root + "/Text", "must be a text with the placeholder {0} and no other");
    }
    return refs;
}

TourneyRefs BindRefs(const engine::Scene& scene, const std::string& file) {
    TourneyRefs refs;
    const std::string slot = kLobbySlot;
    refs.openTourneyBtn = Bind<engine::Button>(scene, slot + "/OpenTourneyBtn", file);
    refs.tourneyNotReadyBtn = Bind<engine::Button>(scene, slot + "/TourneyNotReadyBtn", file);
    refs.scoreViewRefs = BindScoreView(scene, file);
    refs.tourneyRewardPreviewRefs = BindEntryView(scene, file);
    refs.shadeView = Bind<engine::View>(scene, "Canvas/TourneyShade", file);
    refs.shade2View = Bind<engine::View>(scene, "Canvas/TourneyShade2", file);
    refs.tourneyRewardViewRefs = BindPrizeView(scene, file);
    // This view has only two refs, so they are bound in place.
    refs.tourneyFailedViewRefs.view = Bind<engine::View>(scene, kLost, file);
    refs.tourneyFailedViewRefs.okBtn = Bind<engine::Button>(scene, std::string(kLost) + "/OkBtn", file);
    // The order is the order of showing: TourneyCountDownLogic picks views by index, so "Three"
    // must be at 0 and "One" last.
    for (const char* step : {"Three", "Two", "One"}) {
        refs.tourneyCountDownViewRefs.views.push_back(
            Bind<engine::View>(scene, std::string(kCountDown) + "/" + step, file));
    }
    refs.tourneyNotReadyView = BindNotReadyView(scene, file);
    // The classic failed view would open over a lost tourney and stop the clock its return waits on.
    if (auto* failedView = scene.Find<levels::LevelFailedViewFeature>()) {
        refs.toDisableOnTourneyStart.push_back(&failedView->gameObject());
    }
    return refs;
}

}  // namespace

// Settings go to the feature, the record and wallet to the save logic; the other logics take no
// arguments and reach what they need through the scene.
void TourneyInstaller::Install(engine::Scene& scene, const TourneyInstall& in,
                               const NamesAndFlagsInstall& names) {
    // The refs are bound before the feature is constructed, so a DataError thrown there leaves the
    // scene with neither the feature nor any of the logics.
    scene.CreateObject("TourneyFeature")
        .AddComponent<TourneyFeature>(in.settings, BindRefs(scene, in.uiFile));
    // One object carries all the logics, so they share its lifetime and its active state.
    auto& logics = scene.CreateObject("TourneyLogics");
    logics.AddComponent<TourneySaveLoadDataLogic>(in.record, in.wallet);
    logics.AddComponent<TourneyScoreLogic>();
    logics.AddComponent<TourneyLevelCounterLogic>();
    logics.AddComponent<TourneyLogic>();
    logics.AddComponent<TourneyAILogic>();
    logics.AddComponent<TourneyBoardEndLogic>();
    logics.AddComponent<TourneyCountDownLogic>();
    logics.AddComponent<TourneyRewardPreviewLogic>();
    logics.AddComponent<TourneyRewardLogic>();
    logics.AddComponent<TourneyFailedViewLogic>();
    logics.AddComponent<TourneyNotReadyViewLogic>();
    logics.AddComponent<TourneyOpponentMarkLogic>();

    // The names and flags of both sides, and the prompt for the player's name.
    NamesAndFlags::Install(scene, names);
}

}  // namespace game::tourney
