/*
 * Builds ads from layout JSON under one canvas in a scene of its own, and keeps raw pointers to
 * the few objects it drives later. Showing an ad first hides the previous one of its kind, then
 * builds the frame, puts the creative into the frame's holder and subscribes the press handlers.
 * Hiding goes the other way: subscriptions and pointers are let go before the objects are
 * destroyed. The full-screen ad and the banner have separate state, so either can change without
 * the other.
 */
#include "engine/services/HouseAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentRegistry.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The reference size, 1080 by 1920, is the one the close button's position is checked against when
// the ad data loads.
const Json& CanvasNode() {
    static const Json node = {{"name", "HouseAdCanvas"},
                              {"components", Json::array({{{"type", "Canvas"},
                                                           {"referenceResolution", {1080, 1920}},
                                                           {"matchWidthOrHeight", 0.5},
                                                           {"matchWidthWhenNarrower", true},
                                                           {"sortOrder", HouseAdScreen::kSortOrder}}})}};
    return node;
}

// Lies under the frame over the whole screen: a press anywhere lands on the ad, never on the game.
const Json& BackdropNode() {
    static const Json node = {{"name", "HouseAd"},
                              {"rect", {{"stretch", true}}},
                              {"components", Json::array({{{"type", "Image"}, {"color", "#000000e0"}}})}};
    return node;
}

// Gives no point for a null object, one without a RectTransform, or one inactive in the hierarchy.
std::optional<glm::vec2> CentreOf(const GameObject* object) {
    const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect || !object->ActiveInHierarchy()) {
        return std::nullopt;
    }
    return rect->ScreenRect().Center();
}

// Every button of the creative holder and below it reports a tap as a click of the ad.
void SubscribeClicks(GameObject& holder, const std::function<void()>& onClick,
                     std::vector<Subscription>& subscriptions) {
    // Added before the buttons are collected, so a creative with no button of its own still
    // reports taps.
    if (!holder.GetComponent<Button>()) {
        holder.AddComponent<Button>();
    }
    std::vector<Button*> buttons;
    holder.GetComponentsInChildren(buttons, true);
    for (Button* button : buttons) {
        subscriptions.push_back(button->OnClick.Subscribe(onClick));
    }
}

}  // namespace

// The canvas made here is the parent of everything shown later, which lets HasContent look at its
// children alone.
HouseAdScreen::HouseAdScreen(Runtime& runtime, const HouseAds& ads)
    : _ads(ads), _scene(std::make_unique<Scene>(runtime, "HouseAds")) {
    _scene->CreateObject("EventSystem").AddComponent<UiInputSystem>();
    const auto registry = UiComponentRegistry::WithEngineComponents();
    _canvas = &UiLayout(registry, HouseAds::kFile).Build(*_scene, CanvasNode());
}

HouseAdScreen::~HouseAdScreen() {
    // Handlers are released while their buttons still exist; the scene goes only after this body,
    // with the members.
    _fullScreenSubscriptions.clear();
    _bannerClick.Unsubscribe();
}

GameObject& HouseAdScreen::BuildFrame(const nlohmann::json& frame, const std::string& creative,
                                      GameObject& parent) {
    const auto registry = UiComponentRegistry::WithEngineComponents();
    const UiLayout layout(registry, HouseAds::kFile);
    GameObject& root = layout.Build(*_scene, frame, &parent);
    GameObject* holder = root.Find(HouseAds::kCreativePath);
    auto it = _ads.creatives.find(creative);
    // An unknown creative name leaves the holder empty and the frame is still returned.
    if (holder && it != _ads.creatives.end()) {
        layout.Build(*_scene, it->second, holder);
    }
    return root;
}

bool HouseAdScreen::HasContent() const {
    // Asks the canvas and not the pointers: Drop clears a pointer at once, while the object may
    // stay until the scene updates.
    return !_canvas->Children().empty();
}

void HouseAdScreen::ShowFullScreen(const std::string& creative, std::function<void()> onClose,
                                   std::function<void()> onClick) {
    // Also empties the subscription list, so the handlers added below belong to the new ad alone.
    HideFullScreen();
    const auto registry = UiComponentRegistry::WithEngineComponents();
    _fullScreen = &UiLayout(registry, HouseAds::kFile).Build(*_scene, BackdropNode(), _canvas);
    GameObject& frame = BuildFrame(_ads.frame, creative, *_fullScreen);
    // The lookups below are used without a null check. They rely on the ads having passed
    // HouseAds::CheckBuilds, which requires these three paths, a Label on the countdown and a
    // Button on the close.
    _creative = frame.Find(HouseAds::kCreativePath);
    _countdown = frame.Find(HouseAds::kCountdownPath)->GetComponent<Label>();
    _close = frame.Find(HouseAds::kClosePath)->GetComponent<Button>();
    _fullScreenSubscriptions.push_back(_close->OnClick.Subscribe(std::move(onClose)));
    SubscribeClicks(*_creative, onClick, _fullScreenSubscriptions);
}

// Does nothing while no full-screen ad is up, since both pointers are then null.
void HouseAdScreen::Refresh(const std::string& countdownText, bool closable) {
    if (_countdown) {
        _countdown->text = countdownText;
    }
    if (_close) {
        _close->interactable = closable;
    }
}

// Takes the pointer by reference to null the caller's member, so a second call has no effect.
void HouseAdScreen::Drop(GameObject*& root) {
    if (root) {
        _scene->Destroy(*root);
        root = nullptr;
    }
}

void HouseAdScreen::HideFullScreen() {
    _fullScreenSubscriptions.clear();
    // These three point into the tree that Drop destroys, so they must not outlive it. With
    // nothing shown, the whole method is harmless to call.
    _countdown = nullptr;
    _close = nullptr;
    _creative = nullptr;
    Drop(_fullScreen);
}

void HouseAdScreen::ShowBanner(const std::string& creative, std::function<void()> onClick) {
    HideBanner();
    _banner = &BuildFrame(_ads.bannerFrame, creative, *_canvas);
    GameObject& holder = *_banner->Find(HouseAds::kCreativePath);
    // The layout may already give the holder a Button; that one is then used.
    if (!holder.GetComponent<Button>()) {
        holder.AddComponent<Button>();
    }
    _bannerClick = holder.GetComponent<Button>()->OnClick.Subscribe(std::move(onClick));
}

void HouseAdScreen::HideBanner() {
    _bannerClick.Unsubscribe();
    Drop(_banner);
}

std::optional<glm::vec2> HouseAdScreen::ClosePoint() const {
    // A point is returned during the countdown too, when Refresh has made the button refuse
    // presses.
    return _close ? CentreOf(&_close->gameObject()) : std::nullopt;
}

std::optional<glm::vec2> HouseAdScreen::CreativePoint() const {
    return CentreOf(_creative);
}

}  // namespace engine
