#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
struct LogLine;
}

namespace game {
class GameSession;
}

namespace app {

// The whole observable state of a running game as JSON: the level and every hub's public fields,
// every item, the tray, the record as it would be saved, the log, and the visible UI. Numbers are
// rounded so that the same run gives the same text byte for byte.
class StateDump {
public:
    static nlohmann::ordered_json Capture(game::GameSession& session,
                                          const std::vector<engine::LogLine>& log);
    static bool Write(const std::string& file, const nlohmann::ordered_json& dump, std::string& error);
};

}  // namespace app
