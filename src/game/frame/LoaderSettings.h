#pragma once

#include "engine/core/DataReader.h"

#include <glm/vec2.hpp>

namespace game {

// The loader's timing and its bar's widths (data/loader.json).
struct LoaderSettings {
    float fillTimeBeforeSceneLoaded = 1.5f;
    float maxFillTime = 3.0f;
    float speedUpWhenInterstitialLoaded = 2.0f;
    glm::vec2 progressWidthRange{0.0f, 1.0f};
};

void Read(engine::DataReader& r, LoaderSettings& s);

}  // namespace game
