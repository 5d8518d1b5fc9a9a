#pragma once

#include "app/bot/BoardSnapshot.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app {

class ScenarioRunner;

// Looks at the running game the way a player does: the tray, the items the finger can reach (the
// touch ray through a point of the item's silhouette hits that item first), the shown views. The
// tray and the items are read from what the scenes describe of themselves, as the dump shows them.
class BoardObserver {
public:
    explicit BoardObserver(ScenarioRunner& runner) : _runner(runner) {}

    // The board now; offers are left empty (only the level's start tells which views are new).
    BoardSnapshot Capture();
    // Paths of the views shown now.
    std::vector<std::string> ShownViews() const;

private:
    void CaptureTray(BoardSnapshot& board, const nlohmann::ordered_json& described);
    void CaptureItems(BoardSnapshot& board, const nlohmann::ordered_json& described);
    void CaptureUi(BoardSnapshot& board);

    ScenarioRunner& _runner;
};

}  // namespace app
