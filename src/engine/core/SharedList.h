#pragma once

#include <memory>
#include <vector>

namespace engine {

// A list that a hub and the stored record hold as the very same object, so changes during play are in
// the record at once. Never null: every record and hub starts with an empty list.
template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

template <class T>
SharedList<T> MakeSharedList() {
    return std::make_shared<std::vector<T>>();
}

}  // namespace engine
