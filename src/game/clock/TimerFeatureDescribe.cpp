/*
 * Reports the timer hub's state to a visitor as nested objects: hubs, then timer, then settings.
 * The numbers and flags come straight from the hub's fields, while the text is read from the label
 * itself. The names given here are the keys a reader of the description looks up, so renaming one
 * changes its output.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Label.h"
#include "game/clock/TimerFeature.h"

namespace game::clock {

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
            visitor.Bool("isTimeIsUpViewActive", isTimeIsUpViewActive);
            visitor.Bool("isTimerViewActive", isTimerViewActive);
            visitor.Int("additionalTimeBoughtTimes", additionalTimeBoughtTimes);
            visitor.Bool("_paused", _paused);
            // This is the text last put into the label, not one made from timerSecondsLeft, so the
            // two can disagree while the label is hidden and not redrawn. With no label bound the
            // key is still reported, as null.
            if (timerViewRefs.timerText) {
                visitor.String("timerText", timerViewRefs.timerText->text);
            } else {
                visitor.Null("timerText");
            }
        });
    });
}

}  // namespace game::clock
