#pragma once

#include "engine/tween/Curve.h"
#include "game/collect/EnumStuff.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
class DataReader;
}

namespace game::collect {

// How one kind flies.
struct StuffSettings {
    EnumStuff type = EnumStuff::None;
    float objectsPerStuff = 1.0f;  // icons per unit of the amount (0.1: one icon per 10 units)
    // The flying icon, a UI node as the layout document writes one.
    nlohmann::json iconTemplate = nlohmann::json::object();
    bool showText = true;     // whether the "+N" label shows for this kind
    float startScale = 1.0f;  // the icon's scale when it appears; it grows to 1 on the way
};

// The flying rewards' authored values (the "collectStuffEffect" section of data/progression.json).
struct CollectStuffEffectSettings {
    float delayBetweenSpawn = 0.08f;   // game seconds between two icons of one effect
    float iconBounceScaleTime = 0.2f;  // the destination's bounce, half up and half down
    float iconMaxScale = 1.3f;
    engine::Curve moveEase = engine::Curve::Named(engine::Ease::InOutSine);
    float moveTime = 0.6f;  // game seconds of one icon's flight
    // At most this many icons fly for one effect; their shares still add up to the amount.
    int maxObjects = 10;
    std::vector<StuffSettings> stuffs;
    float textFadeTime = 0.3f;
    float textHideDelay = 0.8f;
    float textMoveTime = 1.0f;
    float textMoveY = 60.0f;  // canvas units the label rises
    float textShowTime = 0.2f;

    // The first row of the kind; null when it has none.
    const StuffSettings* Find(EnumStuff stuff) const;
};

// Checks every value: times from 0 to the effect bound, objectsPerStuff above 0, a row for every
// kind but None and none twice, icon templates that are UI nodes. A fault is a DataError naming the
// field.
void Read(engine::DataReader& r, StuffSettings& s);
void Read(engine::DataReader& r, CollectStuffEffectSettings& s);

}  // namespace game::collect
