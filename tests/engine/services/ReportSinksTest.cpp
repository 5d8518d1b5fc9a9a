#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"
#include "engine/services/LocalMetricsService.h"
#include "engine/services/LocalSocialEventsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct TextCase {
    ParameterValue value;
    const char* text;
};

// The 4.99f case guards against widening a float to double before printing, which at full
// precision would read 4.98999977 and not 4.99. The 1 << 40 case needs all 64 bits of its integer.
TEST(ParameterTextTest, EachKindOfValueReadsAsTheAnalyticsServiceWantsIt) {
    const std::vector<TextCase> cases = {
        {true, "True"},
        {false, "False"},
        {int32_t{-7}, "-7"},
        {int64_t{1} << 40, "1099511627776"},
        {4.99f, "4.99"},
        {0.1, "0.1"},
        {std::string("level 3"), "level 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParameterText(c.value), c.text);
    }
}

TEST(EventRecorderTest, KeepsEventsInOrderLogsEachAndHandsThemOver) {
    LogCapture capture;
    LocalMetricsService metrics;
    metrics.ReportEvent("level_start", {{"level_number", int32_t{3}}, {"tournament", false}});
    metrics.ReportEvent("first_start", {});
    metrics.Flush();
    EXPECT_TRUE(capture.Contains("Metrics: level_start {level_number=3, tournament=False}"));
    EXPECT_TRUE(capture.Contains("Metrics: first_start"));
    EXPECT_EQ(metrics.FlushCount(), 1);
    ASSERT_EQ(metrics.Recorder().Named("level_start").size(), 1u);
    // Take() empties the recorder, so the checks that look events up by name or count must come
    // before it.
    std::vector<AnalyticsEvent> taken = metrics.Recorder().Take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].parameters[0].name, "level_number");
    EXPECT_TRUE(metrics.Events().empty());
}

// The services that answer do so through the runtime's frame, never inside the call.
class ReportServicesTest : public ::testing::Test {
protected:
    void Frame() {
        runtime.BeginFrame(1.0f / 60.0f);
        runtime.EndFrame();
    }

    Runtime runtime;
};

TEST_F(ReportServicesTest, TheDependencyCheckAnswersTheSetStatusInALaterFrame) {
    auto* analytics = dynamic_cast<LocalAnalyticsService*>(&runtime.services.Analytics());
    ASSERT_NE(analytics, nullptr);
    std::vector<AnalyticsService::DependencyStatus> answers;
    auto handle = analytics->OnDependenciesChecked.Subscribe(
        [&](AnalyticsService::DependencyStatus status) { answers.push_back(status); });
    analytics->CheckDependencies();
    // The status changes between two checks with no frame in between. Expecting Available and then
    // UnavailableMissing shows that an answer carries the status held when its check was called,
    // not the one held at delivery.
    analytics->SetDependencyStatus(AnalyticsService::DependencyStatus::UnavailableMissing);
    analytics->CheckDependencies();
    EXPECT_TRUE(answers.empty());
    Frame();
    EXPECT_EQ(answers, (std::vector<AnalyticsService::DependencyStatus>{
                           AnalyticsService::DependencyStatus::Available,
                           AnalyticsService::DependencyStatus::UnavailableMissing}));
}

TEST_F(ReportServicesTest, AttributionReportsAnOrganicInstallOnlyToAGameThatAsked) {
    auto* attribution = dynamic_cast<LocalAttributionService*>(&runtime.services.Attribution());
    ASSERT_NE(attribution, nullptr);
    std::vector<AttributionValues> conversions;
    auto handle = attribution->OnConversionData.Subscribe(
        [&](const AttributionValues& v) { conversions.push_back(v); });
    attribution->Initialize("key", "app", true);
    attribution->Start();
    EXPECT_TRUE(conversions.empty());
    Frame();
    ASSERT_EQ(conversions.size(), 1u);
    EXPECT_EQ(conversions[0], (AttributionValues{{"af_status", "Organic"}}));

    // This second service posts to the same main thread and its subscriber fills the same vector.
    // The next Frame() would deliver a conversion from it too, so a count that stays at 1 proves
    // the false argument kept it silent.
    LocalAttributionService quiet(runtime.services.MainThread());
    auto quietHandle =
        quiet.OnConversionData.Subscribe([&](const AttributionValues& v) { conversions.push_back(v); });
    quiet.Initialize("key", "app", false);
    quiet.Start();
    Frame();
    EXPECT_EQ(conversions.size(), 1u);

    attribution->SendEvent("af_purchase", {{"af_content_id", "noads"}, {"af_revenue", "4.99"}});
    ASSERT_EQ(attribution->Events().size(), 1u);
    EXPECT_EQ(Describe(attribution->Events()[0]), "af_purchase {af_content_id=noads, af_revenue=4.99}");
}

TEST_F(ReportServicesTest, SocialEventsInitialiseInALaterFrame) {
    auto& social = runtime.services.SocialEvents();
    int completed = 0;
    auto handle = social.OnInitComplete.Subscribe([&] { ++completed; });
    social.Initialize("123");
    // The flag has to change together with the callback, not ahead of it, and initialising must
    // not log anyone in.
    EXPECT_FALSE(social.IsInitialized());
    Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_FALSE(social.IsLoggedIn());
}

}  // namespace
}  // namespace engine
