/*
 * Checks a component that receives every kind of event and passes each to those entries of its
 * list that carry the same kind. Entry makes such an entry with a callback that writes its label
 * to the shared g_ControlEvents, so the record shows which entries ran and in what order. The
 * events are sent through EventDispatch, so an exception raised during the walk over the entries
 * is found in the console and does not reach the test.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/SelectableFixture.h"
#include "ui_package/event_system/EventDispatch.h"
#include "ui_package/event_system/EventTrigger.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::EventDispatch;
using UIPackage::EventTrigger;
using UIPackage::EventTriggerEntry;
using UIPackage::EventTriggerType;

class EventTriggerTest : public SelectableTest
{
protected:
    // An entry of the kind whose callback writes "<label>:trigger", then empties the shortened trigger's list
    // when one is given.
    static EventTriggerEntry* Entry(EventTriggerType kind, const char* label,
                                    EventTrigger* shortened = nullptr)
    {
        using Action = api::EventAction<ScriptingObject*>;
        // The callback needs an object to be called on. The receiver keeps the label to write and,
        // for one test, the trigger whose list it empties.
        auto* receiver = script_runtime::New<ControlEventReceiver>();
        receiver->label = script_runtime::NewStringFromUtf8(label);
        receiver->shortened = shortened;
        auto* entry = script_runtime::New<EventTriggerEntry>();
        entry->Construct();
        entry->eventID = kind;
        // The listener is bound by method name and argument count, so "Triggered" must keep that
        // name and its one parameter, the event record.
        entry->callback->AddListener(static_cast<Action*>(api::Delegate::Create(
            script_runtime::ClassOf<Action>(), receiver,
            ScriptingClassFindMethod(script_runtime::ClassOf<ControlEventReceiver>(), "Triggered", 1))));
        return entry;
    }
    static void Click(api::GameObject* target, UIPackage::PointerEventData* pointer)
    {
        EventDispatch::Execute(target, pointer, EventDispatch::pointerClickHandler());
    }
};

TEST_F(EventTriggerTest, ANewTriggerHasAnEmptyListAndANewEntryReactsToAClick)
{
    auto* trigger = Add<EventTrigger>(NewObject("Trigger"), "EventTrigger");
    ASSERT_NE(trigger->get_triggers(), nullptr);
    EXPECT_EQ(trigger->get_triggers()->GetCount(), 0);
    // Two calls give the same list. The other tests depend on this, as they add entries to
    // whatever get_triggers returns.
    EXPECT_EQ(trigger->get_triggers(), trigger->get_triggers());

    auto* entry = script_runtime::New<EventTriggerEntry>();
    entry->Construct();
    // Number 4 is the click: the kinds count from 0 with enter, exit, down and up before it, as in
    // the table of dispatches further down.
    EXPECT_EQ(static_cast<int32_t>(entry->eventID), 4);
    EXPECT_NE(entry->callback, nullptr);
}

TEST_F(EventTriggerTest, TheEntriesOfTheEventsKindRunInListOrderAndLeaveTheRecordUnused)
{
    // The enter entry stands between the two click entries to show that the walk skips it and goes
    // on, and does not stop at the first kind that differs.
    auto* trigger = Add<EventTrigger>(NewObject("Trigger"), "EventTrigger");
    trigger->get_triggers()->Add(Entry(EventTriggerType::PointerClick, "first"));
    trigger->get_triggers()->Add(Entry(EventTriggerType::PointerEnter, "enter"));
    trigger->get_triggers()->Add(Entry(EventTriggerType::PointerClick, "second"));
    UIPackage::PointerEventData* pointer = Pointer();
    Click(trigger->get_gameObject(), pointer);
    EXPECT_THAT(g_ControlEvents, ElementsAre("first:trigger", "second:trigger"));
    // The trigger does not mark the record, so other handlers of the same event still see it as
    // unused.
    EXPECT_FALSE(pointer->used);

    g_ControlEvents.clear();
    // The trigger takes the cancel event as a handler, but no entry has that kind, so nothing is
    // called and nothing fails.
    EventDispatch::Execute(trigger->get_gameObject(), pointer, EventDispatch::cancelHandler());
    EXPECT_THAT(g_ControlEvents, IsEmpty()) << "no entry of that kind";
}

TEST_F(EventTriggerTest, EveryKindOfEventReachesTheEntriesOfItsOwnKind)
{
    auto* trigger = Add<EventTrigger>(NewObject("Trigger"), "EventTrigger");
    std::vector<std::string> labels;
    // One entry for each number from 0 to 16, all on the same trigger, so a wrong kind would show
    // up under another label.
    for (int32_t kind = 0; kind < 17; ++kind)
    {
        labels.push_back("kind " + std::to_string(kind));
        trigger->get_triggers()->Add(Entry(static_cast<EventTriggerType>(kind), labels.back().c_str()));
    }
    api::GameObject* target = trigger->get_gameObject();
    UIPackage::PointerEventData* pointer = Pointer();
    // The record has to fit the kind, or the dispatch fails before the trigger is reached. Kinds 0
    // to 10 get the pointer record, 14 the axis record, and 11 to 13, 15 and 16 the base record.
    UIPackage::BaseEventData* base = eventSystem->get_baseEventDataCache();
    auto* axis = script_runtime::New<UIPackage::AxisEventData>();
    axis->Construct(eventSystem);
    // In the order of the event kinds' numbers.
    const std::function<void()> dispatches[] = {
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::pointerEnterHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::pointerExitHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::pointerDownHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::pointerUpHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::pointerClickHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::initializePotentialDragHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::beginDragHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::dragHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::endDragHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::dropHandler()); },
        [&] { EventDispatch::Execute(target, pointer, EventDispatch::scrollHandler()); },
        [&] { EventDispatch::Execute(target, base, EventDispatch::updateSelectedHandler()); },
        [&] { EventDispatch::Execute(target, base, EventDispatch::selectHandler()); },
        [&] { EventDispatch::Execute(target, base, EventDispatch::deselectHandler()); },
        [&] { EventDispatch::Execute(target, axis, EventDispatch::moveHandler()); },
        [&] { EventDispatch::Execute(target, base, EventDispatch::submitHandler()); },
        [&] { EventDispatch::Execute(target, base, EventDispatch::cancelHandler()); },
    };
    // The index into the table is also the kind's number, so a new kind has to be added at its own
    // place in the table and to the count of 17 above.
    for (size_t kind = 0; kind < std::size(dispatches); ++kind)
    {
        // Cleared before each dispatch, so the check demands exactly one entry per event and not
        // merely that the right one is among them.
        g_ControlEvents.clear();
        dispatches[kind]();
        EXPECT_THAT(g_ControlEvents, ElementsAre(labels[kind] + ":trigger")) << kind;
    }
}

// The list is empty on purpose: the component counts as a handler for an event whether or not an
// entry wants it.
TEST_F(EventTriggerTest, AnEmptyTriggerTakesTheEventsOfChildrenWithoutHandlersOfTheirOwn)
{
    api::GameObject* parent = NewRect("Parent", canvas->get_gameObject());
    auto* trigger = Add<EventTrigger>(parent, "EventTrigger");
    UIPackage::Selectable* button = NewControl<UIPackage::Button>("Button", "Button", 0, 0, 100, 100, parent);
    api::GameObject* plain = NewRect("Plain", parent);
    UIPackage::PointerEventData* pointer = Pointer();

    // The button handles the press itself, so the walk ends there and the parent's trigger is not
    // asked.
    EXPECT_EQ(EventDispatch::ExecuteHierarchy(button->get_gameObject(), pointer,
                                              EventDispatch::pointerDownHandler()),
              button->get_gameObject());
    EXPECT_EQ(EventDispatch::ExecuteHierarchy(plain, pointer, EventDispatch::pointerDownHandler()),
              trigger->get_gameObject());
    // Even a drag that no entry listens for is claimed here, so it would not reach a handler
    // further up the hierarchy.
    EXPECT_EQ(EventDispatch::GetEventHandler<UIPackage::IDragHandler>(plain), trigger->get_gameObject());
}

// The walk does not work on a copy of the list. The first callback empties it, the walk then asks
// for index 1 of a list that has none, and the exception ends the dispatch before "removed" can
// run.
TEST_F(EventTriggerTest, AListShortenedByACallbackOrANullEntryEndsTheWalkInTheLog)
{
    auto* trigger = Add<EventTrigger>(NewObject("Trigger"), "EventTrigger");
    trigger->get_triggers()->Add(Entry(EventTriggerType::PointerClick, "shortening", trigger));
    trigger->get_triggers()->Add(Entry(EventTriggerType::PointerClick, "removed"));
    {
        // The block ends this capture before the second one begins, so the two exceptions cannot
        // be mistaken for each other.
        ConsoleCapture console;
        Click(trigger->get_gameObject(), Pointer());
        EXPECT_TRUE(console.Contains("ArgumentOutOfRangeException"));
    }
    EXPECT_THAT(g_ControlEvents, ElementsAre("shortening:trigger"));

    // The list is empty after the first click, so this null is the only entry the second walk
    // meets. It is not skipped: reading its kind raises.
    trigger->get_triggers()->Add(nullptr);
    ConsoleCapture console;
    Click(trigger->get_gameObject(), Pointer());
    EXPECT_TRUE(console.Contains("NullReferenceException"));
}
} // namespace
