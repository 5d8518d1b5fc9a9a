#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "engine/store/RecordMends.h"
#include "engine/store/RecordPart.h"
#include "game/frame/StoredData.h"

#include <optional>
#include <string>
#include <string_view>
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
// background or quits, and at the end of any frame in which a hub asked for it (RequestSave). Every
// persisting hub copies its fields in on PrepareDataForSaving. A stored text it cannot use whole
// (damaged, partly bad, dropped by the version gate, or with a value a hub mended as it took it in)
// is kept under a key of its own before a save can replace it; a store it cannot read, or cannot keep
// a text aside in, gets no save this session.
//
// Loading mends what one bad value would otherwise spread to the rest of the record: a bad
// dataVersion reads as the oldest version accepted (the gate would drop everything), and in a record
// that holds progress a bad sessionsCount reads as 1 (a returning player: the first launch's grants
// would overwrite the coins) and a bad completeLevelsCount as 1 (past the tutorial, whose fresh first
// level would drop the unfinished one).
class SaveAndLoadDataFeature : public engine::Component,
                               public engine::Describable,
                               public engine::RecordMends {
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
    // Raised by any hub right after a lasting change; the record is written once at the end of that
    // frame, however often it was raised.
    engine::Event<> RequestSave;

    // A subsystem's part of the record with the two save events, for its installer.
    template <class Fields>
    engine::RecordPart<Fields> Part() {
        return {data, PrepareDataForSaving, RequestSave};
    }

    // The n-th key (from 1) under which a stored text the game could not use whole is kept.
    std::string KeptAsideKey(int n) const;

    // Loads the record when one is stored and acceptable; otherwise the authored defaults stay.
    void TryLoadData();
    // Lets every hub write into the record, then writes it as one JSON text.
    void TrySaveData();

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // A hub mended a value of the loaded record: the text as stored is kept aside (once).
    void Mended(std::string_view what) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadText(const std::string& text);
    void MendVersion(StoredData& record, std::vector<std::string>& faults) const;
    void MendStartCounts(StoredData& record, std::vector<std::string>& faults) const;
    // Anything a player has earned or chosen: the record differs from the authored defaults in a
    // field other than the store's own, the install time and the two start counts.
    bool HoldsProgress(const StoredData& record) const;
    // Keeps the text under the first free kept-aside key (once: a copy already kept is not kept again).
    // When it cannot, saving is switched off for the session, so the stored text stays where it is.
    void KeepAside(const std::string& text, std::string_view why);
    void StopSavingForTheSession(std::string_view why);
    void SaveIfRequested();

    engine::PreferencesStore* _store;
    // The text loaded at start-up, until it is kept aside or the first save replaces it.
    std::optional<std::string> _loadedText;
    bool _saveRequested = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
