#include "app/GameEnvironment.h"
#include "app/bot/BotTestData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/graphics/GameArea.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/View.h"
#include "game/GameSession.h"
#include "game/board/BoxEnlargeLogic.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"
#include "game/hints/HintsFeature.h"
#include "platform/gl/FontSet.h"
#include "platform/gl/LabelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using engine::GameObject;
using engine::Rect;

// A rect in screen pixels: min is the top-left corner.
std::string Describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

// Two rects share more than a sliver.
bool Overlap(const Rect& a, const Rect& b, float slack = 1.0f) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > slack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > slack;
}

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool IsSelfOrBelow(const GameObject* object, const GameObject& root) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

bool Related(const GameObject& a, const GameObject& b) {
    return IsSelfOrBelow(&a, b) || IsSelfOrBelow(&b, a);
}

template <class T>
bool HasInParents(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o->GetComponent<T>()) {
            return true;
        }
    }
    return false;
}

// The nearest view an object belongs to (itself included), or null.
const engine::View* ViewOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (const auto* view = o->GetComponent<engine::View>()) {
            return view;
        }
    }
    return nullptr;
}

Rect ScreenRectOf(const GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

// What one screen of the game shows, measured as the window draws it, and what is wrong with it:
// - every button (with its badges and labels) lies inside the window, clear of its edges, and so does
//   every tray place of a board in play;
// - a button on top (not under a full-screen shade or page) takes a press at its centre, and overlaps
//   no other such button and no open tray place in play;
// - a closed place with no button on it is not drawn as an open one;
// - a label's text (measured with the real font) stays inside its rect and clear of the other texts
//   and the icons of its view;
// - the panels on top (the views that do not cover the screen) stand apart.
class LayoutProbe {
public:
    LayoutProbe(game::GameSession& session, platform::gl::FontSet& fonts) : _session(session), _fonts(fonts) {
        const auto& screen = session.Runtime().screen;
        _window = Rect{{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    }

    std::vector<std::string> Faults() {
        _faults.clear();
        const auto scenes = _session.Scenes().DrawOrder();
        CheckButtons(scenes);
        CheckPlaces();
        CheckLabels(scenes);
        CheckPanels(scenes);
        return _faults;
    }

private:
    enum class Cover { Open, UnderFullScreen, UnderOther };
    static constexpr float kEdgeMargin = 6.0f;  // canvas units

    // The UI under the point, bottom to top: the scenes in the order they are drawn (the ones that take
    // the pointer), each one's canvases and graphics in drawing order.
    std::vector<GameObject*> HitStack(glm::vec2 point) const {
        std::vector<GameObject*> stack;
        for (engine::Scene* scene : _session.Scenes().DrawOrder()) {
            if (scene->Find<engine::UiInputSystem>()) {
                const auto hits = engine::UiRaycaster::RaycastAll(*scene, point);
                stack.insert(stack.end(), hits.begin(), hits.end());
            }
        }
        return stack;
    }

    bool FullScreen(const GameObject& object) const { return Inside(_window, ScreenRectOf(object), 1.0f); }

    // What lies over an element at the point (null element: a point of the 3D board, under all UI): a
    // full-screen shade or page puts it out of play; anything else over it is in its way.
    Cover CoverAt(const GameObject* element, glm::vec2 point, const GameObject** by = nullptr) const {
        const auto stack = HitStack(point);
        size_t first = 0;
        for (size_t i = 0; element && i < stack.size(); ++i) {
            if (Related(*stack[i], *element)) {
                first = i + 1;
            }
        }
        const GameObject* over = nullptr;
        for (size_t i = first; i < stack.size(); ++i) {
            if (element && Related(*stack[i], *element)) {
                continue;
            }
            if (FullScreen(*stack[i])) {
                if (by) {
                    *by = stack[i];
                }
                return Cover::UnderFullScreen;
            }
            over = stack[i];
        }
        if (by) {
            *by = over;
        }
        return over ? Cover::UnderOther : Cover::Open;
    }

    // Where the label's glyphs fall on the screen, measured with the real font at the screen's scale.
    std::optional<Rect> InkOf(const engine::Label& label) const {
        const GameObject& object = label.gameObject();
        const auto* canvas = object.GetComponentInParent<engine::Canvas>();
        if (!canvas) {
            return std::nullopt;
        }
        const auto frame = engine::RectTransform::FrameOf(object);
        const auto ink = platform::gl::LabelLayout::InkIn(_fonts, label, frame.layout, canvas->ScaleFactor());
        if (!ink) {
            return std::nullopt;
        }
        const glm::vec2 a = canvas->CanvasToScreen(frame.ToCanvas(ink->min));
        const glm::vec2 b = canvas->CanvasToScreen(frame.ToCanvas(ink->max));
        return Rect{glm::min(a, b), glm::max(a, b)};
    }

    // The button with everything drawn of it: its badges may stand out of its rect.
    Rect ExtentOf(const GameObject& button) const {
        Rect extent = ScreenRectOf(button);
        std::vector<engine::Image*> images;
        button.GetComponentsInChildren(images, false);
        for (const engine::Image* image : images) {
            if (image->gameObject().ActiveInHierarchy() && image->color.a > 0.0f) {
                extent = Union(extent, ScreenRectOf(image->gameObject()));
            }
        }
        std::vector<engine::Label*> labels;
        button.GetComponentsInChildren(labels, false);
        for (const engine::Label* label : labels) {
            if (const auto ink = label->gameObject().ActiveInHierarchy() ? InkOf(*label) : std::nullopt) {
                extent = Union(extent, *ink);
            }
        }
        return extent;
    }

    // A page of a strip turned away lies beyond the window, by design.
    bool TurnedAway(const GameObject& object) const {
        return HasInParents<engine::ScrollView>(object) && !Overlap(ScreenRectOf(object), _window, 0.0f);
    }

    // The part of the window a button keeps to: a few canvas units in from each edge, so a badge never
    // touches it; a strip across the whole window (a banner) lies edge to edge by design.
    Rect InsideMargin(const GameObject& object, const Rect& extent) const {
        const auto* canvas = object.GetComponentInParent<engine::Canvas>();
        const float margin = kEdgeMargin * (canvas ? canvas->ScaleFactor() : 1.0f);
        Rect inner = _window;
        if (extent.Size().x < _window.Size().x - 1.0f) {
            inner.min.x += margin;
            inner.max.x -= margin;
        }
        if (extent.Size().y < _window.Size().y - 1.0f) {
            inner.min.y += margin;
            inner.max.y -= margin;
        }
        return inner;
    }

    void CheckButtons(const std::vector<engine::Scene*>& scenes) {
        _liveButtons.clear();
        for (engine::Scene* scene : scenes) {
            for (const engine::Button* button : scene->FindAll<engine::Button>()) {
                const GameObject& object = button->gameObject();
                if (!object.ActiveInHierarchy() || TurnedAway(object)) {
                    continue;
                }
                const Rect rect = ScreenRectOf(object);
                const Rect extent = ExtentOf(object);
                if (!Inside(extent, InsideMargin(object, extent))) {
                    Fault("{} {} reaches out of the window {} or touches its edge", object.Path(),
                          Describe(extent), Describe(_window));
                }
                const GameObject* by = nullptr;
                const Cover cover = CoverAt(&object, rect.Center(), &by);
                if (cover == Cover::UnderOther) {
                    Fault("{} is covered at its centre by {}: a press there misses it", object.Path(),
                          by->Path());
                } else if (cover == Cover::Open) {
                    _liveButtons.push_back(&object);
                }
            }
        }
        for (size_t i = 0; i < _liveButtons.size(); ++i) {
            for (size_t j = i + 1; j < _liveButtons.size(); ++j) {
                const GameObject& a = *_liveButtons[i];
                const GameObject& b = *_liveButtons[j];
                if (!Related(a, b) && Overlap(ScreenRectOf(a), ScreenRectOf(b))) {
                    Fault("{} {} overlaps {} {}", a.Path(), Describe(ScreenRectOf(a)), b.Path(),
                          Describe(ScreenRectOf(b)));
                }
            }
        }
    }

    // The place's box as the board's camera shows it.
    std::optional<Rect> PlaceRect(game::levels::PlaceRefs& place, engine::CameraComponent& camera) const {
        const auto* renderer = place.gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer || !renderer->parts || renderer->parts->empty()) {
            return std::nullopt;
        }
        const glm::vec3 half = renderer->parts->front().size * 0.5f;
        const glm::vec3 centre = place.transform().Position();
        std::optional<Rect> rect;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec2 p = camera.WorldToScreenPoint(centre + sign * half);
            rect = rect ? Union(*rect, Rect{p, p}) : Rect{p, p};
        }
        return rect;
    }

    void CheckPlaces() {
        if (!_session.HasGameScene()) {
            return;
        }
        auto* levels = _session.Scene().Find<game::levels::LevelsFeature>();
        if (!levels || levels->state != game::levels::EnumLevelState::Running || !levels->refs.camera) {
            return;
        }
        std::shared_ptr<const std::vector<engine::MeshPart>> openLook;
        for (game::levels::PlaceRefs* place : levels->places) {
            if (!place->isClosed) {
                openLook = place->gameObject().GetComponent<engine::MeshRenderer>()->parts;
            }
        }
        for (game::levels::PlaceRefs* place : levels->places) {
            const auto rect = PlaceRect(*place, *levels->refs.camera);
            if (!rect || CoverAt(nullptr, rect->Center()) == Cover::UnderFullScreen) {
                continue;
            }
            if (!Inside(*rect, _window)) {
                Fault("tray place {} {} lies out of the window {}", place->placeId, Describe(*rect),
                      Describe(_window));
            }
            const GameObject* buttonOn = nullptr;
            for (const GameObject* button : _liveButtons) {
                if (ScreenRectOf(*button).Contains(rect->Center())) {
                    buttonOn = button;
                }
                if (!place->isClosed && Overlap(ScreenRectOf(*button), *rect)) {
                    Fault("{} {} stands over the open tray place {} {}", button->Path(),
                          Describe(ScreenRectOf(*button)), place->placeId, Describe(*rect));
                }
            }
            const auto* renderer = place->gameObject().GetComponent<engine::MeshRenderer>();
            if (place->isClosed && !buttonOn && renderer->parts == openLook) {
                Fault("tray place {} is closed and has no button, but looks like an open place",
                      place->placeId);
            }
        }
    }

    void CheckLabels(const std::vector<engine::Scene*>& scenes) {
        struct Text {
            const engine::Label* label;
            Rect ink;
        };
        std::map<const engine::View*, std::vector<Text>> byView;
        for (engine::Scene* scene : scenes) {
            for (const engine::Label* label : scene->FindAll<engine::Label>()) {
                const GameObject& object = label->gameObject();
                if (!object.ActiveInHierarchy() || label->text.empty()) {
                    continue;
                }
                const auto ink = InkOf(*label);
                if (!ink) {
                    continue;
                }
                const Rect rect = ScreenRectOf(object);
                if (!Inside(*ink, rect, 1.0f)) {
                    Fault("{}: the text \"{}\" {} overflows its rect {}", object.Path(), label->text,
                          Describe(*ink), Describe(rect));
                }
                byView[ViewOf(object)].push_back({label, *ink});
            }
        }
        std::map<const engine::View*, std::vector<const engine::Image*>> imagesByView;
        for (engine::Scene* scene : scenes) {
            for (const engine::Image* image : scene->FindAll<engine::Image>()) {
                // A wedge of a disc (the roulette's zones) fills only a part of its rect, and a turned
                // image (the roulette's arrow, sweeping over them) only a part of its bounds.
                const bool wedge =
                    image->fillMethod == engine::FillMethod::Radial360 && image->fillAmount < 1.0f;
                const bool turned = image->rotation != 0.0f ||
                                    engine::RectTransform::FrameOf(image->gameObject()).rotation != 0.0f;
                if (image->gameObject().ActiveInHierarchy() && image->color.a > 0.0f && !wedge && !turned) {
                    imagesByView[ViewOf(image->gameObject())].push_back(image);
                }
            }
        }
        for (const auto& [view, texts] : byView) {
            for (const Text& text : texts) {
                for (const engine::Image* image : imagesByView[view]) {
                    const GameObject& icon = image->gameObject();
                    if (!Related(text.label->gameObject(), icon) && Overlap(text.ink, ScreenRectOf(icon))) {
                        Fault("the text \"{}\" of {} {} runs into {} {}", text.label->text,
                              text.label->gameObject().Path(), Describe(text.ink), icon.Path(),
                              Describe(ScreenRectOf(icon)));
                    }
                }
            }
            for (size_t i = 0; i < texts.size(); ++i) {
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const GameObject& a = texts[i].label->gameObject();
                    const GameObject& b = texts[j].label->gameObject();
                    if (!Related(a, b) && Overlap(texts[i].ink, texts[j].ink)) {
                        Fault("the text \"{}\" of {} runs into \"{}\" of {}", texts[i].label->text, a.Path(),
                              texts[j].label->text, b.Path());
                    }
                }
            }
        }
    }

    void CheckPanels(const std::vector<engine::Scene*>& scenes) {
        std::vector<const GameObject*> panels;
        for (engine::Scene* scene : scenes) {
            for (const engine::View* view : scene->FindAll<engine::View>()) {
                const GameObject& object = view->gameObject();
                const Rect rect = ScreenRectOf(object);
                if (!view->IsShown() || FullScreen(object) || rect.Size().x <= 0.0f ||
                    rect.Size().y <= 0.0f) {
                    continue;
                }
                if (CoverAt(&object, rect.Center()) != Cover::UnderFullScreen) {
                    panels.push_back(&object);
                }
            }
        }
        for (size_t i = 0; i < panels.size(); ++i) {
            for (size_t j = i + 1; j < panels.size(); ++j) {
                if (!Related(*panels[i], *panels[j]) &&
                    Overlap(ScreenRectOf(*panels[i]), ScreenRectOf(*panels[j]))) {
                    Fault("{} {} overlaps {} {}", panels[i]->Path(), Describe(ScreenRectOf(*panels[i])),
                          panels[j]->Path(), Describe(ScreenRectOf(*panels[j])));
                }
            }
        }
    }

    template <class... Args>
    void Fault(fmt::format_string<Args...> format, Args&&... args) {
        _faults.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    game::GameSession& _session;
    platform::gl::FontSet& _fonts;
    Rect _window;
    std::vector<const GameObject*> _liveButtons;
    std::vector<std::string> _faults;
};

// The shapes the game is laid out for, as windows (a landscape one shows the game in a 3:4 area).
struct Shape {
    const char* name;
    const char* testName;
    glm::ivec2 window;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// The game in a window of some shape, with the steps a player takes; the tour's steps reach into it,
// so its helpers are public.
template <class Base>
class LayoutSessionTest : public Base {
public:
    void Open(glm::ivec2 window) {
        engine::Log::SetConsoleEnabled(false);
        environment = std::make_unique<GameEnvironment>(SmallLevels());
        // A classic level's clock that runs out while the tour looks at the level's other views.
        environment->data.timer.secondsPerItemPair = 2.0f;
        const auto area = engine::GameArea::Fit(window, game::levels::BoxEnlargeLogic::kNarrowestAspect,
                                                game::levels::BoxEnlargeLogic::kWidestAspect);
        environment->runtime.screen.width = area.size.x;
        environment->runtime.screen.height = area.size.y;
        session = std::make_unique<game::GameSession>(environment->runtime, environment->data,
                                                      game::GameSession::FirstScene::Loader);
    }
    void TearDown() override {
        session.reset();
        environment.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    engine::Scene& Scene() { return session->Scene(); }
    template <class T>
    T& Hub() {
        return *session->Scene().Find<T>();
    }

    bool Shown(const std::string& path) {
        for (engine::Scene* scene : session->Scenes().DrawOrder()) {
            if (const GameObject* object = scene->FindObject(path)) {
                const auto* view = object->GetComponent<engine::View>();
                return view && view->IsShown();
            }
        }
        return false;
    }
    bool AdOnScreen() { return environment->adNetwork.ClosePoint().has_value(); }

    // Steps frames until the condition holds, at most `seconds`; false when it never did.
    bool StepUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (condition()) {
                return true;
            }
            session->Step();
        }
        return condition();
    }
    void WaitShown(const std::string& path, float seconds = 5.0f) {
        ASSERT_TRUE(StepUntil([&] { return Shown(path); }, seconds)) << path << " never showed";
    }
    // A finger on the button at the centre of its rect, as a player taps it.
    void Tap(const std::string& path) {
        GameObject* object = Scene().FindObject(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(StepUntil([&] { return engine::UiInputSystem::PressReaches(Scene(), *object); }, 3.0f))
            << path << " takes no press";
        session->TapAt(ScreenRectOf(*object).Center());
    }
    int TrayCount() {
        int count = 0;
        for (auto* place : Hub<game::levels::LevelsFeature>().OpenedPlaces()) {
            count += place->item != nullptr;
        }
        return count;
    }
    // Taps a free item of the group that a finger reaches; false when none can be reached.
    bool TapGroup(int group) {
        for (game::items::ItemRefs* item : Hub<game::items::ItemsFeature>().items) {
            if (item->groupId != group || item->state != game::items::EnumItemState::None ||
                !item->gameObject().ActiveInHierarchy()) {
                continue;
            }
            const auto point = session->ScreenPointOf(*item);
            if (point && session->ItemAt(*point) == item) {
                session->TapAt(*point);
                session->StepSeconds(0.3f);
                return true;
            }
        }
        return false;
    }
    std::vector<int> GroupsInBox() {
        std::set<int> groups;
        for (const auto* item : Hub<game::items::ItemsFeature>().items) {
            if (item->state == game::items::EnumItemState::None) {
                groups.insert(item->groupId);
            }
        }
        return {groups.begin(), groups.end()};
    }
    // Fills the open places two by two with items of different groups: no three alike.
    void FillTrayWithPairs() {
        for (int group : GroupsInBox()) {
            for (int copy = 0;
                 copy < 2 &&
                 TrayCount() < static_cast<int>(Hub<game::levels::LevelsFeature>().OpenedPlaces().size());
                 ++copy) {
                TapGroup(group);
            }
        }
    }
    // Taps every group's items three by three until the box is empty.
    void ClearTheBox() {
        for (int round = 0; round < 60 && !GroupsInBox().empty(); ++round) {
            for (int group : GroupsInBox()) {
                for (int copy = 0; copy < 3 && TapGroup(group); ++copy) {
                }
            }
            session->StepSeconds(0.5f);
        }
    }

    std::unique_ptr<GameEnvironment> environment;
    std::unique_ptr<game::GameSession> session;
};

class ScreenLayoutTest : public LayoutSessionTest<::testing::TestWithParam<Shape>> {
public:
    void SetUp() override { Open(GetParam().window); }
};

// One screen of the tour: what brings it up from the screen before, and the views it shows.
struct Screen {
    const char* name;
    std::vector<std::string> views;
    std::function<void(ScreenLayoutTest&)> open;
};

// Every view of the game's UI is laid out as a player meets it, at each shape the game is laid out
// for: a tour through the game's own paths (the loader, the tutorial, the lobby and its pages, every
// offer, a level with its pause, its end in failure and in success, with the game's real texts), then
// any view no path opened, shown on its own. The probe's faults are listed by screen.
TEST_P(ScreenLayoutTest, EveryViewFitsTheWindowAndNothingCoversAButtonOrAnOpenPlace) {
    platform::gl::FontSet fonts;
    const std::vector<Screen> tour = {
        {"the loader", {"LoaderCanvas/LoaderView"}, [](ScreenLayoutTest& t) { t.session->StepFrames(5); }},
        {"the tutorial",
         {"Canvas/TutorialView"},
         [](ScreenLayoutTest& t) {
             t.session->RunLoader();
             t.WaitShown("Canvas/TutorialView");
         }},
        {"the lobby",
         {"Canvas/Lobby", "Canvas/Lobby/TopMenu", "Canvas/Lobby/BottomMenu"},
         [](ScreenLayoutTest& t) {
             // A returning player far into the game, with six figures of coins.
             t.environment->console.Execute("levels 116");
             t.environment->console.Execute("coins 123456");
             t.session->Relaunch();
             t.session->RunLoader();
             // The game's start may bring an interstitial; the simulated player watches it to its end.
             ASSERT_TRUE(t.StepUntil([&] { return !t.AdOnScreen(); }, 15.0f));
             t.session->StepSeconds(0.5f);
         }},
        {"the lobby's shop page",
         {"Canvas/Lobby"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/Lobby/BottomMenu/ShopBtn");
             t.session->StepSeconds(1.0f);
         }},
        {"the get-more-lives offer",
         {"Canvas/GetMoreLivesView"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/Lobby/BottomMenu/MainMenuBtn");
             t.session->StepSeconds(1.0f);
             t.Tap("Canvas/Lobby/TopMenu/Lives/PlusBtn");
             t.WaitShown("Canvas/GetMoreLivesView");
             t.session->StepSeconds(0.5f);
         }},
        {"a level",
         {"Canvas/Board/Timer", "Canvas/Board/PauseBtn", "Canvas/Board/HintBtn", "Canvas/Stars",
          "Canvas/StarsMultiplier"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/GetMoreLivesView/CloseBtn");
             t.session->StepSeconds(0.5f);
             t.Tap("Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn");
             t.session->StepSeconds(3.0f);
         }},
        {"the pause",
         {"Canvas/PauseView"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/Board/PauseBtn");
             t.WaitShown("Canvas/PauseView");
             t.session->StepSeconds(0.5f);
         }},
        {"the get-more-hints offer",
         {"Canvas/GetMoreHints", "Canvas/GetMoreHintsShade"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/PauseView/Panel/CloseBtn");
             t.session->StepSeconds(0.5f);
             auto& hints = t.Hub<game::hints::HintsFeature>();
             hints.AddHintsCount(-hints.hintsCount, true);
             t.session->StepSeconds(1.5f);
             t.Tap("Canvas/Board/HintBtn/Hint");
             t.WaitShown("Canvas/GetMoreHints");
             t.session->StepSeconds(0.5f);
         }},
        {"the time-is-up offer",
         {"Canvas/TimeIsUpView"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/GetMoreHints/CloseBtn");
             t.WaitShown("Canvas/TimeIsUpView", 60.0f);
             t.session->StepSeconds(0.5f);
         }},
        {"the level failed view",
         {"Canvas/LevelFailedView"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/TimeIsUpView/CloseBtn");
             t.WaitShown("Canvas/LevelFailedView");
             t.session->StepSeconds(0.5f);
         }},
        {"the no-free-places offer",
         {"Canvas/NoFreePlacesView"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/LevelFailedView/RestartBtn");
             t.session->StepSeconds(2.0f);
             t.FillTrayWithPairs();
             t.WaitShown("Canvas/NoFreePlacesView");
             // Its decline fades in.
             t.session->StepSeconds(2.5f);
         }},
        {"the stars claim",
         {"Canvas/ClaimStarsRoulette"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/NoFreePlacesView/NoThanksBtn");
             t.WaitShown("Canvas/Lobby");
             t.session->StepSeconds(0.5f);
             t.Tap("Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn");
             t.session->StepSeconds(2.0f);
             t.ClearTheBox();
             t.WaitShown("Canvas/ClaimStarsRoulette");
             t.session->StepSeconds(2.5f);
         }},
        {"the level complete view",
         {"Canvas/LevelCompleteView"},
         [](ScreenLayoutTest& t) {
             t.Tap("Canvas/ClaimStarsRoulette/ClaimBtn");
             t.WaitShown("Canvas/LevelCompleteView");
             ASSERT_TRUE(t.StepUntil([&] { return !t.AdOnScreen(); }, 15.0f));
             t.session->StepSeconds(0.5f);
         }},
    };
    std::set<std::string> seen;
    LayoutProbe probe(*session, fonts);
    const auto check = [&](const std::string& screen) {
        for (const std::string& fault : probe.Faults()) {
            ADD_FAILURE() << GetParam().name << ", " << screen << ": " << fault;
        }
        for (engine::Scene* scene : session->Scenes().DrawOrder()) {
            for (const engine::View* view : scene->FindAll<engine::View>()) {
                if (view->IsShown()) {
                    seen.insert(view->gameObject().Path());
                }
            }
        }
    };
    for (const Screen& screen : tour) {
        screen.open(*this);
        ASSERT_FALSE(HasFatalFailure()) << "the tour did not reach " << screen.name;
        for (const std::string& view : screen.views) {
            ASSERT_TRUE(Shown(view)) << screen.name << " does not show " << view;
        }
        check(screen.name);
    }
    // A view no path of the game opens yet (one the data switches off) is still laid out: shown on its
    // own over the shade, with its authored texts.
    std::vector<engine::View*> views = Scene().FindAll<engine::View>();
    for (engine::View* view : views) {
        const std::string path = view->gameObject().Path();
        if (seen.contains(path)) {
            continue;
        }
        for (engine::View* other : Scene().FindAll<engine::View>()) {
            if (other->IsShown() && other->gameObject().Path() != "Canvas/Shade") {
                other->Hide();
            }
        }
        Scene().FindObject("Canvas/Shade")->GetComponent<engine::View>()->Show();
        for (GameObject* o = view->gameObject().Parent(); o; o = o->Parent()) {
            o->SetActive(true);
        }
        view->Show();
        session->StepSeconds(0.5f);
        check(path + " on its own");
        EXPECT_TRUE(seen.contains(path)) << path << " could not be shown";
    }
}

// The probe itself, on the lobby made wrong in each way it looks for: it names every fault.
class LayoutProbeTest : public LayoutSessionTest<::testing::Test> {
public:
    void SetUp() override { Open({540, 960}); }
};

TEST_F(LayoutProbeTest, ItNamesAButtonOutOfTheWindowOrOverAnotherAndTextOutOfItsRect) {
    platform::gl::FontSet fonts;
    session->RunLoader();
    environment->console.Execute("levels 1");
    session->Relaunch();
    session->RunLoader();
    session->StepSeconds(1.0f);
    LayoutProbe probe(*session, fonts);
    ASSERT_EQ(probe.Faults(), std::vector<std::string>{});

    const auto rectOf = [this](const char* path) {
        return Scene().FindObject(path)->GetComponent<engine::RectTransform>();
    };
    rectOf("Canvas/Lobby/BottomMenu/ShopBtn")->anchoredPosition.x -= 400.0f;
    rectOf("Canvas/Lobby/TopMenu/Lives/PlusBtn")->anchoredPosition.x -= 440.0f;
    Scene()
        .FindObject("Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn/StartLevelText")
        ->GetComponent<engine::Label>()
        ->text = "Continue the level you left";
    const auto faults = probe.Faults();
    const auto named = [&faults](const std::string& part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&part](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(named("Canvas/Lobby/BottomMenu/ShopBtn (")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("reaches out of the window")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("overlaps Canvas/Lobby/TopMenu/Lives/PlusBtn")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("\"Continue the level you left\"") && named("overflows its rect"))
        << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest,
                         ::testing::Values(Shape{"18:39", "Tall18By39", {450, 975}},
                                           Shape{"9:16", "Phone9By16", {540, 960}},
                                           Shape{"3:4", "Tablet3By4", {600, 800}},
                                           Shape{"16:9", "Landscape16By9", {960, 540}}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param.testName; });

}  // namespace
}  // namespace app::testing
