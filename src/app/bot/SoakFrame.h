#pragma once

#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the soak's invariants read of one frame, taken from what the game describes of itself: the
// dump's sections "time", "level", "tray", "items", "hubs", "adNetwork" and "ui" (its shown views),
// as their fields arrive, whether from the hubs' Describe or from a dump's JSON (FieldVisitor::Json).
// Every other field passes by untouched, which keeps a look at every frame cheap.
class SoakFrame : public engine::FieldVisitor {
public:
    struct Place {
        int64_t place = -1;
        bool closed = false;
        int64_t item = -1;
    };
    struct Item {
        int64_t id = -1;
        std::string state;
        int64_t place = -1;
    };
    // A balance of a hub ("coins", "coins") as it was described.
    struct Balance {
        std::string hub;
        std::string field;
        int64_t value = 0;
    };

    int64_t frame = 0;
    double timeScale = 1.0;
    std::vector<std::string> timeHolders;
    std::string levelState;
    std::string levelPrevState;
    int64_t generatedItemsCount = 0;
    std::vector<Place> tray;
    std::vector<Item> items;
    int64_t matchedItemsCount = 0;
    std::vector<Balance> balances;
    bool adsPaused = false;   // the ads hub waits for an ad
    bool adOnScreen = false;  // the ad network shows one
    std::vector<std::string> shownViews;

    void Bool(std::string_view name, bool value) override;
    void Int(std::string_view name, int64_t value) override;
    void Float(std::string_view name, double value) override;
    void String(std::string_view name, std::string_view value) override;
    void Vec3(std::string_view, const glm::vec3&) override {}
    void Null(std::string_view) override {}
    void BeginObject(std::string_view name) override;
    void EndObject() override;
    void BeginList(std::string_view name) override;
    void EndList() override;

private:
    bool At(std::initializer_list<std::string_view> path) const;
    void Number(std::string_view name, int64_t whole, double value);

    std::vector<std::string_view> _path;
};

}  // namespace app
