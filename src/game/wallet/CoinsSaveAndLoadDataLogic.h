#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::wallet {

class CoinsFeature;
struct WalletStoredFields;

// Copies the balance between the coins hub and the wallet's part of the stored record: from the
// record when enabled (a negative stored balance is taken as 0, with a warning), into it on
// `prepareDataForSaving` and when disabled. Every change of the balance asks for a save
// (`requestSave`), so a spend or a reward is written at the end of its frame.
class CoinsSaveAndLoadDataLogic : public engine::Component {
public:
    CoinsSaveAndLoadDataLogic(WalletStoredFields& record, engine::Event<>& prepareDataForSaving,
                              engine::Event<>& requestSave);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    CoinsFeature* _coins = nullptr;
    WalletStoredFields& _record;
    engine::Event<>& _prepareDataForSaving;
    engine::Event<>& _requestSave;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
