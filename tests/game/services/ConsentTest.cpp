// The consent view on the real game scene with the house network in its deterministic mode: it asks
// once the network has initialised when consent rules apply and none is recorded, takes every press,
// holds the level, opens the privacy policy and records the consent with the network, which keeps it
// across a relaunch. Tracking is allowed only once the network has initialised and consent does not
// apply or is given.
#include "game/GameTestFixture.h"

#include "engine/core/Log.h"
#include "engine/services/AddressOpener.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/frame/LoaderFeature.h"
#include "game/services/GdprFeature.h"

#include <optional>
#include <ostream>
#include <string>

namespace game::testing {
namespace {

constexpr const char* kView = "Canvas/GdprView";
constexpr const char* kShade = "Canvas/GdprShade";
constexpr const char* kAccept = "Canvas/GdprView/AcceptBtn";
constexpr const char* kPrivacy = "Canvas/GdprView/PrivacyPolicyUrlBtn";

class ConsentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        _changes = Network().OnConsentChanged.Subscribe([this] { ++consentChanges; });
    }

    engine::LocalAdService& Network() {
        return dynamic_cast<engine::LocalAdService&>(runtime.services.Ads());
    }
    services::GdprFeature& Gdpr() { return Hub<services::GdprFeature>(); }
    bool Shown(const char* path) {
        auto* object = session->Scene().FindObject(path);
        return object && object->GetComponent<engine::View>()->IsShown();
    }
    // The device's consent as the network left it in the store (nullopt: none).
    std::optional<std::string> StoredConsent() {
        const auto stored = store.Read(engine::LocalAdService::ConsentKey);
        return stored.Found() ? std::optional<std::string>(stored.text) : std::nullopt;
    }
    // A launch: the scene is built (the network not yet initialised), then its first frames, in
    // which the network initialises and reports it.
    void Launch(bool consentApplies) {
        Network().SetConsentDialogApplies(consentApplies);
        Network().KeepConsentIn(store);
        Build();
        EXPECT_FALSE(Network().TrackingAllowed()) << "tracking allowed before the network initialised";
        session->StepFrames(3);
        ASSERT_TRUE(Network().IsInitialized());
    }
    void Relaunch() {
        session->Relaunch();
        EXPECT_FALSE(Network().TrackingAllowed())
            << "tracking allowed before the relaunched network initialised";
        session->StepFrames(3);
    }

    int consentChanges = 0;
    engine::LogCapture log;

private:
    engine::Subscription _changes;
};

struct ConsentCase {
    const char* name;
    bool applies;
    const char* storedBefore;  // the device's consent from an earlier run; nullptr: none
    bool accept;               // the player presses accept when asked
    bool relaunch;             // then the game is closed and opened again
    // Expected:
    bool asked;      // the view showed at the first launch
    bool openAtEnd;  // and shows at the end (after the relaunch, when there is one)
    bool tracking;   // TrackingAllowed at the end
    int changes;     // OnConsentChanged raised
    const char* storedAtEnd;
    const char* logged = nullptr;
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentTableTest : public ConsentTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTableTest, TheViewAsksOnlyWhenConsentAppliesAndIsNotGiven) {
    const ConsentCase& c = GetParam();
    if (c.storedBefore) {
        store.SetString(engine::LocalAdService::ConsentKey, c.storedBefore);
    }
    Launch(c.applies);
    EXPECT_EQ(Shown(kView), c.asked);
    EXPECT_EQ(Shown(kShade), c.asked) << "the shade follows the view";
    EXPECT_EQ(Gdpr().IsViewOpen(), c.asked);
    if (c.asked) {
        EXPECT_FALSE(Network().TrackingAllowed()) << "tracking allowed while the player is asked";
    }
    if (c.accept) {
        TapUi(kAccept);
        session->StepFrames(2);
        EXPECT_FALSE(Shown(kView));
        EXPECT_FALSE(Shown(kShade));
    }
    if (c.relaunch) {
        Relaunch();
    }
    EXPECT_EQ(Shown(kView), c.openAtEnd);
    EXPECT_EQ(Network().TrackingAllowed(), c.tracking);
    EXPECT_EQ(consentChanges, c.changes);
    EXPECT_EQ(StoredConsent(), c.storedAtEnd ? std::optional<std::string>(c.storedAtEnd) : std::nullopt);
    EXPECT_EQ(runtime.time.Holders().count(services::GdprFeature::kTimeHolder), c.openAtEnd ? 1u : 0u);
    if (c.logged) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Consent, ConsentTableTest,
    ::testing::Values(
        ConsentCase{"Pending", true, nullptr, false, false, true, true, false, 0, nullptr},
        ConsentCase{"Accepted", true, nullptr, true, false, true, false, true, 1, "true"},
        ConsentCase{"AcceptedThenRelaunched", true, nullptr, true, true, true, false, true, 1, "true"},
        ConsentCase{"PendingAskedAgainAfterARelaunch", true, nullptr, false, true, true, true, false, 0,
                    nullptr},
        ConsentCase{"NotApplicable", false, nullptr, false, true, false, false, true, 0, nullptr},
        ConsentCase{"GivenBefore", true, "true", false, true, false, false, true, 0, "true"},
        ConsentCase{"RefusedBefore", true, "false", false, false, true, true, false, 0, "false"},
        ConsentCase{"StoredNeitherTrueNorFalse", true, "maybe", true, false, true, false, true, 1, "true",
                    "neither true nor false"}),
    [](const auto& row) { return std::string(row.param.name); });

// Over a new player's first level: a press on an item is the view's, and the level stands still
// until the answer.
TEST_F(ConsentTest, TheViewTakesEveryPressAndHoldsTheRunningLevel) {
    Launch(true);
    ASSERT_EQ(Levels().state, levels::EnumLevelState::Running);
    ASSERT_TRUE(Gdpr().IsViewOpen());
    auto* item = TappableItem();
    ASSERT_NE(item, nullptr);
    const glm::vec2 point = *session->ScreenPointOf(*item);
    const double heldAt = runtime.time.GameTime();
    session->TapAt(point);
    session->StepFrames(30);
    EXPECT_EQ(item->state, items::EnumItemState::None) << "the press reached the board";
    EXPECT_TRUE(TrayGroups().empty());
    EXPECT_EQ(runtime.time.GameTime(), heldAt) << "the level ran under the view";
    EXPECT_TRUE(runtime.time.Holders().count(services::GdprFeature::kTimeHolder));

    TapUi(kAccept);
    session->StepFrames(30);
    EXPECT_GT(runtime.time.GameTime(), heldAt) << "the level still stands after the answer";
    EXPECT_FALSE(runtime.time.IsHeld());
}

// The link opens the policy and leaves the view open; once the accept button has closed it, a press
// where it fades out reaches nothing and a click that still arrives from it does nothing.
TEST_F(ConsentTest, AnAnswerActsOnlyWhileTheViewIsOpen) {
    Launch(true);
    const auto& opener = runtime.services.Addresses();
    TapUi(kPrivacy);
    session->Step();
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened().front(), Gdpr().privacyPolicyUrl);
    EXPECT_EQ(Gdpr().privacyPolicyUrl, TestData().consent.privacyPolicyUrl);
    EXPECT_TRUE(Gdpr().IsViewOpen()) << "the link closed the view";
    EXPECT_EQ(Network().ConsentRecordings(), 0);

    auto* accept = session->Scene().FindObject(kAccept);
    const glm::vec2 acceptPoint = accept->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    auto* privacy = session->Scene().FindObject(kPrivacy);
    const glm::vec2 privacyPoint = privacy->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    TapUi(kAccept);
    ASSERT_FALSE(Gdpr().IsViewOpen());
    ASSERT_TRUE(Gdpr().viewRefs.view->IsFadingOut()) << "the view should still be fading out";
    session->TapAt(acceptPoint);
    session->TapAt(privacyPoint);
    Gdpr().viewRefs.acceptBtn->OnClick.Raise();
    Gdpr().viewRefs.privacyPolicyUrlBtn->OnClick.Raise();
    session->StepFrames(30);
    EXPECT_EQ(Network().ConsentRecordings(), 1) << "a second consent call";
    EXPECT_EQ(opener.Opened().size(), 1u) << "a second browser";
    EXPECT_EQ(consentChanges, 1);
    EXPECT_TRUE(Network().TrackingAllowed());
}

// On a real start the loader, which runs in game time, covers the game: the view waits until it has
// faded out (shown under it, the view would hold the loader and the game would never show).
TEST_F(ConsentTest, TheViewWaitsForTheLoaderToFadeOut) {
    Network().SetConsentDialogApplies(true);
    session = std::make_unique<GameSession>(runtime, TestData(), GameSession::FirstScene::Loader);
    int goneFrame = -1;
    int shownFrame = -1;
    for (int frame = 0; frame < 60 * 15 && shownFrame < 0; ++frame) {
        session->Step();
        const LoaderFeature* loader = session->Loader();
        ASSERT_NE(loader, nullptr);
        if (goneFrame < 0 && loader->IsGone()) {
            goneFrame = frame;
        }
        if (session->HasGameScene() && Gdpr().IsViewOpen()) {
            shownFrame = frame;
        }
    }
    ASSERT_GE(goneFrame, 0) << "the loader never faded out";
    ASSERT_GE(shownFrame, 0) << "no consent view after the loader";
    EXPECT_GE(shownFrame, goneFrame) << "the view shows under the loader";
    EXPECT_LE(shownFrame, goneFrame + 1) << "the view comes late";
    EXPECT_TRUE(session->GameShown());
}

}  // namespace
}  // namespace game::testing
