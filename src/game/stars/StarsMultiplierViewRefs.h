#pragma once

namespace engine {
class Label;
class RectTransform;
class View;
}  // namespace engine

namespace game::stars {

// The multiplier gauge: the multiplier and "X", and the bar whose width shows the progress left.
struct StarsMultiplierViewRefs {
    engine::RectTransform* fillImage = nullptr;
    engine::Label* multiplierText = nullptr;
    engine::View* view = nullptr;
    float minWidth = 0.0f;  // below this width the bar is hidden
    float maxWidth = 0.0f;  // the bar's width at full progress
};

}  // namespace game::stars
