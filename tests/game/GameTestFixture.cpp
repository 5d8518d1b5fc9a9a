/*
 * Finds items and UI elements that a press would really reach and taps them through the session,
 * so tests play by way of the pointer. The ASSERT checks in the void helpers mark the test as
 * failed but return only from the helper, so the calling test runs on.
 */
#include "game/GameTestFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "game/board/LevelCompleteViewFeature.h"

namespace game::testing {

// Returns the first match in the order of the items list, or null; an empty filter accepts every
// item.
items::ItemRefs* GameTest::TappableItem(std::function<bool(items::ItemRefs*)> filter) {
    for (auto* item : Items().items) {
        if (item->state != items::EnumItemState::None || !item->gameObject().ActiveInHierarchy()) {
            continue;
        }
        if (filter && !filter(item)) {
            continue;
        }
        auto point = session->ScreenPointOf(*item);
        if (!point) {
            continue;
        }
        // An item covered by another one is not what its own screen point hits, so it is passed
        // over.
        if (session->ItemAt(*point) == item) {
            return item;
        }
    }
    return nullptr;
}

void GameTest::TapUi(const std::string& path) {
    auto* object = session->Scene().FindObject(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(engine::UiInputSystem::PressReaches(session->Scene(), *object))
        << path << " cannot be reached";
    session->TapAt(object->GetComponent<engine::RectTransform>()->ScreenRect().Center());
}

void GameTest::DeclineStarsClaimIfShown() {
    constexpr const char* kDecline = "Canvas/ClaimStarsRoulette/ClaimBtn";
    auto& view = Hub<levels::LevelCompleteViewFeature>();
    auto* decline = session->Scene().FindObject(kDecline);
    ASSERT_NE(decline, nullptr);
    const auto* button = decline->GetComponent<engine::Button>();
    for (int frame = 0; !view.isViewActive; ++frame) {
        // Gives up after 360 frames, so a view that never opens fails the test and does not hang
        // it.
        ASSERT_LT(frame, 60 * 6) << "neither the stars claim nor the level complete view";
        if (decline->ActiveInHierarchy() && button->interactable &&
            engine::UiInputSystem::PressReaches(session->Scene(), *decline)) {
            TapUi(kDecline);
        }
        session->Step();
    }
}

void GameTest::Tap(items::ItemRefs* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(session->TapItem(*item)) << "Item" << item->itemId << " is off screen";
}

// Null is returned without failing the test, so the caller has to check it.
items::ItemRefs* GameTest::TapGroup(int group) {
    auto* item = TappableItem([group](items::ItemRefs* i) { return i->groupId == group; });
    if (item) {
        Tap(item);
    }
    return item;
}

}  // namespace game::testing
