#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {
struct MeshPart;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::tourney {

// Marks the opponent's items in the tray: the place under each is drawn in the opponent's colour.
// Runs after the board's place looks each frame, and gives a place its look back once the
// opponent's item has left it.
class TourneyOpponentMarkLogic : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    levels::LevelsFeature* _levels = nullptr;
    std::shared_ptr<const std::vector<engine::MeshPart>> _mark;
};

}  // namespace game::tourney
