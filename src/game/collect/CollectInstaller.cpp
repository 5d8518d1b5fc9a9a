/*
 * Binds each kind of flying reward to its place in the UI, then creates the hub that owns those
 * bindings. Install resolves the table of paths into object references, tries every configured
 * icon template once against them, and adds the hub last. A wrong path or template therefore stops
 * the installation with an error before the hub exists.
 */
#include "game/collect/CollectInstaller.h"

#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/input/GameUiComponents.h"

#include <fmt/format.h>

#include <vector>

namespace game::collect {
namespace {

using engine::UiLayout;

// One destination as the UI names it.
struct Destination {
    // Reward types that share this destination. Bind looks at the first one to recognise a chest,
    // so Stars and Levels must stay at the front of their lists.
    std::vector<EnumStuff> types;
    const char* label;
    const char* destination;
    const char* parent;
    const char* zone;
};

constexpr const char* kLobbyLayer = "Canvas/Lobby/CollectStuff";
constexpr const char* kChests = "Canvas/Lobby/Pages/Content/MainMenu/Chests";

// The six coin rewards share one entry because they all land on the same counter. Stars and Levels
// get their label and icon paths in Bind.
std::vector<Destination> Destinations() {
    using enum EnumStuff;
    return {
        {{CoinsAtLobby, CoinsFromBundle2, CoinsFromBundle5, CoinsFromBundle15, CoinsFromBundle50,
          CoinsForAds},
         "Canvas/Lobby/TopMenu/Coins/CoinsAddedText",
         "Canvas/Lobby/TopMenu/Coins/CoinIcon",
         kLobbyLayer,
         "Canvas/Lobby/CollectStuff/CoinsZone"},
        {{Lives},
         "Canvas/Lobby/TopMenu/Lives/LivesAddedText",
         "Canvas/Lobby/TopMenu/Lives/Heart",
         kLobbyLayer,
         "Canvas/Lobby/CollectStuff/LivesZone"},
        {{Stars}, "", "", kLobbyLayer, "Canvas/Lobby/CollectStuff/StarsZone"},
        {{Levels}, "", "", kLobbyLayer, "Canvas/Lobby/CollectStuff/LevelsZone"},
        {{Hints},
         "Canvas/Board/HintBtn/Hint/HintsAddedText",
         "Canvas/Board/HintBtn/Hint/Icon",
         "Canvas/Board/CollectStuff",
         "Canvas/Board/CollectStuff/HintsZone"},
    };
}

StuffRefs Bind(const engine::Scene& scene, const Destination& d, const std::string& file) {
    std::string label = d.label;
    std::string destination = d.destination;
    // The chests' icons and labels are in their views on the lobby's main page.
    if (d.types.front() == EnumStuff::Stars || d.types.front() == EnumStuff::Levels) {
        // For Stars this gives "Canvas/Lobby/Pages/Content/MainMenu/Chests/StarsChest", under
        // which the label and the icon are then looked up.
        const std::string chest =
            fmt::format("{}/{}Chest", kChests, d.types.front() == EnumStuff::Stars ? "Stars" : "Levels");
        label = chest + "/AddedText";
        destination = chest + "/Icon";
    }
    StuffRefs refs;
    refs.types = d.types;
    refs.coinsAddedText = &UiLayout::Require<engine::Label>(scene, label, file);
    refs.destination = &UiLayout::RequireObject(scene, destination, file).transform();
    refs.parent = &UiLayout::RequireObject(scene, d.parent, file).transform();
    refs.spawnZone = &UiLayout::RequireObject(scene, d.zone, file);
    // The label's position as laid out, taken before the hub is created.
    refs.labelRest = refs.coinsAddedText->gameObject().transform().LocalPosition();
    return refs;
}

// An icon is built from its template whenever a reward flies: one built and dropped now shows a
// fault of a template at the start, naming the field.
void CheckIconTemplates(engine::Scene& scene, const CollectStuffEffectSettings& settings,
                        const CollectStuffEffectRefs& refs) {
    constexpr const char* kFile = "progression.json";
    for (size_t i = 0; i < settings.stuffs.size(); ++i) {
        const StuffSettings& kind = settings.stuffs[i];
        const StuffRefs* destination = refs.Find(kind.type);
        // The check runs one way: each configured kind needs a destination, but a destination
        // without settings passes.
        if (!destination) {
            throw engine::DataError(kFile, fmt::format("collectStuffEffect.stuffs[{}].type", i),
                                    fmt::format("{} has no destination in the UI", ToString(kind.type)));
        }
        try {
            // Built under the parent bound for this kind of reward, so the trial uses a real place
            // in the UI.
            auto& icon = UiLayout(GameUiComponents::Registry(), kFile)
                             .Build(scene, kind.iconTemplate, destination->parent->Owner());
            // Removed at once, so the trial icon does not stay in the scene.
            scene.DestroyImmediate(icon);
        } catch (const engine::DataError& e) {
            // Rethrown with the entry's index, such as
            // "collectStuffEffect.stuffs[2].iconTemplate", and the builder's own message kept at
            // the end.
            throw engine::DataError(kFile, fmt::format("collectStuffEffect.stuffs[{}].iconTemplate", i),
                                    std::string("builds no icon: ") + e.what());
        }
    }
}

}  // namespace

void CollectInstaller::Install(engine::Scene& scene, const CollectInstall& in) {
    CollectStuffEffectRefs refs;
    for (const Destination& d : Destinations()) {
        refs.stuffs.push_back(Bind(scene, d, in.uiFile));
    }
    // Must come before the hub is created: the check reads refs, which are moved into the hub
    // below.
    CheckIconTemplates(scene, in.settings, refs);
    scene.CreateObject("CollectStuffEffectFeature")
        .AddComponent<CollectStuffEffectFeature>(in.settings, std::move(refs));
}

}  // namespace game::collect
