#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
struct LogLine;
class Runtime;
class SceneStack;
}  // namespace engine

namespace app {

// The whole observable state of a running game as JSON: the time, what every scene of the stack
// and every describable component in them tell of themselves (the level, the items, the tray, the
// hubs, the record as it would be saved, the loader), the house ad network ("adNetwork"), the visible UI of
// the active scene, and the log. Numbers are rounded so that the same run gives the same text byte for byte.
class StateDump {
public:
    static nlohmann::ordered_json Capture(const engine::SceneStack& scenes, const engine::Runtime& runtime,
                                          const std::vector<engine::LogLine>& log);
    static bool Write(const std::string& file, const nlohmann::ordered_json& dump, std::string& error);
};

}  // namespace app
