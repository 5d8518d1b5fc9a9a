/*
 * Forwards UI pointer events from its object as separate events that other code can subscribe to,
 * logging each one first when showLog is set. It also switches the object on and off and fades its
 * image, with the image's alpha as the only record of visibility.
 */
#include "game/input/SpriteTapCatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

constexpr float kVisibleAlpha = 0.5f;
constexpr float kHiddenAlpha = 0.01f;

}  // namespace

bool SpriteTapCatcher::Active() const {
    return gameObject().ActiveSelf();
}

void SpriteTapCatcher::SetActive(bool active) {
    gameObject().SetActive(active);
}

void SpriteTapCatcher::SetVisible(bool visible) {
    // Without an image this does nothing, and Visible then returns false.
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->SetAlpha(visible ? kVisibleAlpha : kHiddenAlpha);
    }
}

bool SpriteTapCatcher::Visible() const {
    const auto* image = gameObject().GetComponent<engine::Image>();
    // Compares with the midpoint, (0.5 + 0.01) * 0.5 = 0.255, rather than testing for equality, so
    // an alpha set elsewhere still counts as one or the other.
    return image && image->Alpha() > (kVisibleAlpha + kHiddenAlpha) * 0.5f;
}

bool SpriteTapCatcher::Handles(engine::PointerEventKind kind) const {
    // Kinds without a case in OnPointerEvent, such as BeginDrag, are still reported as handled but
    // raise nothing.
    return kind != engine::PointerEventKind::InitializePotentialDrag;
}

void SpriteTapCatcher::Trace(const char* prefix) const {
    if (showLog) {
        engine::Log::Info("{}{}", prefix, gameObject().Name());
    }
}

void SpriteTapCatcher::OnPointerEvent(engine::PointerEventKind kind, engine::PointerEvent& event) {
    using Kind = engine::PointerEventKind;
    switch (kind) {
        case Kind::Enter:
            Trace("Enter ");
            OnEnter.Raise();
            break;
        case Kind::Exit:
            Trace("Exit ");
            OnExit.Raise();
            break;
        case Kind::Down:
            Trace("Down ");
            OnDown.Raise();
            break;
        case Kind::Up:
            Trace("Up ");
            OnUp.Raise();
            break;
        case Kind::Click:
            Trace("Click ");
            // Marked used before OnClick is raised, as its subscribers do not receive the event.
            event.used = true;
            OnClick.Raise();
            break;
        case Kind::Drag:
            Trace("Drag ");
            OnDrag.Raise(event);
            break;
        case Kind::EndDrag:
            Trace("End drag ");
            OnEndDrag.Raise(event);
            break;
        default:
            break;
    }
}

}  // namespace game
