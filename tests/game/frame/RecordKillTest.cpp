#include "engine/core/DataReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/JsonText.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSession.h"
#include "game/board/LevelsFeature.h"
#include "game/frame/StoredDataJson.h"
#include "game/lobby/LobbyFeature.h"

#include "engine/store/TempFolder.h"
#include "helpers/store_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

// Kills store_writer with SIGKILL at random moments, also in the middle of a commit, and checks
// that the store then holds a whole record: the last one the writer reported, or the one it was
// writing when it died.
namespace engine {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

const fs::path kWriterBinary = fs::path(TT_TEST_BINARY_DIR) / "tests" / "store_writer";
const fs::path kLevelPlayerBinary = fs::path(TT_TEST_BINARY_DIR) / "tests" / "level_player";
const fs::path kTestLevels = fs::path(TT_SOURCE_DIR) / "tests" / "game" / "data";
constexpr int kRounds = 36;
constexpr unsigned kSeed = 20240611;
// Only a guard against a writer that hangs; the writer normally prints within milliseconds.
constexpr auto kFirstWriteGuard = std::chrono::seconds(10);

// A running store_writer and the sequence numbers it has printed so far.
class WriterProcess {
public:
    WriterProcess(const fs::path& binary, const fs::path& file)
        : WriterProcess(std::vector<std::string>{binary.string(), file.string()}) {}
    // Starts the program words[0] with the other words as its arguments.
    explicit WriterProcess(std::vector<std::string> words) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2 failed: " << errno;
            return;
        }
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);  // the copy on fd 1 survives exec, the pipe's own ends do not
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        _out = fds[0];
        if (_pid < 0) {
            ADD_FAILURE() << "fork failed: " << errno;
        }
    }

    ~WriterProcess() {
        if (_pid > 0) {
            Kill();
        }
        if (_out >= 0) {
            close(_out);
        }
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // Takes in the writer's output until the deadline, or until its first line when asked to.
    void ReadUntil(SteadyClock::time_point deadline, bool stopAtFirstLine) {
        while (!(stopAtFirstLine && !_lines.empty())) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left.count() <= 0) {
                return;
            }
            pollfd ready{_out, POLLIN, 0};
            int rc = poll(&ready, 1, static_cast<int>(left.count()));
            if ((rc < 0 && errno != EINTR) || (rc > 0 && !ReadSome())) {
                return;
            }
        }
    }

    // SIGKILLs the writer, reaps it and reads what it printed before dying; returns its wait status.
    int Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
        while (ReadSome()) {
        }
        return status;
    }

    const std::vector<std::uint64_t>& Printed() const { return _printed; }
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    bool ReadSome() {
        char buffer[4096];
        ssize_t count = read(_out, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            return true;
        }
        if (count <= 0) {
            return false;
        }
        _partial.append(buffer, static_cast<std::size_t>(count));
        for (auto end = _partial.find('\n'); end != std::string::npos; end = _partial.find('\n')) {
            _lines.push_back(_partial.substr(0, end));
            if (!_lines.back().empty() && std::isdigit(static_cast<unsigned char>(_lines.back()[0]))) {
                _printed.push_back(std::stoull(_lines.back()));
            }
            _partial.erase(0, end + 1);
        }
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _partial;
    std::vector<std::uint64_t> _printed;
    std::vector<std::string> _lines;
};

enum class KillMoment { AtOnce, AfterDelay, AfterFirstWrite };

struct Round {
    KillMoment moment;
    std::chrono::milliseconds delay;
};

// Round 0 dies before the store has a record, round 2 before it writes over one; the rest die
// during start-up or while writing, a few to tens of milliseconds in.
std::vector<Round> PlanRounds(std::mt19937& random) {
    std::vector<Round> rounds{
        {KillMoment::AtOnce, {}}, {KillMoment::AfterFirstWrite, {}}, {KillMoment::AtOnce, {}}};
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_int_distribution<int> delay(1, 40);
    while (rounds.size() < kRounds) {
        KillMoment moment = kind(random) == 0 ? KillMoment::AfterDelay : KillMoment::AfterFirstWrite;
        rounds.push_back({moment, std::chrono::milliseconds(delay(random))});
    }
    return rounds;
}

void RunUntilKillMoment(WriterProcess& writer, const Round& round, SteadyClock::time_point started) {
    switch (round.moment) {
        case KillMoment::AtOnce:
            return;
        case KillMoment::AfterDelay:
            writer.ReadUntil(started + round.delay, false);
            return;
        case KillMoment::AfterFirstWrite:
            writer.ReadUntil(SteadyClock::now() + kFirstWriteGuard, true);
            EXPECT_FALSE(writer.Printed().empty()) << "the writer printed nothing";
            writer.ReadUntil(SteadyClock::now() + round.delay, false);
            return;
    }
}

// Opens the store as the game would after a crash; `seq` becomes the stored record's number, or 0
// when there is none.
void ReadStoredRecord(const fs::path& file, std::uint64_t& seq) {
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr) << "the store can't be opened after the kill";
    auto text = store->GetString(store_record::kKey);
    seq = 0;
    if (!text) {
        return;
    }
    // The game's own loader must take the record, and it must be one of the saved ones whole.
    std::string error;
    auto record = game::StoredDataJson::Parse(*text, error);
    ASSERT_TRUE(record.has_value()) << "torn record (" << text->size() << " bytes): " << error;
    seq = static_cast<std::uint64_t>(record->completeLevelsCount);
    ASSERT_EQ(record->playerName, store_record::Name(seq))
        << "record " << seq << " holds another record's name";
    ASSERT_EQ(*record->itemPairsToGenerate, store_record::Payload(seq))
        << "record " << seq << " holds another record's payload";
    ASSERT_EQ(*text, store_record::RecordText(seq));
}

void ExpectKilledBySigkill(int status) {
    if (WIFEXITED(status)) {
        ADD_FAILURE() << "the writer ended by itself with exit code " << WEXITSTATUS(status);
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    }
}

// Numbers printed in one run follow on from the stored record, one by one.
void ExpectPrintedInOrder(const std::vector<std::uint64_t>& printed, std::uint64_t committed) {
    for (std::size_t i = 0; i < printed.size(); ++i) {
        ASSERT_EQ(printed[i], committed + 1 + i) << "line " << i << " of the writer's output";
    }
}

TEST(RecordKillTest, AKilledGameLeavesTheLastSavedRecordOrTheOneInFlight) {
    ASSERT_TRUE(fs::exists(kWriterBinary)) << kWriterBinary << " is not built";
    test::TempFolder folder;
    fs::path file = folder.Path() / "data" / "preferences.sqlite3";
    std::mt19937 random(kSeed);
    std::uint64_t committed = 0;
    int silentRounds = 0;
    int inFlightRounds = 0;

    for (const Round& round : PlanRounds(random)) {
        SCOPED_TRACE(::testing::Message() << "round after record " << committed << ", seed " << kSeed);
        auto started = SteadyClock::now();
        WriterProcess writer(kWriterBinary, file);
        RunUntilKillMoment(writer, round, started);
        ExpectKilledBySigkill(writer.Kill());
        ASSERT_NO_FATAL_FAILURE(ExpectPrintedInOrder(writer.Printed(), committed));

        std::uint64_t reported = writer.Printed().empty() ? committed : writer.Printed().back();
        std::uint64_t stored = 0;
        ASSERT_NO_FATAL_FAILURE(ReadStoredRecord(file, stored));
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "stored record " << stored << ", last reported " << reported;
        silentRounds += writer.Printed().empty() ? 1 : 0;
        inFlightRounds += stored == reported + 1 ? 1 : 0;
        committed = stored;
    }
    EXPECT_GT(committed, 0u) << "no round wrote anything";
    std::cout << "[ stats    ] " << committed << " records over " << kRounds << " kills; " << silentRounds
              << " kills before a first write, " << inFlightRounds << " with a commit not yet reported\n";
}

// The game itself, killed on the level complete view without a pause or a quit: the completed level
// was written when it was made, so the next start is on the next level.
TEST(RecordKillTest, ALevelCompletedBeforeAKillIsStillCompleteAfterTheRestart) {
    ASSERT_TRUE(fs::exists(kLevelPlayerBinary)) << kLevelPlayerBinary << " is not built";
    test::TempFolder folder;
    const fs::path file = folder.Path() / "preferences.sqlite3";
    {
        WriterProcess player({kLevelPlayerBinary.string(), file.string(), TT_DATA_DIR, kTestLevels.string()});
        player.ReadUntil(SteadyClock::now() + std::chrono::seconds(120), true);
        ExpectKilledBySigkill(player.Kill());
        ASSERT_EQ(player.Lines(), std::vector<std::string>{"complete"}) << "the player did not complete";
    }
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    Runtime runtime;
    runtime.store = store.get();
    game::GameSession session(runtime, game::GameData::Load(DataFiles(TT_DATA_DIR, kTestLevels)));
    session.Step();
    const auto& levels = *session.Scene().Find<game::levels::LevelsFeature>();
    EXPECT_EQ(levels.completeLevelsCount, 1);
    EXPECT_EQ(levels.sessionsCount, 2);
    // Whether the complete view was up before the kill or not, the lobby offers the next level.
    session.StepSeconds(0.5f);
    ASSERT_EQ(levels.state, game::levels::EnumLevelState::Lobby);
    const auto& lobby = *session.Scene().Find<game::lobby::LobbyFeature>();
    EXPECT_EQ(lobby.lobbyRefs.startLevelText->text, "Next Level");
    session.TapAt(
        lobby.lobbyRefs.startLevelBtn->gameObject().GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(levels.state, game::levels::EnumLevelState::Running);
    EXPECT_EQ(levels.levelId, 1);
}

}  // namespace
}  // namespace engine
