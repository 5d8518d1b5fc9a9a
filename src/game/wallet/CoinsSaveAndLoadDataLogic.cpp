/*
 * Moves the coin balance between the hub and the stored record. Enabling loads first and
 * subscribes after; from then on a change only raises the save request, and the number itself is
 * copied when the save is being prepared.
 */
#include "game/wallet/CoinsSaveAndLoadDataLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/WalletStoredFields.h"

namespace game::wallet {

CoinsSaveAndLoadDataLogic::CoinsSaveAndLoadDataLogic(WalletStoredFields& record,
                                                     engine::Event<>& prepareDataForSaving,
                                                     engine::Event<>& requestSave)
    : _record(record), _prepareDataForSaving(prepareDataForSaving), _requestSave(requestSave) {}

void CoinsSaveAndLoadDataLogic::Awake() {
    _coins = scene().Find<CoinsFeature>();
}

void CoinsSaveAndLoadDataLogic::OnEnable() {
    CopyFromRecord();
    _subscriptions.push_back(_prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    _subscriptions.push_back(_coins->OnCoinsSet.Subscribe([this] { _requestSave.Raise(); }));
}

void CoinsSaveAndLoadDataLogic::OnDisable() {
    _subscriptions.clear();
    // Changes made since the last save preparation exist only in the hub until this copy.
    CopyToRecord();
}

void CoinsSaveAndLoadDataLogic::CopyFromRecord() {
    if (_record.coins < 0) {
        engine::Log::Warning("Coins: the record holds {} coins; taken as 0", _record.coins);
        _record.coins = 0;
        engine::RecordMends::Report(scene(), "coins");
    }
    // The fields are written directly, so loading raises no event and asks for no save. The shown
    // balance starts equal, as no coins are in flight yet.
    _coins->coins = _record.coins;
    _coins->coinsVisible = _coins->coins;
}

void CoinsSaveAndLoadDataLogic::CopyToRecord() {
    _record.coins = _coins->coins;
}

}  // namespace game::wallet
