#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/frame/StoredData.h"

#include <string>
#include <vector>

namespace engine {
class PreferencesStore;
}

namespace game {

// Values authored on the store component (data/store.json).
struct SaveAndLoadSettings {
    std::string preferencesKey = "LocalData";
    float dataVersion = 1.0f;
    float lastValidDataVersion = 1.0f;
    bool loadingEnabled = true;
    bool savingEnabled = true;
    StoredData defaults;  // non-default starting values of the record
};

// Owns the stored record: loads it once at start-up and writes it when the application goes to the
// background or quits. Every persisting hub copies its fields in on PrepareDataForSaving.
class SaveAndLoadDataFeature : public engine::Component, public engine::Describable {
public:
    // "record": what a save would write now (the hubs copy their fields in on
    // PrepareDataForSaving, nothing is written); "dataLoaded".
    void Describe(engine::FieldVisitor& visitor) const override;

    explicit SaveAndLoadDataFeature(const SaveAndLoadSettings& settings, engine::PreferencesStore* store);

    std::string preferencesKey;
    StoredData data;
    bool dataLoaded = false;
    float dataVersion;
    float lastValidDataVersion;
    bool loadingEnabled;
    engine::Event<> PrepareDataForSaving;
    bool savingEnabled;

    // Key under which a stored text that could not be read is kept before anything overwrites it.
    std::string UnreadableKey() const { return preferencesKey + ".unreadable"; }

    // Loads the record when one is stored and acceptable; otherwise the authored defaults stay.
    void TryLoadData();
    // Lets every hub write into the record, then writes it as one JSON text.
    void TrySaveData();

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::PreferencesStore* _store;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
