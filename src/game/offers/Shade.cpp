/*
 * Keeps a shade view shown while at least one of its registered front views is shown. Behind finds
 * or adds the component, Serve registers a front and listens to it, and Refresh works out the
 * state afresh from all fronts.
 */
#include "game/offers/Shade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/View.h"

#include <algorithm>

namespace game::offers {

void Shade::Behind(engine::View* shade, engine::View* front) {
    if (!shade || !front) {
        return;
    }
    auto* self = shade->gameObject().GetComponent<Shade>();
    if (!self) {
        self = &shade->gameObject().AddComponent<Shade>();
    }
    self->Serve(*front);
}

void Shade::Serve(engine::View& front) {
    // A front registered twice would be subscribed to twice.
    if (std::find(_fronts.begin(), _fronts.end(), &front) != _fronts.end()) {
        return;
    }
    _fronts.push_back(&front);
    _subscriptions.push_back(front.OnShown.Subscribe([this] { Refresh(); }));
    _subscriptions.push_back(front.OnHidden.Subscribe([this] { Refresh(); }));
    // A front that is already open raises no event now, so its state is taken here.
    Refresh();
}

void Shade::Refresh() {
    auto* view = gameObject().GetComponent<engine::View>();
    if (!view) {
        return;
    }
    const bool wanted = std::any_of(_fronts.begin(), _fronts.end(),
                                    [](const engine::View* front) { return front->IsShown(); });
    if (wanted && !view->IsShown()) {
        view->Show();
    } else if (!wanted && view->IsShown()) {
        view->Hide();
    }
}

}  // namespace game::offers
