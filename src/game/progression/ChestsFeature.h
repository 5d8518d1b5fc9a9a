#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/progression/ChestData.h"
#include "game/progression/ChestProgressViewRefs.h"
#include "game/progression/ChestsSettings.h"
#include "game/progression/ProgressionStoredFields.h"

#include <string>
#include <vector>

namespace game::collect {
class CollectStuffEffectFeature;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::progression {

// The hub of the chests: each chest's real and shown progress, the chest the reward view opens, and
// the requests the chests logic carries out. It keeps its own part of the stored record: the real
// progress of each chest, copied in when enabled (entries of no known chest or repeated are
// dropped, the first counting; a negative progress is taken as 0; each with a log line), out on
// prepareDataForSaving and when disabled; every applied change asks for a save, so a chest's reward
// and the chest's decrease are written together. A save in the second before a classic level
// completes holds that level's share of the levels chest already. The shown progress is never
// stored: it starts equal to the real one. While enabled it answers the console's "AddStarsToChest"
// and "AddLevelsToChest".
class ChestsFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"chests": every chest's progress, the chest to open, whether one is full, and the lobby
    // views' catch-up of the stars chest.
    void Describe(engine::FieldVisitor& visitor) const override;

    ChestsFeature(ChestsSettings settings, ChestsRefs refs,
                  engine::RecordPart<ProgressionStoredFields> record);

    std::vector<ChestData> chestsDatas;
    EnumChest chestToOpen = EnumChest::None;
    ChestsRefs refs;
    ChestsSettings settings;

    // Requests, carried out by the chests logic: add to a progress, to a shown progress; give a
    // chest's reward and take one chest's worth off.
    engine::Event<EnumChest, int> OnChangeProgress;
    engine::Event<EnumChest, int> OnChangeVisualProgress;
    engine::Event<EnumChest> OnGiveReward;
    // The change actually made.
    engine::Event<EnumChest, int> OnProgressChanged;
    engine::Event<EnumChest, int> OnVisualProgressChanged;

    // The chest's entry; null when no change has touched the kind.
    const ChestData* Find(EnumChest chest) const;
    // The entry, appended with both progresses 0 when there is none.
    ChestData& Entry(EnumChest chest);
    int Progress(EnumChest chest) const;
    int VisualProgress(EnumChest chest) const;
    // The chest's real progress holds a full chest.
    bool IsFull(EnumChest chest) const;
    bool AnyFull() const;

    // The console: adds progressToAddToChest to the chest and flies that many icons into its view.
    std::string AddToChestFromConsole(EnumChest chest);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    collect::CollectStuffEffectFeature* _collect = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    engine::RecordPart<ProgressionStoredFields> _record;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::progression
