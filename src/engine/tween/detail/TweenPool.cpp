/*
 * Returns tweens to the shelf of their kind and sums the in-use counts.
 */
#include "engine/tween/detail/TweenPool.h"

namespace engine::detail {

void TweenPool::Release(Tween& tween) {
    // typeid on the reference gives the object's dynamic kind, matching the key Acquire uses.
    Shelf& shelf = _shelves[std::type_index(typeid(tween))];
    --shelf.inUse;
    shelf.free.push_back(&tween);
}

void TweenPool::Reserve(int objects) {
    _owned.reserve(static_cast<size_t>(objects > 0 ? objects : 0));
}

int TweenPool::InUse() const {
    int total = 0;
    for (const auto& [kind, shelf] : _shelves) {
        total += shelf.inUse;
    }
    return total;
}

}  // namespace engine::detail
