#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {

class View;

// A shade that darkens what lies under pop-ups. It is shown exactly while one of the views that
// want it is shown: each such view says so once, and from then on the shade follows their own Show
// and Hide. So no way of opening or closing them (an answer, a state change that closes one, a scene
// switch) can leave the shade over a screen that nobody opened it for, nor take it from under a view
// still open.
class ViewShade : public Component {
public:
    // The shade on shade's object (added there on first use) stands behind front from now on.
    // Nothing happens when either is missing.
    static void Behind(View* shade, View* front);

private:
    void Serve(View& front);
    void Refresh();

    std::vector<View*> _fronts;
    // Kept while the shade is hidden (its object inactive), unlike a logic's subscriptions.
    std::vector<Subscription> _subscriptions;
};

}  // namespace engine
