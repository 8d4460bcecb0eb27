/*
 * Checks the script event class: building events from key texts, comparing them, flipping modifier
 * flags, choosing the current event and printing. Events come from NewEvent, which gives a
 * constructed one to fill in by hand, or from Key, which parses a text. Modifiers and Code turn
 * enum values into integers that the tables can list. The fixture also registers a callback class
 * that takes an event, which the marshalling test at the end needs.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/gui/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// A callback taking an event, as a script could declare one.
struct EventListenerCallback : api::Delegate
{
    // Only the parameter type matters to the tests, so the body is empty.
    void Invoke(api::Event*) {}
};

class EventApiTest : public ScriptApiTest
{
protected:
    // Puts the callback class into a script image of its own, so that ClassOf can find it in the
    // marshalling test.
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"EventCallbacks.dll", [](script_runtime::ImageBuilder& image) {
                     api::RegisterDelegateClass<EventListenerCallback>(image, "Tests",
                                                                       "EventListenerCallback");
                 }}};
    }

    static api::Event* NewEvent()
    {
        auto* event = static_cast<api::Event*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Event")));
        event->Construct();
        return event;
    }
    static api::Event* Key(const char* text)
    {
        return api::Event::KeyboardEvent(script_runtime::NewStringFromUtf8(text));
    }
    static int32_t Modifiers(api::Event* event) { return static_cast<int32_t>(event->get_modifiers()); }
    static int32_t Code(api::Event* event) { return static_cast<int32_t>(event->get_keyCode()); }
};
} // namespace

// Prefix characters add modifier bits: # gives 1 and & gives 4, and "^%&b" adds up to 2 + 8 + 4 =
// 14 with key code 98. A shifted letter loses its character, while "#return" keeps 10. Function
// and navigation keys bring 64 by themselves, so "#left" gives 1 + 64 = 65. A capital "A" counts
// as the plain key, without shift.
TEST_F(EventApiTest, KeyTextsGiveKeyDownEventsOfTheirKeysCharactersAndModifiers)
{
    struct Case
    {
        const char* text;
        int32_t keyCode;
        char16_t character;
        int32_t modifiers;
    } cases[] = {
        {"", 0, 0, 0},
        {"#a", 97, 0, 1},
        {"a", 97, u'a', 0},
        {"A", 97, u'a', 0},
        {"^%&b", 98, 0, 2 | 8 | 4},
        {"return", 13, 10, 0},
        {"#return", 13, 10, 1},
        {"space", 32, u' ', 0},
        {"page up", 280, 0, 64},
        {"pgup", 280, 0, 64},
        {"page down", 281, 0, 64},
        {"pgdown", 281, 0, 64},
        {"[5]", 261, u'5', 0},
        {"enter", 271, 10, 0},
        {"F12", 293, 0, 64},
        {"#left", 276, 0, 1 | 64},
        {"escape", 27, 0, 0},
        {"Right Shift", 303, 0, 0},
    };
    for (const Case& c : cases)
    {
        api::Event* event = Key(c.text);
        EXPECT_EQ(event->get_type(), api::EventType::KeyDown) << c.text;
        EXPECT_EQ(Code(event), c.keyCode) << c.text;
        EXPECT_EQ(event->get_character(), c.character) << c.text;
        EXPECT_EQ(Modifiers(event), c.modifiers) << c.text;
    }
}

// An unmatched name still yields an event, with key code 0 and the modifiers parsed before the
// lookup failed. Each text leaves one console line that quotes it whole, prefix included.
TEST_F(EventApiTest, AKeyTextWithoutAKeyIsReportedAndKeepsItsModifiers)
{
    ConsoleCapture console;
    api::Event* shift = Key("#");
    EXPECT_EQ(Modifiers(shift), 1);
    EXPECT_EQ(Code(shift), 0);
    api::Event* unknown = Key("&nosuchkey");
    EXPECT_EQ(Modifiers(unknown), 4);
    EXPECT_EQ(Code(unknown), 0);
    ASSERT_EQ(console.Texts().size(), 2u) << console.All();
    EXPECT_TRUE(console.Contains("Unable to find key name that matches '#'"));
    EXPECT_TRUE(console.Contains("Unable to find key name that matches '&nosuchkey'"));
}

TEST_F(EventApiTest, EqualityIgnoresCapsLockAndComparesKeysOrPositions)
{
    api::Event* a = Key("a");
    api::Event* b = Key("a");
    b->set_capsLock(true);
    EXPECT_TRUE(a->Equals(b));
    // Without modifiers the hash is the key code times 37, here 97 * 37 = 3589.
    EXPECT_EQ(a->GetHashCode(), 97 * 37);
    // Caps lock is still set on b and was ignored above, so shift alone breaks the equality.
    b->set_shift(true);
    EXPECT_FALSE(a->Equals(b));

    api::Event* repaint = NewEvent();
    repaint->set_type(api::EventType::Repaint);
    api::Event* other = NewEvent();
    other->set_type(api::EventType::Repaint);
    // Two separate repaint events differ even with equal contents, yet an event equals itself
    // whatever its type.
    EXPECT_FALSE(repaint->Equals(other)) << "only key and mouse events compare";
    EXPECT_TRUE(repaint->Equals(repaint));
    EXPECT_FALSE(repaint->Equals(nullptr));

    api::Event* down = NewEvent();
    down->set_type(api::EventType::MouseDown);
    down->set_mousePosition(api::Vector2{3.0f, 4.0f});
    api::Event* near = NewEvent();
    near->set_type(api::EventType::MouseDown);
    // The float 4.000001f is distinct from 4.0f, so this passes only while positions are compared
    // with a tolerance.
    near->set_mousePosition(api::Vector2{3.0f, 4.000001f});
    EXPECT_TRUE(down->Equals(near));
}

// Starting from 1 + 64 = 65, setting numeric adds its bit 16 and gives 81; clearing it must return
// to 65 with shift and function key intact.
TEST_F(EventApiTest, FlagsTouchTheirOwnBitOnly)
{
    api::Event* event = NewEvent();
    event->set_modifiers(static_cast<api::EventModifiers>(1 | 64));
    event->set_numeric(true);
    EXPECT_EQ(Modifiers(event), 1 | 16 | 64);
    EXPECT_TRUE(event->get_numeric());
    event->set_numeric(false);
    EXPECT_EQ(Modifiers(event), 1 | 64);
    EXPECT_TRUE(event->get_functionKey());
    // As a signed number, -1 would slip under an upper bound on the mouse types; as an unsigned
    // one it is 4294967295 and falls outside.
    event->set_type(static_cast<api::EventType>(-1));
    EXPECT_FALSE(event->get_isMouse()) << "taken unsigned";
    event->set_type(api::EventType::MouseDrag);
    EXPECT_TRUE(event->get_isMouse());
    const api::Ray ray = event->get_mouseRay();
    EXPECT_EQ(ray.m_Origin.y, 1.0f);
    EXPECT_EQ(ray.m_Direction.y, 1.0f);
}

// The order of calls matters. Until the master event is made current there is nothing to fall back
// to, so the getter gives null and setting null raises. Afterwards, setting null brings the master
// back.
TEST_F(EventApiTest, TheCurrentEventFallsBackToTheMasterEvent)
{
    EXPECT_EQ(api::Event::get_current(), nullptr);
    EXPECT_EQ(RaisedBy([] { api::Event::set_current(nullptr); }), "System.NullReferenceException: ");
    api::Event::Internal_MakeMasterEventCurrent();
    api::Event* master = api::Event::get_current();
    ASSERT_NE(master, nullptr);
    api::Event* own = NewEvent();
    api::Event::set_current(own);
    EXPECT_EQ(api::Event::get_current(), own);
    api::Event::set_current(nullptr);
    EXPECT_EQ(api::Event::get_current(), master);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this class name; the message is left open.
    EXPECT_EQ(RaisedBy(
                  []
                  {
                      api::Event copy;
                      copy.ConstructCopy(nullptr);
                  })
                  .rfind("System.ArgumentException", 0),
              0u);
}

// The character is printed as a number, 97 for a, and is left out when the event has none, as for
// "#a". A repaint event prints its bare type name.
TEST_F(EventApiTest, TheTextFormsNameTheTypeAndItsDetails)
{
    EXPECT_EQ(Text(Key("#a")->ToString()), "Event:KeyDown   Modifiers:Shift   KeyCode:a");
    EXPECT_EQ(Text(Key("a")->ToString()), "Event:KeyDown   Character:97   Modifiers:None   KeyCode:a");
    api::Event* repaint = NewEvent();
    repaint->set_type(api::EventType::Repaint);
    EXPECT_EQ(Text(repaint->ToString()), "Repaint");
}

// Null is passed for both remaining arguments, yet the error concerns the callback's parameter
// type: Event holds a reference in s_Current, which cannot be marshalled.
TEST_F(EventApiTest, AnEventCannotBeMarshalledToANativeFunction)
{
    EXPECT_EQ(
        RaisedBy(
            [] {
                api::Delegate::FromNativeFunction(script_runtime::ClassOf<EventListenerCallback>(), nullptr,
                                                  nullptr);
            }),
        "System.NotSupportedException: Cannot marshal field 's_Current' of type 'Event': Reference type "
        "field marshaling is not supported.");
}
