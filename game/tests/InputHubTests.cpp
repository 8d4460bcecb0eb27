/*
 * Checks how the input hub is made on demand, which events it raises and in what order, which
 * device it reports as last used, and how its vector and fire queries change with the control
 * schemes. The event tests simulate keys, run updates and compare what a recorder subscribed
 * through the source registry took in; taking the events also empties the recorder, so steps that
 * are not compared are drained. The query tests skip that path and write straight into the hub's
 * key and pad maps, where index 0 belongs to the first player and index 1 to the second. Schemes
 * and the outcome record are static game state that a test sets before the query they affect.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "game/field/FieldController.h"
#include "game/input/InputSourceRegistry.h"
#include "game/input/InputTexts.h"
#include "game/state/ValueRecord.h"
#include "support/InputFixture.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using B = Morrowcart::ButtonAction;
using A = Morrowcart::AxisAction;
using S = Morrowcart::ButtonState;

class InputHubTest : public InputSceneTest
{
protected:
    // The made hub with the recorder subscribed through the registry.
    Morrowcart::InputHub* SubscribedHub()
    {
        // The hub exists before the handlers are subscribed, so the registry finds it as a source
        // instead of making one during the subscription.
        Morrowcart::InputHub* hub = MadeHub();
        Morrowcart::InputSourceRegistry::SubscribeAll(recorder.ButtonHandler(), recorder.AxisHandler());
        return hub;
    }
    InputEventRecorder recorder;
};

// The count of five reports is checked again after a second fetch and a frame: a fetch that made
// another hub, or warned again, would raise it.
TEST_F(InputHubTest, TheFirstFetchMakesOneHubWithOneWarningKeptForLaterFetches)
{
    Morrowcart::InputHub* hub = nullptr;
    {
        ReportCapture reports;
        reports.Ignore("joystick", "the pad maps' binding lines");
        hub = Morrowcart::InputHub::get_Instance();
        ASSERT_TRUE(reports.ExpectReportCount(5));
        // The on-demand warning comes last, as the fifth report, after the lines logged while the
        // maps are built.
        EXPECT_EQ(reports.Reports()[4].text, Morrowcart::InputTexts::kHubMadeOnDemand);
        EXPECT_EQ(Morrowcart::InputHub::get_Instance(), hub);
        RunFrame();
        EXPECT_EQ(Morrowcart::InputHub::get_Instance(), hub);
        EXPECT_TRUE(reports.ExpectReportCount(5));
    }
    EXPECT_EQ(Morrowcart::Utf8(hub->get_gameObject()->get_name()), Morrowcart::InputTexts::kHubObjectName);
    // Collects the instance IDs of the objects kept across scene loads, so membership of the hub's
    // object shows that it was marked to persist.
    std::set<int32_t> survivors;
    GetSceneManager().CollectDontDestroyOnLoadObjects(survivors);
    EXPECT_EQ(survivors.count(hub->get_gameObject()->GetInstanceID()), 1u) << "kept across scene loads";
    EXPECT_EQ(Morrowcart::Utf8((*hub->keyMaps)[1]->deviceName), Morrowcart::InputTexts::kKeyboardProfile2);
    EXPECT_EQ(Morrowcart::Utf8((*hub->padMaps)[1]->deviceName), Morrowcart::InputTexts::kDefaultJoystick);
    EXPECT_EQ((*hub->padMaps)[1]->joystickIndex, 1);
    EXPECT_EQ(Morrowcart::InputSourceRegistry::GetSources()->GetCount(), 1);
    // The registry lists sources by their interface, so the hub is cast to it before the pointers
    // are compared.
    EXPECT_EQ(static_cast<Morrowcart::IInputSource*>(hub),
              (*Morrowcart::InputSourceRegistry::GetSources())[0]);
}

// A placed hub leaves the instance unset, so the next fetch makes a separate hub. Once that one is
// the instance, a further placed hub reports the conflict and destroys its own object.
TEST_F(InputHubTest, AHubPlacedInASceneBuildsItsMapsButIsNotTheInstance)
{
    Morrowcart::InputHub* placed = nullptr;
    {
        ReportCapture reports;
        reports.Ignore("joystick", "the pad maps' binding lines");
        placed = GameBehaviour<Morrowcart::InputHub>(NewGameObject("Placed Hub"), "InputHub");
    }
    ASSERT_NE(placed->keyMaps, nullptr);
    EXPECT_EQ(Morrowcart::InputHub::instance, nullptr);
    Morrowcart::InputHub* made = MadeHub();
    EXPECT_NE(made, placed);

    // One more placed hub now destroys its object.
    GameObject* second = NewGameObject("Second Hub", false);
    // The object is still inactive here, so the component wakes only at Activate, inside the
    // capture that expects its one report. The handle is taken beforehand, to ask afterwards
    // whether the object still exists.
    GameBehaviour<Morrowcart::InputHub>(second, "InputHub");
    auto* secondHandle = Handle<OxlenEngine::GameObject>(second);
    {
        ReportCapture reports;
        second->Activate();
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::InputTexts::kSecondInstance);
    }
    // The destruction needs this frame to take effect before the handle tests false.
    RunFrame();
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(secondHandle));
}

// The device codes seen here are 0 for no counted activity, 1 for a moved mouse and 3 for a key of
// the first player.
TEST_F(InputHubTest, AFrameRaisesButtonsBeforeAxesAndTheDeviceIsTheFirstPlayersKeyboard)
{
    Morrowcart::InputHub* hub = SubscribedHub();
    RunFrame();
    EXPECT_EQ(hub->lastDevice, 0) << "no activity";
    EXPECT_TRUE(recorder.Take().empty());

    Press(kJ);
    // Update is called directly so that the per-frame flags can be read before the end of a full
    // frame clears them.
    hub->Update();
    EXPECT_TRUE((*hub->keyMaps)[1]->usedThisFrame);
    EXPECT_EQ(hub->lastDevice, 0) << "player 2's keys never count";
    const std::string second(Morrowcart::InputTexts::kKeyboardProfile2);
    // One key yields three events: the button first, then the alternate move axis, then the move
    // axis. The left key gives -1 on both axes, and the device name tells the players apart.
    const std::vector<RecordedInputEvent> playerTwo = {ButtonEvent(B::Left, S::Pressed, second),
                                                       AxisEvent(A::AltMoveX, -1, second),
                                                       AxisEvent(A::MoveX, -1, second)};
    EXPECT_EQ(recorder.Take(), playerTwo);
    // This frame and the one after the release raise events of their own; they are dropped so that
    // the next comparison sees only the first player's key.
    RunFrame();
    recorder.Take();
    Release(kJ);
    RunFrame();
    recorder.Take();

    Press(kD);
    hub->Update();
    EXPECT_EQ(hub->lastDevice, 3);
    EXPECT_TRUE(hub->keyInputSeen);
    EXPECT_EQ(hub->get_ActiveDevice(), 0);
    const std::string first(Morrowcart::InputTexts::kKeyboardProfile1);
    const std::vector<RecordedInputEvent> playerOne = {ButtonEvent(B::Right, S::Pressed, first),
                                                       AxisEvent(A::AltMoveX, 1, first),
                                                       AxisEvent(A::MoveX, 1, first)};
    EXPECT_EQ(recorder.Take(), playerOne);
    RunFrame();
    EXPECT_FALSE(hub->keyInputSeen) << "cleared after the frame's update";
    EXPECT_EQ(hub->lastDevice, 3);
    // The key is still held, so the vector stays at 1 although no new press was seen in this
    // frame.
    EXPECT_EQ(hub->GetPrimaryVector(0).x, 1.0f);

    // The key is let go before the mouse moves, so the mouse is the only activity left to report.
    // One frame without motion then returns the code to 0.
    Release(kD);
    GetInputManager().SetMousePosition({40.0f, 30.0f});
    RunFrame();
    EXPECT_EQ(hub->lastDevice, 1) << "the mouse moved";
    RunFrame();
    EXPECT_EQ(hub->lastDevice, 0);
}

// The stop comes before the flags are refreshed: the used flag stays true from the earlier frames
// with the key down, and the last device stays 3 although another key was pressed meanwhile.
TEST_F(InputHubTest, AFocusedTextFieldStopsTheUpdate)
{
    Morrowcart::InputHub* hub = SubscribedHub();
    Press(kD);
    hub->Update();
    recorder.Take();
    RunFrame();
    recorder.Take();
    FocusATextField();
    Press(kEscape);
    hub->Update();
    RunFrame();
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE((*hub->keyMaps)[0]->usedThisFrame) << "the used flags keep their values";
    EXPECT_EQ(hub->lastDevice, 3);
}

// No frame runs after the hub is made, so nothing refreshes the maps and the values written by
// hand stay as set.
TEST_F(InputHubTest, VectorsAndFireFollowTheControlModes)
{
    Morrowcart::InputHub* hub = MadeHub();
    Morrowcart::PlayerKeyMap* keys1 = (*hub->keyMaps)[0];
    Morrowcart::PlayerKeyMap* pad1 = (*hub->padMaps)[0];
    Morrowcart::PlayerKeyMap* pad2 = (*hub->padMaps)[1];

    // Equal lengths give the keyboard's vector; a strictly longer pad vector wins.
    keys1->moveVector = {0.0f, 1.0f};
    pad1->moveVector = {1.0f, 0.0f};
    EXPECT_EQ(hub->GetPrimaryVector(0).y, 1.0f);
    pad1->moveVector = {1.5f, 0.0f};
    EXPECT_EQ(hub->GetPrimaryVector(0).x, 1.5f);

    // DualStick: the stick fires; FireReleased holds on every resting frame.
    pad1->aimVector = {0.05f, 0.0f};
    // An aim length of 0.05 counts as resting and 0.5 as held. The second call shows that release
    // is a state here, not an edge used up by the first query.
    EXPECT_TRUE(hub->FireReleased(0));
    EXPECT_TRUE(hub->FireReleased(0));
    EXPECT_FALSE(hub->FireHeld(0));
    pad1->aimVector = {0.0f, 0.5f};
    EXPECT_TRUE(hub->FireHeld(0));
    pad1->stickPressed = true;
    EXPECT_TRUE(hub->FirePressed(0));

    // PrimaryStick: the aim follows movement.
    Morrowcart::GameStateStore::InputSchemeA = 1;
    // The pad's own aim vector is still (0, 0.5), so an x of 1.5 can only come from its move
    // vector.
    EXPECT_EQ(hub->GetSecondaryVector(0).x, 1.5f);
    // The stick is still flagged as pressed from the step before, so false here shows that this
    // scheme no longer reads it.
    EXPECT_FALSE(hub->FirePressed(0)) << "fire buttons now";

    // SharedPad: player 2 takes the first maps' aim vector both ways, and fires with pad 1's 7 and 10.
    Morrowcart::GameStateStore::InputSchemeA = 3;
    // The second pad's vector is a decoy: reading it would give -1, while 0.5 comes from the first
    // pad's aim vector.
    pad2->moveVector = {0.0f, -1.0f};
    EXPECT_EQ(hub->GetPrimaryVector(1).y, 0.5f);
    EXPECT_EQ(hub->GetSecondaryVector(1).y, 0.5f);
    Press(kSpace);
    EXPECT_TRUE(hub->ButtonFirePressed(0)) << "player 1: the keyboard's Confirm";
    EXPECT_FALSE(hub->ButtonFirePressed(1)) << "player 2 fires on the first pad only";
    EXPECT_FALSE(hub->AnyButtonPressed(1));
    EXPECT_TRUE(hub->AnyButtonPressed(0));
    EXPECT_TRUE(hub->GetActionDown(0, B::Confirm));
    EXPECT_FALSE(hub->GetActionDown(1, B::Confirm));
    Morrowcart::ButtonBinding* shoulder =
        Morrowcart::ButtonBinding::New(B::ShoulderRight, 0, Morrowcart::NewString("Shoulder"), 2, 0);
    // The binding is made down by hand and stored under its action's index, so the query meets a
    // pressed shoulder button without a real device.
    shoulder->down = true;
    (*pad1->axisButtonsByAction)[static_cast<size_t>(B::ShoulderRight)] = shoulder;
    EXPECT_TRUE(hub->ButtonFirePressed(1)) << "the first pad's action 10";
    EXPECT_TRUE(hub->AnyButtonPressed(1));
    // No update has run, so the mark comes from the queries themselves: finding a pad button down
    // also flags that map as used.
    EXPECT_TRUE(pad1->usedThisFrame);
}

// The action groups are found by probing rather than read from a table: one binding at a time is
// planted and the query asked whether it answers. An action wrongly added to a group fails just as
// one left out does.
TEST_F(InputHubTest, TheButtonGroupsTestTheirActionsOnThePadAndKeyboardMapsBySchemeAndPlayer)
{
    Morrowcart::InputHub* hub = MadeHub();
    // Every map answers only through one binding of one action at a time, down and up at once.
    for (auto* maps : {hub->padMaps, hub->keyMaps})
        for (uint64_t player = 0; player < 2; ++player)
        {
            (*maps)[player]->keysByAction = Morrowcart::NewArray<ScriptingList<int32_t>*>(18);
            (*maps)[player]->axisButtonsByAction = Morrowcart::NewArray<Morrowcart::ButtonBinding*>(18);
        }
    // "p3" is the pad map of player 0, "k1" the keyboard map of player 1: the groups that answer.
    const auto answering = [&](bool (Morrowcart::InputHub::*query)(int32_t), int32_t player)
    {
        // Each call makes 68 probes: two map kinds, two players and actions 1 to 17. A label joins
        // kind, map index and action, so a hit on the first player's pad with action 7 reads
        // "p0:7".
        std::set<std::string> found;
        for (bool pad : {true, false})
            for (uint64_t mapPlayer = 0; mapPlayer < 2; ++mapPlayer)
                for (int32_t action = 1; action < 18; ++action)
                {
                    Morrowcart::PlayerKeyMap* map = (*(pad ? hub->padMaps : hub->keyMaps))[mapPlayer];
                    auto* binding = Morrowcart::ButtonBinding::New(static_cast<B>(action), 0,
                                                                   Morrowcart::NewString("Test"), 2, 0);
                    // With both edges set, the same probe serves the press queries and the release
                    // query. The binding is taken out after each probe, so a hit has one possible
                    // cause.
                    binding->down = true;
                    binding->up = true;
                    (*map->axisButtonsByAction)[static_cast<uint64_t>(action)] = binding;
                    if ((hub->*query)(player))
                        found.insert((pad ? "p" : "k") + std::to_string(mapPlayer) + ":" +
                                     std::to_string(action));
                    (*map->axisButtonsByAction)[static_cast<uint64_t>(action)] = nullptr;
                }
        return found;
    };
    using Set = std::set<std::string>;
    struct Case
    {
        int32_t scheme;
        int32_t player;
        Set anyButton;
        Set button;
    };
    // In scheme 0 each player answers to the pad and keyboard map of their own index. In scheme 3
    // both use the first pad, whose actions are split without overlap: 9, 11 and 15 go to the
    // first player, 5 to 8, 10 and 12 to the second, who has no keyboard.
    const Case cases[] = {
        {0,
         0,
         {"p0:7", "p0:5", "p0:8", "p0:6", "p0:11", "p0:9", "p0:12", "p0:10", "p0:15", "k0:7"},
         {"p0:7", "p0:9", "p0:10", "p0:11", "p0:12", "k0:7"}},
        {0,
         1,
         {"p1:7", "p1:5", "p1:8", "p1:6", "p1:11", "p1:9", "p1:12", "p1:10", "p1:15", "k1:7"},
         {"p1:7", "p1:9", "p1:10", "p1:11", "p1:12", "k1:7"}},
        {3, 0, {"p0:11", "p0:9", "p0:15", "k0:7"}, {"p0:9", "k0:7"}},
        {3, 1, {"p0:12", "p0:10", "p0:7", "p0:5", "p0:8", "p0:6"}, {"p0:7", "p0:10"}},
    };
    for (const Case& c : cases)
    {
        Morrowcart::GameStateStore::InputSchemeA = c.scheme;
        EXPECT_EQ(answering(&Morrowcart::InputHub::AnyButtonPressed, c.player), c.anyButton)
            << c.scheme << " " << c.player;
        EXPECT_EQ(answering(&Morrowcart::InputHub::ButtonFirePressed, c.player), c.button)
            << c.scheme << " " << c.player;
        EXPECT_EQ(answering(&Morrowcart::InputHub::ButtonFireReleased, c.player), c.button)
            << c.scheme << " " << c.player;
    }
    // These methods are looked up in the script class by name with one argument, so a changed
    // registration fails here even if the C++ calls still compile.
    for (const char* name : {"GetAnyButtonDown", "GetButtonDown", "GetButtonUp", "GetButtonHeld",
                             "GetAimVector", "IsMoveActive", "IsMoveReleased", "GetAnchorRequest"})
        EXPECT_NE(ScriptingClassFindMethod(script_runtime::ClassOf<Morrowcart::InputHub>(), name, 1), nullptr)
            << name;
}

TEST_F(InputHubTest, WhereTheStickAimsTheMoveVectorAndStickPressDriveTheActorElseTheFireButtons)
{
    Morrowcart::InputHub* hub = MadeHub();
    Morrowcart::PlayerKeyMap* pad1 = (*hub->padMaps)[0];
    Morrowcart::PlayerKeyMap* pad2 = (*hub->padMaps)[1];
    struct Case
    {
        int32_t schemeA;
        int32_t schemeB;
        int32_t player;
        bool stick;
    };
    // The first player has the stick only where scheme A is 0. The second also needs scheme B not
    // to be 2, as the case (0, 2) shows.
    const Case cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {3, 0, 0, false},
                          {0, 0, 1, true}, {0, 2, 1, false}, {3, 0, 1, false}};
    for (const Case& c : cases)
    {
        Morrowcart::GameStateStore::InputSchemeA = c.schemeA;
        Morrowcart::GameStateStore::InputSchemeB = c.schemeB;
        Morrowcart::PlayerKeyMap* pad = c.player == 0 ? pad1 : pad2;
        // The pair 0.11 and 0.1 brackets the limit: a move vector of length 0.1 still rests. With
        // the fire buttons in charge and no key down, all three queries stay false for either
        // length.
        pad->moveVector = {0.0f, 0.11f};
        pad->stickPressed = true;
        EXPECT_EQ(hub->IsMoveActive(c.player), c.stick) << c.schemeA << " " << c.schemeB << " " << c.player;
        EXPECT_FALSE(hub->IsMoveReleased(c.player));
        EXPECT_EQ(hub->GetAnchorRequest(c.player), c.stick);
        pad->moveVector = {0.1f, 0.0f};
        pad->stickPressed = false;
        EXPECT_FALSE(hub->IsMoveActive(c.player));
        EXPECT_EQ(hub->IsMoveReleased(c.player), c.stick) << "at 0.1 the stick rests";
        EXPECT_FALSE(hub->GetAnchorRequest(c.player));
    }
    // With the fire buttons, the keyboard's Confirm holds, comes up and went down.
    Morrowcart::GameStateStore::InputSchemeA = 1;
    // The first pad was left resting and unpressed by the loop, so both answers come from the key.
    Press(kSpace);
    EXPECT_TRUE(hub->IsMoveActive(0));
    EXPECT_TRUE(hub->GetAnchorRequest(0));
}

// No field controller is passed, so the record's kind alone decides: 12 locks and its neighbour 11
// does not.
TEST_F(InputHubTest, TheFieldControlIsLockedByAnOutcomeRecordOfKind12)
{
    EXPECT_FALSE(Morrowcart::InputSourceRegistry::IsFieldControlLocked(nullptr));
    auto* record = script_runtime::New<Morrowcart::ValueRecord>();
    record->Kind = 12;
    Morrowcart::GameStateStore::OutcomeRecord = record;
    EXPECT_TRUE(Morrowcart::InputSourceRegistry::IsFieldControlLocked(nullptr));
    record->Kind = 11;
    EXPECT_FALSE(Morrowcart::InputSourceRegistry::IsFieldControlLocked(nullptr));
}

TEST_F(InputHubTest, TheFieldControlIsLockedByTheFieldControllersAreaKinds5121316)
{
    auto* field =
        GameBehaviour<Morrowcart::FieldController>(NewGameObject("Field", false), "FieldController");
    // The sweep from 0 to 20 also covers the neighbours of the locking kinds, such as 4, 6, 11,
    // 14, 15 and 17.
    for (int32_t kind = 0; kind <= 20; ++kind)
    {
        field->areaKind = kind;
        const bool locked = kind == 5 || kind == 12 || kind == 13 || kind == 16;
        EXPECT_EQ(Morrowcart::InputSourceRegistry::IsFieldControlLocked(field), locked) << kind;
    }
}

// The recorder's handlers were the only subscribers, so removing them returns both event fields to
// null.
TEST_F(InputHubTest, UnsubscribingRemovesTheHandlers)
{
    Morrowcart::InputHub* hub = SubscribedHub();
    Morrowcart::InputSourceRegistry::UnsubscribeAll(recorder.ButtonHandler(), recorder.AxisHandler());
    EXPECT_EQ(hub->buttonEvent, nullptr);
    EXPECT_EQ(hub->axisEvent, nullptr);
}
} // namespace
