#include "game/frame/SaveAndLoadDataFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "game/frame/StoredDataJson.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

// Copying the defaults copies only the pointers to their lists, so the body gives each list an
// object of its own. The lists are dereferenced there and must not be null in the settings.
SaveAndLoadDataFeature::SaveAndLoadDataFeature(const SaveAndLoadSettings& settings,
                                               engine::PreferencesStore* store)
    : preferencesKey(settings.preferencesKey),
      data(settings.defaults),
      dataVersion(settings.dataVersion),
      lastValidDataVersion(settings.lastValidDataVersion),
      loadingEnabled(settings.loadingEnabled),
      savingEnabled(settings.savingEnabled),
      _store(store) {
    // The authored defaults must not share their lists with the settings they came from.
    data.itemPairsToGenerate =
        std::make_shared<std::vector<ItemPairLocalData>>(*settings.defaults.itemPairsToGenerate);
    data.itemsGroupsIdsAtPlaces =
        std::make_shared<std::vector<int>>(*settings.defaults.itemsGroupsIdsAtPlaces);
    data.purchases.products =
        std::make_shared<std::vector<ProductLocalData>>(*settings.defaults.purchases.products);
}

void SaveAndLoadDataFeature::Awake() {}

void SaveAndLoadDataFeature::OnEnable() {
    auto& runtime = scene().runtime();
    _subscriptions.push_back(
        runtime.OnApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); }));
    _subscriptions.push_back(runtime.OnApplicationQuit.Subscribe([this] { OnApplicationQuit(); }));
    // A request only sets a flag; the write waits for OnFrameEnd, when the changes made during the
    // frame are complete.
    _subscriptions.push_back(RequestSave.Subscribe([this] { _saveRequested = true; }));
    _subscriptions.push_back(runtime.OnFrameEnd.Subscribe([this] { SaveIfRequested(); }));
}

void SaveAndLoadDataFeature::OnDisable() {
    _subscriptions.clear();
}

// With the key "LocalData", n = 1 gives "LocalData.kept.1".
std::string SaveAndLoadDataFeature::KeptAsideKey(int n) const {
    return fmt::format("{}.kept.{}", preferencesKey, n);
}

// There are three outcomes: a failed read stops saving, a found text is loaded, and an absent key
// is a first start, where the defaults stay and saving stays on.
void SaveAndLoadDataFeature::TryLoadData() {
    if (!loadingEnabled || !_store) {
        return;
    }
    const engine::StoredValue stored = _store->Read(preferencesKey);
    if (stored.Failed()) {
        // Not a first start: a save now would write defaults over a record we merely failed to see.
        StopSavingForTheSession("the stored record could not be read");
        return;
    }
    if (stored.Found()) {
        LoadText(stored.text);
    }
}

void SaveAndLoadDataFeature::LoadText(const std::string& text) {
    std::string error;
    std::vector<std::string> faults;
    auto parsed = StoredDataJson::Parse(text, error, &faults);
    if (!parsed) {
        engine::Log::Error("SaveAndLoadData: the stored record cannot be read ({}); starting from defaults",
                           error);
        KeepAside(text, "it cannot be read");
        return;
    }
    MendVersion(*parsed, faults);
    if (parsed->dataVersion < lastValidDataVersion) {
        engine::Log::Info("SaveAndLoadData: the stored record of version {} is older than {}; starting anew",
                          parsed->dataVersion, lastValidDataVersion);
        KeepAside(text, "the version gate drops it");
        return;
    }
    MendStartCounts(*parsed, faults);
    for (const auto& fault : faults) {
        engine::Log::Warning("SaveAndLoadData: stored record: {}", fault);
    }
    _loadedText = text;
    if (!faults.empty()) {
        KeepAside(text, "some of its values were bad");
        _loadedText.reset();
    }
    data = std::move(*parsed);
    dataLoaded = true;
}

namespace {

// The fault lines of the field `key` itself ("sessionsCount must be an integer; ...").
bool HasFaultOf(const std::vector<std::string>& faults, std::string_view key) {
    return std::any_of(faults.begin(), faults.end(), [key](const std::string& fault) {
        return fault.size() > key.size() && fault.compare(0, key.size(), key) == 0 &&
               fault[key.size()] == ' ';
    });
}

// Replaces the field's fault line, which would say it takes its default, by what it is read as.
void Reword(std::vector<std::string>& faults, std::string_view key, const std::string& readAs) {
    for (auto& fault : faults) {
        if (fault.size() > key.size() && fault.compare(0, key.size(), key) == 0 && fault[key.size()] == ' ') {
            const auto cut = fault.find("; it takes its default");
            fault = fmt::format("{}; {}", fault.substr(0, cut), readAs);
        }
    }
}

}  // namespace

void SaveAndLoadDataFeature::MendVersion(StoredData& record, std::vector<std::string>& faults) const {
    if (HasFaultOf(faults, "dataVersion")) {
        record.dataVersion = lastValidDataVersion;
        Reword(faults, "dataVersion",
               fmt::format("it is read as the oldest version accepted, {}", lastValidDataVersion));
    }
}

void SaveAndLoadDataFeature::MendStartCounts(StoredData& record, std::vector<std::string>& faults) const {
    const bool sessionsBad = HasFaultOf(faults, "sessionsCount") || record.sessionsCount < 1;
    const bool levelsBad = HasFaultOf(faults, "completeLevelsCount") || record.completeLevelsCount < 0;
    if (!sessionsBad && !levelsBad) {
        return;
    }
    StoredData probe = record;
    if (levelsBad) {
        probe.completeLevelsCount = data.completeLevelsCount;
    }
    if (!HoldsProgress(probe)) {
        // Nothing to lose: the first launch's grants are what this player needs. A negative count
        // would never reach the first launch's 1.
        if (record.sessionsCount < 0) {
            faults.push_back(
                fmt::format("sessionsCount {} is below 0; the record holds no progress, so it "
                            "reads as 0 (a first launch)",
                            record.sessionsCount));
            record.sessionsCount = 0;
        }
        return;
    }
    if (sessionsBad) {
        const std::string why = "the record holds progress, so it reads as 1 (a returning player)";
        if (HasFaultOf(faults, "sessionsCount")) {
            Reword(faults, "sessionsCount", why);
        } else {
            faults.push_back(fmt::format("sessionsCount is {}; {}", record.sessionsCount, why));
        }
        record.sessionsCount = 1;
    }
    if (levelsBad) {
        const std::string why = "the record holds progress, so it reads as 1 (past the tutorial)";
        if (HasFaultOf(faults, "completeLevelsCount")) {
            Reword(faults, "completeLevelsCount", why);
        } else {
            faults.push_back(fmt::format("completeLevelsCount is {}; {}", record.completeLevelsCount, why));
        }
        record.completeLevelsCount = 1;
    }
}

bool SaveAndLoadDataFeature::HoldsProgress(const StoredData& record) const {
    // Field by field as a save would write them, with the fields that say nothing of progress alike:
    // a field holds progress when it differs both from an empty record and from the authored
    // defaults (a record of the first launch's volumes alone holds none).
    const auto comparable = [](StoredData d) {
        const StoredData empty;
        d.prevBundleVersion = empty.prevBundleVersion;
        d.currentBundleVersion = empty.currentBundleVersion;
        d.dataVersion = empty.dataVersion;
        d.installTime = empty.installTime;
        d.sessionsCount = empty.sessionsCount;
        d.lives.clockSetBackTicks = empty.lives.clockSetBackTicks;
        d.lives.clockSeenTicks = empty.lives.clockSeenTicks;
        return StoredDataJson::ToJson(d);
    };
    const auto fields = comparable(record);
    const auto empty = comparable(StoredData{});
    const auto authored = comparable(data);
    for (const auto& [key, value] : fields.items()) {
        if (value != empty[key] && value != authored[key]) {
            return true;
        }
    }
    return false;
}

void SaveAndLoadDataFeature::Mended(std::string_view what) {
    if (!_loadedText) {
        return;
    }
    KeepAside(*_loadedText, fmt::format("{} was mended as it loaded", what));
    _loadedText.reset();
}

// Walks the numbered keys from 1 and stops at the first that holds this same text or is free. If
// "LocalData.kept.1" holds another text and the second key is free, the text goes to the second. A
// failed read, a failed write or running out of keys all end in the call at the bottom.
void SaveAndLoadDataFeature::KeepAside(const std::string& text, std::string_view why) {
    // Only a guard against a store that finds a value under every key; real damage is rare.
    constexpr int kMaxKept = 10000;
    for (int n = 1; n <= kMaxKept; ++n) {
        const std::string key = KeptAsideKey(n);
        const engine::StoredValue kept = _store->Read(key);
        // A key that cannot be read may hold an earlier text, so it is not taken as free.
        if (kept.Failed()) {
            break;
        }
        if (kept.Found() && kept.text == text) {
            engine::Log::Info("SaveAndLoadData: the stored record ({}) is already kept under \"{}\"", why,
                              key);
            return;
        }
        if (!kept.Found()) {
            if (!_store->SetString(key, text)) {
                break;
            }
            engine::Log::Warning("SaveAndLoadData: the stored record ({}) is kept under \"{}\"", why, key);
            return;
        }
    }
    StopSavingForTheSession("the stored record could not be kept aside");
}

void SaveAndLoadDataFeature::StopSavingForTheSession(std::string_view why) {
    savingEnabled = false;
    engine::Log::Error("SaveAndLoadData: {}; nothing is saved this session, so it stays as it is", why);
}

void SaveAndLoadDataFeature::SaveIfRequested() {
    if (_saveRequested) {
        // Cleared here too because TrySaveData returns early when saving is off, and the request
        // would otherwise come back every frame.
        _saveRequested = false;
        TrySaveData();
    }
}

void SaveAndLoadDataFeature::TrySaveData() {
    if (!savingEnabled) {
        return;
    }
    // A save for any reason also answers the requests of this frame.
    _saveRequested = false;
    PrepareDataForSaving.Raise();
    // The hubs take their fields in before the first frame ends; from the first save on, a mend is
    // of what play made, not of the stored text.
    _loadedText.reset();
    data.dataVersion = dataVersion;
    if (!_store || !_store->SetString(preferencesKey, StoredDataJson::Serialize(data))) {
        engine::Log::Error("SaveAndLoadData: the record could not be written");
    }
}

void SaveAndLoadDataFeature::OnApplicationPause(bool paused) {
    // The desktop window going to the background stands for a phone app being paused.
    if (paused) {
        TrySaveData();
    }
}

void SaveAndLoadDataFeature::OnApplicationQuit() {
    TrySaveData();
}

}  // namespace game
