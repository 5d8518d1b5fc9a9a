#pragma once

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/ads/AdsTestFixture.h"
#include "game/hints/HintsFeature.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace game::testing {

// The real game scene with hints from the first level on, three hints granted at the first launch,
// a cooldown of one second and no shake before a minute has passed; the hint button and the offer's
// buttons are pressed where they show on screen.
class HintsTest : public AdsTest {
protected:
    using State = items::EnumItemState;

    static void WithHints(GameData& data) {
        data.hints.firstLevelWithHints = 1;
        data.hints.hintsAmountAtGameStart = 3;
        data.hints.hintsDisabledTimeAfterUse = 1.0f;
        data.hints.hintShakeDelay = 60.0f;
    }
    void StartLevel(std::function<void(GameData&)> edit = {}) {
        StartGame([edit](GameData& data) {
            WithHints(data);
            if (edit) {
                edit(data);
            }
        });
        Settle(2.0f);
        ASSERT_EQ(Levels().state, levels::EnumLevelState::Running);
    }

    hints::HintsFeature& Hints() { return Hub<hints::HintsFeature>(); }
    engine::Button& HintBtn() { return *Hints().hintsAtLevelViewRefs.btn; }
    const hints::GetMoreHintsViewRefs& Offer() { return Hints().getMoreHintsViewRefs; }
    bool OfferShown() { return Offer().view->gameObject().ActiveSelf(); }

    // A finger on the button where it shows on screen, then one frame for what follows.
    void Press(engine::Button& button) {
        const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        session->TapAt(rect->ScreenRect().Center());
        session->Step();
    }
    void ClickHint() { Press(HintBtn()); }

    // Taps one reachable box item of each group in turn.
    void TapGroups(const std::vector<int>& groups) {
        for (int group : groups) {
            ASSERT_NE(TapGroup(group), nullptr) << "no reachable item of group " << group;
        }
        Settle(1.0f);
    }
    int CountIn(int group, State state) {
        const auto of = ItemsOfGroup(group);
        return static_cast<int>(
            std::count_if(of.begin(), of.end(), [state](auto* i) { return i->state == state; }));
    }
    items::ItemRefs* FirstBoxItem() {
        for (auto* item : Items().items) {
            if (item->state == State::None) {
                return item;
            }
        }
        return nullptr;
    }
    bool TimeHeldBy(const char* holder) { return runtime.time.Holders().count(holder) > 0; }
};

}  // namespace game::testing
