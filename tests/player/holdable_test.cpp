/*
 * Checks how the player takes items in hand, lets go of them and keeps them through view changes.
 * The controller asks its listeners, takes an anchor of the visible body for the item's hand use,
 * shows a copy of the visual there, sets the pose and grip, and reports the result. The fixture
 * writes callbacks and events into one journal, so most tests compare the order of events as well
 * as the final state. Each body has its own left, right and double-hand anchors, and a view change
 * moves the holding between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/instance.hpp"
#include "engine/animation/animator.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "player/holdable/holdable_item.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/holdable/player_holder_info.hpp"
#include "player/holdable/player_ik_controller.hpp"
#include "player_rig.hpp"
#include "storage/item_content.hpp"
#include "storage/ox_item.hpp"

namespace player_testing {
namespace {

using engine::GameObject;
using Ondravex::Holdable::HandUsePermission;
using Ondravex::Holdable::HoldableHandUse;
using Ondravex::Holdable::HoldableIKTemplate;
using Ondravex::Holdable::HolderBase;
using Ondravex::Holdable::OXHoldableItem;
using Ondravex::Holdable::PlayerHoldableController;
using Ondravex::Holdable::PlayerHolderInfo;
using Ondravex::Holdable::PlayerIKController;

// Another user of the hands, as the fishing controller is.
class OtherHandUser : public engine::Behaviour, public Ondravex::Holdable::IPlayerHandUser {};

// Compared as a whole string, so it has to match the controller's message letter for letter.
constexpr const char* kOccupied =
    "Hand Occupied By Target User, You Can Fix By Set ReplaceIfItsMine To True";

// The yard's player with its hold controller, two right-hand items and a
// two-hand one, and a journal of what the controller and callers hear.
class HoldTest : public PlayerRigTest {
protected:
    HoldTest() {
        // The yard is loaded first, because the two lookups below need the player and its
        // controllers to exist.
        player = &LoadYard();
        holds = Instance::Get<PlayerHoldableController>();
        ik = player->GetComponent<PlayerIKController>();
        rod = MakeItem("Rod", HoldableHandUse::Right, "HoldMedium");
        net = MakeItem("Net", HoldableHandUse::Right, "Hold_Large");
        crate = MakeItem("Crate", HoldableHandUse::Both, "HoldMedium");
        lamp = MakeItem("Lamp", HoldableHandUse::Left, "HoldMedium");
        // These listeners are added before those of the tests, so the journal has its entry before
        // a test's own listener reacts.
        holds->OnHoldableHold.AddListener(
            [this](Ondravex::Storage::Item* item) { journal.push_back("hold " + item->Key); });
        holds->OnHoldableRelease.AddListener(
            [this](Ondravex::Storage::Item* item) { journal.push_back("release " + item->Key); });
    }

    std::unique_ptr<OXHoldableItem> MakeItem(const std::string& key, HoldableHandUse hand,
                                             const std::string& pose) {
        auto item = std::make_unique<OXHoldableItem>();
        item->Key = key;
        GameObject& visual = GameObject::Create(key + "Visual");
        // The original visual is parked 50 units below the yard, out of the player's way. A hold
        // shows a copy of it, recognisable by "(Clone)" in its name.
        visual.transform().SetPosition({0, -50, 0});
        item->HoldableInfo->Item = &visual;
        item->HoldableInfo->HandUse = hand;
        item->HoldableInfo->HandAnimName = pose;
        return item;
    }

    // Hands the controller a raw pointer, so the item must outlive the hold. A request ends in
    // "success" or "failed ...", unless a listener takes it over and answers in its own way.
    void Hold(Ondravex::Storage::Item& item, bool replace = false) {
        holds->Hold(
            &item, [this] { journal.push_back("success"); },
            [this](const std::string& message) { journal.push_back("failed " + message); },
            replace);
    }

    PlayerHolderInfo& Holders(bool firstPerson) const {
        // The casts give both branches one type, which the conditional operator needs. The chosen
        // body must carry a PlayerHolderInfo, as the result is used without a check.
        auto* body = firstPerson ? static_cast<engine::Component*>(player->FirstPerson.Get())
                                 : static_cast<engine::Component*>(player->ThirdPerson.Get());
        return *body->GetComponent<PlayerHolderInfo>();
    }
    // Which anchors of a body show a visual, as "L", "R", "B".
    std::string Shown(bool firstPerson) const {
        // The letters always come in the order L, R, B, so results can be compared as plain
        // strings; an empty string means that no anchor shows anything.
        const PlayerHolderInfo& info = Holders(firstPerson);
        std::string shown;
        if (info.LeftHand->Visual() != nullptr) shown += "L";
        if (info.RightHand->Visual() != nullptr) shown += "R";
        if (info.DoubleHand->Visual() != nullptr) shown += "B";
        return shown;
    }

    Player* player = nullptr;
    PlayerHoldableController* holds = nullptr;
    PlayerIKController* ik = nullptr;
    // The fixture owns the items for the whole test, while the controller sees them only through
    // pointers and shared holdables.
    std::unique_ptr<OXHoldableItem> rod, net, crate, lamp;
    std::vector<std::string> journal;
};

TEST_F(HoldTest, HoldShowsTheVisualOnTheAnchorOfItsHandUseAndPosesThatHand) {
    struct Case {
        OXHoldableItem* item;
        std::string shown;
        std::string layer;
    };
    const Case cases[] = {
        {rod.get(), "R", "Hand_Right"},
        {lamp.get(), "L", "Hand_Left"},
        {crate.get(), "B", "Hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->Key);
        journal.clear();
        Hold(*c.item);
        // Only the last entry is compared, because from the second case on the hold first journals
        // the release of the item before.
        EXPECT_EQ(journal.back(), "hold " + c.item->Key);
        EXPECT_EQ(Shown(true), c.shown);
        // The third-person body is not the current view, so its anchors must stay empty.
        EXPECT_EQ(Shown(false), "");
        engine::Transform* shown = holds->GetHoldedItemTransform(*c.item);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->gameObject().name, c.item->Key + "Visual(Clone)");
        EXPECT_TRUE(Near(shown->localPosition(), {0, 0, 0}, 1e-6f));
        EXPECT_EQ(PlayerHoldableController::GetLayerName(c.item->HoldableInfo->HandUse), c.layer);
        engine::Animator& anim = *player->FirstPerson->Anim;
        // Gives the animator a few frames to reach the new pose before its state is read.
        RunFrames(10);
        EXPECT_TRUE(
            anim.GetCurrentAnimatorStateInfo(anim.GetLayerIndex(c.layer)).IsName("HoldMedium"));
    }
    // Each hold first let go of the one before, which also put its hand back to "None".
    engine::Animator& anim = *player->FirstPerson->Anim;
    // The right hand was used in the first case only, so by now it has had the frames of the two
    // later cases to return.
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(anim.GetLayerIndex("Hand_Right")).IsName("None"));
}

TEST_F(HoldTest, APlainItemShowsTheDefaultHoldableInTheDefaultHand) {
    Ondravex::Storage::OXItem rope;
    rope.Key = "Rope";
    // The default holdable's pose differs from that of a newly made Holdable, so seeing
    // "Hold_Large" below proves that the default one was used.
    EXPECT_EQ(holds->DefaultHoldable->HandAnimName, "Hold_Large");
    EXPECT_EQ(Ondravex::Holdable::Holdable{}.HandAnimName, "HoldMedium");
    Hold(rope);
    EXPECT_EQ(journal, (std::vector<std::string>{"success", "hold Rope"}));
    ASSERT_EQ(holds->Usages().size(), 1u);
    EXPECT_EQ(holds->Usages()[0]->Holdable, holds->DefaultHoldable);
    engine::Animator& anim = *player->FirstPerson->Anim;
    RunFrames(10);
    EXPECT_TRUE(
        anim.GetCurrentAnimatorStateInfo(anim.GetLayerIndex("Hand_Right")).IsName("Hold_Large"));
}

TEST_F(HoldTest, HoldingAnotherItemReleasesTheFirstBeforeHolding) {
    Hold(*rod);
    GameObject* first = Holders(true).RightHand->Visual();
    journal.clear();
    Hold(*net);
    EXPECT_EQ(journal, (std::vector<std::string>{"release Rod", "success", "hold Net"}));
    // Read before any frame runs, while the object is marked for destruction but still there.
    // After a frame this pointer could no longer be followed.
    EXPECT_TRUE(first->IsDestroying());
    ASSERT_NE(holds->GetHoldedItemTransform(*net), nullptr);
    EXPECT_EQ(holds->GetHoldedItemTransform(*net)->gameObject().name, "NetVisual(Clone)");
    ASSERT_EQ(holds->Usages().size(), 1u);
    EXPECT_EQ(holds->Usages()[0]->Holdable, net->HoldableInfo);
}

TEST_F(HoldTest, FirstWillHoldListenerAnsweringTrueTakesTheRequestOver) {
    Hold(*rod);
    journal.clear();
    std::vector<std::string> asked;
    // Listeners are asked in the order they were added. False passes the request on, true takes it
    // over and ends the questioning, so the third must never be reached.
    holds->OnWillHoldListeners.push_back([&](const PlayerHoldableController::HoldRequest& r) {
        asked.push_back("passes " + r.item->Key);
        return false;
    });
    holds->OnWillHoldListeners.push_back([&](const PlayerHoldableController::HoldRequest& r) {
        asked.push_back(std::string("takes ") + (r.replaceCurrentUsage ? "replacing" : "plain"));
        // A listener that takes the request over also has to answer it, since the controller
        // reports nothing itself here.
        r.onFailed("Currently_Fishing");
        return true;
    });
    holds->OnWillHoldListeners.push_back([&](const PlayerHoldableController::HoldRequest&) {
        asked.push_back("never asked");
        return true;
    });
    Hold(*net, true);
    EXPECT_EQ(asked, (std::vector<std::string>{"passes Net", "takes replacing"}));
    // There is no "release Rod" entry: the listeners are asked before the current item is let go,
    // so a refused request leaves it in hand.
    EXPECT_EQ(journal, (std::vector<std::string>{"failed Currently_Fishing"}));
    EXPECT_EQ(holds->GetHoldedItemTransform(*rod)->gameObject().name, "RodVisual(Clone)");
    EXPECT_EQ(holds->Usages().size(), 1u);
}

TEST_F(HoldTest, UnholdVetoKeepsTheHoldingAndTheReplaceFlagDecidesTheNextHold) {
    Hold(*rod);
    bool veto = true;
    std::vector<std::string> offered;
    holds->OnWillUnHoldListeners.push_back([&](const Ondravex::Holdable::Holdable& h) {
        offered.push_back(h.HandAnimName);
        // Here true means a veto, so the item stays held. The variable is captured by reference,
        // which lets the test lift the veto later.
        return veto;
    });
    journal.clear();
    holds->UnholdAll();
    EXPECT_EQ(journal, std::vector<std::string>{});
    EXPECT_EQ(offered, std::vector<std::string>{"HoldMedium"});
    EXPECT_EQ(Shown(true), "R");

    // Without the replace flag, a new hold first needs the old one released. The veto stops that,
    // so the hand counts as occupied by the controller's own rod.
    Hold(*net);
    EXPECT_EQ(journal, std::vector<std::string>{std::string("failed ") + kOccupied});
    EXPECT_EQ(holds->GetHoldedItemTransform(*rod)->gameObject().name, "RodVisual(Clone)");

    journal.clear();
    // With the flag set the rod is replaced although the veto still stands, and its release is
    // reported as usual.
    Hold(*net, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"release Rod", "success", "hold Net"}));
    ASSERT_EQ(holds->Usages().size(), 1u);
    EXPECT_EQ(holds->Usages()[0]->Holdable, net->HoldableInfo);

    veto = false;
    journal.clear();
    holds->UnholdAll();
    EXPECT_EQ(journal, std::vector<std::string>{"release Net"});
    EXPECT_EQ(Shown(true), "");
    EXPECT_TRUE(holds->Usages().empty());
}

TEST_F(HoldTest, UnholdingWhatIsNotHeldLogsAndChangesNothing) {
    Hold(*rod);
    journal.clear();
    // The net's holdable was never held, so the request must end in the logged error without
    // touching the rod.
    holds->Unhold(*net->HoldableInfo);
    EXPECT_EQ(journal, std::vector<std::string>{});
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Cant unhold becouse holdable is not controlled by this."});
    EXPECT_EQ(Shown(true), "R");
}

TEST_F(HoldTest, IKTemplatesSwitchTheCurrentViewsHandTargetsById) {
    HoldableIKTemplate grip;
    grip.ID = "Grip";
    // The values are, in order, whether the hand is active, the target's position, the target's
    // angles and the hint's position, as the checks below read them back.
    grip.FirstPerson.LeftHand = {true, {1, 2, 3}, {0, 90, 0}, {4, 5, 6}};
    // Active in the other view only. The third-person weight must stay 0 while the player is in
    // first person.
    grip.ThirdPerson.RightHand = {true, {7, 8, 9}, {}, {}};
    holds->DefaultIKs = {grip};
    crate->HoldableInfo->IK_ID = "Grip";

    // An ID without a template is ignored here, and further down it must not switch off the grip
    // in use either.
    holds->ActivateIK("Unknown");
    EXPECT_EQ(ik->FPLeftHandIK->weight, 0);
    Hold(*crate);
    EXPECT_EQ(ik->FPLeftHandIK->weight, 1);
    EXPECT_EQ(ik->FPRightHandIK->weight, 0);
    EXPECT_EQ(ik->TPRightHandIK->weight, 0);
    EXPECT_TRUE(Near(ik->FPLeftHandIK->target->localPosition(), {1, 2, 3}, 1e-5f));
    EXPECT_TRUE(Near(ik->FPLeftHandIK->target->localEulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(Near(ik->FPLeftHandIK->hint->localPosition(), {4, 5, 6}, 1e-5f));

    holds->DeactivateIK("Unknown");
    EXPECT_EQ(ik->FPLeftHandIK->weight, 1);
    holds->UnholdAll();
    EXPECT_EQ(ik->FPLeftHandIK->weight, 0);
}

TEST_F(HoldTest, ReParentingAHandTargetPutsItAtTheNewParentsOrigin) {
    GameObject& grip = GameObject::Create("Grip");
    grip.transform().SetPosition({3, 1, 2});
    // The grip serves as parent for both target and hint. Their offsets are reset, so both end up
    // exactly at its world position.
    ik->Activate(ik->FPRightHandIK.Get(), grip.transform(), grip.transform());
    EXPECT_EQ(ik->FPRightHandIK->weight, 1);
    EXPECT_EQ(ik->FPRightHandIK->target->parent(), &grip.transform());
    EXPECT_TRUE(Near(ik->FPRightHandIK->target->position(), {3, 1, 2}, 1e-5f));
    EXPECT_TRUE(Near(ik->FPRightHandIK->hint->position(), {3, 1, 2}, 1e-5f));
    // Null is accepted and changes nothing.
    ik->Deactivate(nullptr);
    ik->Deactivate(ik->FPRightHandIK.Get());
    EXPECT_EQ(ik->FPRightHandIK->weight, 0);
}

TEST_F(HoldTest, ListenersThatHoldOrReleaseDuringTheEventsLeaveAConsistentState) {
    // A hold listener that lets go at once, adding and removing listeners meanwhile.
    engine::ListenerToken selfRemoving;
    // The token is captured by reference because it gets its value only when AddListener()
    // returns, which is before the event can run this listener.
    selfRemoving = holds->OnHoldableHold.AddListener([&](Ondravex::Storage::Item*) {
        holds->OnHoldableHold.RemoveListener(selfRemoving);
        // Added while an event is still being handled, it must already hear the release on the
        // next line. It stays attached, which is why "late listener" turns up again at the end of
        // the test.
        holds->OnHoldableRelease.AddListener(
            [&](Ondravex::Storage::Item*) { journal.push_back("late listener"); });
        holds->UnholdAll();
    });
    Hold(*rod);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"success", "hold Rod", "release Rod", "late listener"}));
    EXPECT_EQ(Shown(true), "");
    EXPECT_TRUE(holds->Usages().empty());

    // A release listener that holds something else in the same hand.
    journal.clear();
    Hold(*rod);
    bool once = true;
    holds->OnHoldableRelease.AddListener([&](Ondravex::Storage::Item* item) {
        // Reacts to the first release of the rod only. Without this guard the later release of the
        // net would start another hold, and the hands would never be empty.
        if (!once || item->Key != "Rod") return;
        once = false;
        Hold(*net);
    });
    // The net is taken in hand while UnholdAll() is still running. It must survive that call:
    // clearing all usages at the end would lose it, although its visual is shown.
    holds->UnholdAll();
    EXPECT_EQ(Shown(true), "R");
    ASSERT_EQ(holds->Usages().size(), 1u);
    EXPECT_EQ(holds->Usages()[0]->Holdable, net->HoldableInfo);
    EXPECT_EQ(holds->GetHoldedItemTransform(*net)->gameObject().name, "NetVisual(Clone)");
    journal.clear();
    holds->UnholdAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"release Net", "late listener"}));
    EXPECT_EQ(Shown(true), "");
}

TEST_F(HoldTest, DestroyingTheHeldVisualCountsAsReleased) {
    Hold(*crate);
    journal.clear();
    engine::Destroy(Holders(true).DoubleHand->Visual());
    // The loss of the visual needs a frame to be noticed. It is then reported like an ordinary
    // release, so listeners need no special case for it.
    RunFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"release Crate"});
    EXPECT_TRUE(holds->Usages().empty());
    EXPECT_FALSE(Holders(true).DoubleHand->InUse());
    journal.clear();
    Hold(*rod);
    // A leftover usage would show up here as a second release or as a refusal.
    EXPECT_EQ(journal, (std::vector<std::string>{"success", "hold Rod"}));
}

TEST_F(HoldTest, AHoldingOutlivingItsControllerCallsNothingOfIt) {
    rod->HoldableInfo->IK_ID = "Grip";
    Hold(*rod);
    // Taken before the view changes, since the test needs this anchor after the controller is
    // gone.
    HolderBase& hand = *Holders(true).RightHand;
    // From here on the pointer in holds is dead and must not be used. The anchor still has
    // callbacks from the hold, and both the view change and the loss of the visual could trigger
    // them.
    engine::DestroyImmediate(holds);
    player->SwitchPOV(false);
    RunFrames(1);
    // The controller gone, its user is gone too: the hand counts as free.
    EXPECT_EQ(hand.User(), nullptr);
    EXPECT_FALSE(Holders(false).RightHand->InUse());
    engine::Destroy(hand.Visual());
    RunFrames(1);
    // Neither the switch nor the destroyed visual may add a release, because the controller that
    // would report it no longer exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"success", "hold Rod"}));
}

TEST_F(HoldTest, SwitchingTheViewMovesTheHoldingAndReappliesItsIK) {
    HoldableIKTemplate grip;
    grip.ID = "Grip";
    // The two views use different positions, x = 1 and x = 2, so the target's place tells which
    // half of the template was applied.
    grip.FirstPerson.RightHand = {true, {1, 0, 0}, {}, {}};
    grip.ThirdPerson.RightHand = {true, {2, 0, 0}, {}, {}};
    holds->DefaultIKs = {grip};
    rod->HoldableInfo->IK_ID = "Grip";
    net->HoldableInfo->IK_ID = "Grip";
    // Net replaces a vetoed rod on the same anchor: its view callback must survive that.
    bool veto = true;
    holds->OnWillUnHoldListeners.push_back(
        [&](const Ondravex::Holdable::Holdable&) { return veto; });
    Hold(*rod);
    // The replace flag overrides the veto, so the rod's release and the net's hold meet on one
    // anchor. Cleaning up the rod must not remove what the net has just registered there.
    Hold(*net, true);
    veto = false;

    player->SwitchPOV(false);
    RunFrames(1);
    ASSERT_FALSE(player->IsFirstPerson);
    EXPECT_EQ(Shown(false), "R");
    EXPECT_EQ(Holders(false).RightHand->Visual()->name, "NetVisual(Clone)");
    EXPECT_EQ(ik->TPRightHandIK->weight, 1);
    EXPECT_TRUE(Near(ik->TPRightHandIK->target->localPosition(), {2, 0, 0}, 1e-5f));

    // And back again, once the third-person anchors have had their first frame.
    RunFrames(1);
    player->SwitchPOV(true);
    RunFrames(1);
    ASSERT_TRUE(player->IsFirstPerson);
    EXPECT_EQ(Shown(true), "R");
    EXPECT_EQ(Shown(false), "");
    EXPECT_EQ(ik->FPRightHandIK->weight, 1);
    EXPECT_TRUE(Near(ik->FPRightHandIK->target->localPosition(), {1, 0, 0}, 1e-5f));

    journal.clear();
    holds->UnholdAll();
    // The rod was already released when the net replaced it, so only the net may be reported now.
    EXPECT_EQ(journal, std::vector<std::string>{"release Net"});
    EXPECT_EQ(Shown(true), "");
    EXPECT_EQ(ik->FPRightHandIK->weight, 0);
}

TEST_F(HoldTest, UnholdInTheOtherViewReleasesTheAnchorsTwin) {
    Hold(*crate);
    player->SwitchPOV(false);
    RunFrames(1);
    ASSERT_FALSE(player->IsFirstPerson);
    EXPECT_EQ(Shown(false), "B");
    journal.clear();
    // The hold began on the first-person anchor, but the visual now sits on its third-person
    // counterpart. Releasing has to follow the holding there instead of looking at the anchor it
    // started on.
    holds->UnholdAll();
    EXPECT_EQ(journal, std::vector<std::string>{"release Crate"});
    EXPECT_EQ(Shown(false), "");
    EXPECT_FALSE(Holders(false).DoubleHand->InUse());
    EXPECT_TRUE(holds->Usages().empty());
}

TEST_F(HoldTest, SwitchingTheViewAndBackWithinOneFrameKeepsTheHoldingInTheShownHands) {
    // The third-person body has never had a frame when it is shown and hidden again.
    Hold(*rod);
    player->SwitchPOV(false);
    player->SwitchPOV(true);
    ASSERT_TRUE(player->IsFirstPerson);
    // Checked before any frame runs, so the holding must be back as soon as the second switch
    // returns and cannot wait for an update.
    EXPECT_EQ(Shown(true), "R");
    EXPECT_EQ(Shown(false), "");
    RunFrames(1);

    journal.clear();
    holds->UnholdAll();
    EXPECT_EQ(journal, std::vector<std::string>{"release Rod"});
    EXPECT_EQ(Shown(true), "");
    EXPECT_EQ(Shown(false), "");
    // The anchor passed through on the way must not stay reserved, or a later hold in third person
    // would find it occupied.
    EXPECT_FALSE(Holders(false).RightHand->InUse());
    EXPECT_TRUE(holds->Usages().empty());
}

TEST_F(HoldTest, UnholdingAHoldingWhoseAnchorIsGoneStillReportsTheRelease) {
    HoldableIKTemplate grip;
    grip.ID = "Grip";
    grip.FirstPerson.RightHand = {true, {1, 0, 0}, {}, {}};
    holds->DefaultIKs = {grip};
    rod->HoldableInfo->IK_ID = "Grip";
    Hold(*rod);
    ASSERT_EQ(ik->FPRightHandIK->weight, 1);
    // Removes the anchor at once and not at the end of the frame, so the release below has no
    // anchor left to work with.
    engine::DestroyImmediate(&Holders(true).RightHand->gameObject());

    journal.clear();
    holds->UnholdAll();
    EXPECT_EQ(journal, std::vector<std::string>{"release Rod"});
    EXPECT_TRUE(holds->Usages().empty());
    // The grip belongs to the body and not to the lost anchor, so it still has to be switched off.
    EXPECT_EQ(ik->FPRightHandIK->weight, 0);
    // The usage is already gone, so a second call finds nothing to report.
    holds->UnholdAll();
    EXPECT_EQ(journal, std::vector<std::string>{"release Rod"}) << "told once";
}

TEST_F(HoldTest, AnchorsHeldByAnotherUserRefuseTheHoldWithItsMessage) {
    struct Case {
        const char* name;
        bool otherHoldsLeft;
        OXHoldableItem* item;
        bool replace;
        std::string answer;
    };
    const std::string byOther = "failed Hand Occupied By Other User";
    // The replace flag covers only the controller's own holding, so it does not help against
    // another user. A two-hand item needs both single hands free, while the left hand being taken
    // leaves the right one usable.
    const Case cases[] = {
        {"right hand taken", false, rod.get(), false, byOther},
        {"right hand taken, replacing", false, rod.get(), true, byOther},
        {"left hand taken blocks both hands", true, crate.get(), true, byOther},
        {"left hand taken leaves the right", true, rod.get(), false, "hold Rod"},
    };
    auto& other = player->gameObject().AddComponent<OtherHandUser>();
    auto fish = std::make_shared<Ondravex::Holdable::Holdable>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerHolderInfo& hands = Holders(true);
        HolderBase& taken = c.otherHoldsLeft ? *hands.LeftHand : *hands.RightHand;
        // Takes the anchor directly, without the controller, as another part of the game would.
        taken.Use(fish, other, nullptr, nullptr, HandUsePermission::Default, nullptr);
        ASSERT_EQ(taken.User(), &other);
        journal.clear();
        Hold(*c.item, c.replace);
        EXPECT_EQ(journal.back(), c.answer);
        EXPECT_EQ(taken.User(), &other);

        // Only its own user (or a forced release) frees an anchor.
        taken.Release(
            holds, [this] { journal.push_back("freed"); }, nullptr, false, false);
        // A release in the name of the controller must fail, because it is not the user of this
        // anchor.
        EXPECT_EQ(taken.User(), &other);
        taken.Release(
            &other, [this] { journal.push_back("freed"); }, nullptr, false, false);
        // The same callback was passed to the refused attempt, but the anchor was still taken
        // then; only its own user's release frees it.
        EXPECT_EQ(journal.back(), "freed");
        // A second release by the same user fails, since the anchor is already free, and the
        // reason goes to the failure callback.
        taken.Release(
            &other, nullptr, [this](const std::string& message) { journal.push_back(message); },
            false, false);
        EXPECT_EQ(journal.back(), "Hand Currently Not In Use");
        // Only the last case leaves an item in hand; for the others this call has nothing to
        // release.
        holds->UnholdAll();
    }
}

TEST_F(HoldTest, TheContentLanternIsHeldInBothHandsWithItsGrip) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    Ondravex::Storage::ItemContent::Load();
    auto* lantern = engine::Assets::Find<Ondravex::Storage::Item>("TestLantern");
    ASSERT_NE(lantern, nullptr);
    Hold(*lantern);
    EXPECT_EQ(journal, (std::vector<std::string>{"success", "hold TestLantern"}));
    EXPECT_EQ(Shown(true), "B");
    // The test registers no template itself, so these weights show that the controller finds the
    // lantern's grip by its ID without help.
    EXPECT_EQ(ik->FPLeftHandIK->weight, 1);
    EXPECT_EQ(ik->FPRightHandIK->weight, 1);
    holds->UnholdAll();
    EXPECT_EQ(ik->FPLeftHandIK->weight, 0);
    EXPECT_EQ(ik->FPRightHandIK->weight, 0);
}

}  // namespace
}  // namespace player_testing
