#include "engine/ui/View.h"

#include "engine/core/GameObject.h"

namespace engine {

void View::Show() {
    gameObject().SetActive(true);
    OnShown.Raise();
}

void View::Hide() {
    gameObject().SetActive(false);
    OnHidden.Raise();
}

bool View::IsShown() const { return gameObject().ActiveInHierarchy(); }

}  // namespace engine
