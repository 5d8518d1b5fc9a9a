#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::items {
class ItemsFeature;
}

namespace game::levels {

class LevelsFeature;
struct BoardStoredFields;

// Copies the level hub's lasting fields between the hub and the board's part of the stored record.
// The two level lists are not copied but shared, so the record always holds the level as it is being
// played. The record is loaded before this logic is enabled; `prepareDataForSaving` is the store's
// call to write into the record. It asks for a save (`requestSave`) on every level state, when the
// extra place opens and after every match, so progress is written when it is made. A level whose
// board is cleared and whose completion is still pending is written as complete already.
class LevelsSaveLoadDataLogic : public engine::Component {
public:
    LevelsSaveLoadDataLogic(BoardStoredFields& record, engine::Event<>& prepareDataForSaving,
                            engine::Event<>& requestSave);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    BoardStoredFields& _record;
    engine::Event<>& _prepareDataForSaving;
    engine::Event<>& _requestSave;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
