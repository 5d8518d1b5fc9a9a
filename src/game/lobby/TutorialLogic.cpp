/*
 * Runs the first-level tutorial: it decides at start-up whether the tutorial is on, starts its
 * level and repeats a hint in which a hand points at an item. The hint loop is a chain of delayed
 * calls: BeginCycle waits, ShowHint chooses an item and finds its point on the overlay, and
 * PlayHint starts the tweens and returns how long to wait for the next cycle. _loopStarted keeps a
 * second chain from starting; _loopEnded tells OnLevelStateSet that the chain has run out and may
 * start anew. The hub's isTutorialActive switches it all, and the lobby reads it too.
 */
#include "game/lobby/TutorialLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ScreenQuery.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/lobby/TutorialFeature.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game::lobby {
namespace {

using levels::EnumLevelState;

constexpr const char* kStepName = "clicks";
// How often a showing that waits looks again, and how long it waits at most for a heap that keeps
// stirring (seconds of game time).
constexpr float kLookAgainSeconds = 0.1f;
constexpr float kLongestHeapWait = 3.0f;

// Passes a null component on as a null rect, so a caller that has tested the rect knows the
// component is there as well.
engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? component->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// Where the pivot of a UI element stands on the canvas, whatever its own scale.
glm::vec2 CanvasPivotOf(const engine::GameObject& object) {
    const auto frame = engine::RectTransform::FrameOf(object);
    const engine::GameObject* parent = object.Parent();
    return parent ? engine::RectTransform::FrameOf(*parent).ToCanvas(frame.pivotPoint) : frame.pivotPoint;
}

// The scale the parent's frame maps an element's anchored position with.
glm::vec2 ParentScaleOf(const engine::GameObject& object) {
    const engine::GameObject* parent = object.Parent();
    return parent ? engine::RectTransform::FrameOf(*parent).scale : glm::vec2(1.0f);
}

// Level states can repeat the same wish, so a view that already is as asked is left alone and its
// Show or Hide does not run again.
void ShowView(engine::View* view, bool shown) {
    if (!view || view->IsShown() == shown) {
        return;
    }
    if (shown) {
        view->Show();
    } else {
        view->Hide();
    }
}

}  // namespace

glm::vec2 TutorialLogic::OverlayPointOf(glm::vec2 screenPoint, glm::vec2 screenSize, glm::vec2 rectMin,
                                        glm::vec2 rectMax) {
    // Viewport coordinates run from the bottom left; screen points from the top left.
    const glm::vec2 viewport(screenPoint.x / screenSize.x, 1.0f - screenPoint.y / screenSize.y);
    // On a 1080 x 1920 screen the point (540, 480) is (0.5, 0.75) in the viewport; in a rect from
    // (-540, -960) to (540, 960) that lands on (0, 480).
    return rectMin + viewport * (rectMax - rectMin);
}

void TutorialLogic::Awake() {
    _tutorial = scene().Find<TutorialFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void TutorialLogic::OnEnable() {
    const auto on = [this](engine::Event<>& event, void (TutorialLogic::*handler)()) {
        _subscriptions.push_back(event.Subscribe([this, handler] { (this->*handler)(); }));
    };
    on(_levels->OnPreInit, &TutorialLogic::OnPreInit);
    on(_levels->OnInit, &TutorialLogic::OnInit);
    on(_levels->OnLevelStateSet, &TutorialLogic::OnLevelStateSet);
    on(_items->OnLastMatchedItemsSet, &TutorialLogic::OnLastMatchedItemsSet);
    // Every change of an item's state tries to start the loop; once it has started, the call
    // returns at once.
    _subscriptions.push_back(
        _items->OnItemStateSet.Subscribe([this](items::ItemRefs*) { StartHintLoopIfNone(); }));
}

void TutorialLogic::OnDisable() {
    _subscriptions.clear();
}

void TutorialLogic::OnPreInit() {
    // A stored negative count reads as no level completed: the player has not met the tutorial.
    if (_levels->completeLevelsCount <= 0) {
        // Set before OnInit, because there both this class and LobbyLogic read the flag to settle
        // which of them starts the first level.
        _tutorial->isTutorialActive = true;
    }
}

void TutorialLogic::OnInit() {
    if (!_tutorial->isTutorialActive) {
        return;
    }
    // A fresh first level started already at this start-up is the tutorial's level; a continued one
    // gives way to a fresh board.
    if (!FreshClassicRunning()) {
        _levels->StartClassic();
    }
    ShowOverlay(true);
    // Hand and pointer stay invisible under the shown overlay until the first hint fades them in.
    ResetLooks();
    StartHintLoopIfNone();
}

void TutorialLogic::OnLevelStateSet() {
    if (_tutorial->isTutorialActive && _levels->completeLevelsCount > 0) {
        // The tutorial level was completed: the player never meets the tutorial again.
        _tutorial->isTutorialActive = false;
    }
    const bool shown = _tutorial->isTutorialActive && _levels->state == EnumLevelState::Running;
    ShowOverlay(shown);
    // A chain that is still going needs no restart: it picks up the new board at its next cycle.
    if (shown && _loopEnded) {
        // A retry of a failed tutorial level shows its hint again.
        _loopStarted = false;
        _loopEnded = false;
        StartHintLoopIfNone();
    }
}

void TutorialLogic::OnLastMatchedItemsSet() {
    if (_levels->completeLevelsCount > 0) {
        return;
    }
    // The first match reports step 1 and leaves the overlay up; the second reports step 2 and ends
    // the tutorial. The pending delayed call is not cancelled here: ShowHint finds the flag off
    // and ends the loop.
    _matchedItemsCount += 1;
    _tutorial->CompleteStepTutorial(_matchedItemsCount, kStepName);
    if (_matchedItemsCount > 1) {
        _tutorial->isTutorialActive = false;
        ShowOverlay(false);
    }
}

void TutorialLogic::ShowOverlay(bool shown) {
    ShowView(_tutorial->tutorialView.view, shown);
}

void TutorialLogic::StartHintLoopIfNone() {
    if (_loopStarted || !_tutorial->isTutorialActive) {
        return;
    }
    _loopStarted = true;
    StopSequences();
    BeginCycle();
}

void TutorialLogic::BeginCycle() {
    DelayedCall(_tutorial->settings.delayBetweenTutorials, [this] { ShowHint(); });
}

// Says whether a hint may be shown now: nothing covers the game, and the physics bodies are at
// rest or have been waited for long enough. Time spent covered does not count towards that wait.
bool TutorialLogic::ReadyToPoint() {
    if (_tutorial->OnIsGameCovered.Ask()) {
        return false;
    }
    const bool still = scene().Physics().World().AwakeCount() == 0;
    // Each refusal adds 0.1 s, so after about 30 of them the hint shows over a heap that still
    // moves. The count goes back to 0 to give the next hint its full wait.
    if (still || _waitedForHeap >= kLongestHeapWait) {
        _waitedForHeap = 0.0f;
        return true;
    }
    _waitedForHeap += kLookAgainSeconds;
    return false;
}

void TutorialLogic::ShowHint() {
    // Waits only while the tutorial is active; once it is over, the call must go on to the branch
    // that ends the loop.
    if (_tutorial->isTutorialActive && !ReadyToPoint()) {
        DelayedCall(kLookAgainSeconds, [this] { ShowHint(); });
        return;
    }
    const auto item = _tutorial->isTutorialActive ? ChooseItem() : std::nullopt;
    if (!item) {
        // Nothing to point at (or the tutorial is over): the loop ends here and does not start again
        // in this launch, except for a retry of the tutorial level.
        _loopEnded = true;
        _tutorial->hintedItemId = -1;
        return;
    }
    const auto point = OverlayPointOfItem(*item);
    if (!point) {
        // The item shows nowhere on screen this moment; the next cycle looks again.
        BeginCycle();
        return;
    }
    // Set only once the item has a point on the overlay, so the hub never names an item the hand
    // was not sent to.
    _tutorial->hintedItemId = item->itemId;
    const float seconds = PlayHint(*point);
    DelayedCall(seconds, [this] { BeginCycle(); });
}

// With nothing placed, the first item lying in the box is chosen; otherwise a partner of the first
// placed item, of the same group but with another id. Given items 1, 2 and 3 of groups 7, 8 and 7,
// the hand points at 1, and once 1 is placed, at 3. No partner in the box gives nullopt, which
// ends the loop in ShowHint.
std::optional<TutorialLogic::TutorialItem> TutorialLogic::ChooseItem() const {
    const std::vector<TutorialItem> items = Items();
    const auto placed =
        std::find_if(items.begin(), items.end(), [](const TutorialItem& i) { return i.placed; });
    if (placed == items.end()) {
        const auto free =
            std::find_if(items.begin(), items.end(), [](const TutorialItem& i) { return i.inBox; });
        return free == items.end() ? std::nullopt : std::optional(*free);
    }
    const auto mate = std::find_if(items.begin(), items.end(), [&placed](const TutorialItem& i) {
        return i.groupId == placed->groupId && i.itemId != placed->itemId && i.inBox;
    });
    return mate == items.end() ? std::nullopt : std::optional(*mate);
}

// Finds the item's point through the level camera and maps it into the overlay's canvas rect.
// Nullopt means there is nothing to aim at for now, and ShowHint then tries again a cycle later.
std::optional<glm::vec2> TutorialLogic::OverlayPointOfItem(const TutorialItem& item) const {
    const TutorialViewRefs& view = _tutorial->tutorialView;
    if (!item.object || !view.viewRect) {
        return std::nullopt;
    }
    const auto screenPoint = engine::ScreenQuery(scene(), _levels->refs.camera).ScreenPointOf(*item.object);
    if (!screenPoint) {
        return std::nullopt;
    }
    const engine::Screen& screen = scene().runtime().screen;
    const engine::Rect rect = view.viewRect->CanvasRect();
    return OverlayPointOf(*screenPoint, glm::vec2(screen.width, screen.height), rect.min, rect.max);
}

std::vector<TutorialLogic::TutorialItem> TutorialLogic::Items() const {
    std::vector<TutorialItem> out;
    out.reserve(_items->items.size());
    for (const items::ItemRefs* item : _items->items) {
        // An item in any state other than Placed or None has both flags false, so ChooseItem
        // passes over it.
        out.push_back({item->itemId, item->groupId, item->state == items::EnumItemState::Placed,
                       item->state == items::EnumItemState::None, &item->gameObject()});
    }
    return out;
}

// True for a running level that was neither continued from a save nor is played against an
// opponent; OnInit keeps such a level instead of starting another.
bool TutorialLogic::FreshClassicRunning() const {
    return _levels->state == EnumLevelState::Running && !_levels->isLevelContinued &&
           !_levels->currentLevelVsOpponent;
}

// Starts the whole hint at once: each tween gets a delay that puts it in its place on a common
// timeline. The result is the time at which the pointer's last fade ends, and ShowHint waits that
// long before the next cycle.
float TutorialLogic::PlayHint(glm::vec2 handPoint) {
    const TutorialSettings& s = _tutorial->settings;
    const TutorialViewRefs& view = _tutorial->tutorialView;
    engine::TweenEngine& tweens = scene().Tweens();
    engine::Image* hand = view.handImage;
    engine::Image* pointer = view.pointerImage;
    engine::RectTransform* handRect = RectOf(hand);
    if (!hand || !pointer || !handRect) {
        // Without its images the hint draws nothing but still reports a length, so the loop keeps
        // a steady pace.
        return s.CycleSecondsWithoutGlide();
    }
    // The targets separate the kinds of tween: the image for fades, the rect for the glide, the
    // transform for the press. Each must be stopped before PlaceHand, or a leftover of the last
    // cycle could move the hand away again.
    tweens.Kill(hand);
    tweens.Kill(handRect);
    tweens.Kill(&hand->transform());
    tweens.Kill(pointer);
    PlaceHand(handPoint);

    const auto fade = [&tweens](engine::Image* image, float end, float duration, float delay) {
        engine::DoFade(
            tweens, [image] { return image->Alpha(); }, [image](const float& a) { image->SetAlpha(a); }, end,
            duration, image)
            .SetDelay(delay);
    };
    hand->SetAlpha(0.0f);
    fade(hand, 1.0f, s.handFadeTime, 0.0f);
    float stay = s.handStayTime;
    // When the hand glides to the hole, the glide's duration replaces the fixed stay: 600 canvas
    // units at a speed of 300 take 2 s.
    if (s.isMoveHand && view.holeCenter) {
        const glm::vec2 hole = CanvasPivotOf(view.holeCenter->gameObject());
        stay = glm::distance(HandPoint(), hole) / s.handMoveSpeed;
        // The way to go is measured on the canvas, while anchoredPosition counts in the parent's
        // units: under a parent scaled by 2, 100 canvas units are a step of 50.
        const glm::vec2 end =
            handRect->anchoredPosition + (hole - HandPoint()) / ParentScaleOf(hand->gameObject());
        tweens
            .To<glm::vec2>([handRect] { return handRect->anchoredPosition; },
                           [handRect](const glm::vec2& p) { handRect->anchoredPosition = p; }, end, stay)
            .SetDelay(s.handFadeTime + s.handMoveDelay)
            .SetTarget(handRect);
    }
    // The moment the glide arrives. With a fade of 0.3, a move delay of 0.2 and a stay of 1 the
    // glide runs from 0.5 to 1.5, and this is 1.5; the fade-outs count their delays from here.
    const float shownFor = stay + s.handFadeTime + s.handMoveDelay;  // T
    fade(hand, 0.0f, s.handFadeTime, shownFor + s.handFadeOutDelay);

    pointer->SetAlpha(0.0f);
    fade(pointer, 1.0f, s.pointerFadeTime, s.pointerFadeInDelay);
    fade(pointer, 0.0f, s.pointerFadeTime, shownFor + s.pointerFadeOutDelay);

    const glm::vec2 multiplier = s.handPixelPerUnitMultiplier;
    // A press stopped halfway may have left another value, so each hint begins from the multiplier
    // at rest, x; y is the pressed one.
    SetHandMultiplier(multiplier.x);
    const auto press = [this, &tweens, hand](float end, float duration, float delay) {
        tweens
            .To<float>([this] { return _handMultiplier; }, [this](const float& m) { SetHandMultiplier(m); },
                       end, duration)
            .SetDelay(delay)
            .SetTarget(&hand->transform());
    };
    press(multiplier.y, s.pointerFadeTime, s.pointerFadeInDelay);
    press(multiplier.x, s.pointerFadeTime, shownFor + s.pointerFadeOutDelay);
    return shownFor + s.pointerFadeOutDelay + s.pointerFadeTime;
}

void TutorialLogic::PlaceHand(glm::vec2 canvasPoint) {
    engine::Image* hand = _tutorial->tutorialView.handImage;
    engine::RectTransform* rect = RectOf(hand);
    if (rect) {
        // Moves by the difference from where the pivot stands now, so the result does not depend
        // on how the hand is anchored.
        rect->anchoredPosition += (canvasPoint - HandPoint()) / ParentScaleOf(hand->gameObject());
    }
}

glm::vec2 TutorialLogic::HandPoint() const {
    const engine::Image* hand = _tutorial->tutorialView.handImage;
    return hand ? CanvasPivotOf(hand->gameObject()) : glm::vec2(0.0f);
}

// The scale is the inverse of the multiplier relative to its rest value: at rest it is 1, and with
// x = 1 a multiplier of 1.25 shrinks the hand to 0.8. The multiplier must not be 0. It is stored
// because the press tween reads it back as its current value.
void TutorialLogic::SetHandMultiplier(float multiplier) {
    _handMultiplier = multiplier;
    if (engine::Image* hand = _tutorial->tutorialView.handImage) {
        const float scale = _tutorial->settings.handPixelPerUnitMultiplier.x / multiplier;
        hand->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

// Brings the overlay to the state from which PlayHint starts: both images transparent, the hand at
// its resting scale. Its position is left alone, since each hint places the hand itself.
void TutorialLogic::ResetLooks() {
    const TutorialViewRefs& view = _tutorial->tutorialView;
    for (engine::Image* image : {view.handImage, view.pointerImage}) {
        if (image) {
            image->SetAlpha(0.0f);
        }
    }
    SetHandMultiplier(_tutorial->settings.handPixelPerUnitMultiplier.x);
}

}  // namespace game::lobby
