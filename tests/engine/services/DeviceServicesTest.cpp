#include "engine/core/JsonFieldWriter.h"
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
    // The address is taken before the move, since the unique_ptr is empty afterwards and the check
    // below needs it for comparison.
    ConnectivityService* replacement = connectivity.get();
    services.Replace(std::move(connectivity));
    // The null pointer comes second on purpose: if it were taken, the offline service just
    // installed would be gone.
    services.Replace(std::unique_ptr<ConnectivityService>());
    EXPECT_EQ(&services.Connectivity(), replacement) << "a null replacement is ignored";
    EXPECT_FALSE(services.Connectivity().IsReachable());
    EXPECT_EQ(services.Connectivity().InternetReachability(), Reachability::NotReachable);
}

TEST(LocalHapticsServiceTest, LogsAndKeepsEachFeedback) {
    LogCapture capture;
    LocalHapticsService haptics;
    haptics.Play(HapticFeedback::Selection);
    haptics.Play(HapticFeedback::HeavyImpact);
    EXPECT_EQ(haptics.Played(),
              (std::vector<HapticFeedback>{HapticFeedback::Selection, HapticFeedback::HeavyImpact}));
    EXPECT_TRUE(capture.Contains("Haptics: heavy impact"));
}

// The dump reads the haptics through the services' describe: a count of each kind, and the latest
// feedbacks with the frames they were played in, oldest first.
TEST(LocalHapticsServiceTest, DescribesItsCountsAndTheLatestFeedbacksWithTheirFrames) {
    Runtime runtime;
    auto& haptics = dynamic_cast<LocalHapticsService&>(runtime.services.Haptics());
    // Five more than the recent list holds, so exactly five entries have to fall out. The expected
    // counts add up to 25 plays: i = 0, 5, 10, 15 and 20 are heavy impacts and the other 20 are
    // selections.
    const size_t played = LocalHapticsService::kRecentCount + 5;
    for (size_t i = 0; i < played; ++i) {
        runtime.BeginFrame(1.0f / 60.0f);
        haptics.Play(i % 5 == 0 ? HapticFeedback::HeavyImpact : HapticFeedback::Selection);
        runtime.EndFrame();
    }
    JsonFieldWriter writer;
    runtime.services.Describe(writer);
    const auto& described = writer.Result()["services"]["haptics"];
    // The counts cover the whole run, including the five plays that have left the recent list.
    EXPECT_EQ(described["counts"]["selection"], 20);
    EXPECT_EQ(described["counts"]["heavy impact"], 5);
    EXPECT_EQ(described["counts"]["medium impact"], 0);
    const auto& recent = described["recent"];
    ASSERT_EQ(recent.size(), LocalHapticsService::kRecentCount);
    // BeginFrame advances the count before the play, so i = 0 falls in frame 1. The first entry
    // kept is i = 5, in frame 6, and 5 % 5 == 0 makes it a heavy impact; entry 1 is i = 6, a
    // selection, and entry 5 is i = 10, heavy again.
    EXPECT_EQ(recent.front()["frame"], 6) << "the oldest five have gone";
    EXPECT_EQ(recent.front()["feedback"], "heavy impact");
    EXPECT_EQ(recent[1]["feedback"], "selection");
    EXPECT_EQ(recent[5]["feedback"], "heavy impact");
    EXPECT_EQ(recent.back()["frame"], static_cast<int64_t>(played));
}

// Every service that describes itself shows under its own sections, with no code of the reader's:
// the ad network, the haptics and the local connectivity as they start, and a replacement in the
// place of one.
TEST(ServicesTest, EveryServiceThatDescribesItselfShowsInTheServicesDescribe) {
    Runtime runtime;
    {
        JsonFieldWriter writer;
        runtime.services.Describe(writer);
        const auto& described = writer.Result();
        EXPECT_TRUE(described.contains("adNetwork"));
        EXPECT_EQ(described["services"]["connectivity"]["mode"], "local");
        EXPECT_TRUE(described["services"]["connectivity"]["online"].get<bool>());
        EXPECT_TRUE(described["services"]["haptics"].contains("counts"));
    }
    // The replacement is set offline before it is handed over, so its dump differs from the online
    // one above and cannot be mistaken for it.
    auto local = std::make_unique<LocalConnectivityService>();
    local->SetOnline(false);
    runtime.services.Replace(std::move(local));
    JsonFieldWriter writer;
    runtime.services.Describe(writer);
    EXPECT_FALSE(writer.Result()["services"]["connectivity"]["online"].get<bool>());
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
    // Volume changes count as requests too: music, sound and two volumes make four. The size is
    // checked before StopMusic is called.
    ASSERT_EQ(audio.Requests().size(), 4u);
    EXPECT_EQ(audio.Requests()[0].action, LocalAudioService::Action::PlayMusic);
    EXPECT_TRUE(audio.Requests()[0].loop);
    EXPECT_FLOAT_EQ(audio.Requests()[1].value, 1.2f);
    audio.StopMusic();
    EXPECT_TRUE(audio.Music().empty());
}

}  // namespace
}  // namespace engine
