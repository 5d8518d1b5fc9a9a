#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

#include <deque>
#include <string>

namespace engine {

class Label;
class TextInput;

// The testers' console on screen. Where the runtime allows it, the toggle key opens and closes its panel; a
// line typed into its input and ended with Return runs on the runtime's console, and the panel shows the last
// lines with their replies. Deactivating its object (the console's "hide") removes it for the session.
class DebugConsoleView : public Component {
public:
    Key toggleKey = Key::F1;
    int keptLines = 12;
    std::string panelPath = "Panel";
    std::string outputPath = "Panel/Output";
    std::string inputPath = "Panel/Input";

    bool IsOpen() const;
    void SetOpen(bool open);
    // Runs one typed line on the console and shows it with the reply.
    void Run(const std::string& line);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& text);

    GameObject* _panel = nullptr;
    Label* _output = nullptr;
    TextInput* _input = nullptr;
    Subscription _endEdit;
    std::deque<std::string> _lines;
};

}  // namespace engine
