/*
 * Feeds a running game session to a SoakChecker and ends the run on a breach. Scene builds and
 * level state changes arrive through subscriptions, and each frame's end brings a look at the
 * stored record and then at a freshly filled SoakFrame. A breach goes through Note into _pending,
 * which keeps the first one, and AfterFrame, LevelEnded and Quitted hand it to Stop, which writes
 * the report and throws SoakBreach.
 */
#include "app/bot/SoakWatch.h"

#include "app/bot/LevelBot.h"
#include "app/bot/SoakBreach.h"
#include "app/headless/StateDump.h"
#include "engine/core/Describable.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/hints/HintsFeature.h"
#include "game/stars/StarsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace app {
namespace {

// A scene without the hub adds nothing, and the frame keeps its defaults for those fields.
template <typename Hub>
void DescribeHub(const engine::Scene& scene, engine::FieldVisitor& visitor) {
    if (const auto* hub = scene.Find<Hub>()) {
        hub->Describe(visitor);
    }
}

// A word as a POSIX shell reads it back.
std::string Quoted(const std::string& word) {
    // An empty word has to be quoted as well, or the shell would drop it from the command.
    if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "0123456789-_./=:,+") == std::string::npos) {
        return word;
    }
    // Nothing can be escaped inside single quotes, so a quote in the word closes them, stands
    // escaped and opens them again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ProgramPath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read the bare name is used, which the shell then looks up in PATH.
    return error ? std::string("tidytrio") : path.string();
}

}  // namespace

// soakDir must be set, as it is dereferenced here and again in Stop. The subscription covers
// scenes built later, the direct Watch one that already stands.
SoakWatch::SoakWatch(LevelBot& bot, const BotOptions& options) : _bot(bot), _options(options) {
    std::error_code ignored;
    std::filesystem::create_directories(*_options.soakDir, ignored);
    game::GameSession& session = _bot.Session();
    _sceneBuilt = session.Scenes().OnSceneBuilt.Subscribe([this](engine::Scene& scene) { Watch(scene); });
    if (session.HasGameScene()) {
        Watch(session.Scene());
    }
    ListenAfterFrame();
}

SoakWatch::~SoakWatch() = default;

void SoakWatch::ListenAfterFrame() {
    // Subscribed anew after each frame, so it runs after every handler of the frame's end that
    // was there before it, the save among them.
    _frameEnd = _bot.Session().Runtime().OnFrameEnd.Subscribe([this] {
        // Subscribing comes first, so that _frameEnd already holds the next frame's subscription
        // when AfterFrame ends the run and Stop drops it.
        ListenAfterFrame();
        AfterFrame();
    });
}

void SoakWatch::Watch(engine::Scene& scene) {
    auto* levels = scene.Find<game::levels::LevelsFeature>();
    if (!levels) {
        return;  // the loader
    }
    // The key stays empty until a scene with this feature has been watched, and CheckSave does
    // nothing until then.
    if (const auto* store = scene.Find<game::SaveAndLoadDataFeature>()) {
        _recordKey = store->preferencesKey;
    }
    // A scene built just now has not started its level; one watched late already has.
    _checker.SceneBuilt(ToString(levels->state));
    // The assignment replaces the subscription to the scene before. Only the level hub is
    // described, as LevelStateSet reads nothing but the state and the previous state. A breach
    // found here waits in _pending, so the change in progress is not cut short by a throw.
    _levelState = levels->OnLevelStateSet.Subscribe([this, levels] {
        SoakFrame described;
        levels->Describe(described);
        Note(_checker.LevelStateSet(described));
    });
}

// The record is checked before the frame, so if both are broken the record is reported, unless a
// level state change has already left a breach pending.
void SoakWatch::AfterFrame() {
    CheckSave();
    Note(_checker.Frame(DescribeFrame()));
    if (_pending) {
        Stop(*_pending);
    }
}

void SoakWatch::CheckSave() {
    engine::PreferencesStore* store = _bot.Session().Runtime().store;
    if (!store || _recordKey.empty()) {
        return;
    }
    auto text = store->GetString(_recordKey);
    // The record is parsed only when its text differs from the last one checked, not on every
    // frame.
    if (!text || text == _lastRecord) {
        return;
    }
    Note(_checker.Saved(*text));
    _lastRecord = std::move(text);
}

SoakFrame SoakWatch::DescribeFrame() {
    game::GameSession& session = _bot.Session();
    const engine::Runtime& runtime = session.Runtime();
    SoakFrame frame;
    frame.Object("time", [&] {
        frame.Int("frame", runtime.time.FrameCount());
        frame.Float("timeScale", runtime.time.Scale());
        frame.List("timeHolders", [&] {
            for (const std::string& holder : runtime.time.Holders()) {
                frame.String({}, holder);
            }
        });
    });
    if (!session.HasGameScene()) {
        // With no level state, items or views described, every check of the frame passes and the
        // idle count starts again.
        return frame;
    }
    // Only the hubs the invariants read, as they describe themselves.
    const engine::Scene& scene = session.Scene();
    DescribeHub<game::levels::LevelsFeature>(scene, frame);
    DescribeHub<game::items::ItemsFeature>(scene, frame);
    DescribeHub<game::wallet::CoinsFeature>(scene, frame);
    DescribeHub<game::wallet::LivesFeature>(scene, frame);
    DescribeHub<game::hints::HintsFeature>(scene, frame);
    DescribeHub<game::stars::StarsFeature>(scene, frame);
    frame.Object("ui", [&] {
        frame.List("shownViews", [&] {
            for (const auto* view : scene.FindAll<engine::View>()) {
                if (view->IsShown()) {
                    frame.String({}, view->gameObject().Path());
                }
            }
        });
    });
    const bool shade = std::any_of(frame.shownViews.begin(), frame.shownViews.end(),
                                   [](const std::string& path) { return path.ends_with("Shade"); });
    if (runtime.time.IsHeld() || runtime.time.Scale() == 0.0f || shade) {
        // Whether an ad holds the game decides whether the hold is the ad's: needed only then.
        DescribeHub<game::ads::AdsFeature>(scene, frame);
        if (const auto* network = dynamic_cast<const engine::Describable*>(&runtime.services.Ads())) {
            network->Describe(frame);
        }
    }
    return frame;
}

void SoakWatch::Note(std::optional<SoakChecker::Breach> breach) {
    if (breach && !_pending) {
        _pending = std::move(breach);
    }
}

void SoakWatch::LevelEnded(int level) {
    const int64_t resident = ResidentBytes();
    // The run's memory, level by level, for the bound's reasoning.
    std::ofstream((std::filesystem::path(*_options.soakDir) / "memory.tsv").string(), std::ios::app)
        << level << '\t' << resident << '\n';
    Note(_checker.LevelEnded(level, resident));
    if (_pending) {
        Stop(*_pending);
    }
    // Moved on only after the check, so a breach found at the end of level 3 is reported as level
    // 3.
    _level = level + 1;
}

void SoakWatch::Quitted() {
    // A save made after the last frame's end has not been seen by AfterFrame.
    CheckSave();
    if (_pending) {
        Stop(*_pending);
    }
}

// Does not return: it throws once the dump, breach.json and the lines on stderr have been
// attempted. A dump that fails does not hold up the report: its path is left empty there, and
// stderr shows the error in its place.
void SoakWatch::Stop(const SoakChecker::Breach& breach) {
    _frameEnd.Unsubscribe();
    const std::filesystem::path dir = *_options.soakDir;
    game::GameSession& session = _bot.Session();
    const int64_t frame = session.Runtime().time.FrameCount();
    const std::string dumpFile = (dir / "dump.json").string();
    std::string error;
    const bool dumped = StateDump::Write(
        dumpFile, StateDump::Capture(session.Scenes(), session.Runtime(), _bot.Runner().LogLines()), error);
    const std::string replay = ReplayCommand(_options);
    const nlohmann::ordered_json report = {{"seed", _options.Seed()},
                                           {"policy", ToString(_options.policy)},
                                           {"level", _level},
                                           {"frame", frame},
                                           {"invariant", breach.invariant},
                                           {"detail", breach.detail},
                                           {"dump", dumped ? dumpFile : ""},
                                           {"replay", replay}};
    std::ofstream((dir / "breach.json").string(), std::ios::binary | std::ios::trunc)
        << report.dump(2) << "\n";
    const std::string message = fmt::format(
        "soak: invariant \"{}\" broken: seed {}, policy {}, level {}, frame {}: {}", breach.invariant,
        _options.Seed(), ToString(_options.policy), _level, frame, breach.detail);
    std::fprintf(stderr, "\n%s\n  dump: %s\n  replay: %s\n", message.c_str(),
                 dumped ? dumpFile.c_str() : error.c_str(), replay.c_str());
    throw SoakBreach(message);
}

// The second number in statm is the resident size in pages: 51200 pages of 4096 bytes are
// 209715200 bytes, or 200 MB. The answer is 0 when the file cannot be read.
int64_t SoakWatch::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

std::string SoakWatch::ReplayCommand(const BotOptions& options) {
    // The same words, with a store of its own (the run's holds its progress by now), its lines on
    // stdout and its own soak folder.
    std::string command = Quoted(ProgramPath()) + " bot";
    const std::vector<std::string>& words = options.words;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        bool dropped = false;
        for (const char* option : {"--store", "--out", "--soak"}) {
            const std::string name = option;
            if (word == name) {
                // Here the value is a word of its own and must go too: "--store s" is two words,
                // "--soak=out" only one.
                ++i;  // its value
                dropped = true;
            } else if (word.rfind(name + "=", 0) == 0) {
                dropped = true;
            }
        }
        if (!dropped) {
            command += " " + Quoted(word);
        }
    }
    if (options.environment.storeDir) {
        // Not passed through Quoted, because the shell has to expand it when the command is run.
        command += " --store \"$(mktemp -d)\"";
    }
    return command + " --soak " + Quoted((std::filesystem::path(*options.soakDir) / "replay").string());
}

}  // namespace app
