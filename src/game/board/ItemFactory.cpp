/*
 * Assembles an item as a chain of nested objects: the shell, ToScale, ModelParent and the model.
 * The shell carries the body and the rotation, ToScale the shrinking for the tray, and the model
 * its mesh, collider and own size. Create fills ItemRefs with pointers to these pieces, and an
 * item that starts in the tray is also tied to its place.
 */
#include "game/board/ItemFactory.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/RigidBody.h"
#include "game/board/ItemModelRefs.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsSettings.h"
#include "game/board/PlaceRefs.h"

#include <fmt/format.h>

namespace game::items {
namespace {

// Describes an item lying loose in the box; Create changes the result for one that starts in the
// tray.
engine::BodyDesc ItemBody(uint32_t layer) {
    engine::BodyDesc desc;
    desc.mass = 1.0f;
    desc.freezable = true;
    desc.layer = layer;
    return desc;
}

// The layer number of a one-bit mask.
uint32_t LayerBit(uint32_t mask) {
    // Keeps the lowest set bit, so a mask with several layers yields just one: 12 (binary 1100)
    // gives 4. An empty mask gives 1.
    return mask == 0 ? 1u : (mask & (~mask + 1u));
}

}  // namespace

ItemRefs* ItemFactory::Create(const Spawn& spawn) const {
    auto* parentObject = _itemsParent ? _itemsParent->Owner() : nullptr;
    engine::GameObject& shell = _scene.CreateObject(fmt::format("Item{0}", spawn.itemId), parentObject);
    // Built inactive and activated whole, so the body exists before its model's collider is enabled.
    shell.SetActive(false);
    shell.transform().SetPosition(spawn.position);
    engine::GameObject& toScale = _scene.CreateObject("ToScale", &shell);
    engine::GameObject& modelParent = _scene.CreateObject("ModelParent", &toScale);

    // The template is used without a check, so spawn.model must be set.
    const ItemModelTemplate& model = *spawn.model;
    engine::GameObject& modelObject = _scene.CreateObject(model.name, &modelParent);
    // The size is a percentage: 80 scales the model to 0.8.
    modelObject.transform().SetLocalScale(glm::vec3(model.sizeInPercent / 100.0f));
    modelObject.AddComponent<engine::MeshRenderer>(model.parts);
    auto& collider =
        modelObject.AddComponent<engine::Collider>(model.colliders, LayerBit(_settings.itemsLayer));
    auto& modelRefs = modelObject.AddComponent<ItemModelRefs>(spawn.model);

    auto& item = shell.AddComponent<ItemRefs>();
    item.itemId = spawn.itemId;
    item.groupId = spawn.groupId;
    item.startRotation = model.rotation;
    item.toScale = &toScale.transform();
    item.modelParent = &modelParent.transform();
    item.collider = &collider;
    item.model = &modelRefs;
    item.state = spawn.state;
    shell.transform().SetEulerAngles(spawn.rotation);

    engine::BodyDesc body = ItemBody(LayerBit(_settings.itemsLayer));
    if (spawn.state == EnumItemState::Placed && spawn.place) {
        // Kinematic keeps gravity and collisions from moving the item in the tray, and as a
        // trigger it does not push others. Both must be set before the RigidBody is created from
        // this description.
        body.kinematic = true;
        body.trigger = true;
        // Item and place point at each other, so both links are set together.
        item.place = spawn.place;
        spawn.place->item = &item;
        // Replaces the spawn rotation with the model's own. The position is left alone, so
        // spawn.position must already be that of the place.
        shell.transform().SetEulerAngles(item.startRotation);
        // Multiplies with the model's own scale: 0.8 there and 0.5 here show the item at 0.4.
        toScale.transform().SetLocalScale(glm::vec3(_settings.itemScaleWhenPlaced));
    }
    item.body = &shell.AddComponent<engine::RigidBody>(body);
    shell.SetActive(true);
    return &item;
}

}  // namespace game::items
