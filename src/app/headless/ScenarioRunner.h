#pragma once

#include "app/GameEnvironment.h"
#include "app/headless/ScenarioScript.h"
#include "engine/core/Log.h"
#include "game/GameSession.h"

#include <memory>
#include <string>

namespace game::items {
class ItemRefs;
}

namespace app {

// Plays a scenario script step by step on a real game session, which starts on the loader scene.
class ScenarioRunner {
public:
    // Builds the loader scene (nothing runs yet); throws engine::DataError for bad data.
    explicit ScenarioRunner(const EnvironmentOptions& options);

    // Runs the loader to its end in fixed steps, the game scene's start-up within them; once.
    void Start();
    // Starts when not started yet, then runs every step; false with error "LINE: what went wrong" on
    // a step that cannot be done. A relaunch runs the loader to its end again.
    bool Run(const ScenarioScript& script, std::string& error);
    game::GameSession& Session() { return *_session; }
    GameEnvironment& Environment() { return _environment; }
    bool Quit() const { return _quit; }
    // The script sent the game to the background and has not brought it back.
    bool InBackground() const { return _background; }
    const std::vector<engine::LogLine>& LogLines() const { return _log.Lines(); }

    // A point on the item's screen silhouette where the touch ray reaches it first, if any.
    std::optional<glm::vec2> ReachablePoint(const game::items::ItemRefs& item);
    // Steps until every item in the box lies still, at most maxSeconds.
    void Settle(float maxSeconds = 15.0f);

private:
    bool RunStep(const ScenarioStep& step, std::string& error);
    bool TapItem(game::items::ItemRefs* item, const ScenarioStep& step, std::string& error);
    bool WaitGameSeconds(double seconds, std::string& error);
    // The finger down at `from`, moved to `to` in even steps over `frames` frames, then lifted.
    void Swipe(glm::vec2 from, glm::vec2 to, int frames);
    bool ChangeAdNetwork(const AdNetworkChange& change, std::string& error);

    engine::LogCapture _log;  // first, so it hears the start-up too
    GameEnvironment _environment;
    std::unique_ptr<game::GameSession> _session;
    bool _started = false;
    bool _quit = false;
    bool _background = false;
};

}  // namespace app
