#include "game/board/LevelsGenerationLogic.h"

#include "engine/core/Log.h"
#include "engine/core/RandomStreams.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/board/ItemFactory.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>
#include <numeric>

namespace game::levels {

using items::EnumItemState;
using items::ItemModelTemplate;
using items::ItemRefs;
using ModelPtr = std::shared_ptr<const ItemModelTemplate>;

namespace {

// A theme draw that keeps failing means no remaining model can ever come up; stop rather than spin.
constexpr int kMaxThemeDraws = 10000;
// Room one item takes in the spawn zone, and the height between layers of items: a big level does not
// fit the zone in one layer, and items made inside each other burst apart and fly out of the box.
constexpr float kSpawnFootprint = 1.0f;
constexpr float kSpawnLayerHeight = 0.9f;

// The board's own stream: draws elsewhere never change which board a seed makes.
engine::RandomStream& BoardDraws(engine::Scene& scene) {
    return scene.runtime().random.Stream(engine::RandomStreams::kBoard);
}

// Tells the draw loop whether another draw can succeed: some candidate must carry a tag of the
// level whose chance is above 0. Tags and chances are parallel lists, so chances needs an entry
// for every tag.
bool AnyDrawableCandidate(const std::vector<ModelPtr>& candidates, const LevelSettings& level) {
    for (const auto& model : candidates) {
        for (size_t i = 0; i < level.itemTags.size(); ++i) {
            if (level.itemTags[i] == model->tag && level.chances[i] > 0.0f) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Start levels come once, then the cycled ones repeat. With 5 start and 10 cycled levels, n = 3
// gives 3, n = 15 gives 5 + 10 % 10 = 5, and n = 17 gives 5 + 12 % 10 = 7. Without cycled levels n
// itself is returned, which also avoids a division by 0.
int LevelsGenerationLogic::LevelIdFor(int n, int startCount, int cycledCount) {
    if (n < startCount || cycledCount <= 0) {
        return n;
    }
    return startCount + (n - startCount) % cycledCount;
}

// Counts finished rounds through the cycled levels: with 5 start and 10 cycled levels, n = 14
// gives 9 / 10 = 0 and n = 15 gives 10 / 10 = 1.
int LevelsGenerationLogic::LevelLoopIdFor(int n, int startCount, int cycledCount) {
    if (n < startCount || cycledCount <= 0) {
        return 0;
    }
    return (n - startCount) / cycledCount;
}

void LevelsGenerationLogic::Awake() {
    _levels = scene().Find<LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void LevelsGenerationLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { OnLastMatchedItemsSet(); }));
    _subscriptions.push_back(
        _items->OnItemStateSet.Subscribe([this](ItemRefs* item) { OnItemStateSet(item); }));
}

void LevelsGenerationLogic::OnDisable() {
    _subscriptions.clear();
}

// Runs on every state change, yet Generate acts only on Running and ClearSavedDescription only at
// the end of a classic level. The id comes first because an error logged during generation names
// it.
void LevelsGenerationLogic::OnLevelStateSet() {
    CalculateLevelId();
    Generate();
    ClearSavedDescription();
}

int LevelsGenerationLogic::LevelCounter() const {
    const bool tourneyCounter = _levels->currentLevelVsOpponent && _levels->state != EnumLevelState::Lobby;
    const auto& tourneys = _levels->OnGetTourneysCountPlayed;
    // A negative counter (an edited record) would name no level: it counts as the first one.
    return std::max(0,
                    tourneyCounter && tourneys.HasHandler() ? tourneys.Ask() : _levels->completeLevelsCount);
}

void LevelsGenerationLogic::CalculateLevelId() {
    const int n = LevelCounter();
    const int s = static_cast<int>(_levels->settings.startLevels.size());
    const int c = static_cast<int>(_levels->settings.cycledLevels.size());
    _levels->levelId = LevelIdFor(n, s, c);
    _levels->levelLoopId = LevelLoopIdFor(n, s, c);
}

// Picks the settings by the same rule as LevelIdFor. Once n passes the start levels, cycledLevels
// must hold at least one entry, since the index is a remainder by its size.
const LevelSettings& LevelsGenerationLogic::CurrentLevelSettings() const {
    const auto& settings = _levels->settings;
    const int n = LevelCounter();
    const int s = static_cast<int>(settings.startLevels.size());
    if (n < s) {
        return settings.startLevels[static_cast<size_t>(n)];
    }
    return settings
        .cycledLevels[static_cast<size_t>((n - s) % static_cast<int>(settings.cycledLevels.size()))];
}

void LevelsGenerationLogic::Generate() {
    if (_levels->state != EnumLevelState::Running) {
        return;
    }
    if (_levels->isLevelContinued) {
        _levels->DropUnusableSavedEntries();
        if (!_levels->CanRebuildSavedLevel()) {
            // Nothing of the saved level can be built here (a record of another build): the player
            // gets a fresh level rather than an empty board that never ends.
            engine::Log::Warning("Levels: the saved level cannot be rebuilt; a fresh level starts");
            _levels->isLevelContinued = false;
        }
    }
    if (!_levels->isLevelContinued && !_levels->currentLevelVsOpponent) {
        _levels->itemPairsToGenerate->clear();
    }
    const LevelSettings& level = CurrentLevelSettings();
    for (PlaceRefs* place : _levels->places) {
        place->item = nullptr;
    }
    std::vector<ItemRefs*> created;
    // The tutorial's board is kept out of the saved level: the tutorial starts afresh at every
    // launch, and its models are not among those a saved level can name.
    _tutorialBoard = !_levels->isLevelContinued && _levels->OnIsTutorialActive.Ask();
    if (_levels->isLevelContinued) {
        Rebuild(created);
    } else {
        GenerateFresh(level, created);
    }
    MixSpawnLayers(created);
    _levels->generatedItemsCount = 0;
    for (const auto& c : level.copiesCountList) {
        _levels->generatedItemsCount += c.copies * c.count;
    }
    if (_levels->currentLevelVsOpponent) {
        DropFirstTripleOfTourneyBoard(created);
    }
    _items->SetItems(std::move(created));
}

// Each tray id is struck off a working copy as an item takes it, and the copies left over go to
// the box. Places fill from 0 in the order of the saved groups, not of the saved tray: groups 0
// and 1 with 3 copies each and a tray of 1, 0, 1 give a tray of 0, 1, 1 and three items in the
// box.
void LevelsGenerationLogic::Rebuild(std::vector<ItemRefs*>& created) {
    std::vector<int> atPlaces = *_levels->itemsGroupsIdsAtPlaces;
    std::vector<int> putInTray;
    const auto& models = _levels->settings.models;
    const int capacity = static_cast<int>(_levels->places.size()) - (_levels->additionalPlaceOpened ? 0 : 1);
    int itemId = 0;
    // The saved description holds usable entries only (DropUnusableSavedEntries).
    for (const ItemPairLocalData& pair : *_levels->itemPairsToGenerate) {
        const ModelPtr& model = models[static_cast<size_t>(pair.modelId)];
        for (int copy = 0; copy < pair.copies; ++copy) {
            auto inTray = std::find(atPlaces.begin(), atPlaces.end(), pair.groupId);
            // A saved tray longer than the tray (a record from another build) puts the rest in the box.
            if (inTray != atPlaces.end() && static_cast<int>(putInTray.size()) < capacity) {
                const int placeIndex = static_cast<int>(putInTray.size());
                created.push_back(SpawnAtPlace(model, itemId + copy, pair.groupId, placeIndex));
                atPlaces.erase(inTray);
                putInTray.push_back(pair.groupId);
            } else {
                created.push_back(SpawnInBox(model, itemId + copy, pair.groupId));
            }
        }
        itemId += pair.copies;
    }
    // The saved tray lists what the tray now holds, nothing the rebuild could not put there.
    *_levels->itemsGroupsIdsAtPlaces = std::move(putInTray);
}

void LevelsGenerationLogic::GenerateFresh(const LevelSettings& level, std::vector<ItemRefs*>& created) {
    // The saved tray is the classic level's: a tourney leaves it for that level's return.
    if (!_levels->currentLevelVsOpponent) {
        _levels->itemsGroupsIdsAtPlaces->clear();
    }
    std::vector<ModelPtr> candidates;
    if (_tutorialBoard) {
        candidates = _levels->settings.modelsForTutorial;
    } else {
        for (const auto& model : _levels->settings.models) {
            if (!model->dontUse &&
                std::find(level.itemTags.begin(), level.itemTags.end(), model->tag) != level.itemTags.end()) {
                candidates.push_back(model);
            }
        }
    }
    int groupId = 0;
    int itemId = 0;
    for (const CopiesCount& copiesCount : level.copiesCountList) {
        for (int n = 0; n < copiesCount.count && !candidates.empty(); ++n) {
            std::vector<ModelPtr> ofTheme;
            for (int draws = 0; ofTheme.empty(); ++draws) {
                if (draws >= kMaxThemeDraws || !AnyDrawableCandidate(candidates, level)) {
                    engine::Log::Error(
                        "Levels: level {} cannot draw more groups from its themes; it has {} groups",
                        _levels->levelId, groupId);
                    candidates.clear();
                    break;
                }
                const items::EnumItemTag tag = BoardDraws(scene()).Weighted(level.itemTags, level.chances);
                std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(ofTheme),
                             [tag](const ModelPtr& m) { return m->tag == tag; });
            }
            if (ofTheme.empty()) {
                break;
            }
            // The upper end is excluded: the last of several candidates comes only once it is alone.
            const int m = static_cast<int>(ofTheme.size());
            const ModelPtr picked = ofTheme[static_cast<size_t>(BoardDraws(scene()).Range(0, m - 1))];
            candidates.erase(std::find(candidates.begin(), candidates.end(), picked));
            if (!_levels->currentLevelVsOpponent && !_tutorialBoard) {
                _levels->itemPairsToGenerate->emplace_back(ModelIndex(picked.get()), groupId,
                                                           copiesCount.copies);
            }
            for (int copy = 0; copy < copiesCount.copies; ++copy) {
                created.push_back(SpawnInBox(picked, itemId++, groupId));
            }
            ++groupId;
        }
    }
}

// Compares addresses, so it finds the very template that was picked. A tutorial model missing from
// settings.models gives -1, an entry that DropUnusableSavedEntries later removes.
int LevelsGenerationLogic::ModelIndex(const ItemModelTemplate* model) const {
    const auto& models = _levels->settings.models;
    for (size_t i = 0; i < models.size(); ++i) {
        if (models[i].get() == model) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Acts only when the number of triples divides by 3: 27 items are 9 triples and lose the first 3
// items, leaving 24, while 24 items are 8 triples and stay whole.
void LevelsGenerationLogic::DropFirstTripleOfTourneyBoard(std::vector<ItemRefs*>& created) {
    const int triples = static_cast<int>(created.size()) / 3;
    if (created.size() < 3 || triples % 3 != 0) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        scene().DestroyImmediate(created[static_cast<size_t>(i)]->gameObject());
    }
    created.erase(created.begin(), created.begin() + 3);
    _levels->generatedItemsCount -= 3;
}

ItemRefs* LevelsGenerationLogic::SpawnInBox(const ModelPtr& model, int itemId, int groupId) {
    const auto& s = _levels->settings;
    items::ItemFactory::Spawn spawn;
    spawn.model = model;
    spawn.itemId = itemId;
    spawn.groupId = groupId;
    // The height comes with the item's layer once the whole level is made (MixSpawnLayers).
    engine::RandomStream& random = BoardDraws(scene());
    // The zone is centred on x = 0 and z = 0. A braced list is evaluated left to right, which
    // fixes the order of the two draws; plain function arguments would not.
    spawn.position = {random.Range(-s.spawnZoneWidth / 2, s.spawnZoneWidth / 2), s.spawnZoneHeight,
                      random.Range(-s.spawnZoneLength / 2, s.spawnZoneLength / 2)};
    const int rx = random.Range(0, 360);
    const int ry = random.Range(0, 360);
    const int rz = random.Range(0, 360);
    spawn.rotation = {static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(rz)};
    return items::ItemFactory(scene(), _levels->refs.itemsParent, _items->settings).Create(spawn);
}

// The state Placed is what makes MixSpawnLayers leave the item where it is. placeIndex must name
// an existing place, as it is not checked here.
ItemRefs* LevelsGenerationLogic::SpawnAtPlace(const ModelPtr& model, int itemId, int groupId,
                                              int placeIndex) {
    PlaceRefs* place = _levels->places[static_cast<size_t>(placeIndex)];
    items::ItemFactory::Spawn spawn;
    spawn.model = model;
    spawn.itemId = itemId;
    spawn.groupId = groupId;
    spawn.state = EnumItemState::Placed;
    spawn.position = place->transform().Position() + _items->settings.itemOffsetAtPlace;
    spawn.place = place;
    return items::ItemFactory(scene(), _levels->refs.itemsParent, _items->settings).Create(spawn);
}

void LevelsGenerationLogic::MixSpawnLayers(const std::vector<ItemRefs*>& created) {
    std::vector<ItemRefs*> inBox;
    std::copy_if(created.begin(), created.end(), std::back_inserter(inBox),
                 [](const ItemRefs* item) { return item->state == EnumItemState::None; });
    const auto& s = _levels->settings;
    // With a 4 by 3 zone a layer takes 12 items, so slot 30 falls in layer 30 / 12 = 2, which is
    // 1.8 above the zone height. The minimum of 1 keeps that division valid for a tiny zone.
    const int perLayer =
        std::max(1, static_cast<int>(s.spawnZoneWidth * s.spawnZoneLength / kSpawnFootprint));
    // Slots are dealt at random: in spawn order the layers would stack the groups one on another, the
    // last ones made on top.
    std::vector<int> slots(inBox.size());
    std::iota(slots.begin(), slots.end(), 0);
    engine::RandomStream& random = BoardDraws(scene());
    for (size_t i = slots.size(); i > 1; --i) {
        const int j = random.Range(0, static_cast<int>(i));
        std::swap(slots[i - 1], slots[static_cast<size_t>(j)]);
    }
    for (size_t i = 0; i < inBox.size(); ++i) {
        glm::vec3 position = inBox[i]->transform().Position();
        position.y = s.spawnZoneHeight + static_cast<float>(slots[i] / perLayer) * kSpawnLayerHeight;
        inBox[i]->body->Teleport(position, inBox[i]->transform().Rotation());
    }
}

void LevelsGenerationLogic::OnItemStateSet(ItemRefs* item) {
    if (_tutorialBoard || _levels->currentLevelVsOpponent) {
        // The tutorial's even once it has ended within its level: no saved group fills its tray. A
        // tourney's tray is not stored: the saved tray stays the classic level's.
        return;
    }
    auto& atPlaces = *_levels->itemsGroupsIdsAtPlaces;
    if (item->state == EnumItemState::Placed) {
        atPlaces.push_back(item->groupId);
    }
    if (item->prevState == EnumItemState::Placed) {
        auto it = std::find(atPlaces.begin(), atPlaces.end(), item->groupId);
        if (it != atPlaces.end()) {
            atPlaces.erase(it);
        }
    }
}

void LevelsGenerationLogic::OnLastMatchedItemsSet() {
    if (_levels->OnIsTutorialActive.Ask() || _levels->currentLevelVsOpponent ||
        _items->lastMatchedItems.empty()) {
        return;
    }
    const int group = _items->lastMatchedItems.front()->groupId;
    auto& pairs = *_levels->itemPairsToGenerate;
    auto it = std::find_if(pairs.begin(), pairs.end(),
                           [group](const ItemPairLocalData& p) { return p.groupId == group; });
    if (it == pairs.end()) {
        return;
    }
    it->copies -= 3;
    if (it->copies <= 0) {
        pairs.erase(it);
    }
}

void LevelsGenerationLogic::ClearSavedDescription() {
    const auto state = _levels->state;
    if (!_levels->currentLevelVsOpponent &&
        (state == EnumLevelState::LevelComplete || state == EnumLevelState::LevelFailed)) {
        // The tray goes with the board: a lost tray left in the record names groups no copy fills.
        _levels->itemPairsToGenerate->clear();
        _levels->itemsGroupsIdsAtPlaces->clear();
    }
}

}  // namespace game::levels
