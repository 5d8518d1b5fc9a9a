#include "game/frame/GameUiCheck.h"

#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "game/frame/GameData.h"

#include <fmt/format.h>

#include <map>
#include <vector>

namespace game {
namespace {

// The game shows each view when its time comes: one shown from the start would lie over the board
// (an offer no one opened, taking the taps meant for the items).
void RequireViewsStartHidden(const engine::GameObject& object) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (object.GetComponent<engine::View>()) {
        throw engine::DataError(GameData::kUiFile, object.Path(),
                                "is a view shown from the start: it must start hidden (\"active\": false)");
    }
    for (const engine::GameObject* child : object.Children()) {
        RequireViewsStartHidden(*child);
    }
}

// A button the player must press: of some size, and where a finger can reach it on the screen's
// canvas, or inside what its scroll view can bring there (the lobby's pages slide in from the side).
void RequireButtonsWithinReach(const engine::GameObject& object, const engine::Rect& reach) {
    engine::Rect within = reach;
    if (const auto* scroll = object.GetComponent<engine::ScrollView>()) {
        if (const engine::GameObject* content = object.Find(scroll->contentPath)) {
            if (const auto* rect = content->GetComponent<engine::RectTransform>()) {
                within = rect->CanvasRect();
            }
        }
    }
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (object.GetComponent<engine::Button>() && rect) {
        const engine::Rect r = rect->CanvasRect();
        const glm::vec2 centre = r.Center();
        if (!(r.Size().x >= 1.0f && r.Size().y >= 1.0f && centre.x >= within.min.x &&
              centre.x <= within.max.x && centre.y >= within.min.y && centre.y <= within.max.y)) {
            throw engine::DataError(
                GameData::kUiFile, object.Path(),
                fmt::format("is a button no finger can press: {} x {} at ({}, {}), outside "
                            "({}, {}) to ({}, {})",
                            r.Size().x, r.Size().y, centre.x, centre.y, within.min.x, within.min.y,
                            within.max.x, within.max.y));
        }
    }
    for (const engine::GameObject* child : object.Children()) {
        RequireButtonsWithinReach(*child, within);
    }
}

bool IsInside(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::GameObject* o = object.Parent(); o; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// The buttons each view shows at once (every object between the view and the button active), in the
// order they are drawn: a later one lies over an earlier one.
void CollectShownButtons(const engine::GameObject& object, const engine::GameObject* view,
                         std::map<const engine::GameObject*, std::vector<const engine::GameObject*>>& out) {
    if (object.GetComponent<engine::View>()) {
        view = &object;
    } else if (!object.ActiveSelf()) {
        return;
    }
    if (object.GetComponent<engine::Button>() && object.GetComponent<engine::RectTransform>()) {
        out[view].push_back(&object);
    }
    for (const engine::GameObject* child : object.Children()) {
        CollectShownButtons(*child, view, out);
    }
}

// A press lands on the topmost button under the finger: a button whose centre another one of its
// view covers can never be pressed (buttons that stand in for each other are shown one at a time).
void RequireButtonsUncovered(const engine::GameObject& root) {
    std::map<const engine::GameObject*, std::vector<const engine::GameObject*>> byView;
    CollectShownButtons(root, &root, byView);
    for (const auto& [view, buttons] : byView) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const glm::vec2 centre = buttons[i]->GetComponent<engine::RectTransform>()->CanvasRect().Center();
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                if (IsInside(*buttons[j], *buttons[i])) {
                    continue;  // a button on a button is one control
                }
                if (buttons[j]->GetComponent<engine::RectTransform>()->CanvasRect().Contains(centre)) {
                    throw engine::DataError(GameData::kUiFile, buttons[i]->Path(),
                                            "is a button covered by " + buttons[j]->Path() +
                                                ", which takes every press at its centre");
                }
            }
        }
    }
}

}  // namespace

void GameUiCheck::Check(const engine::GameObject& root) {
    RequireViewsStartHidden(root);
    if (const auto* canvas = root.GetComponent<engine::RectTransform>()) {
        RequireButtonsWithinReach(root, canvas->CanvasRect());
    }
    RequireButtonsUncovered(root);
}

}  // namespace game
