/*
 * Holds the chests' progress at run time and moves it between the stored record and chestsDatas.
 * Enabling copies the record in; each save and disabling copy it out, rebuilding the stored list
 * from chestsDatas. Changes are only requested here through events, and OnProgressChanged in turn
 * asks for a save.
 */
#include "game/progression/ChestsFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/services/DebugConsole.h"
#include "engine/store/RecordMends.h"
#include "game/board/LevelsFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::progression {
namespace {

constexpr const char* kAddStars = "AddStarsToChest";
constexpr const char* kAddLevels = "AddLevelsToChest";

}  // namespace

ChestsFeature::ChestsFeature(ChestsSettings settings_, ChestsRefs refs_,
                             engine::RecordPart<ProgressionStoredFields> record)
    : refs(std::move(refs_)), settings(std::move(settings_)), _record(record) {}

void ChestsFeature::Awake() {
    _collect = scene().Find<collect::CollectStuffEffectFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void ChestsFeature::OnEnable() {
    // The copy in comes before the subscriptions: a save answered earlier would replace the
    // record's chests with whatever chestsDatas held.
    CopyFromRecord();
    _subscriptions.push_back(_record.prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    // Only a change of the real progress asks for a save; the shown one has no place in the
    // record.
    _subscriptions.push_back(
        OnProgressChanged.Subscribe([this](EnumChest, int) { _record.requestSave.Raise(); }));
    if (auto* console = scene().runtime().console) {
        console->Register(kAddStars, 0, "", [this](const std::vector<int>&) {
            return AddToChestFromConsole(EnumChest::Stars);
        });
        console->Register(kAddLevels, 0, "", [this](const std::vector<int>&) {
            return AddToChestFromConsole(EnumChest::Levels);
        });
    }
}

void ChestsFeature::OnDisable() {
    if (auto* console = scene().runtime().console) {
        console->Unregister(kAddStars);
        console->Unregister(kAddLevels);
    }
    // This ends the copying on a save, so the last progress is written out by hand below.
    _subscriptions.clear();
    CopyToRecord();
}

void ChestsFeature::CopyFromRecord() {
    chestsDatas.clear();
    bool mended = false;
    for (ChestLocalData& stored : _record.fields.chests) {
        if (stored.chest != EnumChest::Stars && stored.chest != EnumChest::Levels) {
            engine::Log::Warning("Chests: the record holds an entry of no known chest; ignored");
            mended = true;
            continue;
        }
        // Find searches the entries taken so far, which is why the first of two wins.
        if (Find(stored.chest)) {
            engine::Log::Warning("Chests: the record holds the {} chest twice; the first counts",
                                 ToString(stored.chest));
            mended = true;
            continue;
        }
        int progress = stored.progress;
        if (progress < 0) {
            engine::Log::Warning("Chests: the record holds a progress of {} for the {} chest; taken as 0",
                                 progress, ToString(stored.chest));
            progress = 0;
            mended = true;
        }
        chestsDatas.emplace_back(stored.chest, progress, progress);
    }
    // The record is rewritten only after the loop, since CopyToRecord clears the very list the
    // loop walks.
    if (mended) {
        engine::RecordMends::Report(scene(), "chests");
        CopyToRecord();
    }
}

void ChestsFeature::CopyToRecord() {
    auto& stored = _record.fields.chests;
    stored.clear();
    for (const ChestData& data : chestsDatas) {
        stored.push_back(ChestLocalData{data.chest, data.progress});
    }
    // The extra level goes into the stored copy only. With a progress of 4 the record gets 5 while
    // chestsDatas keeps 4, and a second save in that time writes 5 again, not 6, because the list
    // is rebuilt each time.
    if (_levels && _levels->levelCompletionPending) {
        // Killed in the completion's second, the levels chest must not lose that level's share.
        const auto it = std::find_if(stored.begin(), stored.end(),
                                     [](const ChestLocalData& d) { return d.chest == EnumChest::Levels; });
        // A levels chest without an entry yet gets one here, so its first level is stored as 1.
        ChestLocalData& entry =
            it != stored.end() ? *it : stored.emplace_back(ChestLocalData{EnumChest::Levels, 0});
        entry.progress = engine::SaturatingAdd(entry.progress, 1);
    }
}

const ChestData* ChestsFeature::Find(EnumChest chest) const {
    const auto it = std::find_if(chestsDatas.begin(), chestsDatas.end(),
                                 [chest](const ChestData& data) { return data.chest == chest; });
    return it == chestsDatas.end() ? nullptr : &*it;
}

ChestData& ChestsFeature::Entry(EnumChest chest) {
    const auto it = std::find_if(chestsDatas.begin(), chestsDatas.end(),
                                 [chest](const ChestData& data) { return data.chest == chest; });
    // Appending may move the vector's elements, so a reference or pointer got earlier from Entry
    // or Find must not be used after a call that adds a chest.
    return it != chestsDatas.end() ? *it : chestsDatas.emplace_back(chest);
}

int ChestsFeature::Progress(EnumChest chest) const {
    const ChestData* data = Find(chest);
    return data ? data->progress : 0;
}

int ChestsFeature::VisualProgress(EnumChest chest) const {
    const ChestData* data = Find(chest);
    return data ? data->visualProgress : 0;
}

// A chest without a row in the settings is never full, whatever its progress.
bool ChestsFeature::IsFull(EnumChest chest) const {
    const ChestSettings* row = settings.Find(chest);
    return row && Progress(chest) >= row->maxProgress;
}

bool ChestsFeature::AnyFull() const {
    return IsFull(EnumChest::Stars) || IsFull(EnumChest::Levels);
}

// The real progress is only requested through the event, while the icons are started directly and
// are left out when the scene has no collect feature. The text returned names the amount asked
// for, not the change made.
std::string ChestsFeature::AddToChestFromConsole(EnumChest chest) {
    const int amount = settings.progressToAddToChest;
    OnChangeProgress.Raise(chest, amount);
    if (_collect) {
        _collect->CollectStuff(
            chest == EnumChest::Stars ? collect::EnumStuff::Stars : collect::EnumStuff::Levels, amount);
    }
    return fmt::format("{} added to the {} chest", amount, ToString(chest));
}

}  // namespace game::progression
