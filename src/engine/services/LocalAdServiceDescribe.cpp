/*
 * Writes the ad service's state as a tree of named fields for a dump, without changing that state.
 * Describe opens the one enclosing object and calls the section helpers inside its lambda, so
 * their fields nest under it in call order. The helpers rely on that open object and share only
 * the visitor. Missing optionals come out as explicit nulls, so a reader can tell absent from zero
 * or false.
 */
#include "engine/services/LocalAdService.h"

#include <cmath>

namespace engine {
namespace {

// Where a finger would tap, in screen pixels (top-left origin), so a script can aim at it.
void DescribePoint(FieldVisitor& visitor, std::string_view name, const std::optional<glm::vec2>& point) {
    if (!point) {
        visitor.Null(name);
        return;
    }
    visitor.Object(name, [&] {
        // Halves round away from zero, so 412.5 is written as 413.
        visitor.Float("x", static_cast<double>(std::round(point->x)));
        visitor.Float("y", static_cast<double>(std::round(point->y)));
    });
}

}  // namespace

void LocalAdService::Describe(FieldVisitor& visitor) const {
    visitor.Object("adNetwork", [&] {
        visitor.String("mode", ToString(_mode));
        visitor.Bool("initialized", _initialized);
        DescribeUnits(visitor);
        DescribeFaults(visitor);
        DescribeOnScreen(visitor);
        DescribeConsent(visitor);
        visitor.List("banners", [&] {
            for (const auto& entry : _banners) {
                visitor.Object({}, [&] {
                    visitor.String("id", entry.first);
                    visitor.Bool("loaded", entry.second.loaded);
                    visitor.Bool("visible", entry.second.visible);
                });
            }
        });
    });
}

void LocalAdService::DescribeUnits(FieldVisitor& visitor) const {
    visitor.List("units", [&] {
        for (const auto& entry : _units) {
            const UnitKey& key = entry.first;
            const UnitState& state = entry.second;
            // Units are keyed by format and id together, so both must match the ad on screen; the
            // same id under the other format is a different entry. Testing _onScreen first keeps
            // the dereferences valid when nothing is showing.
            const bool shown = _onScreen && static_cast<int>(_onScreen->format) == key.first &&
                               _onScreen->adUnitId == key.second;
            visitor.Object({}, [&] {
                visitor.String("id", key.second);
                visitor.String("format", key.first == 0 ? "interstitial" : "rewarded");
                // The order sets the priority: a unit on screen reads onScreen whatever its flags
                // say, and one with both ready and loading set reads ready.
                visitor.String("state", shown           ? "onScreen"
                                        : state.ready   ? "ready"
                                        : state.loading ? "loading"
                                                        : "notLoaded");
                visitor.Int("loads", state.loads);
                visitor.Int("failures", state.failures);
                visitor.Int("shows", state.shows);
                visitor.Int("clicks", state.clicks);
                // Null means no value has been recorded, which differs from a recorded false.
                if (state.lastLoadPersonalized) {
                    visitor.Bool("lastLoadPersonalized", *state.lastLoadPersonalized);
                } else {
                    visitor.Null("lastLoadPersonalized");
                }
            });
        }
    });
}

void LocalAdService::DescribeFaults(FieldVisitor& visitor) const {
    visitor.Object("faults", [&] {
        visitor.Bool("fill", _faults.fill);
        visitor.Int("failNextLoads", _faults.failNextLoads);
        visitor.Float("latencySeconds", _faults.latencySeconds);
        visitor.Bool("displayFails", _faults.displayFails);
        visitor.String("rewardTiming", engine::ToString(_faults.rewardTiming));
        visitor.Float("rewardDelaySeconds", _faults.rewardDelaySeconds);
        visitor.String("player", engine::ToString(_faults.player));
        visitor.Float("closeAfterSeconds", _faults.closeAfterSeconds);
        visitor.Bool("clickOnShow", _faults.clickOnShow);
    });
}

void LocalAdService::DescribeOnScreen(FieldVisitor& visitor) const {
    // Returning here is what lets the lambda below dereference _onScreen freely.
    if (!_onScreen) {
        visitor.Null("onScreen");
        return;
    }
    visitor.Object("onScreen", [&] {
        visitor.String("unit", _onScreen->adUnitId);
        visitor.String("format", _onScreen->format == Format::Interstitial ? "interstitial" : "rewarded");
        visitor.String("placement", _onScreen->placement);
        visitor.Bool("displayed", _onScreen->displayed);
        visitor.Float("countdownSeconds", _onScreen->countdownSeconds);
        // Rounds to thousandths, so 2.34567 becomes 2345.67, then 2346, then 2.346. With no
        // countdown value it writes 0.
        visitor.Float("countdownLeft", std::round(CountdownLeft().value_or(0.0) * 1000.0) / 1000.0);
        // A rewarded ad reports closable whatever its countdown; an interstitial does so only once
        // countdownDone is set.
        visitor.Bool("closable", _onScreen->format == Format::Rewarded || _onScreen->countdownDone);
        visitor.Bool("rewardEarned", _onScreen->rewardEarned);
        visitor.Int("clicks", _onScreen->clicks);
        // Either point may be absent, in which case DescribePoint writes null under the same name.
        DescribePoint(visitor, "closePoint", ClosePoint());
        DescribePoint(visitor, "creativePoint", CreativePoint());
    });
}

// Combines a configured value, dialogApplies, with consent state the service holds and an answer
// worked out by TrackingAllowed at dump time.
void LocalAdService::DescribeConsent(FieldVisitor& visitor) const {
    visitor.Object("consent", [&] {
        visitor.Bool("dialogApplies", Configuration().consentDialogApplies);
        visitor.Bool("userConsent", _hasUserConsent);
        visitor.Int("recordings", _consentRecordings);
        visitor.Bool("trackingAllowed", TrackingAllowed());
    });
}

}  // namespace engine
