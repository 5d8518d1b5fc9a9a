#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

namespace game {

namespace levels {
struct LevelsSettings;
}
namespace items {
struct ItemsSettings;
}

// How far from the box's middle the scene reaches (the camera's far plane), and the most tray places.
inline constexpr float kMostSceneReach = 100.0f;
inline constexpr size_t kMostPlaces = 12;

// A box-shaped piece of scenery: the floor, a wall, the tray.
struct SceneBlock {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    bool visible = true;
};

struct CameraLayout {
    glm::vec3 position{0.0f, 17.0f, 9.0f};
    glm::vec3 lookAt{0.0f};
    float fieldOfView = 50.0f;
    // Narrower screens widen the field so the picture keeps this shape's width (0: never).
    float keepWidthBelowAspect = 0.0f;
};

struct LightLayout {
    glm::vec3 direction{-0.3f, -1.0f, -0.4f};
    glm::vec4 color{1.0f};
    glm::vec4 ambient{0.35f, 0.35f, 0.4f, 1.0f};
};

// Where everything of the board stands (scene.json).
struct SceneLayout {
    CameraLayout camera;
    LightLayout light;
    glm::vec4 background{0.55f, 0.75f, 0.9f, 1.0f};
    SceneBlock floor;
    SceneBlock leftWall;
    SceneBlock rightWall;
    SceneBlock backWall;
    SceneBlock frontWall;
    SceneBlock tray;
    glm::vec3 placeSize{0.9f, 0.08f, 0.9f};
    glm::vec4 placeColor{1.0f};
    // A closed place with no button on it: darker, with a padlock on it.
    glm::vec4 closedPlaceColor{0.35f, 0.26f, 0.18f, 1.0f};
    glm::vec4 lockColor{0.93f, 0.9f, 0.84f, 1.0f};
    std::vector<glm::vec3> places;  // the last one is the extra place
};

void Read(engine::DataReader& r, SceneBlock& b);
void Read(engine::DataReader& r, CameraLayout& c);
void Read(engine::DataReader& r, LightLayout& l);
// Refuses, naming the field: positions beyond kMostSceneReach, sizes that are not above 0, a camera
// that is not above what it looks at, a light of no direction, fewer than 2 or more than kMostPlaces
// places.
void Read(engine::DataReader& r, SceneLayout& s);

// Start-up check across scene.json, levels.json and items.json: the spawn zone fits inside the box
// and over the floor, and the camera shows the box's floor and every place on the tallest screen.
// Throws a DataError naming scene.json and the field.
void CheckBoardFitsTheScene(const SceneLayout& scene, const levels::LevelsSettings& levels,
                            const items::ItemsSettings& items);

}  // namespace game
