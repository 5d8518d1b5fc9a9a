#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/lobby/BottomMenuViewRefs.h"
#include "game/lobby/EnumLobbyPage.h"
#include "game/lobby/LobbyRefs.h"
#include "game/lobby/LobbySettings.h"
#include "game/lobby/TopMenuViewRefs.h"

namespace game::lobby {

// The hub of the lobby, the screen between levels: its pages, its two menus and the play button.
class LobbyFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"lobby": the pages, the strip's position, whether it can be dragged, the play label.
    void Describe(engine::FieldVisitor& visitor) const override;

    LobbyFeature(LobbySettings settings, BottomMenuViewRefs bottomMenu, LobbyRefs lobby,
                 TopMenuViewRefs topMenu);

    LobbySettings settings;
    BottomMenuViewRefs bottomMenuViewRefs;
    LobbyRefs lobbyRefs;
    TopMenuViewRefs topMenuViewRefs;
    EnumLobbyPage prevPage = EnumLobbyPage::None;
    EnumLobbyPage currentPage = EnumLobbyPage::None;

    // Raised by every SetPage, also one that re-selects the current page (then prevPage equals
    // currentPage).
    engine::Event<> OnPageSet;

    void SetPage(EnumLobbyPage page);
    // The position of the page in the settings' pagesOrder, or -1.
    int PageIndex(EnumLobbyPage page) const;
};

}  // namespace game::lobby
