/*
 * Reads the board's item tuning and the particle burst settings from data into plain structs, key
 * by key. Keys read with Optional keep the default already in the struct when absent, and values
 * outside the accepted range are reported through the reader. The match effect is a nested block
 * of the item settings and holds the particle block in turn.
 */
#include "game/board/ItemsSettings.h"

#include "engine/core/DataReader.h"

namespace engine {

// Stays in the engine namespace beside its struct, so that an unqualified Read call can find it by
// argument-dependent lookup.
void Read(DataReader& r, ParticleBurstSettings& s) {
    r.Optional("count", s.count);
    r.Optional("lifetime", s.lifetime);
    r.Optional("speed", s.speed);
    r.Optional("size", s.size);
    r.Optional("gravity", s.gravity);
    r.Optional("startColor", s.startColor);
    r.Optional("endColor", s.endColor);
    // A count of 0 passes, but a lifetime of exactly 0 does not.
    if (s.count < 0 || s.count > 500 || s.lifetime <= 0.0f) {
        r.Fail("needs 0 to 500 particles and a positive lifetime");
    }
}

}  // namespace engine

namespace game::items {

void Read(engine::DataReader& r, MatchEffectSettings& s) {
    r.Required("placeIdToMatch", s.placeIdToMatch);
    if (s.placeIdToMatch < 0 || s.placeIdToMatch > 2) {
        r.Fail(r.Path() + ".placeIdToMatch", "must be 0, 1 or 2");
    }
    r.Required("matchPointOffset", s.matchPointOffset);
    r.Required("beforeMatchDelay", s.beforeMatchDelay);
    r.Required("moveToSingularityTime", s.moveToSingularityTime);
    r.Required("disableDelay", s.disableDelay);
    r.Optional("ps", s.ps);
    r.Optional("psOffset", s.psOffset);
    r.Required("afterMatchDelay", s.afterMatchDelay);
}

void Read(engine::DataReader& r, ItemsSettings& s) {
    r.Optional("matchAllItemsOnSpaceDown", s.matchAllItemsOnSpaceDown);
    r.Required("boxLeftWallOffsetFor18x39And3x4", s.boxLeftWallOffsetFor18x39And3x4);
    r.Required("boxRigthWallOffsetFor18x39And3x4", s.boxRigthWallOffsetFor18x39And3x4);
    r.Required("matchEffect", s.matchEffect);
    r.Required("itemMoveToPlaceSpeed", s.itemMoveToPlaceSpeed);
    if (s.itemMoveToPlaceSpeed <= 0.0f) {
        r.Fail("itemMoveToPlaceSpeed", "must be above 0");
    }
    r.Required("itemMaxMoveToPlaceTime", s.itemMaxMoveToPlaceTime);
    r.Required("itemOffsetAtPlace", s.itemOffsetAtPlace);
    r.Required("jumpToPlacePower", s.jumpToPlacePower);
    r.Required("itemScaleWhenPlaced", s.itemScaleWhenPlaced);
    r.Required("itemScaleTimeWhenKicked", s.itemScaleTimeWhenKicked);
    r.Required("punchScaleTimeWhenClicked", s.punchScaleTimeWhenClicked);
    r.Required("itemScaleWhenSelected", s.itemScaleWhenSelected);
    r.Required("itemScaleTimeWhenSelected", s.itemScaleTimeWhenSelected);
    // The data gives a plain layer number while the struct keeps a bit mask: the default 3 becomes
    // 1 << 3 = 8. The range check holds the shift within the 32 bits of the mask.
    int layer = 3;
    r.Optional("itemsLayer", layer);
    if (layer < 0 || layer > 31) {
        r.Fail("itemsLayer", "must be a layer number from 0 to 31");
    }
    s.itemsLayer = 1u << layer;
}

}  // namespace game::items
