/*
 * Builds the wallet in a scene: the Bind helpers look up the UI parts by path and collect pointers
 * to them in refs structs, which Install hands to the two feature components together with the
 * settings. A third object then receives the eight logics that work on those features. The refs
 * point at objects the scene holds, so the structs own nothing. Renaming or moving a node in the
 * UI document means changing its path here as well.
 */
#include "game/wallet/WalletInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/wallet/CoinsAtLevelViewLogic.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/CoinsLogic.h"
#include "game/wallet/CoinsSaveAndLoadDataLogic.h"
#include "game/wallet/CoinsViewLogic.h"
#include "game/wallet/GetMoreLivesViewLogic.h"
#include "game/wallet/LivesFeature.h"
#include "game/wallet/LivesLogic.h"
#include "game/wallet/LivesViewLogic.h"
#include "game/wallet/NoFreePlacesViewLogic.h"
#include "game/wallet/WalletStoredFields.h"

namespace game::wallet {
namespace {

using engine::UiLayout;

// Every lookup goes through a Require call that is dereferenced at once, so a returned struct has
// all the refs set here; there is no null case for an optional part.
CoinsViewRefs BindCoinsView(const engine::Scene& scene, const std::string& file) {
    CoinsViewRefs refs;
    refs.btn = &UiLayout::Require<engine::Button>(scene, "Canvas/Lobby/TopMenu/Coins/PlusBtn", file);
    refs.canvas = &UiLayout::RequireObject(scene, "Canvas/Lobby/TopMenu/Coins", file);
    // This layer hangs directly under Canvas, outside the Coins branch that holds the other four
    // refs, so moving that branch leaves this path as it is.
    refs.raisedLayer = &UiLayout::RequireObject(scene, "Canvas/TopBarRaised", file);
    refs.coinsCountText =
        &UiLayout::Require<engine::Label>(scene, "Canvas/Lobby/TopMenu/Coins/CoinsCountText", file);
    refs.coinsAddedText =
        &UiLayout::Require<engine::Label>(scene, "Canvas/Lobby/TopMenu/Coins/CoinsAddedText", file);
    return refs;
}

CoinsAtLevelViewRefs BindCoinsAtLevelView(const engine::Scene& scene, const std::string& file) {
    CoinsAtLevelViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, "Canvas/CoinsAtLevel", file);
    refs.coinsAmountText =
        &UiLayout::Require<engine::Label>(scene, "Canvas/CoinsAtLevel/CoinsAmountText", file);
    return refs;
}

LivesViewRefs BindLivesView(const engine::Scene& scene, const std::string& file) {
    LivesViewRefs refs;
    refs.btn = &UiLayout::Require<engine::Button>(scene, "Canvas/Lobby/TopMenu/Lives/PlusBtn", file);
    // Both texts of the heart sit one level deeper, under Heart, while the countdown text below is
    // a direct child of Lives.
    refs.livesLeftText =
        &UiLayout::Require<engine::Label>(scene, "Canvas/Lobby/TopMenu/Lives/Heart/LivesLeftText", file);
    refs.livesUnlimitedText =
        &UiLayout::Require<engine::Label>(scene, "Canvas/Lobby/TopMenu/Lives/Heart/LivesUnlimitedText", file);
    refs.timeLeftText =
        &UiLayout::Require<engine::Label>(scene, "Canvas/Lobby/TopMenu/Lives/TimeLeftText", file);
    return refs;
}

GetMoreLivesViewRefs BindGetMoreLivesView(const engine::Scene& scene, const std::string& file) {
    // Child paths are appended to this root with their own slash, so it must not end in one: the
    // close button resolves to "Canvas/GetMoreLivesView/CloseBtn".
    const std::string root = "Canvas/GetMoreLivesView";
    GetMoreLivesViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.closeBtn = &UiLayout::Require<engine::Button>(scene, root + "/CloseBtn", file);
    // Both offer buttons are bound by the same function and differ only in path and Pay value,
    // which must agree: the ads button with Ad, the purchase button with Coins.
    refs.getMoreBtnByAds =
        offers::GetMoreBtnRefs::Bind(scene, root + "/GetMoreBtnByAds", file, offers::GetMoreBtnRefs::Pay::Ad);
    refs.getMoreBtnByPurchase = offers::GetMoreBtnRefs::Bind(scene, root + "/GetMoreBtnByPurchase", file,
                                                             offers::GetMoreBtnRefs::Pay::Coins);
    refs.livesLeftCountText =
        &UiLayout::Require<engine::Label>(scene, root + "/Heart/LivesLeftCountText", file);
    refs.timeLeftForNextLifeText =
        &UiLayout::Require<engine::Label>(scene, root + "/TimeLeftForNextLifeText", file);
    return refs;
}

}  // namespace

void WalletInstaller::Install(engine::Scene& scene, const WalletInstall& in) {
    // The object exists before its refs are looked up, so a missing ref throws with the scene
    // already partly built.
    scene.CreateObject("CoinsFeature")
        .AddComponent<CoinsFeature>(in.coins, BindCoinsView(scene, in.uiFile),
                                    BindCoinsAtLevelView(scene, in.uiFile));
    scene.CreateObject("LivesFeature")
        .AddComponent<LivesFeature>(in.lives, BindLivesView(scene, in.uiFile),
                                    BindGetMoreLivesView(scene, in.uiFile), in.record.fields.lives,
                                    in.record.prepareDataForSaving, in.record.requestSave);

    // The features come first, so both are in the scene before a logic is added. Adding order is
    // handler order here, so a new logic's place in this list matters.
    auto& logics = scene.CreateObject("WalletLogics");
    logics.AddComponent<NoFreePlacesViewLogic>(in.noThanksTextAppearDelay, in.record.requestSave);
    logics.AddComponent<CoinsSaveAndLoadDataLogic>(in.record.fields, in.record.prepareDataForSaving,
                                                   in.record.requestSave);
    // These six take no arguments: the settings and refs went to the features above.
    logics.AddComponent<CoinsLogic>();
    logics.AddComponent<LivesLogic>();
    logics.AddComponent<CoinsViewLogic>();
    logics.AddComponent<CoinsAtLevelViewLogic>();
    logics.AddComponent<LivesViewLogic>();
    logics.AddComponent<GetMoreLivesViewLogic>();
}

}  // namespace game::wallet
