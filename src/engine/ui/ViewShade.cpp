/*
 * Keeps one view's visibility in step with a list of front views. Behind finds or adds the
 * component and Serve registers a front. Refresh then works the state out anew from all fronts on
 * each event, so no count of openings can drift.
 */
#include "engine/ui/ViewShade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/View.h"

#include <algorithm>

namespace engine {

void ViewShade::Behind(View* shade, View* front) {
    if (!shade || !front) {
        return;
    }
    auto* self = shade->gameObject().GetComponent<ViewShade>();
    if (!self) {
        self = &shade->gameObject().AddComponent<ViewShade>();
    }
    self->Serve(*front);
}

void ViewShade::Serve(View& front) {
    if (std::find(_fronts.begin(), _fronts.end(), &front) != _fronts.end()) {
        return;
    }
    _fronts.push_back(&front);
    _subscriptions.push_back(front.OnShown.Subscribe([this] { Refresh(); }));
    _subscriptions.push_back(front.OnHidden.Subscribe([this] { Refresh(); }));
    // A front that is already shown raises no event now, so the shade catches up here.
    Refresh();
}

void ViewShade::Refresh() {
    auto* view = gameObject().GetComponent<View>();
    if (!view) {
        return;
    }
    const bool wanted =
        std::any_of(_fronts.begin(), _fronts.end(), [](const View* front) { return front->IsShown(); });
    if (wanted && !view->IsShown()) {
        view->Show();
    } else if (!wanted && view->IsShown()) {
        view->Hide();
    }
}

}  // namespace engine
