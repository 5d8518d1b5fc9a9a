/*
 * Checks which services a fresh Runtime holds, how one is swapped for another, and what the local
 * haptics and audio services remember of the calls made to them. The haptics and audio tests
 * create their service directly, without a Runtime, send it a few requests and read its record
 * back.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalAudioService.h"
#include "engine/services/LocalConnectivityService.h"
#include "engine/services/LocalHapticsService.h"
#include "engine/services/LocalPurchaseService.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(ServicesTest, ARuntimeStartsWithTheLocalServicesAndKeepsOneThatIsReplaced) {
    Runtime runtime;
    Services& services = runtime.services;
    EXPECT_NE(dynamic_cast<LocalAdService*>(&services.Ads()), nullptr);
    EXPECT_NE(dynamic_cast<LocalPurchaseService*>(&services.Purchases()), nullptr);
    EXPECT_NE(dynamic_cast<LocalHapticsService*>(&services.Haptics()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAudioService*>(&services.Audio()), nullptr);
    EXPECT_GT(services.Http().Options().defaultTimeout.count(), 0);

    auto connectivity = std::make_unique<LocalConnectivityService>();
    connectivity->SetOnline(false);
    // Taken before the move, which leaves the unique_ptr empty; the address later shows which
    // object the runtime holds.
    ConnectivityService* replacement = connectivity.get();
    services.Replace(std::move(connectivity));
    // The null pointer still carries the service's type, so it is aimed at the slot that was just
    // filled.
    services.Replace(std::unique_ptr<ConnectivityService>());
    EXPECT_EQ(&services.Connectivity(), replacement) << "a null replacement is ignored";
    EXPECT_FALSE(services.Connectivity().IsReachable());
    EXPECT_EQ(services.Connectivity().InternetReachability(), Reachability::NotReachable);
}

TEST(LocalHapticsServiceTest, LogsAndKeepsEachFeedback) {
    // Made before the service plays anything, so that the log lines fall within its lifetime.
    LogCapture capture;
    LocalHapticsService haptics;
    haptics.Play(HapticFeedback::Selection);
    haptics.Play(HapticFeedback::HeavyImpact);
    EXPECT_EQ(haptics.Played(),
              (std::vector<HapticFeedback>{HapticFeedback::Selection, HapticFeedback::HeavyImpact}));
    EXPECT_TRUE(capture.Contains("Haptics: heavy impact"));
}

TEST(LocalAudioServiceTest, KeepsTheRequestsAndTheMusicAndVolumesTheyLeave) {
    LocalAudioService audio;
    audio.PlayMusic("music/base.ogg", true);
    audio.PlaySound("sounds/star.wav", 1.2f);
    audio.SetMusicVolume(1.5f);
    audio.SetSoundsVolume(0.0f);
    EXPECT_EQ(audio.Music(), "music/base.ogg");
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f) << "volumes stay within 0..1";
    EXPECT_FLOAT_EQ(audio.SoundsVolume(), 0.0f);
    // One entry per call so far, the clamped volume included: music, sound, then the two volumes.
    // The indices below rely on that order.
    ASSERT_EQ(audio.Requests().size(), 4u);
    EXPECT_EQ(audio.Requests()[0].action, LocalAudioService::Action::PlayMusic);
    EXPECT_TRUE(audio.Requests()[0].loop);
    EXPECT_FLOAT_EQ(audio.Requests()[1].value, 1.2f);
    audio.StopMusic();
    EXPECT_TRUE(audio.Music().empty());
}

}  // namespace
}  // namespace engine
