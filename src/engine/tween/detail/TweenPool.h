#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine::detail {

// Keeps every tween object the engine ever made, with a shelf of free ones per tween kind, so that
// finished tweens are reused instead of freed and allocated again. Objects never move or die before
// the pool does, which keeps handles to recycled tweens safe to check.
class TweenPool {
public:
    // A free object of that kind, or a new one when the shelf is empty.
    template <class Kind>
    Kind& Acquire() {
        Shelf& shelf = _shelves[std::type_index(typeid(Kind))];
        ++shelf.inUse;
        if (!shelf.free.empty()) {
            Tween* tween = shelf.free.back();
            shelf.free.pop_back();
            return static_cast<Kind&>(*tween);
        }
        auto made = std::make_unique<Kind>();
        Kind& tween = *made;
        _owned.push_back(std::move(made));
        return tween;
    }

    // Puts an object (already recycled) back on its kind's shelf.
    void Release(Tween& tween);

    void Reserve(int objects);
    // Objects made so far (in use or free).
    int Owned() const { return static_cast<int>(_owned.size()); }
    // Objects of that kind now in use.
    template <class Kind>
    int InUse() const {
        auto found = _shelves.find(std::type_index(typeid(Kind)));
        return found == _shelves.end() ? 0 : found->second.inUse;
    }
    int InUse() const;

private:
    struct Shelf {
        std::vector<Tween*> free;
        int inUse = 0;
    };

    std::vector<std::unique_ptr<Tween>> _owned;
    std::unordered_map<std::type_index, Shelf> _shelves;
};

}  // namespace engine::detail
