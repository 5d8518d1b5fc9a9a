#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class View;
}

namespace game::offers {

// The shade that darkens the board under a pop-up. It is shown exactly while one of the views that
// want it is shown: each such view says so once, and from then on the shade follows their own Show
// and Hide. So no way of opening or closing them (an answer, a change of the level state, an offer
// handing the player on to the lobby without the failed view, a relaunch) can leave the shade over a
// screen that nobody opened it for, nor take it from under a view still open.
class Shade : public engine::Component {
public:
    // The shade on shade's object (added there on first use) stands behind front from now on.
    // Nothing happens when either is missing.
    static void Behind(engine::View* shade, engine::View* front);

private:
    void Serve(engine::View& front);
    void Refresh();

    std::vector<engine::View*> _fronts;
    // Kept while the shade is hidden (its object inactive), unlike a logic's subscriptions.
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::offers
