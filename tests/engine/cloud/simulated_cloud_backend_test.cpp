/*
 * Checks the simulated saved-game service from the outside, through the requests a game would
 * make. Most tests first save something through the fixture, then change one condition, such as
 * the connection, the sign-in, an injected failure or a second device, and compare the answers.
 * Data that must not change is loaded again at the end, so a request that fails but still writes
 * is caught. Several tests run a table of cases against one account, which is why their file names
 * differ per case or their requests can be repeated. A Restart within a test drops the running
 * backend and shows what the account file itself holds.
 */
#include "engine/cloud/simulated_cloud_backend.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cloud_test.hpp"

namespace engine {
namespace {

using std::chrono::minutes;
using testing_support::At;
using testing_support::Bytes;
using testing_support::Game;
using Status = SavedGameRequestStatus;
using Strategy = ConflictResolutionStrategy;

// Adds nothing to the fixture; it gives the tests below a suite name of their own.
class SimulatedCloudTest : public testing_support::CloudTest {};

// Both fields are set explicitly, so an empty description given here is an update too, unlike a
// default update, which leaves the stored fields as they were.
SavedGameMetadataUpdate Described(std::string description, std::chrono::milliseconds played) {
    return SavedGameMetadataUpdate::Builder()
        .WithUpdatedDescription(std::move(description))
        .WithUpdatedPlayedTime(played)
        .Build();
}

TEST_F(SimulatedCloudTest, SavedGamesRoundTripThroughTheAccountFileAndSurviveARestart) {
    // A name that would break SQL built from text must be stored like any other.
    const std::string odd = "x'); DROP TABLE saved_games; --";
    // The clock moves between the saves so that each expected date points to one step: 10 for the
    // first save of "Main1.0", 20 for the odd name, 30 for the overwrite.
    now = At(10);
    ASSERT_EQ(Save("Main1.0", R"({"FirstOpen":false})", Described("Day 2", minutes(95))),
              Status::Success);
    now = At(20);
    ASSERT_EQ(Save("Pearl", R"({"Count":7})"), Status::Success);
    ASSERT_EQ(Save(odd, "odd"), Status::Success);
    // An empty update keeps the description and the play time it had.
    now = At(30);
    ASSERT_EQ(Save("Main1.0", R"({"FirstOpen":true})"), Status::Success);
    ASSERT_EQ(DeleteGame(std::get<1>(Open("Pearl"))), Status::Success);

    // A new backend on the same file has to answer from what was stored, not from what the old one
    // remembered.
    Restart();
    const auto [status, games] = List();
    ASSERT_EQ(status, Status::Success);
    // Comparing whole vectors also fixes the order and shows that "Pearl" is gone. "Main1.0"
    // carries the date of its second save, At(30), with the description and the 95 minutes of its
    // first.
    EXPECT_EQ(games, (std::vector<SavedGameMetadata>{
                         {.filename = "Main1.0",
                          .description = "Day 2",
                          .totalTimePlayed = minutes(95),
                          .lastModified = At(30),
                          .isOpen = false},
                         {.filename = odd,
                          .description = "",
                          .totalTimePlayed = minutes(0),
                          .lastModified = At(20),
                          .isOpen = false},
                     }));
    EXPECT_EQ(Load("Main1.0"), Read(Status::Success, R"({"FirstOpen":true})"));
    EXPECT_EQ(Load(odd), Read(Status::Success, "odd"));
}

TEST_F(SimulatedCloudTest, OpeningAnUnknownNameGivesAnEmptyGameKeptOnlyOnceCommitted) {
    const auto [status, game] = Open("Ship1.0");
    ASSERT_EQ(status, Status::Success);
    // A game that was never saved has the clock's epoch as its date, which the empty braces stand
    // for.
    EXPECT_EQ(game, (SavedGameMetadata{.filename = "Ship1.0",
                                       .description = "",
                                       .totalTimePlayed = minutes(0),
                                       .lastModified = {},
                                       .isOpen = true}));
    EXPECT_EQ(ReadText(game), Read(Status::Success, ""));
    // Opening and reading have both succeeded by now, so an empty listing shows that neither of
    // them created an entry.
    EXPECT_EQ(ListedNames(), std::vector<std::string>{});

    now = At(5);
    // The metadata from Open is enough to commit. The commit closes the game, stamps it with the
    // current clock and makes it appear in the listing.
    const auto [committed, closed] = CommitText(game, "{}");
    EXPECT_EQ(committed, Status::Success);
    EXPECT_FALSE(closed.isOpen);
    EXPECT_EQ(closed.lastModified, At(5));
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Ship1.0"});
}

// One conflict: the original is the version saved through this device, the unmerged one is put in
// as if from another device.
struct ConflictCase {
    std::string name;
    Strategy strategy;
    // Play time in minutes and save time in seconds of each side.
    int originalPlayed, originalSaved, unmergedPlayed, unmergedSaved;
    // Says which side's data and metadata the open must answer with.
    bool unmergedWins;
};

TEST_F(SimulatedCloudTest, OpenResolvesAConflictAsItsStrategySaysAndKeepsTheResolution) {
    // The rows pin the tie-breaks. Longest compares play time, then date, then keeps the original:
    // 60 minutes each with saves at 10 and 20 goes to the one at 20. Most recent compares dates
    // and on a tie keeps the original, even when the other side played 90 minutes against 10. In
    // the last two rows the losing side is ahead on both counts, so a fixed choice can't be
    // mistaken for a comparison.
    const ConflictCase cases[] = {
        {"longest: original played longer", Strategy::UseLongestPlaytime, 90, 10, 60, 20, false},
        {"longest: other device played longer", Strategy::UseLongestPlaytime, 60, 20, 90, 10, true},
        {"longest: a tie goes to the later save", Strategy::UseLongestPlaytime, 60, 10, 60, 20,
         true},
        {"longest: a tie goes to the later original", Strategy::UseLongestPlaytime, 60, 20, 60, 10,
         false},
        {"longest: all equal keeps the original", Strategy::UseLongestPlaytime, 60, 10, 60, 10,
         false},
        {"recent: later original", Strategy::UseMostRecentlySaved, 10, 20, 90, 10, false},
        {"recent: later other device", Strategy::UseMostRecentlySaved, 90, 10, 10, 20, true},
        {"recent: a tie keeps the original", Strategy::UseMostRecentlySaved, 10, 10, 90, 10, false},
        {"original", Strategy::UseOriginal, 10, 10, 90, 20, false},
        {"unmerged", Strategy::UseUnmerged, 90, 20, 10, 10, true},
    };
    int round = 0;
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh name per case keeps the winner of one round out of the next one's conflict.
        const std::string filename = "Main" + std::to_string(++round);
        // This dates the original only; the unmerged version brings its own date below. The clock
        // may go backwards from one case to the next, as from 20 in the second to 10 in the third.
        now = At(c.originalSaved);
        ASSERT_EQ(Save(filename, "original", Described("here", minutes(c.originalPlayed))),
                  Status::Success);
        // The conflict has to be put in after the save. Save opens the game itself, so a conflict
        // already there would be settled with the default strategy before the case's own strategy
        // was tried.
        ASSERT_TRUE(
            Service().PutConflict(filename, SavedGameVersion{
                                                .description = "there",
                                                .totalTimePlayed = minutes(c.unmergedPlayed),
                                                .lastModified = At(c.unmergedSaved),
                                                .data = Bytes("unmerged"),
                                            }));

        const auto [status, game] = Open(filename, c.strategy);
        ASSERT_EQ(status, Status::Success);
        // The winner is taken whole: description, play time and date come from the same side, and
        // the date stays that of its save, not the time of the resolution.
        const SavedGameMetadata expected{
            .filename = filename,
            .description = c.unmergedWins ? "there" : "here",
            .totalTimePlayed = minutes(c.unmergedWins ? c.unmergedPlayed : c.originalPlayed),
            .lastModified = At(c.unmergedWins ? c.unmergedSaved : c.originalSaved),
            .isOpen = true,
        };
        EXPECT_EQ(game, expected);
        const std::string winner = c.unmergedWins ? "unmerged" : "original";
        EXPECT_EQ(ReadText(game), Read(Status::Success, winner));
        // Resolved for good: nothing is left for another strategy to pick.
        Restart();
        // The second strategy differs from the first in each case. After the first row, where the
        // original won by 90 minutes to 60, UseUnmerged would load "unmerged" if the conflict were
        // still stored.
        EXPECT_EQ(Load(filename, c.strategy == Strategy::UseUnmerged ? Strategy::UseOriginal
                                                                     : Strategy::UseUnmerged),
                  Read(Status::Success, winner));
    }
}

// With nothing saved here there are no two sides to choose between, so the version put in becomes
// the game itself, and even UseOriginal loads its "7".
TEST_F(SimulatedCloudTest, VersionFromAnotherDeviceAloneIsTheSavedGame) {
    ASSERT_TRUE(Service().PutConflict("Pearl", SavedGameVersion{.description = "",
                                                                .totalTimePlayed = minutes(3),
                                                                .lastModified = At(1),
                                                                .data = Bytes("7")}));
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Pearl"});
    EXPECT_EQ(Load("Pearl", Strategy::UseOriginal), Read(Status::Success, "7"));
}

// The simulated second device's behaviour and the text that a load must give after two saves from
// this one.
struct SecondDeviceCase {
    SecondDevice device;
    std::string loaded;
};

TEST_F(SimulatedCloudTest, SecondDeviceLeavesTheReplacedVersionForTheNextOpen) {
    const SecondDeviceCase cases[] = {
        {SecondDevice::PlaysLonger, "first"},
        {SecondDevice::PlaysShorter, "second"},
        // Same play time: this device saved later.
        {SecondDevice::PlaysAsLong, "second"},
        {SecondDevice::None, "second"},
    };
    for (const SecondDeviceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        // The restart changes the second device but keeps the account file, so games of earlier
        // cases are still there; the device's number in the file name keeps the cases apart.
        Restart(SimulatedCloudSettings{.secondDevice = c.device});
        const std::string filename = "Fishing" + std::to_string(static_cast<int>(c.device));
        ASSERT_EQ(Save(filename, "first", Described("", minutes(90))), Status::Success);
        // The empty update keeps the 90 minutes of the first save. The replaced "first" then
        // competes with "second" at the next open, and what the second device played decides: with
        // PlaysLonger it wins by play time, with PlaysShorter it loses.
        ASSERT_EQ(Save(filename, "second"), Status::Success);
        EXPECT_EQ(Load(filename), Read(Status::Success, c.loaded));
    }
}

// An operation to make fail and a request of that kind. The request is a function because each
// case sends it five times.
struct FailureCase {
    CloudOperation operation;
    std::function<Status()> request;
};

TEST_F(SimulatedCloudTest, InjectedFailuresFailTheirKindOnceOrAlways) {
    ASSERT_EQ(Save("Main1.0", "kept"), Status::Success);
    const SavedGameMetadata game = std::get<1>(Open("Main1.0"));
    // The requests must be repeatable. Commit goes through the same open metadata again and again,
    // and Delete names a game that does not exist, which still succeeds and leaves "Main1.0" for
    // the check at the end.
    const FailureCase cases[] = {
        {CloudOperation::List, [this] { return std::get<0>(List()); }},
        {CloudOperation::Open, [this] { return std::get<0>(Open("Main1.0")); }},
        {CloudOperation::Read, [&, this] { return std::get<0>(ReadText(game)); }},
        {CloudOperation::Commit, [&, this] { return std::get<0>(CommitText(game, "lost")); }},
        {CloudOperation::Delete, [this] { return DeleteGame(Game("Nothing")); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.operation)));
        // The first matching request uses the failure up, so the second one succeeds.
        Service().FailOnce(c.operation);
        EXPECT_EQ(c.request(), Status::InternalError);
        EXPECT_EQ(c.request(), Status::Success);

        // This failure stays on through repeated requests until it is turned off with false below.
        Service().FailAlways(c.operation);
        EXPECT_EQ(c.request(), Status::InternalError);
        EXPECT_EQ(c.request(), Status::InternalError);
        // Other kinds go on working.
        EXPECT_EQ(SignIn(false), SignInStatus::Success);
        Service().FailAlways(c.operation, false);
        EXPECT_EQ(c.request(), Status::Success);
    }
    // A failed commit changed nothing; the successful ones wrote "lost".
    Service().FailAlways(CloudOperation::Commit);
    // Load needs Open and Read but no Commit, so the failure still switched on does not get in the
    // way of the check that follows.
    EXPECT_EQ(std::get<0>(CommitText(game, "failed")), Status::InternalError);
    EXPECT_EQ(Load("Main1.0"), Read(Status::Success, "lost"));
}

// The answer and the state afterwards are separate fields because they can disagree: offline, the
// sign-in answers NetworkError while the player stays signed in.
struct SignInCase {
    std::string name;
    SimulatedCloudSettings settings;
    bool interactive;
    SignInStatus status;
    bool signedInAfter;
};

TEST_F(SimulatedCloudTest, SignInAnswersFollowTheAccountAndTheInjectedResult) {
    // The interactive result counts only when there is someone to sign in: with signedIn already
    // true, Canceled is ignored and the answer is Success. The injected failure row leaves the
    // interactive result at its default, so the InternalError there comes from failAlways.
    const SignInCase cases[] = {
        {"silent, signed in", {.signedIn = true}, false, SignInStatus::Success, true},
        {"silent, signed out", {.signedIn = false}, false, SignInStatus::NotAuthenticated, false},
        {"interactive, signed out", {.signedIn = false}, true, SignInStatus::Success, true},
        {"interactive, already signed in",
         {.signedIn = true, .interactiveSignIn = SignInStatus::Canceled},
         true,
         SignInStatus::Success,
         true},
        {"interactive, canceled",
         {.signedIn = false, .interactiveSignIn = SignInStatus::Canceled},
         true,
         SignInStatus::Canceled,
         false},
        {"interactive, service error",
         {.signedIn = false, .interactiveSignIn = SignInStatus::InternalError},
         true,
         SignInStatus::InternalError,
         false},
        {"offline",
         {.signedIn = true, .connected = false},
         false,
         SignInStatus::NetworkError,
         true},
        {"injected failure",
         {.signedIn = false, .failAlways = {CloudOperation::SignIn}},
         true,
         SignInStatus::InternalError,
         false},
    };
    for (const SignInCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the service with its own settings, so a sign-in made by one case does
        // not carry over to the next.
        Restart(c.settings);
        EXPECT_EQ(SignIn(c.interactive), c.status);
        EXPECT_EQ(CloudSaves::IsAuthenticated(), c.signedInAfter);
    }
}

TEST_F(SimulatedCloudTest, SignedOutRequestsFailAuthenticationThoseWaitingToo) {
    ASSERT_EQ(Save("Main1.0", "x"), Status::Success);
    // This listing leaves a copy on the device. Without it, the offline listing further down would
    // time out anyway and show nothing about signing out.
    ASSERT_EQ(std::get<0>(List(DataSource::ReadCacheOrNetwork)), Status::Success);
    // The delay keeps the next listing unanswered while SignOut runs; it stays in force for the
    // rest of the test.
    Service().SetLatencyFrames(3);
    std::optional<Status> waiting;
    CloudSaves::FetchAllSavedGames(DataSource::ReadNetworkOnly,
                                   [&](auto status, auto) { waiting = status; });
    CloudSaves::SignOut();
    EXPECT_FALSE(CloudSaves::IsAuthenticated());
    // The waiting request is answered with an error rather than dropped, so its caller is not left
    // hanging.
    EXPECT_EQ(Await(waiting), Status::AuthenticationError);
    EXPECT_EQ(std::get<0>(Open("Main1.0")), Status::AuthenticationError);
    EXPECT_EQ(DeleteGame(Game("Main1.0")), Status::AuthenticationError);
    // The device's copy of the listing went with the player.
    Service().SetConnected(false);
    // Signed out and offline at once, the answer is TimeOut, not AuthenticationError. Had the copy
    // survived, this listing would have been answered from it.
    EXPECT_EQ(std::get<0>(List(DataSource::ReadCacheOrNetwork)), Status::TimeOut);

    Service().SetConnected(true);
    EXPECT_EQ(SignIn(true), SignInStatus::Success);
    // Signing out removes the device's copy but not the account's games, so the save is there
    // again after signing in.
    EXPECT_EQ(Load("Main1.0"), Read(Status::Success, "x"));
}

TEST_F(SimulatedCloudTest, LostConnectionFailsEveryRequestUntilRestored) {
    ASSERT_EQ(Save("Main1.0", "before"), Status::Success);
    // Opened while still connected, so that the read and the commit below fail for the lost
    // connection and not for a closed game.
    const SavedGameMetadata game = std::get<1>(Open("Main1.0"));
    Service().SetConnected(false);
    // Nothing listed yet on this device: there is no copy to fall back on.
    EXPECT_EQ(std::get<0>(List(DataSource::ReadCacheOrNetwork)), Status::TimeOut);
    EXPECT_EQ(std::get<0>(Open("Main1.0")), Status::TimeOut);
    EXPECT_EQ(std::get<0>(ReadText(game)), Status::TimeOut);
    EXPECT_EQ(std::get<0>(CommitText(game, "lost")), Status::TimeOut);
    EXPECT_EQ(DeleteGame(game), Status::TimeOut);
    // Signing in reports the same lost connection with a status of its own, where the requests on
    // saved games answer TimeOut.
    EXPECT_EQ(SignIn(false), SignInStatus::NetworkError);

    Service().SetConnected(true);
    // The failed delete left the game in place, and the load after it shows that the failed commit
    // did not replace "before" with "lost".
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Main1.0"});
    EXPECT_EQ(Load("Main1.0"), Read(Status::Success, "before"));
}

TEST_F(SimulatedCloudTest, ListingFromTheCacheFollowsThisDevicesOwnChangesWhileOffline) {
    ASSERT_EQ(Save("Main1.0", "x"), Status::Success);
    ASSERT_EQ(Save("Pearl", "7"), Status::Success);
    // Fills the device's copy with "Main1.0" and "Pearl". No listing follows before the connection
    // goes, so later changes can reach the copy only through the commit and the delete themselves.
    ASSERT_EQ(std::get<0>(List()), Status::Success);
    now = At(40);
    ASSERT_EQ(Save("Energy1.0", "{}", Described("full", minutes(1))), Status::Success);
    // The metadata here is closed: a delete needs the name, not an open game.
    ASSERT_EQ(DeleteGame(Game("Pearl")), Status::Success);

    Service().SetConnected(false);
    const auto [status, games] = List(DataSource::ReadCacheOrNetwork);
    ASSERT_EQ(status, Status::Success);
    // Two listed, one added and one deleted leave two.
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0], (SavedGameMetadata{.filename = "Energy1.0",
                                           .description = "full",
                                           .totalTimePlayed = minutes(1),
                                           .lastModified = At(40),
                                           .isOpen = false}));
    EXPECT_EQ(games[1].filename, "Main1.0");
    // The copy is there but must not be used: a caller who asks for the network gets the failure.
    EXPECT_EQ(std::get<0>(List(DataSource::ReadNetworkOnly)), Status::TimeOut);
}

struct BadInputCase {
    std::string name;
    std::function<Status()> request;
};

TEST_F(SimulatedCloudTest, BadRequestsAnswerBadInputAndChangeNothing) {
    ASSERT_EQ(Save("Main1.0", "kept"), Status::Success);
    // Exactly as long as allowed. One more character must be refused, while this length itself is
    // accepted at the end of the test.
    const std::string longest(SimulatedCloudBackend::kMaxFilenameLength, 'a');
    const SavedGameMetadata closed = Game("Main1.0");
    // Marked open by hand, so that the negative play time is the one thing wrong with the commit
    // that uses it.
    const SavedGameMetadata open = Game("Main1.0", true);
    const BadInputCase cases[] = {
        {"open without a name", [this] { return std::get<0>(Open("")); }},
        {"open of a name too long", [&, this] { return std::get<0>(Open(longest + "a")); }},
        {"read of a closed game", [&, this] { return std::get<0>(ReadText(closed)); }},
        {"commit to a closed game", [&, this] { return std::get<0>(CommitText(closed, "lost")); }},
        {"commit of a negative play time",
         [&, this] {
             return std::get<0>(CommitText(
                 open, "lost",
                 SavedGameMetadataUpdate::Builder().WithUpdatedPlayedTime(minutes(-1)).Build()));
         }},
        {"delete without a name", [this] { return DeleteGame(Game("", true)); }},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request(), Status::BadInputError);
    }
    // Two of the refused requests tried to write "lost" to this game, so "kept" shows that the
    // refusal came before any change.
    EXPECT_EQ(Load("Main1.0"), Read(Status::Success, "kept"));
    EXPECT_EQ(Save(longest, "fits"), Status::Success);
}

TEST_F(SimulatedCloudTest, DamagedAccountFileIsLoggedLeftAloneAndReplacedByMemory) {
    const std::string garbage = "this is not a database, only text that fills a page or so";
    // The running service has to let go of the account file before the test overwrites it.
    CloudSaves::Reset();
    // The temporary stream is flushed and closed at the end of this statement, so the text is on
    // disk before the service opens the file.
    std::ofstream(AccountPath(), std::ios::binary | std::ios::trunc) << garbage;

    // After a Reset the constructor's steps are repeated in the same order: the backend first,
    // then Activate.
    SimulatedCloudBackend& service = Restart();
    CloudSaves::Activate();
    EXPECT_FALSE(service.IsPersistent());
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    // The message is checked in two pieces, up to the path and from the consequence on, because
    // the reason between them is not fixed by this test.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Cloud: cannot open \"" + AccountPath().string() + "\": "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "; keeping the saved games in memory for this run"));

    EXPECT_EQ(Save("Main1.0", "in memory"), Status::Success);
    EXPECT_EQ(Load("Main1.0"), Read(Status::Success, "in memory"));
    // Read after a save and a load, so equal bytes show that the games went to memory and the
    // damaged file was neither repaired nor overwritten.
    std::ifstream in(AccountPath(), std::ios::binary);
    // Stream buffer iterators keep whitespace, which formatted reading would skip, so the
    // comparison covers each byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              garbage);
}

}  // namespace
}  // namespace engine
