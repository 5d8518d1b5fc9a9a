/*
 * Writes the timer hub's state to a field visitor as a nested tree: settings, countdown fields,
 * the label's text, and the time-is-up offer as drawn. The small helpers above Describe turn each
 * widget into an object, or into a null under the same name when it is not bound, so the tree
 * keeps its keys either way. It only reads, so describing the hub changes nothing in the
 * countdown.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/clock/TimerFeature.h"

#include <string_view>

namespace game::clock {
namespace {

void DescribeLabel(engine::FieldVisitor& visitor, std::string_view name, const engine::Label* label) {
    if (!label) {
        visitor.Null(name);
        return;
    }
    visitor.Object(name, [&] {
        visitor.String("text", label->text);
        visitor.Float("alpha", label->Alpha());
    });
}

// Active and interactable are separate facts: a button can be on screen and still refuse presses.
void DescribeButton(engine::FieldVisitor& visitor, std::string_view name, const engine::Button* button) {
    if (!button) {
        visitor.Null(name);
        return;
    }
    visitor.Object(name, [&] {
        visitor.Bool("active", button->gameObject().ActiveInHierarchy());
        visitor.Bool("interactable", button->interactable);
    });
}

// The offer as the player sees it: whether it is up, its look's alpha, its buttons and labels.
void DescribeTimeIsUpView(engine::FieldVisitor& visitor, const TimeIsUpViewRefs& refs) {
    visitor.Object("timeIsUpView", [&] {
        // The bound check comes first because a view may be missing; the offer then reads as not
        // shown.
        const bool shown = refs.view && refs.view->gameObject().ActiveInHierarchy();
        visitor.Bool("shown", shown);
        // A hidden offer reports 0, whatever alpha its look still holds.
        visitor.Float("alpha", refs.view && shown ? refs.view->CurrentLook().alpha : 0.0);
        DescribeButton(visitor, "closeBtn", refs.closeBtn);
        DescribeButton(visitor, "getMoreBtnByAd", refs.getMoreBtnByAd.btn);
        // The ad button's cost text is left out, as it is never bound; only the purchase button
        // has a price to describe.
        DescribeLabel(visitor, "getMoreBtnByAdRewardText", refs.getMoreBtnByAd.rewardText);
        DescribeButton(visitor, "getMoreBtnByPurchase", refs.getMoreBtnByPurchase.btn);
        DescribeLabel(visitor, "getMoreBtnByPurchaseRewardText", refs.getMoreBtnByPurchase.rewardText);
        DescribeLabel(visitor, "getMoreBtnByPurchaseCostText", refs.getMoreBtnByPurchase.costText);
    });
}

}  // namespace

void TimerFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("timer", [&] {
            visitor.Object("settings", [&] {
                visitor.Int("additionalTimeAmountFromAd", settings.additionalTimeAmountFromAd);
                visitor.Int("additionalTimeAmountFromPurchase", settings.additionalTimeAmountFromPurchase);
                visitor.Int("additionalTimeCost", settings.additionalTimeCost);
                visitor.Float("delayBeforeStartTimer", settings.delayBeforeStartTimer);
                visitor.Float("secondsPerItemPair", settings.secondsPerItemPair);
            });
            visitor.Int("timerSecondsAtStart", timerSecondsAtStart);
            visitor.Int("timerSecondsLeft", timerSecondsLeft);
            visitor.Bool("waitingForContinue", waitingForContinue);
            // This is the hub's own flag, while "shown" below asks the view's object. With no view
            // bound, the flag can be true while "shown" is false.
            visitor.Bool("isTimeIsUpViewActive", isTimeIsUpViewActive);
            visitor.Bool("isTimerViewActive", isTimerViewActive);
            visitor.Int("additionalTimeBoughtTimes", additionalTimeBoughtTimes);
            visitor.Bool("_paused", _paused);
            // Null means no label is bound, which an empty text would not tell.
            if (timerViewRefs.timerText) {
                visitor.String("timerText", timerViewRefs.timerText->text);
            } else {
                visitor.Null("timerText");
            }
            DescribeTimeIsUpView(visitor, timeIsUpViewRefs);
        });
    });
}

}  // namespace game::clock
