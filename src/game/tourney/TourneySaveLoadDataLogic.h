#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/tourney/TourneyStoredFields.h"
#include "game/wallet/WalletStoredFields.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}
namespace game::items {
class ItemsFeature;
}
namespace game::wallet {
class LivesFeature;
}

namespace game::tourney {

class TourneyFeature;

// Copies the six stored fields between the hub and the record: from it when enabled (a negative
// counter is taken as 0, with a log line), into it on prepareDataForSaving and when disabled; the
// player's name and country are the names logics' to write, and the hub follows the record there. Every
// change of them, and the prize, asks for a save. A save in the second between a tourney's last match and its
// end holds the outcome already (a win counted with its prize, a loss with its life), as the end will make
// it: a game closed in that second keeps it, and the end then counts nothing twice.
class TourneySaveLoadDataLogic : public engine::Component {
public:
    TourneySaveLoadDataLogic(engine::RecordPart<TourneyStoredFields> record,
                             engine::RecordPart<wallet::WalletStoredFields> wallet)
        : _record(record), _wallet(wallet) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Pending { None, Won, Lost };

    void CopyFromRecord();
    void CopyToRecord();
    void NotePendingOutcome(bool opponentAhead);
    void WritePendingOutcome();

    TourneyFeature* _tourney = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    wallet::LivesFeature* _lives = nullptr;
    engine::RecordPart<TourneyStoredFields> _record;
    engine::RecordPart<wallet::WalletStoredFields> _wallet;
    Pending _pending = Pending::None;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
