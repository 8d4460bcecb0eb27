/*
 * Checks how a GUISkin finds styles by name, falls back when it finds none, supplies settings and
 * becomes the current skin. Lookups go through a cache of names that ignores case, where the
 * skin's fixed slots come first and custom styles may replace or add entries. The current skin is
 * static state: converting a name to a style and drawing the cursor both depend on it, so those
 * tests call MakeCurrent first. The cursor test replaces script bindings with plain functions to
 * control time and record what is drawn.
 */
#include "Platform/script_runtime/Enumerator.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIStyleState.h"
#include "support/GUISkinObjectFixture.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

class GUISkinApiTest : public GUISkinObjectTest
{
protected:
    static api::GUIStyle* NamedStyle(const char* name)
    {
        api::GUIStyle* style = NewStyle();
        style->set_name(script_runtime::NewStringFromUtf8(name));
        return style;
    }
    // Builds the script array that set_customStyles takes; null entries are passed on as they are.
    static ScriptingArrayOf<api::GUIStyle*>* Styles(std::vector<api::GUIStyle*> styles)
    {
        auto* array = static_cast<ScriptingArrayOf<api::GUIStyle*>*>(script_runtime::AllocateArray(
            script_runtime::ClassOf<api::GUIStyle>(), static_cast<uint32_t>(styles.size())));
        for (size_t i = 0; i < styles.size(); ++i)
            (*array)[i] = styles[i];
        return array;
    }
    // Uses FindStyle, which returns null for an unknown name, unlike GetStyle, which gives the
    // error style and warns.
    static api::GUIStyle* Find(api::GUISkin* skin, const char* name)
    {
        return skin->FindStyle(script_runtime::NewStringFromUtf8(name));
    }
};
} // namespace

TEST_F(GUISkinApiTest, SlotsAreFoundByTheirNamesInAnyCaseAndCustomStylesByTheirOwn)
{
    api::GUISkin* skin = NewSkin();
    skin->OnEnable();
    api::GUIStyle* button = skin->Slot(1);
    ASSERT_NE(button, nullptr);
    // The lookup ignores case, while the style itself carries the slot's name in its own spelling.
    EXPECT_EQ(Find(skin, "BUTTON"), button);
    EXPECT_EQ(Text(button->get_name()), "button");
    EXPECT_EQ(Find(skin, "horizontalSliderThumb"), skin->Slot(8));

    api::GUIStyle* ownButton = NamedStyle("Button");
    api::GUIStyle* first = NamedStyle("fancy");
    api::GUIStyle* second = NamedStyle("FANCY");
    // The null entry must be passed over. Names are entered in array order, so "Button" replaces
    // the slot's entry in the cache and "FANCY" then replaces "fancy".
    skin->set_customStyles(Styles({ownButton, nullptr, first, second}));
    EXPECT_EQ(Find(skin, "button"), ownButton) << "the custom style wins the name";
    EXPECT_EQ(skin->Slot(1), button) << "the slot keeps its style";
    EXPECT_EQ(Find(skin, "fancy"), second) << "the later of one name";
    EXPECT_EQ(Find(skin, "missing"), nullptr);

    // Slots in their cache order, then the custom style that added a name.
    std::vector<api::GUIStyle*> enumerated;
    script_runtime::ScriptEnumerator* styles = skin->GetEnumerator().GetEnumerator();
    while (styles->MoveNext())
        enumerated.push_back(static_cast<api::GUIStyle*>(styles->GetCurrent()));
    // Twenty names come from the slots and one from the custom styles. "Button" takes over an
    // existing entry and keeps its place at index 1, and the two spellings of "fancy" share one
    // entry at the end.
    ASSERT_EQ(enumerated.size(), 21u);
    EXPECT_EQ(enumerated[1], ownButton);
    EXPECT_EQ(enumerated[4], skin->Slot(6)) << "slot 7 is cached fifth";
    EXPECT_EQ(enumerated[20], second);
}

TEST_F(GUISkinApiTest, AnUnknownNameGivesTheErrorStyleWithAWarning)
{
    api::GUISkin* skin = NewSkin();
    ConsoleCapture console;
    api::GUIStyle* error = skin->GetStyle(script_runtime::NewStringFromUtf8("nothing"));
    EXPECT_EQ(error, api::GUISkin::get_error());
    EXPECT_TRUE(error->get_stretchHeight());
    // Exactly one message, so making the skin and its error style must log nothing themselves.
    ASSERT_EQ(console.Texts().size(), 1u) << console.All();
    EXPECT_TRUE(console.Contains("Unable to find style 'nothing' in skin"));

    // Each assignment builds the cache again and logs once, even if the value is unchanged: 1 + 2
    // = 3 messages. The slots are still found afterwards.
    skin->set_customStyles(nullptr);
    skin->set_customStyles(nullptr);
    EXPECT_EQ(console.Texts().size(), 3u) << "one message a build without custom styles";
    EXPECT_TRUE(console.Contains("The skin's custom styles are null: only its slots are found."));
    EXPECT_NE(Find(skin, "label"), nullptr);
}

TEST_F(GUISkinApiTest, TheCursorFlashSpeedFallsBackToThePlatformsForANegativeField)
{
    api::GUISkin* skin = NewSkin();
    api::GUISettings* settings = skin->get_settings();
    ASSERT_NE(settings, nullptr);
    // A new skin's field is negative, so the platform's speed of 2 is returned.
    EXPECT_EQ(settings->get_cursorFlashSpeed(), 2.0f);
    // Zero is a setting in its own right and does not trigger the fallback; only values below it
    // do.
    settings->m_CursorFlashSpeed = 0.0f;
    EXPECT_EQ(settings->get_cursorFlashSpeed(), 0.0f);
    settings->m_CursorFlashSpeed = 0.75f;
    EXPECT_EQ(settings->get_cursorFlashSpeed(), 0.75f);
    EXPECT_TRUE(settings->get_doubleClickSelectsWord());
    EXPECT_EQ(settings->get_selectionColor().b, 1.0f);
    ASSERT_NE(skin->get_customStyles(), nullptr);
    EXPECT_EQ(skin->get_customStyles()->length, 1u);
}

TEST_F(GUISkinApiTest, MakingASkinCurrentTellsTheHandler)
{
    // Static so that the lambda can reach it without a capture, which its conversion to a plain
    // function pointer requires. It is reset because it keeps its value if the test runs again in
    // the same process.
    static int32_t s_Changes = 0;
    s_Changes = 0;
    // The delegate holds its target as an untyped pointer. This thunk casts it back to the
    // signature it really has, takes no arguments from the array and returns null for a void
    // result.
    const api::NativeDelegateThunk call = [](void* function, void**) -> ScriptingObject*
    {
        reinterpret_cast<void (*)()>(function)();
        return nullptr;
    };
    void (*count)() = [] { ++s_Changes; };
    // Set before the skin is made, so the count of 1 also shows that making a skin does not notify
    // by itself.
    api::GUISkin::m_SkinChanged = static_cast<api::SkinChangedDelegate*>(api::Delegate::FromNativeFunction(
        script_runtime::ClassOf<api::SkinChangedDelegate>(), reinterpret_cast<void*>(count), call));
    api::GUISkin* skin = NewSkin();
    skin->MakeCurrent();
    EXPECT_EQ(api::GUISkin::current, skin);
    EXPECT_EQ(s_Changes, 1);
}

namespace
{
float g_Now = 0.0f;
float g_LastInput = 0.0f;
std::vector<float> g_CursorAlphas;

float StandInTime()
{
    return g_Now;
}

float StandInLastInput()
{
    return g_LastInput;
}

// Keeps only the alpha of each drawn cursor: 1 when shown, 0 when hidden. A call that draws
// nothing adds no entry.
void RecordCursor(intptr_t, const api::Rect*, ScriptingObject*, int32_t, const api::Color* color)
{
    g_CursorAlphas.push_back(color->a);
}

// Clears the function addresses kept in a binding table, so that the next call has to look its
// binding up again by name.
void ForgetResolvedSlots(std::span<api::NamedBindingSlot> table)
{
    for (api::NamedBindingSlot& slot : table)
        slot.slot.function = nullptr;
}
} // namespace

TEST_F(GUISkinApiTest, TheCursorShowsForHalfOfEachFlashPeriodAfterTheLastInput)
{
    RegisterBinding("OxlenEngine.Time::get_realtimeSinceStartup",
                    reinterpret_cast<const void*>(&StandInTime));
    RegisterBinding("OxlenEngine.GUIStyle::Internal_GetCursorFlashOffset",
                    reinterpret_cast<const void*>(&StandInLastInput));
    RegisterBinding("OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor",
                    reinterpret_cast<const void*>(&RecordCursor));
    // Must follow the registrations and precede the first draw; a slot resolved earlier would go
    // on calling the function it already holds.
    ForgetResolvedSlots(api::TimeBindingSlots());
    ForgetResolvedSlots(api::GUIStyleBindingSlots());
    g_CursorAlphas.clear();

    api::GUISkin* skin = NewSkin();
    skin->MakeCurrent();
    api::Event::Internal_MakeMasterEventCurrent();
    api::Event::get_current()->set_type(api::EventType::Repaint);
    api::GUIStyle* style = NamedStyle("field");
    g_LastInput = 10.0f;
    // Flash speed 2 (the platform's): shown in the first second after the input, hidden in the next.
    for (float now : {10.0f, 10.5f, 11.5f, 12.25f, 13.75f})
    {
        // Seconds since the input at 10 are 0, 0.5, 1.5, 2.25 and 3.75. Within the period of 2
        // that is 0, 0.5, 1.5, 0.25 and 1.75, and values below 1 are shown: 1, 1, 0, 1, 0.
        g_Now = now;
        style->DrawCursor(api::Rect{0.0f, 0.0f, 10.0f, 10.0f}, nullptr, 0, 0);
    }
    // A speed of 0 stops the flashing: the clock still stands at 13.75, where the cursor was
    // hidden a moment ago, yet it is now shown.
    skin->get_settings()->m_CursorFlashSpeed = 0.0f;
    style->DrawCursor(api::Rect{}, nullptr, 0, 0);
    // The seventh call comes during a layout event and draws nothing, so six entries remain.
    api::Event::get_current()->set_type(api::EventType::Layout);
    style->DrawCursor(api::Rect{}, nullptr, 0, 0);
    EXPECT_EQ(g_CursorAlphas, (std::vector<float>{1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f}))
        << "none outside a repaint";

    ForgetResolvedSlots(api::TimeBindingSlots());
    ForgetResolvedSlots(api::GUIStyleBindingSlots());
}

TEST_F(GUISkinApiTest, AStyleNameConvertsThroughTheCurrentSkin)
{
    ConsoleCapture console;
    // Has to run before MakeCurrent: with no current skin the conversion still returns a style,
    // the error one, and logs the reason.
    EXPECT_EQ(api::GUIStyle::op_Implicit(script_runtime::NewStringFromUtf8("button")),
              api::GUISkin::get_error());
    EXPECT_TRUE(console.Contains("There is no current skin to find a style in."));
    api::GUISkin* skin = NewSkin();
    skin->MakeCurrent();
    EXPECT_EQ(api::GUIStyle::op_Implicit(script_runtime::NewStringFromUtf8("Button")), skin->Slot(1));
}
