/*
 * Calls the native functions behind the script GUI directly, without the script classes that wrap
 * them, and checks their registration, their event records and some fixed answers. An event native
 * receives a script object whose first field points to a native record: Init or InitCopy fills
 * that field, the getters and setters work on the record through it, and Cleanup releases the
 * record and zeroes the field. An event handle therefore needs Init before PopEvent has a record
 * to fill, and a test cleans up the handles it still holds at its end. Queued events live in one
 * shared queue, outside the handles.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "artifacts/generated/common/runtime/EventNatives.h"
#include "artifacts/generated/common/runtime/GUINatives.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The natives of the immediate-mode GUI's script side, by the names they are registered under.
constexpr const char* kGUIBindingNames[] = {
    "OxlenEngine.RectOffset::Init",
    "OxlenEngine.RectOffset::Cleanup",
    "OxlenEngine.RectOffset::get_left",
    "OxlenEngine.RectOffset::set_left",
    "OxlenEngine.RectOffset::get_right",
    "OxlenEngine.RectOffset::set_right",
    "OxlenEngine.RectOffset::get_top",
    "OxlenEngine.RectOffset::set_top",
    "OxlenEngine.RectOffset::get_bottom",
    "OxlenEngine.RectOffset::set_bottom",
    "OxlenEngine.RectOffset::get_horizontal",
    "OxlenEngine.RectOffset::get_vertical",
    "OxlenEngine.RectOffset::INTERNAL_CALL_Remove",
    "OxlenEngine.GUIStyleState::Init",
    "OxlenEngine.GUIStyleState::Cleanup",
    "OxlenEngine.GUIStyleState::GetBackgroundInternal",
    "OxlenEngine.GUIStyleState::INTERNAL_set_textColor",
    "OxlenEngine.GUISettings::Internal_GetCursorFlashSpeed",
    "OxlenEngine.GUIStyle::Init",
    "OxlenEngine.GUIStyle::Cleanup",
    "OxlenEngine.GUIStyle::get_name",
    "OxlenEngine.GUIStyle::set_name",
    "OxlenEngine.GUIStyle::GetStyleStatePtr",
    "OxlenEngine.GUIStyle::GetRectOffsetPtr",
    "OxlenEngine.GUIStyle::get_imagePosition",
    "OxlenEngine.GUIStyle::get_wordWrap",
    "OxlenEngine.GUIStyle::INTERNAL_get_contentOffset",
    "OxlenEngine.GUIStyle::INTERNAL_set_contentOffset",
    "OxlenEngine.GUIStyle::INTERNAL_set_Internal_clipOffset",
    "OxlenEngine.GUIStyle::get_fixedWidth",
    "OxlenEngine.GUIStyle::get_fixedHeight",
    "OxlenEngine.GUIStyle::get_stretchWidth",
    "OxlenEngine.GUIStyle::set_stretchWidth",
    "OxlenEngine.GUIStyle::get_stretchHeight",
    "OxlenEngine.GUIStyle::set_stretchHeight",
    "OxlenEngine.GUIStyle::Internal_GetLineHeight",
    "OxlenEngine.GUIStyle::GetFontInternal",
    "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2",
    "OxlenEngine.GUIStyle::Internal_GetCursorFlashOffset",
    "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor",
    "OxlenEngine.GUIStyle::Internal_DrawWithTextSelection",
    "OxlenEngine.GUIStyle::SetDefaultFont",
    "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
    "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",
    "OxlenEngine.GUIStyle::Internal_CalcSize",
    "OxlenEngine.GUIStyle::Internal_CalcHeight",
    "OxlenEngine.GUIStyle::Internal_CalcMinMaxWidth",
    "OxlenEngine.Event::Init",
    "OxlenEngine.Event::Cleanup",
    "OxlenEngine.Event::InitCopy",
    "OxlenEngine.Event::InitPtr",
    "OxlenEngine.Event::get_rawType",
    "OxlenEngine.Event::get_type",
    "OxlenEngine.Event::set_type",
    "OxlenEngine.Event::GetTypeForControl",
    "OxlenEngine.Event::Internal_GetMousePosition",
    "OxlenEngine.Event::INTERNAL_CALL_Internal_SetMousePosition",
    "OxlenEngine.Event::Internal_GetMouseDelta",
    "OxlenEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta",
    "OxlenEngine.Event::get_button",
    "OxlenEngine.Event::set_button",
    "OxlenEngine.Event::get_modifiers",
    "OxlenEngine.Event::set_modifiers",
    "OxlenEngine.Event::get_pressure",
    "OxlenEngine.Event::set_pressure",
    "OxlenEngine.Event::get_clickCount",
    "OxlenEngine.Event::set_clickCount",
    "OxlenEngine.Event::get_character",
    "OxlenEngine.Event::set_character",
    "OxlenEngine.Event::get_commandName",
    "OxlenEngine.Event::set_commandName",
    "OxlenEngine.Event::get_keyCode",
    "OxlenEngine.Event::set_keyCode",
    "OxlenEngine.Event::Internal_SetNativeEvent",
    "OxlenEngine.Event::Use",
    "OxlenEngine.Event::PopEvent",
    "OxlenEngine.Event::GetEventCount",
    "OxlenEngine.GUI::INTERNAL_get_color",
    "OxlenEngine.GUI::INTERNAL_set_color",
    "OxlenEngine.GUI::get_changed",
    "OxlenEngine.GUI::set_changed",
    "OxlenEngine.GUI::INTERNAL_CALL_DoLabel",
    "OxlenEngine.GUI::INTERNAL_CALL_DoButton",
    "OxlenEngine.GUI::INTERNAL_CALL_DoToggle",
    "OxlenEngine.GUI::get_blendMaterial",
    "OxlenEngine.GUI::get_blitMaterial",
    "OxlenEngine.GUI::get_usePageScrollbars",
    "OxlenEngine.GUI::InternalRepaintEditorWindow",
    "OxlenEngine.GUILayoutUtility::Internal_GetWindowRect",
    "OxlenEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
    "OxlenEngine.GUIUtility::Internal_GetPixelsPerPoint",
    "OxlenEngine.GUIUtility::GetControlID",
    "OxlenEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
    "OxlenEngine.GUIUtility::Internal_GetHotControl",
    "OxlenEngine.GUIUtility::Internal_SetHotControl",
    "OxlenEngine.GUIUtility::get_keyboardControl",
    "OxlenEngine.GUIUtility::set_keyboardControl",
    "OxlenEngine.GUIUtility::get_systemCopyBuffer",
    "OxlenEngine.GUIUtility::set_systemCopyBuffer",
    "OxlenEngine.GUIUtility::Internal_GetDefaultSkin",
    "OxlenEngine.GUIUtility::Internal_ExitGUI",
    "OxlenEngine.GUIUtility::Internal_GetGUIDepth",
    "OxlenEngine.GUIUtility::set_mouseUsed",
    "OxlenEngine.GUIUtility::set_textFieldInput",
    "OxlenEngine.GUIClip::INTERNAL_CALL_Push",
    "OxlenEngine.GUIClip::Pop",
    "OxlenEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2",
    "OxlenEngine.GUIClip::GetMatrix",
    "OxlenEngine.GUIClip::INTERNAL_CALL_SetMatrix",
};

// A script object with a native pointer in its first field, as the GUI's handles keep it.
ScriptingObject* NewHandle()
{
    // The class only supplies the layout. The natives are called directly with this object and
    // look at its first field, so it can stand for an Event.
    return ScriptingObjectNew(
        script_runtime::FindImage("OxlenEngine.dll")->FindClass("OxlenEngine", "TrackedReference"));
}

// Script fields start directly after the object header, so the first field sits at that offset
// from the object's address. The memory is read without a check: the handle must be non-null and
// of a class whose first field is a pointer.
intptr_t PointerOf(ScriptingObject* handle)
{
    return *reinterpret_cast<intptr_t*>(reinterpret_cast<uint8_t*>(handle) + kScriptingObjectHeaderSize);
}

using GUIBindingTest = ScriptApiTest;
} // namespace

TEST_F(GUIBindingTest, EveryGUINativeIsRegisteredOnce)
{
    std::set<std::string> distinct;
    for (const char* name : kGUIBindingNames)
    {
        EXPECT_NE(ResolveBinding(name), nullptr) << name;
        // insert reports false in second when the name is already in the set, so a name listed
        // twice fails here and is shown by the message.
        EXPECT_TRUE(distinct.insert(name).second) << name;
    }
    // The count guards against an entry lost from the list, which the loop alone can't notice.
    // Adding or removing a native means changing this number too.
    EXPECT_EQ(distinct.size(), 109u);
}

TEST_F(GUIBindingTest, AnEventKeepsItsRecordAndIgnoresACommandName)
{
    ScriptingObject* event = NewHandle();
    event_natives::Init(event);
    // A fresh record has raw type 11, and Use further down turns it into 12.
    EXPECT_EQ(event_natives::GetRawType(event), 11);
    // 0x12345 needs 17 bits. The low 16 are kept, so 0x2345 comes back and the leading 1 is lost.
    event_natives::SetKeyCode(event, 0x12345);
    EXPECT_EQ(event_natives::GetKeyCode(event), 0x2345) << "kept in 16 bits";
    // The setter accepts the name without raising but keeps nothing of it, so the getter answers
    // the empty text.
    event_natives::SetCommandName(event, script_runtime::NewStringFromUtf8("Copy"));
    EXPECT_EQ(Text(event_natives::GetCommandName(event)), "");
    event_natives::Use(event);
    EXPECT_EQ(event_natives::GetRawType(event), 12);

    ScriptingObject* copy = NewHandle();
    event_natives::InitCopy(copy, event);
    // The copy owns a record of its own with the same contents, so cleaning up one handle leaves
    // the other usable.
    EXPECT_NE(PointerOf(copy), PointerOf(event));
    EXPECT_EQ(event_natives::GetKeyCode(copy), 0x2345);
    event_natives::Cleanup(copy);
    // The first Cleanup zeroes the pointer, which makes the second one do nothing. Without that
    // the same record would be released twice.
    event_natives::Cleanup(copy);
    EXPECT_EQ(PointerOf(copy), 0);

    const std::string getRef = "System.NullReferenceException: GetRef";
    // Three ways to end up without a record: a handle already cleaned up, a null source for a copy
    // and a null handle. They raise the same text, so a caller can't tell them apart by it.
    EXPECT_EQ(RaisedBy([&] { event_natives::GetButton(copy); }), getRef);
    EXPECT_EQ(RaisedBy([&] { event_natives::InitCopy(NewHandle(), nullptr); }), getRef);
    EXPECT_EQ(RaisedBy([&] { event_natives::Use(nullptr); }), getRef);
    event_natives::Cleanup(event);
}

TEST_F(GUIBindingTest, QueuedEventsArePoppedOldestFirst)
{
    GUIEventManager& queue = GetGUIEventManager();
    // The queue is shared by the process. Events left over from elsewhere would change the counts
    // and the order checked below.
    queue.Clear();
    InputEvent first;
    first.type = 0;
    first.button = 1;
    InputEvent second;
    second.type = 1;
    queue.QueueEvent(first);
    queue.QueueEvent(second);
    EXPECT_EQ(event_natives::GetEventCount(), 2);
    ScriptingObject* event = NewHandle();
    event_natives::Init(event);
    // A pop writes the oldest event into the handle's record and removes it from the queue, so the
    // count falls from 2 to 1. Button 1 identifies the first event.
    ASSERT_TRUE(event_natives::PopEvent(event));
    EXPECT_EQ(event_natives::GetButton(event), 1);
    EXPECT_EQ(event_natives::GetEventCount(), 1);
    ASSERT_TRUE(event_natives::PopEvent(event));
    EXPECT_FALSE(event_natives::PopEvent(event));
    EXPECT_EQ(event_natives::GetRawType(event), 1) << "an empty queue leaves the record alone";
    event_natives::Cleanup(event);
}

TEST_F(GUIBindingTest, TheFixedAnswersOfTheGUIsNatives)
{
    EXPECT_TRUE(gui_natives::GetUsePageScrollbars());
    // The argument makes no difference here: 0 and 1 give the same skin.
    EXPECT_EQ(gui_natives::GetDefaultSkin(1), gui_natives::GetDefaultSkin(0));
    const Rectf window = gui_natives::GetWindowRect(3);
    EXPECT_EQ(window, Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    gui_natives::SetSystemCopyBuffer(BindingString{script_runtime::NewStringFromUtf8("copied")});
    EXPECT_EQ(Text(gui_natives::GetSystemCopyBuffer()), "copied");
    EXPECT_EQ(RaisedBy([] { gui_natives::DoButton(nullptr, nullptr, 0); }),
              "System.NullReferenceException: GetRef");
}
