/*
 * Turns the running session into a BoardSnapshot for the bot. Capture first has the board's hubs
 * describe themselves into one JSON object, then fills the snapshot in steps: tray, items and
 * balances come from that JSON, while views, buttons and labels are read from the live scene
 * objects. Items need both, since the JSON gives their state and the live object is what the touch
 * rays are tested against. The static helpers work on JSON or text alone, so a caller can also use
 * them on the description of a single hub.
 */
#include "app/bot/BoardObserver.h"

#include "app/bot/OfferView.h"
#include "app/headless/ScenarioRunner.h"
#include "engine/core/Describable.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/GameSession.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace app {
namespace {

constexpr const char* kHintButton = "Canvas/Board/HintBtn/Hint";
// The label lies under NonZeroHints, so it counts as hidden whenever that parent is inactive, and
// Hint then reports a count of 0.
constexpr const char* kHintCount = "Canvas/Board/HintBtn/Hint/NonZeroHints/CountText";

template <typename Hub>
void DescribeHub(const engine::Scene& scene, engine::FieldVisitor& visitor) {
    // A scene without this hub adds nothing to the description, so the capture steps must accept a
    // missing "tray", "items" or "hubs".
    if (const auto* hub = scene.Find<Hub>()) {
        hub->Describe(visitor);
    }
}

// What a press of the button at `path` would do: it counts when the button is active, enabled and
// on top where the finger lands.
bool TakesPress(const engine::Scene& scene, const char* path) {
    // A null path, a missing object and an object without a Button all end as false, so callers
    // may pass the path of a button that an offer does not have.
    const engine::GameObject* object = path ? scene.FindObject(path) : nullptr;
    const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->interactable && engine::UiInputSystem::PressReaches(scene, *object);
}

// The number a shown label reads, or none when the label is hidden or reads none.
std::optional<int> ShownNumber(const engine::Scene& scene, const char* path) {
    const engine::GameObject* object = path ? scene.FindObject(path) : nullptr;
    const auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    // A label keeps its text while hidden, so the whole parent chain is checked before the text is
    // believed.
    if (!label || !object->ActiveInHierarchy()) {
        return std::nullopt;
    }
    return BoardObserver::NumberIn(label->text);
}

}  // namespace

BoardSnapshot BoardObserver::Capture() {
    // The board as the game describes it, so the bot reads what the dump shows: the parts of it that
    // a look needs, since describing every scene would cost more than the rest of the look.
    const engine::Scene& scene = _runner.Session().Scene();
    // All the hubs write into this one writer, so each capture step can look up its own key in the
    // same result.
    engine::JsonFieldWriter described;
    DescribeHub<game::levels::LevelsFeature>(scene, described);
    DescribeHub<game::items::ItemsFeature>(scene, described);
    DescribeHub<game::ads::AdsFeature>(scene, described);
    DescribeHub<game::wallet::LivesFeature>(scene, described);
    DescribeHub<game::wallet::CoinsFeature>(scene, described);
    BoardSnapshot board;
    CaptureTray(board, described.Result());
    CaptureItems(board, described.Result());
    CaptureUi(board);
    CaptureHubs(board, described.Result());
    board.heapMoving = _runner.Session().Scene().Physics().World().AwakeCount() > 0;
    return board;
}

void BoardObserver::CaptureTray(BoardSnapshot& board, const nlohmann::ordered_json& described) {
    // A closed place adds neither a group nor a free place. For example, a closed place, one
    // holding item 12 of group 3 and one with item -1 give trayGroups {3} and freePlaces 1.
    for (const auto& place : described.value("tray", nlohmann::ordered_json::array())) {
        if (place.at("closed").get<bool>()) {
            continue;
        }
        // Item ids start at 0, and a negative id marks an empty place, so the test must let 0
        // through.
        if (place.at("item").get<int>() >= 0) {
            board.trayGroups.push_back(place.at("group").get<int>());
        } else {
            ++board.freePlaces;
        }
    }
}

void BoardObserver::CaptureItems(BoardSnapshot& board, const nlohmann::ordered_json& described) {
    const auto items = described.find("items");
    if (items == described.end()) {
        return;
    }
    // The items by id, looked up once a look: a large level has a hundred and fifty of them.
    std::unordered_map<int, const game::items::ItemRefs*> byId;
    // The description knows an item only by its id, while the ray tests need the live object.
    // Should two objects carry the same id, emplace keeps the first.
    if (const auto* hub = _runner.Session().Scene().Find<game::items::ItemsFeature>()) {
        for (const game::items::ItemRefs* refs : hub->items) {
            byId.emplace(refs->itemId, refs);
        }
    }
    for (const auto& item : items->at("list")) {
        const std::string state = item.at("state").get<std::string>();
        // Matched items are skipped before the count and all others after it, so itemsLeft
        // includes items in the tray or on their way. BoardSnapshot::ItemsInBox relies on this
        // when it subtracts the tray.
        if (state == "Matched") {
            continue;
        }
        ++board.itemsLeft;
        // Only an active item in state "None" can be a candidate; any other unmatched item has
        // been counted already and needs no ray.
        if (state != "None" || !item.at("active").get<bool>()) {
            continue;
        }
        const int id = item.at("id").get<int>();
        const auto found = byId.find(id);
        const game::items::ItemRefs* refs = found != byId.end() ? found->second : nullptr;
        // The point is empty both when no live object has this id and when no part of the item can
        // be reached. TopVisible casts up to five more rays, so it runs only for items that passed
        // this test.
        if (auto point = refs ? _runner.ReachablePoint(*refs) : std::nullopt) {
            board.candidates.push_back({id, item.at("group").get<int>(), *point, TopVisible(*refs)});
        }
    }
    // Sorting by id makes the candidate order independent of the order in which the game lists its
    // items.
    std::sort(board.candidates.begin(), board.candidates.end(),
              [](const auto& a, const auto& b) { return a.itemId < b.itemId; });
}

bool BoardObserver::TopVisible(const game::items::ItemRefs& item) const {
    const auto middle = _runner.Session().ScreenPointOf(item);
    if (!middle) {
        return false;
    }
    // The middle and four points a little way round it: the middle of a ring-shaped item is its hole.
    static const glm::vec2 kOffsets[] = {{0, 0}, {12, 0}, {-12, 0}, {0, 12}, {0, -12}};
    // One hit out of the five is enough, and the search stops there. The hit is compared by
    // address, so another item of the same group lying on top does not count.
    return std::any_of(std::begin(kOffsets), std::end(kOffsets), [&](const glm::vec2& offset) {
        return _runner.Session().ItemAt(*middle + offset) == &item;
    });
}

void BoardObserver::CaptureHubs(BoardSnapshot& board, const nlohmann::ordered_json& described) {
    const auto hubs = described.find("hubs");
    if (hubs == described.end()) {
        return;
    }
    const auto ads = hubs->find("ads");
    // Without an ads hub nothing can be pending, so a missing hub or field reads as false.
    board.adPending = ads != hubs->end() && ads->value("_paused", false);
    board.outOfLives = OutOfLives(*hubs);
    // Both balances are kept because they differ while coins fly to the counter; SpendableCoins
    // later takes the lower one.
    board.coins = Field(*hubs, "coins", "coins");
    board.coinsShown = Field(*hubs, "coins", "coinsVisible");
}

// Describes every scene on the stack, so it costs far more than LivesHubs or the handful of hubs
// that Capture asks for.
nlohmann::ordered_json BoardObserver::Hubs() const {
    engine::JsonFieldWriter described;
    _runner.Session().Scenes().Describe(described);
    return described.Result().value("hubs", nlohmann::ordered_json::object());
}

nlohmann::ordered_json BoardObserver::LivesHubs() const {
    const auto* lives = _runner.Session().Scene().Find<game::wallet::LivesFeature>();
    // Without a lives hub the result is an empty object, which OutOfLives reads as play not being
    // limited by lives.
    return lives ? HubsOf(*lives) : nlohmann::ordered_json::object();
}

nlohmann::ordered_json BoardObserver::HubsOf(const engine::Describable& hub) {
    engine::JsonFieldWriter described;
    hub.Describe(described);
    return described.Result().value("hubs", nlohmann::ordered_json::object());
}

int BoardObserver::Field(const nlohmann::ordered_json& hubs, const char* hub, const char* field,
                         int fallback) {
    const auto described = hubs.find(hub);
    if (described == hubs.end()) {
        return fallback;
    }
    const auto value = described->find(field);
    // The type is checked before the read, so a field holding 2.5, "7" or null gives the fallback
    // instead of throwing or being rounded.
    return value != described->end() && value->is_number_integer() ? value->get<int>() : fallback;
}

// Reads the first unbroken run of digits and ignores everything before and after it. A sign is not
// read and a separator ends the run: "-5" reads 5 and "1,250" reads 1.
std::optional<int> BoardObserver::NumberIn(std::string_view text) {
    // The cast matters for text beyond ASCII: std::isdigit is undefined for a negative char, which
    // bytes of UTF-8 text can be.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if(text.begin(), text.end(), digit);
    if (first == text.end()) {
        return std::nullopt;
    }
    long long value = 0;
    for (auto it = first; it != text.end() && digit(*it) && value < 1'000'000'000; ++it) {
        value = value * 10 + (*it - '0');
    }
    return static_cast<int>(value);
}

bool BoardObserver::OutOfLives(const nlohmann::ordered_json& hubs) {
    const auto lives = hubs.find("lives");
    if (lives == hubs.end()) {
        return false;  // a game without lives never stops play for them
    }
    // A described lives hub without a count is taken as having none left. With livesCount 0 the
    // answer is true, but with unlimited also set it is false.
    return !lives->value("unlimited", false) && lives->value("livesCount", 0) <= 0;
}

std::vector<std::string> BoardObserver::ShownViews() const {
    std::vector<std::string> shown;
    for (const engine::View* view : _runner.Session().Scene().FindAll<engine::View>()) {
        if (view->IsShown()) {
            shown.push_back(view->gameObject().Path());
        }
    }
    return shown;
}

void BoardObserver::CaptureUi(BoardSnapshot& board) {
    board.shownViews = ShownViews();
    const engine::Scene& scene = _runner.Session().Scene();
    for (const engine::Button* button : scene.FindAll<engine::Button>()) {
        // Hidden buttons are left out, while shown but disabled ones stay in the list with
        // interactable false.
        if (button->gameObject().ActiveInHierarchy()) {
            board.buttons.push_back({button->gameObject().Path(), button->interactable});
        }
    }
    CaptureOffers(board);
    const auto* levels = scene.Find<game::levels::LevelsFeature>();
    const engine::Button* extraPlace = levels ? levels->refs.openPlaceBtn : nullptr;
    // When the button is missing or hidden, extraPlace stays empty, and that alone makes
    // ExtraPlaceWanted false.
    if (extraPlace && extraPlace->gameObject().ActiveInHierarchy()) {
        board.extraPlace =
            BoardSnapshot::ButtonState{extraPlace->gameObject().Path(), extraPlace->interactable};
    }
    board.hint = Hint();
}

std::optional<BoardSnapshot::HintButton> BoardObserver::Hint() const {
    const engine::Scene& scene = _runner.Session().Scene();
    const engine::GameObject* hint = scene.FindObject(kHintButton);
    if (!hint || !hint->ActiveInHierarchy()) {
        return std::nullopt;
    }
    // The badge shows the count while hints are owned; the plus sign shows instead at none.
    return BoardSnapshot::HintButton{kHintButton, TakesPress(scene, kHintButton),
                                     ShownNumber(scene, kHintCount).value_or(0)};
}

void BoardObserver::CaptureOffers(BoardSnapshot& board) {
    const engine::Scene& scene = _runner.Session().Scene();
    for (const OfferView& offer : OfferView::All()) {
        const engine::GameObject* object = scene.FindObject(offer.view);
        const auto* view = object ? object->GetComponent<engine::View>() : nullptr;
        // LookAt does not check whether the view is shown, so that has to be settled here before
        // an offer is listed as open.
        if (!view || !view->IsShown()) {
            continue;
        }
        board.openOffers.push_back(LookAt(offer));
    }
}

BoardSnapshot::OpenOffer BoardObserver::LookAt(const OfferView& offer) const {
    const engine::Scene& scene = _runner.Session().Scene();
    BoardSnapshot::OpenOffer open;
    open.name = offer.name;
    open.view = offer.view;
    open.seconds = _runner.Environment().runtime.time.GameTime();
    for (OfferChoice choice : {OfferChoice::Ad, OfferChoice::Coins, OfferChoice::Declined}) {
        // An answer is listed only if a press would land now, so an open offer can have no choices
        // at all for a while, and a later look may find more.
        if (TakesPress(scene, offer.ButtonOf(choice))) {
            open.choices.push_back(choice);
        }
    }
    open.price = ShownNumber(scene, offer.priceLabel);
    open.reward = ShownNumber(scene, offer.rewardLabel);
    open.multiplier = ShownNumber(scene, offer.multiplierLabel);
    if (const engine::GameObject* zones =
            offer.multiplierZones ? scene.FindObject(offer.multiplierZones) : nullptr) {
        // Each zone's label stands on its middle ("X5/Middle/Label" reads "x5").
        for (const engine::GameObject* zone : zones->Children()) {
            // Goes down to the first child of the zone's first child and skips a zone that lacks
            // either, so the label must stay first in that order.
            const engine::GameObject* middle = zone->Children().empty() ? nullptr : zone->Children().front();
            const engine::GameObject* label =
                middle && !middle->Children().empty() ? middle->Children().front() : nullptr;
            const auto* text = label ? label->GetComponent<engine::Label>() : nullptr;
            const auto number = text ? NumberIn(text->text) : std::nullopt;
            // Keeps the highest zone: labels reading x2, x5 and x3 give 5. Unlike multiplier,
            // which is what the multiply button reads at this moment, this is the best the dial
            // can give.
            if (number && (!open.topMultiplier || *number > *open.topMultiplier)) {
                open.topMultiplier = number;
            }
        }
    }
    return open;
}

}  // namespace app
