/*
 * Checks that one session seed yields separate named streams that repeat and don't disturb each
 * other. The tests open streams by name, draw runs of raw numbers from them and compare the runs,
 * so equality means the same sequence and inequality a different one. A stream is handed out by
 * reference and keeps its position between draws.
 */
#include "engine/core/RandomStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Takes the stream by reference, so the draws advance the caller's stream and a second call
// continues where the first stopped.
std::vector<uint32_t> Draws(RandomStream& stream, int count = 20) {
    std::vector<uint32_t> v;
    for (int i = 0; i < count; ++i) {
        v.push_back(stream.NextUInt());
    }
    return v;
}

TEST(RandomStreamsTest, AStreamRepeatsForTheSameSeed) {
    RandomStreams first(42);
    RandomStreams second(42);
    EXPECT_EQ(Draws(first.Stream(RandomStreams::kBoard)), Draws(second.Stream(RandomStreams::kBoard)));
    // Seeding again starts an opened stream over.
    RandomStreams reseeded(7);
    RandomStream& board = reseeded.Stream(RandomStreams::kBoard);
    // Moves the stream off its start, so that the comparison below fails if Seed leaves the
    // position of an opened stream as it was.
    Draws(board, 5);
    reseeded.Seed(42);
    // The reference taken before Seed is used again here, so seeding must restart the stream in
    // place and not replace the object. The temporary RandomStreams lives until the end of the
    // full expression, long enough for its stream to be drawn from.
    EXPECT_EQ(Draws(board), Draws(RandomStreams(42).Stream(RandomStreams::kBoard)));
    EXPECT_NE(Draws(RandomStreams(43).Stream(RandomStreams::kBoard)),
              Draws(RandomStreams(42).Stream(RandomStreams::kBoard)));
}

TEST(RandomStreamsTest, StreamsWithDifferentNamesDiffer) {
    const std::vector<std::string> names{std::string(RandomStreams::kBoard),
                                         std::string(RandomStreams::kOffers),
                                         std::string(RandomStreams::kOpponent),
                                         std::string(RandomStreams::kEffects),
                                         std::string(RandomStreams::kAds),
                                         "board2",
                                         ""};
    RandomStreams streams(1);
    std::vector<std::vector<uint32_t>> seen;
    for (const std::string& name : names) {
        seen.push_back(Draws(streams.Stream(name)));
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        // Starting at i + 1 compares each pair once: 7 names give 21 pairs.
        for (size_t j = i + 1; j < seen.size(); ++j) {
            EXPECT_NE(seen[i], seen[j]) << "'" << names[i] << "' and '" << names[j] << "'";
        }
    }
}

TEST(RandomStreamsTest, DrawsAndNewStreamsElsewhereLeaveAStreamAlone) {
    RandomStreams alone(5);
    const auto expected = Draws(alone.Stream(RandomStreams::kBoard), 40);

    RandomStreams busy(5);
    RandomStream& board = busy.Stream(RandomStreams::kBoard);
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 40; ++i) {
        // Another stream draws between the board's draws, and a new one opens halfway.
        busy.Stream(RandomStreams::kEffects).Range(0, 100);
        if (i == 20) {
            busy.Stream("fireworks").Unit();
        }
        // Drawn through the reference obtained before the loop, which must stay valid when
        // "fireworks" is added to the collection.
        drawn.push_back(board.NextUInt());
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(&busy.Stream(RandomStreams::kBoard), &board) << "an opened stream keeps its place";
}

// A name's stream is fixed by its name alone (no std::hash): the seed a stream starts from is pinned.
TEST(RandomStreamsTest, AStreamsSeedIsFixedByTheSessionSeedAndItsName) {
    EXPECT_EQ(RandomStreams::StreamSeed(1, RandomStreams::kBoard), 0x410B165E6981444AULL);
}

}  // namespace
}  // namespace engine
