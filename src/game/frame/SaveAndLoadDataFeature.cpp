/*
 * Keeps the game's stored record: TryLoadData replaces the authored defaults with a usable stored
 * text, and each write of the record goes through TrySaveData, on pause, on quit or at the end of
 * a frame with a request. A text that cannot be used whole is first copied under another key by
 * KeepAside. When the store cannot be read or the copy cannot be made, savingEnabled is switched
 * off, and that flag is what keeps later saves from replacing the stored text.
 */
#include "game/frame/SaveAndLoadDataFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "game/frame/StoredDataJson.h"

#include <fmt/format.h>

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
    // With a limit of 1.0, a record of version 0.9 is dropped and one of exactly 1.0 is accepted.
    if (parsed->dataVersion < lastValidDataVersion) {
        engine::Log::Info("SaveAndLoadData: the stored record of version {} is older than {}; starting anew",
                          parsed->dataVersion, lastValidDataVersion);
        KeepAside(text, "the version gate drops it");
        return;
    }
    for (const auto& fault : faults) {
        engine::Log::Warning("SaveAndLoadData: stored record: {}", fault);
    }
    // The record is still used, with defaults in place of the bad values. The next save would
    // write those defaults over the original text, hence the copy made first.
    if (!faults.empty()) {
        KeepAside(text, "some of its values were bad");
    }
    // This replaces the list pointers as well, so a pointer taken from data before the load no
    // longer refers to the record's list.
    data = std::move(*parsed);
    dataLoaded = true;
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
    // The handlers copy their fields into data, so this must come before the record is serialized.
    // The version is set after them, so an accepted older record is written back with the current
    // version.
    PrepareDataForSaving.Raise();
    data.dataVersion = dataVersion;
    // A failed write is only logged; the record stays in memory for the next save.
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
