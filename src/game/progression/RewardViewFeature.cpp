/*
 * Runs one showing of the reward view from the closed chest to the claim. Show resets the picture,
 * OpenChest has the reward granted and starts the animation, Burst reveals the rows, and
 * ClaimReward closes the view and starts the flights. The flags _shown, _opened and _claimed let
 * each step through only in that order, so repeated presses do nothing. Apart from this, the
 * feature passes each landing of coins or lives on to the shown counters while it is enabled.
 */
#include "game/progression/RewardViewFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/progression/ChestsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game::progression {

using collect::EnumStuff;

namespace {

// The image is also the tween's target, which is how Show can stop a fade by killing the image's
// tweens. Both lambdas hold a reference, so the image must outlive the tween.
void Fade(engine::TweenEngine& tweens, engine::Image& image, float alpha, float duration, float delay) {
    engine::DoFade(
        tweens, [&image] { return image.Alpha(); }, [&image](const float& a) { image.SetAlpha(a); }, alpha,
        duration, &image)
        .SetDelay(delay);
}

}  // namespace

RewardViewFeature::RewardViewFeature(RewardViewSettings settings_, RewardViewRefs refs,
                                     std::vector<engine::ParticleEffect*> burst)
    : settings(settings_), rewardView(std::move(refs)), coinsBurst(std::move(burst)) {}

void RewardViewFeature::Awake() {
    _chests = scene().Find<ChestsFeature>();
    _coins = scene().Find<wallet::CoinsFeature>();
    _lives = scene().Find<wallet::LivesFeature>();
    _collect = scene().Find<collect::CollectStuffEffectFeature>();
}

void RewardViewFeature::OnEnable() {
    _subscriptions.push_back(rewardView.openBtn->OnClick.Subscribe([this] { OpenChest(); }));
    _subscriptions.push_back(rewardView.claimButton->OnClick.Subscribe([this] { ClaimReward(); }));
    // Hints have no branch because no flight of them starts here.
    _subscriptions.push_back(_collect->OnStuffCollected.Subscribe([this](EnumStuff stuff, int count, bool) {
        if (stuff == EnumStuff::Lives) {
            _lives->OnChangeVisibleAmount.Raise(count);
        } else if (stuff == EnumStuff::CoinsAtLobby) {
            _coins->AddVisibleCoins(count);
        }
    }));
}

void RewardViewFeature::OnDisable() {
    _subscriptions.clear();
}

void RewardViewFeature::Show() {
    if (_shown) {
        return;
    }
    _shown = true;
    _opened = false;
    _exploded = false;
    // An earlier showing may have been closed in the middle of its animation. Its steps and tweens
    // are stopped before the resets below, or they would go on writing over the fresh scale and
    // alphas.
    StopSequences();
    auto& tweens = scene().Tweens();
    auto& closed = *rewardView.closedChest;
    auto& opened = *rewardView.openedChest;
    tweens.Kill(&closed);
    tweens.Kill(&opened);
    tweens.Kill(&closed.gameObject().transform());
    closed.gameObject().transform().SetLocalScale(glm::vec3(1.0f));
    rewardView.view->Show();
    rewardView.openBtnView->Show();
    const glm::vec4 colour = opened.color;
    // Both chests take the opened one's tint and differ only in alpha: closed 1, opened 0, the
    // starting point of the cross-fade.
    closed.color = glm::vec4(glm::vec3(colour), 1.0f);
    opened.color = glm::vec4(glm::vec3(colour), 0.0f);
    rewardView.rewardStuffView->Hide();
    rewardView.claimBtnView->Hide();
}

void RewardViewFeature::OpenChest() {
    if (!_shown || _opened) {
        return;
    }
    const EnumChest chest = _chests->chestToOpen;
    const ChestSettings* row = _chests->settings.Find(chest);
    // The collect button trusts the shown progress; the reward is paid from the real one only.
    if (!row || !_chests->IsFull(chest)) {
        engine::Log::Warning("Rewards: the {} chest holds {} of {}; it does not open", ToString(chest),
                             _chests->Progress(chest), row ? row->maxProgress : 0);
        Hide();
        return;
    }
    // Set before the event is raised, so a second call from inside a handler returns at the top.
    _opened = true;
    // Remembered for the claim, as chestToOpen may name another chest by then.
    _openedChest = chest;
    _chests->OnGiveReward.Raise(chest);
    ShowRows(*row);
    auto& tweens = scene().Tweens();
    auto& closed = *rewardView.closedChest;
    engine::DoShakeScale(tweens, closed.gameObject().transform(), settings.closedShakeScaleTime,
                         glm::vec3(settings.closedShakeScaleStrength), settings.closedShakeScaleVibrato,
                         90.0f);
    // The fades start late so that they end with the shake. With a shake of 1 s and a fade of 0.25
    // s, d is 0.75: the fades run from 0.75 to 1 and the burst comes at 0.75. Reading the settings
    // rejects a shake shorter than the fade, which keeps d at 0 or above.
    const float d = settings.closedShakeScaleTime - settings.chestFadeTime;
    Fade(tweens, closed, 0.0f, settings.chestFadeTime, d);
    Fade(tweens, *rewardView.openedChest, 1.0f, settings.chestFadeTime, d);
    _claimed = false;
    StartSequence()
        .Wait(d)
        .Call([this] { Burst(); })
        .Wait(RewardViewSettings::kClaimButtonDelay)
        .Call([this] { rewardView.claimBtnView->Show(); });
}

// Fills the rows while their view is still hidden; Burst shows them. A kind without a branch keeps
// amount 0, so its row is switched off.
void RewardViewFeature::ShowRows(const ChestSettings& row) {
    for (const RewardStuffRefs& stuffRow : rewardView.rewardStuffs) {
        int amount = 0;
        if (stuffRow.stuff == EnumStuff::CoinsAtLobby) {
            amount = row.coinsReward;
        } else if (stuffRow.stuff == EnumStuff::Lives) {
            amount = row.livesReward;
        } else if (stuffRow.stuff == EnumStuff::Hints) {
            amount = row.hintsReward;
        }
        // The row is the label's parent (its icon beside it); only rewards above 0 show.
        engine::GameObject& line = stuffRow.countText->gameObject().Parent()
                                       ? *stuffRow.countText->gameObject().Parent()
                                       : stuffRow.countText->gameObject();
        line.SetActive(amount > 0);
        stuffRow.countText->text = fmt::format("+{0}", amount);
    }
}

// Runs from the sequence OpenChest starts, at the moment the cross-fade begins. The open button
// stays visible until now, and _opened makes further presses on it harmless.
void RewardViewFeature::Burst() {
    _exploded = true;
    for (engine::ParticleEffect* effect : coinsBurst) {
        effect->Play();
    }
    rewardView.openBtnView->Hide();
    rewardView.rewardStuffView->Show();
    OnChestExploded.Raise();
}

void RewardViewFeature::ClaimReward() {
    if (!_shown || !_opened || _claimed) {
        return;
    }
    // Set before anything else happens, so one opening starts its flights once. OpenChest clears
    // it again, not Show.
    _claimed = true;
    // Closed first, so the view goes away even when the row is not found and the flights start
    // over the lobby.
    Hide();
    const ChestSettings* row = _chests->settings.Find(_openedChest);
    if (!row) {
        return;
    }
    if (row->coinsReward > 0) {
        _collect->CollectStuff(EnumStuff::CoinsAtLobby, row->coinsReward);
    }
    if (row->livesReward > 0) {
        _collect->CollectStuff(EnumStuff::Lives, row->livesReward);
    }
}

// Stops the pending steps, or the burst or the claim button could still appear after closing.
// Running tweens are left alone; the next Show kills them. _opened keeps its value until then as
// well.
void RewardViewFeature::Hide() {
    _shown = false;
    StopSequences();
    rewardView.view->Hide();
}

}  // namespace game::progression
