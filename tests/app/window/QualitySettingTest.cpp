/*
 * Render quality is picked from three sources in order: the quality asked for, the one remembered
 * in the preferences store, and a default based on the renderer's name. Asking also writes the
 * choice to the store, so later calls without one follow it.
 */
#include "app/window/QualitySetting.h"

#include "engine/store/MemoryPreferencesStore.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using platform::gl::RenderQuality;

constexpr const char* kSoftware = "llvmpipe (LLVM 15.0.6, 256 bits)";
// Both names contain "LLVM", so that word alone cannot mark a software renderer.
constexpr const char* kGraphicsCard = "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)";

TEST(QualitySettingTest, SoftwareRenderersAreKnownByName) {
    const std::pair<const char*, bool> cases[] = {
        {kSoftware, true},
        {"softpipe", true},
        {"Microsoft Basic Render Driver Software Rasterizer", true},
        {"Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {kGraphicsCard, false},
        {"", false},
    };
    for (const auto& [name, software] : cases) {
        EXPECT_EQ(QualitySetting::IsSoftwareRenderer(name), software) << name;
    }
}

TEST(QualitySettingTest, WithoutAChoiceTheRendererDecidesAndNothingIsRemembered) {
    engine::MemoryPreferencesStore store;
    EXPECT_EQ(QualitySetting::Choose(std::nullopt, &store, kSoftware), RenderQuality::Low);
    EXPECT_EQ(QualitySetting::Choose(std::nullopt, &store, kGraphicsCard), RenderQuality::High);
    // A default is not stored, so another renderer on a later start gets its own.
    EXPECT_FALSE(store.HasKey(QualitySetting::kKey));
}

TEST(QualitySettingTest, AnAskedQualityIsRememberedUnderItsOwnKeyAndHoldsLater) {
    engine::MemoryPreferencesStore store;
    store.SetString("LocalData", "{\"completeLevelsCount\":3}");
    EXPECT_EQ(QualitySetting::Choose(RenderQuality::High, &store, kSoftware), RenderQuality::High);
    EXPECT_EQ(store.GetString(QualitySetting::kKey), "high");
    EXPECT_EQ(store.GetString("LocalData"), "{\"completeLevelsCount\":3}")
        << "the game's record is untouched";
    // The remembered High wins over the Low that this software renderer would get by default.
    EXPECT_EQ(QualitySetting::Choose(std::nullopt, &store, kSoftware), RenderQuality::High);
    // A new request replaces the stored value, as the next call shows by returning Low on a
    // graphics card.
    EXPECT_EQ(QualitySetting::Choose(RenderQuality::Low, &store, kGraphicsCard), RenderQuality::Low);
    EXPECT_EQ(QualitySetting::Choose(std::nullopt, &store, kGraphicsCard), RenderQuality::Low);
}

TEST(QualitySettingTest, ARememberedValueThatIsNoQualityFallsBackToTheRenderer) {
    engine::MemoryPreferencesStore store;
    // An unknown stored word counts as no choice and raises no error.
    store.SetString(QualitySetting::kKey, "ultra");
    EXPECT_EQ(QualitySetting::Choose(std::nullopt, &store, kSoftware), RenderQuality::Low);
    // The store may be null; the choice then rests on the request and the renderer.
    EXPECT_EQ(QualitySetting::Choose(std::nullopt, nullptr, kGraphicsCard), RenderQuality::High);
}

}  // namespace
}  // namespace app
