#include "game/frame/SaveAndLoadDataFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "game/frame/StoredDataJson.h"

namespace game {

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
}

void SaveAndLoadDataFeature::OnDisable() {
    _subscriptions.clear();
}

void SaveAndLoadDataFeature::TryLoadData() {
    if (!loadingEnabled || !_store || !_store->HasKey(preferencesKey)) {
        return;
    }
    auto text = _store->GetString(preferencesKey);
    if (!text) {
        return;
    }
    std::string error;
    auto parsed = StoredDataJson::Parse(*text, error);
    if (!parsed) {
        // One bad write must never cost the player's progress: keep the text before a save can
        // overwrite it with fresh defaults.
        const bool kept = _store->SetString(UnreadableKey(), *text);
        engine::Log::Error("SaveAndLoadData: the stored record cannot be read ({}); starting from defaults{}",
                           error,
                           kept ? ", the unreadable text is kept under \"" + UnreadableKey() + "\"" : "");
        return;
    }
    if (parsed->dataVersion >= lastValidDataVersion) {
        data = std::move(*parsed);
        dataLoaded = true;
    } else {
        engine::Log::Info("SaveAndLoadData: the stored record of version {} is older than {}; starting anew",
                          parsed->dataVersion, lastValidDataVersion);
    }
}

void SaveAndLoadDataFeature::TrySaveData() {
    if (!savingEnabled) {
        return;
    }
    PrepareDataForSaving.Raise();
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
