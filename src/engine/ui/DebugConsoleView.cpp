#include "engine/ui/DebugConsoleView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/DebugConsole.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"

#include <algorithm>

namespace engine {

void DebugConsoleView::Awake() {
    _panel = gameObject().Find(panelPath);
    GameObject* output = gameObject().Find(outputPath);
    GameObject* input = gameObject().Find(inputPath);
    _output = output ? output->GetComponent<Label>() : nullptr;
    _input = input ? input->GetComponent<TextInput>() : nullptr;
    if (!_panel || !_output || !_input) {
        Log::Warning("DebugConsoleView: {} lacks its panel, output label or text input", gameObject().Path());
        return;
    }
    // Closed at the start whatever the layout says: only a tester opens it, and open it would lie
    // over the board and take its taps.
    _panel->SetActive(false);
    _endEdit = _input->OnEndEdit.Subscribe([this](const std::string& line) {
        if (!line.empty()) {
            Run(line);
            _input->SetText("");
            _input->Focus();  // the next command follows without a click
        }
    });
    Show("help lists the commands");
}

bool DebugConsoleView::IsOpen() const {
    return _panel && _panel->ActiveSelf();
}

void DebugConsoleView::SetOpen(bool open) {
    if (!_panel || !_input) {
        return;
    }
    _panel->SetActive(open);
    if (open) {
        _input->Focus();
    }
}

void DebugConsoleView::Update() {
    if (scene().runtime().debugConsoleEnabled && scene().input().GetKeyDown(toggleKey)) {
        SetOpen(!IsOpen());
    }
}

void DebugConsoleView::Run(const std::string& line) {
    DebugConsole* console = scene().runtime().console;
    const std::string reply = console ? console->Execute(line) : "no console";
    Show("> " + line);
    Show(reply);
}

void DebugConsoleView::Show(const std::string& text) {
    // Kept by the line shown, so a long reply (help) pushes out as many lines as it takes.
    const size_t last = text.find_last_not_of('\n');
    // Trailing line breaks are dropped: "a\nb\n" has length 3 and adds "a" and "b". Empty text has
    // length 0 and still adds one empty line, as the loop runs while start <= length.
    const size_t length = last == std::string::npos ? 0 : last + 1;
    size_t start = 0;
    while (start <= length) {
        const size_t end = std::min(text.find('\n', start), length);
        _lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The oldest lines go first; with 12 kept, a 15-line reply leaves its last 12.
    while (static_cast<int>(_lines.size()) > keptLines) {
        _lines.pop_front();
    }
    std::string shown;
    for (const std::string& line : _lines) {
        shown += (shown.empty() ? "" : "\n") + line;
    }
    if (_output) {
        _output->text = shown;
    }
}

}  // namespace engine
