#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/board/ItemModelTemplate.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game::items {
class ItemsFeature;
class ItemRefs;
}  // namespace game::items

namespace game::levels {

class LevelsFeature;
struct LevelSettings;

// Fills the box every time a level enters Running: a fresh level draws its groups from the level
// settings, a continued one is rebuilt from the saved description. Keeps that description current.
class LevelsGenerationLogic : public engine::Component {
public:
    // Index of the level settings for a level counter n, and how many cycles lie behind it.
    static int LevelIdFor(int n, int startCount, int cycledCount);
    static int LevelLoopIdFor(int n, int startCount, int cycledCount);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    void CalculateLevelId();
    void Generate();
    void ClearSavedDescription();
    void OnItemStateSet(items::ItemRefs* item);
    void OnLastMatchedItemsSet();

    int LevelCounter() const;
    const LevelSettings& CurrentLevelSettings() const;
    void Rebuild(std::vector<items::ItemRefs*>& created);
    void GenerateFresh(const LevelSettings& level, std::vector<items::ItemRefs*>& created);
    items::ItemRefs* SpawnInBox(const std::shared_ptr<const items::ItemModelTemplate>& model, int itemId,
                                int groupId);
    items::ItemRefs* SpawnAtPlace(const std::shared_ptr<const items::ItemModelTemplate>& model, int itemId,
                                  int groupId, int placeIndex);
    // Gives every item of the box a layer of the spawn zone at random, so each group is spread through
    // the heap; layers keep the items from starting inside one another.
    void MixSpawnLayers(const std::vector<items::ItemRefs*>& created);
    int ModelIndex(const items::ItemModelTemplate* model) const;
    void DropFirstTripleOfTourneyBoard(std::vector<items::ItemRefs*>& created);

    // The level's board was drawn for the tutorial: nothing of it goes into the saved level.
    bool _tutorialBoard = false;
    LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
