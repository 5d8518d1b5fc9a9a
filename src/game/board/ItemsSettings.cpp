/*
 * Reads and checks the settings of the items, with the match effect as a nested object and the
 * particle burst beside it. Each overload fills its struct field by field and checks ranges on the
 * way, so that numbers the game logic later divides by, indexes with or waits for are within
 * limits. The layer is converted as well, from a number to a bit mask.
 */
#include "game/board/ItemsSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

namespace engine {

// Stands in the reader's own namespace, so argument-dependent lookup finds it from code in other
// namespaces.
void Read(DataReader& r, ParticleBurstSettings& s) {
    r.Optional("count", s.count);
    // A lifetime of 0 is refused, while a size of 0 is accepted.
    DataChecks::OptionalNumber(r, "lifetime", s.lifetime, 0.0f, DataChecks::kMostEffectSeconds,
                               DataChecks::From::AboveZero);
    DataChecks::OptionalNumber(r, "speed", s.speed, -DataChecks::kMostMagnitude, DataChecks::kMostMagnitude);
    DataChecks::OptionalNumber(r, "size", s.size, 0.0f, DataChecks::kMostMagnitude);
    DataChecks::OptionalNumber(r, "gravity", s.gravity, -DataChecks::kMostMagnitude,
                               DataChecks::kMostMagnitude);
    r.Optional("startColor", s.startColor);
    r.Optional("endColor", s.endColor);
    // Both ends are allowed, so a burst may have no particles at all.
    if (s.count < 0 || s.count > 500) {
        r.Fail(r.Field("count"), "must be from 0 to 500 particles");
    }
}

}  // namespace engine

namespace game::items {
namespace {

using engine::DataChecks;
constexpr float kEffect = DataChecks::kMostEffectSeconds;
// An offset from a place or from the match point: within the box's reach.
constexpr float kMostOffset = 100.0f;
// The upper limit for item scales; their lower end is above 0, so an item cannot shrink to
// nothing.
constexpr float kMostScale = 10.0f;

void ReadOffset(const engine::DataReader& r, const char* key, glm::vec3& out) {
    r.Required(key, out);
    DataChecks::CheckVector(r, r.Field(key), out, -kMostOffset, kMostOffset);
}

// The walls' distance from the box's middle at the tallest shape (x) and at the widest (y).
void ReadWallOffset(const engine::DataReader& r, const char* key, glm::vec2& out) {
    r.Required(key, out);
    // The chain is negated so that NaN fails as well. (4, 6) passes and (6, 4) does not.
    if (!(out.x > 0.0f && out.x <= out.y && out.y <= kMostOffset)) {
        r.Fail(r.Field(key), "must be (tallest, widest) with 0 < tallest <= widest <= 100");
    }
}

}  // namespace

void Read(engine::DataReader& r, MatchEffectSettings& s) {
    r.Required("placeIdToMatch", s.placeIdToMatch);
    // An index into the three matched items ordered by x: 0 is the leftmost and 2 the rightmost.
    if (s.placeIdToMatch < 0 || s.placeIdToMatch > 2) {
        r.Fail(r.Field("placeIdToMatch"), "must be 0, 1 or 2");
    }
    ReadOffset(r, "matchPointOffset", s.matchPointOffset);
    DataChecks::Seconds(r, "beforeMatchDelay", s.beforeMatchDelay, kEffect);
    DataChecks::Seconds(r, "moveToSingularityTime", s.moveToSingularityTime, kEffect);
    // Runs alongside moveToSingularityTime, not after it: both count from the moment the items
    // start to fly together.
    DataChecks::Seconds(r, "disableDelay", s.disableDelay, kEffect);
    r.Optional("ps", s.ps);
    // ReadOffset demands its key, so an optional offset has to be looked for first; without the
    // key psOffset keeps the value it had.
    if (r.Has("psOffset")) {
        ReadOffset(r, "psOffset", s.psOffset);
    }
    // Counts from the match itself and not from the end of the effect, so it covers
    // beforeMatchDelay too.
    DataChecks::Seconds(r, "afterMatchDelay", s.afterMatchDelay, kEffect);
}

void Read(engine::DataReader& r, ItemsSettings& s) {
    r.Optional("matchAllItemsOnSpaceDown", s.matchAllItemsOnSpaceDown);
    ReadWallOffset(r, "boxLeftWallOffsetFor18x39And3x4", s.boxLeftWallOffsetFor18x39And3x4);
    ReadWallOffset(r, "boxRigthWallOffsetFor18x39And3x4", s.boxRigthWallOffsetFor18x39And3x4);
    r.Required("matchEffect", s.matchEffect);
    // The length of a flight is divided by this speed to get its duration, so 0 must be refused.
    DataChecks::Number(r, "itemMoveToPlaceSpeed", s.itemMoveToPlaceSpeed, 0.0f, DataChecks::kMostMagnitude,
                       DataChecks::From::AboveZero);
    DataChecks::Seconds(r, "itemMaxMoveToPlaceTime", s.itemMaxMoveToPlaceTime, kEffect);
    ReadOffset(r, "itemOffsetAtPlace", s.itemOffsetAtPlace);
    DataChecks::Number(r, "jumpToPlacePower", s.jumpToPlacePower, -kMostOffset, kMostOffset);
    DataChecks::Number(r, "itemScaleWhenPlaced", s.itemScaleWhenPlaced, 0.0f, kMostScale,
                       DataChecks::From::AboveZero);
    DataChecks::Seconds(r, "itemScaleTimeWhenKicked", s.itemScaleTimeWhenKicked, kEffect);
    DataChecks::Seconds(r, "punchScaleTimeWhenClicked", s.punchScaleTimeWhenClicked, kEffect);
    DataChecks::Number(r, "itemScaleWhenSelected", s.itemScaleWhenSelected, 0.0f, kMostScale,
                       DataChecks::From::AboveZero);
    DataChecks::Seconds(r, "itemScaleTimeWhenSelected", s.itemScaleTimeWhenSelected, kEffect);
    // Used when the data names no layer.
    int layer = 3;
    r.Optional("itemsLayer", layer);
    // Layer 0 holds the box and the tray: items there would be hidden from taps behind the walls.
    if (layer < 1 || layer > 31) {
        r.Fail("itemsLayer", "must be a layer number from 1 to 31 (0 is the box's)");
    }
    // Touch queries take a mask with one bit for each layer, so layer 3 becomes 8. The 1 is
    // unsigned because layer 31 would reach the sign bit of a 32-bit int.
    s.itemsLayer = 1u << layer;
}

}  // namespace game::items
