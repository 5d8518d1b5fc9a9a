#include "engine/core/FieldVisitor.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/frame/StoredDataJson.h"

namespace game {

void SaveAndLoadDataFeature::Describe(engine::FieldVisitor& visitor) const {
    // The persisting logics copy their hubs' fields into the record here, as before a save; the
    // hub itself stays as it is and nothing is written.
    PrepareDataForSaving.Raise();
    StoredData record = data;
    record.dataVersion = dataVersion;
    visitor.Json("record", StoredDataJson::ToJson(record));
    visitor.Bool("dataLoaded", dataLoaded);
}

}  // namespace game
