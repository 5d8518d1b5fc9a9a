/*
 * Checks the opponents' names against the UI's fonts, then puts the country logic and the name
 * prompt on one new object. The prompt's parts are looked up by their paths in the scene, and both
 * logics get the same part of the stored record.
 */
#include "game/tourney/NamesAndFlags.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/tourney/PlayerNameViewLogic.h"
#include "game/tourney/PlayersCountriesLogic.h"

namespace game::tourney {
namespace {

using engine::UiLayout;

PlayerNameViewRefs BindPrompt(const engine::Scene& scene, const std::string& file) {
    const std::string root = NamesAndFlags::kPromptPath;
    PlayerNameViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    // The shade lies beside the prompt under Canvas, so its path does not start at root.
    refs.shade = &UiLayout::Require<engine::View>(scene, "Canvas/Shade", file);
    refs.closeBtn = &UiLayout::Require<engine::Button>(scene, root + "/CloseBtn", file);
    refs.cancelBtn = &UiLayout::Require<engine::Button>(scene, root + "/CancelBtn", file);
    refs.okBtn = &UiLayout::Require<engine::Button>(scene, root + "/OkBtn", file);
    refs.inputField = &UiLayout::Require<engine::TextInput>(scene, root + "/InputField", file);
    refs.flag = &UiLayout::Require<engine::CountryFlag>(scene, root + "/Flag", file);
    return refs;
}

}  // namespace

void NamesAndFlags::Install(engine::Scene& scene, const NamesAndFlagsInstall& in) {
    // Runs before the object is created, so a bad name throws with nothing added to the scene.
    in.opponents.CheckNames(*scene.runtime().glyphs);
    auto& logics = scene.CreateObject("TourneyNamesLogics");
    // The logic's constructor takes the codes and opponents by value, so the tables behind these
    // references need not outlive the call.
    logics.AddComponent<PlayersCountriesLogic>(in.record, in.countryCodes, in.opponents);
    logics.AddComponent<PlayerNameViewLogic>(BindPrompt(scene, in.uiFile), in.record);
}

}  // namespace game::tourney
