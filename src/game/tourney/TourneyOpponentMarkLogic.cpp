/*
 * Repaints tray places that hold an opponent's item during a tourney level by swapping in a shared
 * coloured part list. The swap is redone every frame and nothing here undoes it, so it relies on
 * the board setting its own look earlier in the frame.
 */
#include "game/tourney/TourneyOpponentMarkLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/board/ItemRefs.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

namespace game::tourney {
namespace {

// The opponent's colour, a warm red beside the tray's own.
constexpr glm::vec4 kOpponentColor{0.93f, 0.36f, 0.36f, 1.0f};

}  // namespace

void TourneyOpponentMarkLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
}

void TourneyOpponentMarkLogic::Update() {
    if (!_levels->currentLevelVsOpponent) {
        return;
    }
    for (levels::PlaceRefs* place : _levels->places) {
        auto* renderer = place->gameObject().GetComponent<engine::MeshRenderer>();
        // Guards the parts[0] access below; such a place has no shape to copy or recolour.
        if (!renderer || !renderer->parts || renderer->parts->empty()) {
            continue;
        }
        // Built once and then shared by all marked places; copying first leaves the board's own
        // list unchanged.
        if (!_mark) {
            // The open place's own shape in the opponent's colour.
            auto parts = *renderer->parts;
            parts.resize(1);
            parts[0].color = kOpponentColor;
            _mark = std::make_shared<const std::vector<engine::MeshPart>>(std::move(parts));
        }
        if (place->item && place->item->usedByOpponent && !place->isClosed) {
            renderer->parts = _mark;
        }
    }
}

}  // namespace game::tourney
