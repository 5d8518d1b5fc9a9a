// The player-name prompt on the real game scene: opened as the tourney opens it, typed into and closed
// through the pointer and the keyboard, with the UI's real fonts deciding what can be drawn.
#include "engine/ui/CountryFlag.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/View.h"
#include "game/GameTestFixture.h"
#include "game/tourney/PlayerNameText.h"
#include "game/tourney/PlayerNameViewLogic.h"
#include "game/tourney/PlayersCountriesLogic.h"
#include "platform/gl/FontGlyphCoverage.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

namespace game::testing {
namespace {

using Json = nlohmann::json;

// The other paths are built from this one, so a renamed view object in the scene needs a change
// only here.
constexpr const char* kPrompt = "Canvas/PlayerNameView";
const std::string kInput = std::string(kPrompt) + "/InputField";
const std::string kOk = std::string(kPrompt) + "/OkBtn";
const std::string kCancel = std::string(kPrompt) + "/CancelBtn";
const std::string kClose = std::string(kPrompt) + "/CloseBtn";

// A test first stores a record and starts in the lobby with StartWith, then calls Open, then types
// and taps. Record() and Saved() show the outcome in memory and in the store.
class PlayerNamePromptTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set after the base SetUp, so that the base cannot replace it, and before StartWith
        // creates the session that asks it what can be drawn.
        runtime.glyphs = std::make_shared<platform::gl::FontGlyphCoverage>();
    }

    // A returning player in the lobby, with these fields of the tourney in the record.
    void StartWith(const std::string& tourneyFields = "") {
        // The doubled braces are literal braces to fmt. The extra fields are appended straight
        // after the 12, so a non-empty argument must begin with a comma, as in
        // ,"playerName":"Ann".
        StoreRecord(fmt::format(R"({{"dataVersion":1.0,"completeLevelsCount":12{}}})", tourneyFields));
        StartInLobby();
        ASSERT_EQ(Levels().state, levels::EnumLevelState::Lobby);
    }

    tourney::PlayerNameViewLogic& Prompt() { return Hub<tourney::PlayerNameViewLogic>(); }
    tourney::PlayersCountriesLogic& Countries() { return Hub<tourney::PlayersCountriesLogic>(); }
    engine::TextInput& Input() {
        return *session->Scene().FindObject(kInput)->GetComponent<engine::TextInput>();
    }
    bool Shown() { return session->Scene().FindObject(kPrompt)->GetComponent<engine::View>()->IsShown(); }
    std::string FlagShown() {
        return session->Scene()
            .FindObject(std::string(kPrompt) + "/Flag")
            ->GetComponent<engine::CountryFlag>()
            ->countryCode;
    }
    StoredData& Record() { return Hub<SaveAndLoadDataFeature>().data; }
    // Parses what has reached the store, so it differs from Record() until a change has been
    // written. With nothing stored it gives an empty object, and value() then returns its default.
    Json Saved() { return Json::parse(store.GetString("LocalData").value_or("{}")); }

    // Opens the prompt as the tourney does, and lets it finish appearing.
    void Open() {
        // The callback takes the place of the tourney's next step. Counting the calls shows
        // whether it ran once, not merely whether it ran.
        Prompt().Open([this] { ++confirmed; });
        session->StepSeconds(0.5f);
        ASSERT_TRUE(Shown());
    }
    // Types through the keyboard, one frame for the text.
    void Type(const std::string& text) {
        runtime.input.AddTypedText(text);
        session->Step();
    }
    // Each key gets a frame of its own, so it acts on text that an earlier Type has already
    // delivered.
    void TypeKey(engine::Key key) {
        runtime.input.TapKey(key);
        session->Step();
    }

    int confirmed = 0;
};

struct Typed {
    const char* what;
    std::string typed;
    // Empty means that no name was accepted, and the prompt must then still report that one is
    // needed.
    std::string stored;
    std::string button = kOk;
    friend void PrintTo(const Typed& t, std::ostream* os) { *os << t.what; }
};

class PlayerNameTypedTest : public PlayerNamePromptTest, public ::testing::WithParamInterface<Typed> {};

// Follows one name through the prompt: typed into the input, cleaned on the way out, put in the
// record and the store. The callback must have run by the end of the tap, before the prompt has
// finished hiding. A name that cleans to nothing is still saved, as an empty string: a missing
// field would read "(none)" and fail.
TEST_P(PlayerNameTypedTest, EveryWayOutTakesTheTypedNameCleaned) {
    const Typed& c = GetParam();
    StartWith();
    ASSERT_TRUE(Prompt().NameNeeded());
    Open();
    TapUi(kInput);
    Type(c.typed);
    TapUi(c.button);
    EXPECT_EQ(confirmed, 1) << "the entry view follows the prompt";
    session->StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Prompt().NameNeeded(), c.stored.empty());
    EXPECT_EQ(Record().playerName, c.stored);
    // Written at the end of the frame it was taken in, not only at the next quit.
    EXPECT_EQ(Saved().value("playerName", std::string("(none)")), c.stored);
    // The prompt keeps what was typed for its next opening.
    Open();
    // The input applies its own length limit, so only as many bytes as it holds are compared: 16
    // of the 26 letters in the long case. The input is not trimmed, so "   Ann  " keeps its spaces
    // here although "Ann" was stored.
    EXPECT_EQ(Input().text,
              tourney::PlayerNameText::Drawable(c.typed, *runtime.glyphs).substr(0, Input().text.size()));
}

// In "Li 李娜" the two undrawable characters go first and the space they leave at the end is trimmed
// after them, which gives "Li". Leaving by Cancel with nothing typed must still run the callback
// once.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNameTypedTest,
    ::testing::Values(Typed{"Plain", "Ann Lee", "Ann Lee"}, Typed{"SpacesAround", "   Ann  ", "Ann"},
                      Typed{"CutAtTheLength", "Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnop"},
                      Typed{"CutBetweenCharacters", "ÀÉÎÕÜÀÉÎÕÜÀÉÎÕÜÀÉ", "ÀÉÎÕÜÀÉÎÕÜÀÉÎÕÜÀ"},
                      Typed{"BidiOverride", "\u202eAnn", "Ann"}, Typed{"ZeroWidth", "A\u200bnn\u200d", "Ann"},
                      Typed{"InvalidUtf8", "An\xffn\xc3", "Ann"}, Typed{"CjkUndrawable", "Li 李娜", "Li"},
                      Typed{"AllRemoved", " \u202e李 \u200b", ""},
                      // Cancel and the cross take the text as OK does: the name is what was typed.
                      Typed{"CancelKeepsTheText", "Ann", "Ann", kCancel},
                      Typed{"CloseKeepsTheText", "Ann", "Ann", kClose},
                      Typed{"CancelWithNothingTyped", "", "", kCancel}),
    [](const auto& test) { return test.param.what; });

TEST_F(PlayerNamePromptTest, TheInputShowsOnlyWhatCanBeDrawnUpToTheNamesLength) {
    StartWith();
    Open();
    // No tap on the input comes first: the opened prompt already takes the keyboard. Both
    // characters after the space are dropped, U+202E although the fonts have a glyph for it and 李
    // because they have none.
    Type("Li \u202e李");
    EXPECT_EQ(Input().text, "Li ") << "while typing, the space stays";
    Type("Na");
    EXPECT_EQ(Input().text, "Li Na");
    TypeKey(engine::Key::Backspace);
    EXPECT_EQ(Input().text, "Li N");
    Type("abcdefghijklmnopqrstuvwxyz");
    // "Li N" takes 4 of the 16 characters, so the first 12 letters, a to l, still fit.
    EXPECT_EQ(Input().text, "Li Nabcdefghijkl");
    EXPECT_EQ(Input().characterLimit, 16);
}

TEST_F(PlayerNamePromptTest, ReturnTakesTheNameAndShowsTheFlagOfThePlayersCountry) {
    StartWith(R"(,"playerCountryCode":"DE")");
    Open();
    EXPECT_EQ(FlagShown(), "DE");
    Type("Lena");
    TypeKey(engine::Key::Return);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(Record().playerName, "Lena");
    EXPECT_EQ(Saved().value("playerName", ""), "Lena");
    EXPECT_EQ(Saved().value("playerCountryCode", ""), "DE") << "the country is kept as stored";
}

TEST_F(PlayerNamePromptTest, AStoredNameIsCleanedAtLoadWithoutTheNameInTheLog) {
    // Must exist before StartWith, because the warning is logged while the record loads.
    engine::LogCapture log;
    StartWith(R"(,"playerName":"\u202eAnn\u200b Lee 李娜 and more")");
    // Without the hidden and undrawable characters "Ann Lee  and more" is left, with two spaces in
    // the middle. That is 17 characters, so the last one is cut.
    EXPECT_EQ(Record().playerName, "Ann Lee  and mor");
    EXPECT_FALSE(Prompt().NameNeeded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "playerName"));
    // The warning may name the field but must not quote the player's name, so the whole log is
    // searched for a part of it.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("Ann"), std::string::npos) << line.text;
    }
    EXPECT_NE(store.GetString("LocalData.kept.1").value_or(""), "") << "the record as stored is kept aside";
}

TEST_F(PlayerNamePromptTest, TestersOpenThePromptFromTheConsoleAgain) {
    StartWith(R"(,"playerName":"Ann")");
    EXPECT_FALSE(Prompt().NameNeeded());
    console.Execute("playerName");
    session->StepSeconds(0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Input().text, "Ann") << "the name to change";
    // The letter lands behind the stored name, so the reopened prompt edits that name instead of
    // starting an empty one.
    Type("e");
    TapUi(kOk);
    EXPECT_EQ(Record().playerName, "Anne");
}

// ---- Countries ----------------------------------------------------------------------------------

struct StoredCountry {
    const char* what;
    std::string stored;  // the record's playerCountryCode
    std::string player;  // the code the tourney shows the player's flag for
    std::string kept;    // the record's code once loaded
    friend void PrintTo(const StoredCountry& t, std::ostream* os) { *os << t.what; }
};

class PlayerCountryTest : public PlayerNamePromptTest, public ::testing::WithParamInterface<StoredCountry> {};

TEST_P(PlayerCountryTest, OnlyAssignedCodesHaveAFlagOthersGetUs) {
    const StoredCountry& c = GetParam();
    engine::LogCapture log;
    // The value is spliced into the JSON text as it stands. "de\\r" therefore arrives as a
    // backslash and an r, which the parser turns into a real carriage return.
    StartWith(R"(,"playerCountryCode":")" + c.stored + "\"");
    EXPECT_EQ(Countries().PlayerCountryCode(), c.player);
    EXPECT_EQ(Record().playerCountryCode, c.kept);
    // A warning is expected only when loading changed the stored value. An empty code also shows
    // the "us" flag, but nothing was mended, so nothing may be logged.
    const bool mended = c.kept != c.stored;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "playerCountryCode is no country's code"), mended);
    for (const auto& line : log.Lines()) {
        if (!c.stored.empty()) {
            // The quotes are part of the search, so that a short code such as "12" is not found
            // inside a time or a longer number.
            EXPECT_EQ(line.text.find("\"" + c.stored + "\""), std::string::npos) << line.text;
        }
    }
    Open();
    EXPECT_EQ(FlagShown(), c.player);
}

// The fallback "us" is only what the player is shown; the record gets an empty code, as with "ZZ".
// Assigned codes keep the case they were stored in.
INSTANTIATE_TEST_SUITE_P(Codes, PlayerCountryTest,
                         ::testing::Values(StoredCountry{"None", "", "us", ""},
                                           StoredCountry{"Capitals", "DE", "DE", "DE"},
                                           StoredCountry{"LowerCase", "jp", "jp", "jp"},
                                           StoredCountry{"Aland", "AX", "AX", "AX"},
                                           StoredCountry{"Unassigned", "ZZ", "us", ""},
                                           StoredCountry{"ReservedEu", "EU", "us", ""},
                                           StoredCountry{"UserAssigned", "XK", "us", ""},
                                           StoredCountry{"ThreeLetters", "DEU", "us", ""},
                                           StoredCountry{"WithCarriageReturn", "de\\r", "us", ""},
                                           StoredCountry{"Digits", "12", "us", ""}),
                         [](const auto& test) { return test.param.what; });

TEST_F(PlayerNamePromptTest, TheOpponentsNameAndFlagComeFromOneEntryOfTheList) {
    StartWith();
    const auto& list = session->Data().opponents.Entries();
    engine::RandomStream stream(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 300; ++i) {
        const auto entry = Countries().ChooseOpponent(stream);
        // Name and code must match within the same entry. Looking them up separately would accept
        // one entry's name with another's flag.
        const auto it = std::find_if(list.begin(), list.end(), [&](const tourney::OpponentEntry& e) {
            return e.name == entry.name && e.countryCode == entry.countryCode;
        });
        ASSERT_NE(it, list.end()) << entry.name << " " << entry.countryCode;
        drawn.insert(entry.name);
    }
    // 300 even draws from n entries leave about n·e^(-300/n) undrawn, so more than half are
    // expected only while n is below about 430. A longer list needs more draws.
    EXPECT_GT(drawn.size(), list.size() / 2) << "each entry is as likely";
    // The same stream seeded alike draws the same opponents.
    engine::RandomStream a(11), b(11);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Countries().ChooseOpponent(a).name, Countries().ChooseOpponent(b).name);
    }
}

TEST_F(PlayerNamePromptTest, AnOpponentNameTheFontsCannotDrawStopsTheStartNamingFileAndLine) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "undrawable_opponents";
    std::filesystem::create_directories(folder);
    // The temporary stream closes the file at the end of the statement, before the data is loaded.
    std::ofstream(folder / "opponents.tsv") << "Lena\tde\nNoah\tus\n李娜\tcn\n";
    // Outside the try because it has to succeed: loading is not given any fonts. The refusal comes
    // from the session, which gets them through the runtime.
    const GameData data = GameData::Load(engine::DataFiles(TT_DATA_DIR, folder));
    try {
        GameSession start(runtime, data);
        ADD_FAILURE() << "the start went on";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("opponents.tsv: line 3 has a name that holds U+674E"),
                  std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
