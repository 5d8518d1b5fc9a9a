/*
 * Binds the progression UI by path and creates the features and logics that work on it. The Bind
 * functions turn fixed layout paths into structs of plain pointers, which own nothing, so the UI
 * objects have to outlive the components that receive them. Install hands each struct to its
 * feature together with the matching settings. The order of its calls is part of the behaviour,
 * because the components' handlers run in that order.
 */
#include "game/progression/ProgressionInstaller.h"

#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/progression/ChestsFeature.h"
#include "game/progression/ChestsLogic.h"
#include "game/progression/ChestsProgressViewsLogic.h"
#include "game/progression/PlayerLevelFeature.h"
#include "game/progression/PlayerLevelLogic.h"
#include "game/progression/PlayerLevelViewLogic.h"
#include "game/progression/ProgressionSettings.h"
#include "game/progression/RewardViewFeature.h"

namespace game::progression {
namespace {

using engine::UiLayout;

// Roots of the three bound subtrees. The names below them are spelled out in the Bind functions,
// so renaming an object in the layout needs the same change here.
constexpr const char* kChests = "Canvas/Lobby/Pages/Content/MainMenu/Chests";
constexpr const char* kRewardView = "Canvas/RewardView";
constexpr const char* kPlayerLevel = "Canvas/Lobby/Pages/Content/MainMenu/PlayerLevel";

// The object's name is built from ToString(chest) plus "Chest", so the text of the enum value has
// to match the layout. The button sits on the root itself, with the Collect and InProgress objects
// under it.
ChestProgressViewRefs BindChestView(const engine::Scene& scene, EnumChest chest,
                                    const ChestsSettings& settings, const std::string& file) {
    const std::string root = std::string(kChests) + "/" + ToString(chest) + "Chest";
    ChestProgressViewRefs refs;
    refs.chest = chest;
    refs.btn = &UiLayout::Require<engine::Button>(scene, root, file);
    refs.collectObj = &UiLayout::RequireObject(scene, root + "/Collect", file);
    refs.inProgressObj = &UiLayout::RequireObject(scene, root + "/InProgress", file);
    refs.progressText = &UiLayout::Require<engine::Label>(scene, root + "/InProgress/Bar/ProgressText", file);
    refs.fillImage = &UiLayout::Require<engine::RectTransform>(scene, root + "/InProgress/Bar/Fill", file);
    // The range is authored as parts of the bar, which the layout sizes.
    const auto& bar = UiLayout::Require<engine::RectTransform>(scene, root + "/InProgress/Bar", file);
    // The width is measured once, so the bar must have its size by now and a later resize is not
    // followed. An authored range of 0.1..1 on a bar 200 wide becomes 20..200.
    const float width = bar.SizeAlong(engine::RectTransform::Axis::Horizontal);
    refs.fillImageWidthRange = settings.fillImageWidthRange * width;
    return refs;
}

RewardViewRefs BindRewardView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kRewardView;
    RewardViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.openBtnView = &UiLayout::Require<engine::View>(scene, root + "/OpenBtnView", file);
    refs.openBtn = &UiLayout::Require<engine::Button>(scene, root + "/OpenBtnView/OpenBtn", file);
    refs.closedChest = &UiLayout::Require<engine::Image>(scene, root + "/Chest/ClosedChest", file);
    refs.openedChest = &UiLayout::Require<engine::Image>(scene, root + "/Chest/OpenedChest", file);
    refs.rewardStuffView = &UiLayout::Require<engine::View>(scene, root + "/RewardStuffView", file);
    // Each name is an object under RewardStuffView and each kind decides which reward
    // RewardViewFeature::ShowRows writes into its label. A new row needs an object in the layout
    // and a branch there; without the branch its amount stays 0 and the row is hidden.
    const std::pair<const char*, collect::EnumStuff> rows[] = {
        {"Coins", collect::EnumStuff::CoinsAtLobby},
        {"Lives", collect::EnumStuff::Lives},
        {"Hints", collect::EnumStuff::Hints},
    };
    for (const auto& [name, stuff] : rows) {
        refs.rewardStuffs.push_back(RewardStuffRefs{
            &UiLayout::Require<engine::Label>(scene, root + "/RewardStuffView/" + name + "/CountText", file),
            stuff});
    }
    refs.claimBtnView = &UiLayout::Require<engine::View>(scene, root + "/ClaimBtnView", file);
    refs.claimButton = &UiLayout::Require<engine::Button>(scene, root + "/ClaimBtnView/ClaimBtn", file);
    return refs;
}

// Collects the particle effects under CoinsBurst, however many the layout holds. An empty result
// is an error at install time, since RewardViewFeature::Burst would otherwise just loop over
// nothing and the chest would open without its effect.
std::vector<engine::ParticleEffect*> BindBurst(const engine::Scene& scene, const std::string& file) {
    const std::string path = std::string(kRewardView) + "/CoinsBurst";
    std::vector<engine::ParticleEffect*> burst;
    UiLayout::RequireObject(scene, path, file).GetComponentsInChildren(burst, true);
    if (burst.empty()) {
        throw engine::DataError(file, path, "holds no particle effect for the chest's burst");
    }
    return burst;
}

// The fill is an Image here, driven by its fill amount, while the chests' fills are RectTransforms
// driven by a width range.
PlayerLevelViewRefs BindPlayerLevelView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kPlayerLevel;
    PlayerLevelViewRefs refs;
    refs.fillImage = &UiLayout::Require<engine::Image>(scene, root + "/Bar/Fill", file);
    refs.levelText = &UiLayout::Require<engine::Label>(scene, root + "/Icon/LevelText", file);
    return refs;
}

}  // namespace

// Creates the features before the logics and views that look them up in the scene, and keeps the
// handler order listed in the header. Moving a line here changes which handler sees an event
// first.
void ProgressionInstaller::Install(engine::Scene& scene, const ProgressionInstall& in) {
    const auto& file = in.uiFile;
    ChestsRefs chests;
    // Only these two chests get a view; a further EnumChest value needs its own entry here and its
    // objects in the layout.
    for (const EnumChest chest : {EnumChest::Stars, EnumChest::Levels}) {
        chests.chestProgresses.push_back(BindChestView(scene, chest, in.settings.chests, file));
    }
    scene.CreateObject("ChestsFeature")
        .AddComponent<ChestsFeature>(in.settings.chests, std::move(chests), in.record);
    scene.CreateObject("PlayerLevelFeature")
        .AddComponent<PlayerLevelFeature>(in.settings.playerLevel, BindPlayerLevelView(scene, file),
                                          in.record);
    auto& logics = scene.CreateObject("ProgressionLogics");
    // Comes before ChestsLogic, so on a shared event the player level is brought up to date first.
    logics.AddComponent<PlayerLevelLogic>();
    logics.AddComponent<ChestsLogic>();
    scene.CreateObject("RewardViewFeature")
        .AddComponent<RewardViewFeature>(in.settings.rewardView, BindRewardView(scene, file),
                                         BindBurst(scene, file));
    // Comes before the badge's view: on LevelsFeature.OnInit the chests' shown progress is set to
    // the real one first, and the badge then draws its bar from that value.
    scene.CreateObject("ChestsViews").AddComponent<ChestsProgressViewsLogic>();
    scene.CreateObject("PlayerLevelView").AddComponent<PlayerLevelViewLogic>(in.updatedSinceLastRun);
}

}  // namespace game::progression
