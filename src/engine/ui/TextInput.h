#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class Label;
class UiInputSystem;

// A one-line text field. A press on it focuses it (it becomes the UI's selected element); while
// focused it takes the typed text and Backspace, and Return or a press elsewhere ends the edit.
// It shows its text (or the placeholder) in the label at textPath below it, with a blinking caret
// while focused.
class TextInput : public PointerHandler {
public:
    std::string text;
    std::string placeholder;
    glm::vec4 placeholderColor{0.6f, 0.6f, 0.6f, 1.0f};
    // At most this many characters (code points); 0 for no limit.
    int characterLimit = 0;
    std::string textPath = "Text";

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    bool IsFocused() const { return _focused; }
    // Takes the keyboard as a press on it would.
    void Focus();
    // Replaces the text (cut to the limit) and raises OnValueChanged when it changed.
    void SetText(std::string value);

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEvent& event) override;

    // UTF-8 helpers: the number of code points, and the text without its last code point.
    static int CodePointCount(const std::string& utf8);
    static std::string WithoutLastCodePoint(const std::string& utf8);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void TakeTyping();
    void SetFocused(bool focused);
    void EndEdit();
    void RefreshLabel();

    UiInputSystem* _system = nullptr;
    Label* _label = nullptr;
    glm::vec4 _textColor{0.0f};
    bool _focused = false;
};

}  // namespace engine
