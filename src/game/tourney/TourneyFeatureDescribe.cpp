/*
 * Writes the feature's state into a visitor as named, nested fields without changing it. The
 * scores go into a "score" object, and the full set of fields into "tourney" inside "hubs". Two
 * helpers cover the repeated shapes: a difficulty row and a time that may be unset.
 */
#include "engine/core/FieldVisitor.h"
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {
namespace {

// Writes the row's four numbers under the given name. The swap chances for a win or a loss are
// left out, so a reader cannot tell from this which rows may come next.
void DescribeRow(engine::FieldVisitor& visitor, std::string_view name, const TourneyDifficultySettings& row) {
    visitor.Object(name, [&] {
        visitor.Int("difficulty", row.difficulty);
        visitor.Int("costInCoins", row.costInCoins);
        visitor.Int("rewardInCoins", row.rewardInCoins);
        visitor.Int("opponentPairsInMinute", row.opponentPairsInMinute);
    });
}

// A time the logics have not set is written as null.
void TimeOrNull(engine::FieldVisitor& visitor, std::string_view name, double value) {
    // Unset times hold -1, and any negative value is treated alike. Zero is a real time and is
    // written as a number.
    if (value < 0.0) {
        visitor.Null(name);
    } else {
        visitor.Float(name, value);
    }
}

}  // namespace

void TourneyFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("score", [&] {
        visitor.Int("player", _playerScore);
        visitor.Int("opponent", _opponentScore);
    });
    visitor.Object("hubs", [&] {
        visitor.Object("tourney", [&] {
            visitor.String("opponentName", opponentName);
            visitor.String("playerName", playerName);
            visitor.Int("tourneysCountPlayed", tourneysCountPlayed);
            visitor.Int("tourneysCountWon", tourneysCountWon);
            // The row in play and the row on offer are separate copies, so the two objects may
            // differ.
            DescribeRow(visitor, "difficultyInGame", difficultyInGame);
            DescribeRow(visitor, "difficultyAtPreview", difficultyAtPreview);
            visitor.Int("lastDifficulty", lastDifficulty);
            visitor.Bool("lastTourneyWon", lastTourneyWon);
            visitor.String("playerCountryCode", playerCountryCode);
            visitor.String("opponentCountryCode", opponentCountryCode);
            // The flags are drawn from the codes.
            visitor.String("playerCountryFlag", playerCountryCode);
            visitor.String("opponentCountryFlag", opponentCountryCode);
            visitor.Bool("playerNameViewActive", playerNameViewActive);
            visitor.Bool("isCountingDown", isCountingDown);
            visitor.String("lastTourneyPriceType", ToString(lastTourneyPriceType));
            // The same fields as in the "score" object above, so the two places agree within one
            // describe.
            visitor.Int("PlayerScore", _playerScore);
            visitor.Int("OpponentScore", _opponentScore);
            visitor.Int("rewardPending", rewardPending);
            // These three run on different clocks (game time, unix seconds and real time), so
            // their values cannot be compared with each other.
            TimeOrNull(visitor, "opponentNextStepAt", opponentNextStepAt);
            TimeOrNull(visitor, "catchUpReferenceUtc", catchUpReferenceUtc);
            TimeOrNull(visitor, "regenerationDueAt", regenerationDueAt);
        });
    });
}

}  // namespace game::tourney
