/*
 * Lays the lobby's pages side by side on a strip and slides the strip to the current page. Layout
 * measures the page width into _pagesOffset, and StripXOf turns it into the x at which a page
 * rests, so positions mean nothing before the first layout. Page changes arrive through
 * LobbyFeature's OnPageSet and start a tween; a finished swipe just picks a page and calls
 * SetPage, so it takes the same path. The scroll view's enabled flag also tells that a snap is
 * running: it goes off with the tween's start and on at its end.
 */
#include "game/lobby/LobbyPagesChangerLogic.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/board/LevelsFeature.h"
#include "game/input/SpriteTapCatcher.h"
#include "game/lobby/LobbyFeature.h"

#include <glm/common.hpp>

#include <cmath>

namespace game::lobby {

using engine::RectTransform;

void LobbyPagesChangerLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _lobby = scene().Find<LobbyFeature>();
}

void LobbyPagesChangerLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { Layout(); }));
    _subscriptions.push_back(_lobby->OnPageSet.Subscribe([this] { SnapToCurrentPage(); }));
    if (auto* catcher = _lobby->lobbyRefs.dragCatcher) {
        _subscriptions.push_back(
            catcher->OnEndDrag.Subscribe([this](const engine::PointerEvent& e) { OnSwipeEnded(e); }));
    }
}

void LobbyPagesChangerLogic::OnDisable() {
    _subscriptions.clear();
}

// Compares the screen with the size of the last layout every frame; before OnInit has laid the
// strip out there is nothing to redo.
void LobbyPagesChangerLogic::Update() {
    const auto& screen = scene().runtime().screen;
    if (_laidOut && glm::ivec2(screen.width, screen.height) != _laidOutFor) {
        Layout();
        // The strip stands where the current page shows at the new width.
        auto* content = _lobby->lobbyRefs.pagesContent;
        const int index = _lobby->PageIndex(_lobby->currentPage);
        if (content && index >= 0 && !scene().Tweens().IsTweening(content)) {
            content->anchoredPosition.x = StripXOf(index);
        }
    }
}

// With pages 1080 wide, index 0 gives 1080, index 1 gives 0 and index 2 gives -1080: the strip
// moves against the page it shows.
float LobbyPagesChangerLogic::StripXOf(int index) const {
    return -_pagesOffset * static_cast<float>(index - 1);
}

void LobbyPagesChangerLogic::Layout() {
    const auto& refs = _lobby->lobbyRefs;
    const auto& screen = scene().runtime().screen;
    // Recorded ahead of the checks, so a strip with missing refs costs one call for each change of
    // size, not one each frame.
    _laidOut = true;
    _laidOutFor = {screen.width, screen.height};
    if (!refs.pagesContent || !refs.pagesScrollRect || refs.lobbyPages.empty()) {
        return;
    }
    // A page is as wide as the strip's window, which is the width of the screen.
    const float width = refs.pagesScrollRect->Viewport()->SizeAlong(RectTransform::Axis::Horizontal);
    for (RectTransform* page : refs.lobbyPages) {
        page->sizeDelta.x = width;
    }
    _pagesOffset = refs.lobbyPages.front()->SizeAlong(RectTransform::Axis::Horizontal);
    const auto count = static_cast<float>(refs.lobbyPages.size());
    RectTransform& content = *refs.pagesContent;
    content.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _pagesOffset * count);
    // The strip's pivot, and every page's anchor, is the middle of the page at position 1: strip x 0
    // shows that page, and the strip exactly covers its pages, so dragging cannot leave them.
    const float middle = 1.5f / count;
    // For two pages of 1080 this is 0.75, and 0.75 * 2160 = 1620 is the centre of the second page;
    // for three pages it is 0.5.
    content.pivot.x = middle;
    for (size_t i = 0; i < refs.lobbyPages.size(); ++i) {
        RectTransform& page = *refs.lobbyPages[i];
        page.anchorMin.x = middle;
        page.anchorMax.x = middle;
        page.anchoredPosition = {_pagesOffset * (static_cast<float>(i) - 1.0f), 0.0f};
    }
}

void LobbyPagesChangerLogic::SnapToCurrentPage() {
    const auto& refs = _lobby->lobbyRefs;
    const int index = _lobby->PageIndex(_lobby->currentPage);
    if (!refs.pagesContent || !refs.pagesScrollRect || index < 0) {
        return;
    }
    RectTransform* content = refs.pagesContent;
    const auto& s = _lobby->settings;
    const float target = StripXOf(index);
    const float distance = std::abs(content->anchoredPosition.x - target);
    // With the default settings 1080 units take 1080 / 4000 = 0.27 s, while a return over 200
    // units would take 0.05 s and is held at 0.15 s.
    const float duration = glm::clamp(distance / s.lobbyPagesSwitchSpeed, s.lobbyPagesSwitchTimeRange.x,
                                      s.lobbyPagesSwitchTimeRange.y);
    auto& tweens = scene().Tweens();
    // An earlier snap may still be moving the strip; two tweens on one x would pull against each
    // other. The new one starts from where the strip stands now.
    tweens.Kill(content);
    refs.pagesScrollRect->SetEnabled(false);
    // Real time, like the other view animations: the lobby moves while the game's time stands still.
    tweens
        .To<float>([content] { return content->anchoredPosition.x; },
                   [content](const float& x) { content->anchoredPosition.x = x; }, target, duration)
        .SetEase(s.lobbyPagesSwitchEase)
        .SetUpdate(true)
        .SetTarget(content)
        .OnComplete([this] { OnSnapEnded(); });
}

// Needs no null check: the tween that ends here is started only after the scroll view was found.
void LobbyPagesChangerLogic::OnSnapEnded() {
    auto* scroll = _lobby->lobbyRefs.pagesScrollRect;
    // Left gliding, the scroll view's inertia would carry the strip off the page it snapped to.
    scroll->StopMovement();
    scroll->SetEnabled(true);
}

void LobbyPagesChangerLogic::OnSwipeEnded(const engine::PointerEvent& event) {
    const auto& refs = _lobby->lobbyRefs;
    if (!refs.pagesScrollRect || !refs.pagesScrollRect->enabled()) {
        return;  // a snap is running
    }
    const float width = refs.pagesScrollRect->Viewport()->SizeAlong(RectTransform::Axis::Horizontal);
    // Negated as a whole, so that NaN is turned away along with 0 before the division.
    if (!(width > 0.0f)) {
        return;
    }
    // Positive when the pointer moved left, which asks for the next page: from 800 to 500 over a
    // width of 1080 gives about 0.28.
    const float d = (event.pressPosition.x - event.position.x) / width;
    const auto& order = _lobby->settings.pagesOrder;
    const int k = _lobby->PageIndex(_lobby->currentPage);
    const int last = static_cast<int>(order.size()) - 1;
    EnumLobbyPage page = _lobby->currentPage;
    if (std::abs(d) >= _lobby->settings.lobbyPagesSwitchTreshhold && k >= 0) {
        if (d > 0.0f && k < last) {
            page = order[static_cast<size_t>(k + 1)];
        } else if (d < 0.0f && k > 0) {
            page = order[static_cast<size_t>(k - 1)];
        }
    }
    // Called even when the page stays the same: the drag has left the strip off its place, and the
    // snap that follows brings it back.
    _lobby->SetPage(page);
}

}  // namespace game::lobby
