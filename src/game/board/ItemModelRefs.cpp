/*
 * Copies a template's flags onto the component and moves the pointer in last, because the copies
 * read through it.
 */
#include "game/board/ItemModelRefs.h"

#include "game/board/ItemModelTemplate.h"

namespace game::items {

ItemModelRefs::ItemModelRefs(std::shared_ptr<const ItemModelTemplate> source_)
    : dontUse(source_->dontUse),
      sizeInPercent(source_->sizeInPercent),
      tag(source_->tag),
      source(std::move(source_)) {}

}  // namespace game::items
