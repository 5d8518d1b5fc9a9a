/*
 * Edits one line of UTF-8 text while focused and mirrors it into a label each frame. A click or
 * Focus() turns focus on; Update then either ends the edit, when the input system's selection has
 * moved elsewhere, or takes the frame's typing, and it redraws the label last. Typed changes pass
 * through SetText, which keeps the limit and raises the change event.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInputSystem.h"

#include <cmath>

namespace engine {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int TextInput::CodePointCount(const std::string& utf8) {
    int n = 0;
    for (char c : utf8) {
        n += IsContinuationByte(c) ? 0 : 1;
    }
    return n;
}

// Steps back over the trailing bytes, then drops the lead byte too: "aé" is 61 C3 A9, so end goes
// from 3 to 2 and one byte, "a", is kept. Empty text stays empty.
std::string TextInput::WithoutLastCodePoint(const std::string& utf8) {
    size_t end = utf8.size();
    while (end > 0 && IsContinuationByte(utf8[end - 1])) {
        --end;
    }
    return utf8.substr(0, end > 0 ? end - 1 : 0);
}

void TextInput::Awake() {
    _system = scene().Find<UiInputSystem>();
    if (GameObject* o = gameObject().Find(textPath)) {
        _label = o->GetComponent<Label>();
    }
    if (_label) {
        // Saved before the first RefreshLabel, which may overwrite the label's colour with the
        // placeholder's.
        _textColor = _label->color;
    }
    RefreshLabel();
}

void TextInput::SetText(std::string value) {
    while (characterLimit > 0 && CodePointCount(value) > characterLimit) {
        value = WithoutLastCodePoint(value);
    }
    // At a limit of 3, typing "d" after "abc" is cut back to "abc" and raises nothing.
    if (value == text) {
        return;
    }
    text = std::move(value);
    OnValueChanged.Raise(text);
}

bool TextInput::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click;
}

void TextInput::OnPointerEvent(PointerEventKind kind, PointerEvent& event) {
    if (kind == PointerEventKind::Click) {
        SetFocused(true);
        event.used = true;
    }
}

void TextInput::SetFocused(bool focused) {
    _focused = focused;
    scene().input().SetKeyboardCapturedByUi(focused);
}

void TextInput::Focus() {
    // Without the selection, the next Update would see another element selected and end the edit.
    if (_system) {
        _system->Select(gameObject());
    }
    SetFocused(true);
}

void TextInput::Update() {
    if (_focused) {
        // A press elsewhere selected another element (or none).
        if (_system && _system->Selected() != &gameObject()) {
            EndEdit();
        } else {
            TakeTyping();
        }
    }
    RefreshLabel();
}

void TextInput::TakeTyping() {
    const Input& input = scene().input();
    std::string value = text + input.TypedText();
    if (input.GetKeyDown(Key::Backspace)) {
        value = WithoutLastCodePoint(value);
    }
    SetText(std::move(value));
    if (input.GetKeyDown(Key::Return)) {
        if (_system) {
            _system->ClearSelection();
        }
        EndEdit();
    }
}

void TextInput::EndEdit() {
    if (!_focused) {
        return;
    }
    // Cleared before the event, so a listener that disables this field does not raise it twice.
    SetFocused(false);
    OnEndEdit.Raise(text);
}

void TextInput::OnDisable() {
    EndEdit();
}

void TextInput::RefreshLabel() {
    if (!_label) {
        return;
    }
    const bool caretOn = _focused && std::fmod(scene().time().RealTime(), 1.0) < 0.5;
    if (text.empty() && !_focused) {
        _label->text = placeholder;
        _label->color = placeholderColor;
    } else {
        _label->text = text + (caretOn ? "|" : "");
        _label->color = _textColor;
    }
}

}  // namespace engine
