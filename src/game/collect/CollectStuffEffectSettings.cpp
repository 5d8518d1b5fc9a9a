/*
 * Reads and checks the authored values of the flying rewards, and looks up the row of a kind. One
 * Read takes a single kind's row, the other the whole section. Checks that tie several values
 * together come after those values are read, so the order of the calls matters. The duplicate and
 * completeness checks give CollectStuff exactly one row for each kind that flies.
 */
#include "game/collect/CollectStuffEffectSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <fmt/format.h>

namespace game::collect {
namespace {

using engine::DataChecks;
constexpr float kEffect = DataChecks::kMostEffectSeconds;

}  // namespace

const StuffSettings* CollectStuffEffectSettings::Find(EnumStuff stuff) const {
    for (const StuffSettings& row : stuffs) {
        if (row.type == stuff) {
            return &row;
        }
    }
    return nullptr;
}

void Read(engine::DataReader& r, StuffSettings& s) {
    r.Required("type", s.type);
    if (s.type == EnumStuff::None) {
        r.Fail(r.Field("type"), "must name a kind that flies, not None");
    }
    // Above 0: an icon per unit of 1 / objectsPerStuff; at most one icon per unit.
    DataChecks::Number(r, "objectsPerStuff", s.objectsPerStuff, 0.0f, 1.0f, DataChecks::From::AboveZero);
    // Has is asked first, so at() is not reached for a missing key.
    if (!r.Has("iconTemplate") || !r.Node().at("iconTemplate").is_object()) {
        r.Fail(r.Field("iconTemplate"), "must be a UI node");
    }
    s.iconTemplate = r.Node().at("iconTemplate");
    r.Required("showText", s.showText);
    DataChecks::Number(r, "startScale", s.startScale, 0.0f, 10.0f);
}

void Read(engine::DataReader& r, CollectStuffEffectSettings& s) {
    DataChecks::Seconds(r, "delayBetweenSpawn", s.delayBetweenSpawn, kEffect);
    DataChecks::Seconds(r, "iconBounceScaleTime", s.iconBounceScaleTime, kEffect);
    DataChecks::Number(r, "iconMaxScale", s.iconMaxScale, 0.0f, 10.0f);
    r.Required("moveEase", s.moveEase);
    DataChecks::Seconds(r, "moveTime", s.moveTime, kEffect);
    DataChecks::Count(r, "maxObjects", s.maxObjects, 1, 100);
    // The last icon of an effect sets off (maxObjects - 1) spawns after the first: the whole flight
    // stays within the effect bound.
    if (s.delayBetweenSpawn * static_cast<float>(s.maxObjects - 1) + s.moveTime > kEffect) {
        r.Fail(r.Field("maxObjects"),
               fmt::format("with delayBetweenSpawn and moveTime makes a flight of more than {} s", kEffect));
    }
    DataChecks::List(r, "stuffs", s.stuffs, 1, static_cast<size_t>(kStuffKinds));
    for (size_t i = 0; i < s.stuffs.size(); ++i) {
        // Find returns the first match, so a second row of the same kind would be silently
        // ignored. Comparing only with earlier rows reports the fault at the later one.
        for (size_t j = 0; j < i; ++j) {
            if (s.stuffs[j].type == s.stuffs[i].type) {
                r.Fail(r.Field(fmt::format("stuffs[{}].type", i)),
                       fmt::format("repeats {} (rows are looked up by kind)", ToString(s.stuffs[i].type)));
            }
        }
    }
    // Kinds run from 1, as None has no row. A kind added to the enum and to kStuffKinds therefore
    // needs a row in the data too.
    for (int kind = 1; kind < kStuffKinds; ++kind) {
        const auto stuff = static_cast<EnumStuff>(kind);
        if (!s.Find(stuff)) {
            r.Fail(r.Field("stuffs"), fmt::format("has no row for {}", ToString(stuff)));
        }
    }
    DataChecks::Seconds(r, "textFadeTime", s.textFadeTime, kEffect);
    DataChecks::Seconds(r, "textHideDelay", s.textHideDelay, kEffect);
    DataChecks::Seconds(r, "textMoveTime", s.textMoveTime, kEffect);
    DataChecks::Number(r, "textMoveY", s.textMoveY, -DataChecks::kMostMagnitude, DataChecks::kMostMagnitude);
    DataChecks::Seconds(r, "textShowTime", s.textShowTime, kEffect);
}

}  // namespace game::collect
