#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/SliderHandler.h"
#include "script_api/math/Matrix4x4.h"
#include "support/GUIPassFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

using GUIUtilityApiTest = GUIPassTest;

ScriptingTypeObject* TypeNamed(const char* className)
{
    return script_runtime::GetTypeObject(
        ScriptingClassFromName(script_runtime::FindImage("OxlenEngine.dll"), "OxlenEngine", className));
}

ScriptingException* NewException(const char* namespaceName, const char* className, ScriptingException* inner)
{
    ScriptingClass* exceptionClass =
        namespaceName[0] == 'S'
            ? ScriptingClassFromName(script_runtime::GetCoreLibrary(), namespaceName, className)
            : ScriptingClassFromName(script_runtime::FindImage("OxlenEngine.dll"), namespaceName, className);
    ScriptingException* exception = script_runtime::NewException(exceptionClass, "thrown");
    exception->innerException = inner;
    return exception;
}
} // namespace

TEST_F(GUIUtilityApiTest, AStateObjectIsKeptWhileItsClassIsAskedForAndReplacedByAnother)
{
    ScriptingObject* first = api::GUIUtility::GetStateObject(TypeNamed("SliderState"), 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClass()->name, "SliderState");
    EXPECT_EQ(api::GUIUtility::GetStateObject(TypeNamed("SliderState"), 7), first);
    EXPECT_NE(api::GUIUtility::GetStateObject(TypeNamed("SliderState"), 8), first) << "another control";

    auto* content =
        static_cast<api::GUIContent*>(api::GUIUtility::GetStateObject(TypeNamed("GUIContent"), 7));
    EXPECT_EQ(content->GetClass()->name, "GUIContent");
    EXPECT_EQ(Text(content->m_Text), "") << "made by its parameterless constructor";
    ScriptingObject* again = api::GUIUtility::GetStateObject(TypeNamed("SliderState"), 7);
    EXPECT_NE(again, first) << "the first class gets a fresh object";
    EXPECT_EQ(api::GUIUtility::GetStateObject(TypeNamed("SliderState"), 7), again);

    // More entries than the cache's first room, each kept.
    for (int32_t id = 100; id < 130; ++id)
        api::GUIUtility::GetStateObject(TypeNamed("SliderState"), id);
    EXPECT_EQ(api::GUIUtility::GetStateObject(TypeNamed("SliderState"), 7), again);

    EXPECT_EQ(RaisedBy([] { api::GUIUtility::GetStateObject(TypeNamed("GUIUtility"), 9); }),
              "System.MissingMethodException: No parameterless constructor defined for this object.");
}

TEST_F(GUIUtilityApiTest, OnlyAnExitGUIExceptionOrOneCarryingItEndsAPassInOrder)
{
    ScriptingException* exit = NewException("OxlenEngine", "ExitGUIException", nullptr);
    ScriptingException* plain = NewException("System", "Exception", nullptr);
    const struct
    {
        ScriptingException* exception;
        bool accepted;
    } cases[] = {
        {nullptr, false},
        {plain, false},
        {exit, true},
        {NewException("System", "Exception", exit), true},
        {NewException("System", "Exception", plain), false},
        {NewException("System", "Exception", NewException("System", "Exception", exit)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(api::GUIUtility::EndGUIFromException(c.exception), c.accepted);
}

TEST_F(GUIUtilityApiTest, ScalingAroundAPivotKeepsThePivotAndScalesAwayFromIt)
{
    Begin(api::EventType::MouseMove);
    api::GUIUtility::ScaleAroundPivot(api::Vector2{2.0f, 2.0f}, api::Vector2{10.0f, 10.0f});
    const api::Matrix4x4 matrix = api::GUI::get_matrix();
    const api::Vector3 pivot = matrix.MultiplyPoint(api::Vector3{10.0f, 10.0f, 0.0f});
    const api::Vector3 moved = matrix.MultiplyPoint(api::Vector3{20.0f, 10.0f, 0.0f});
    EXPECT_FLOAT_EQ(pivot.x, 10.0f);
    EXPECT_FLOAT_EQ(pivot.y, 10.0f);
    EXPECT_FLOAT_EQ(moved.x, 30.0f);
    EXPECT_FLOAT_EQ(moved.y, 10.0f);
}

TEST_F(GUIUtilityApiTest, APassBeginsWithTheDefaultSkinUnchangedAndEndsWithTheScratchContentsCleared)
{
    static api::GUISkin* s_DefaultSkin = nullptr;
    s_DefaultSkin = NewSkin();
    BindingOverride defaultSkin(
        "OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)",
        +[](int32_t) -> ScriptingObject* { return s_DefaultSkin; });
    api::GUI::set_changed(true);
    api::GUIUtility::BeginGUI(3, 1234, 0);
    EXPECT_EQ(api::GUIUtility::s_SkinMode, 3);
    EXPECT_EQ(api::GUIUtility::s_OriginalID, 1234);
    EXPECT_EQ(api::GUI::get_skin(), s_DefaultSkin);
    EXPECT_EQ(api::GUISkin::current, s_DefaultSkin);
    EXPECT_FALSE(api::GUI::get_changed());

    Begin(api::EventType::Repaint);
    api::GUIContent* scratch = api::GUIContent::Temp(script_runtime::NewStringFromUtf8("scratch"));
    api::GUIUtility::EndGUI(1);
    EXPECT_EQ(scratch->m_Text, nullptr);
}

TEST_F(GUIUtilityApiTest, GUICallsOutsideAPassRaiseAnArgumentException)
{
    EXPECT_EQ(RaisedBy([] { api::GUIUtility::CheckOnGUI(); }), "");
    State().onGUIDepth = 0;
    const std::string outside =
        "System.ArgumentException: GUI functions can only be called from inside OnGUI.";
    EXPECT_EQ(RaisedBy([] { api::GUIUtility::CheckOnGUI(); }), outside);
    EXPECT_EQ(RaisedBy([] { api::GUI::get_skin(); }), outside);
    State().onGUIDepth = 1;
}

TEST_F(GUIUtilityApiTest, ControlIDsHotAndKeyboardControlReachTheGUIState)
{
    Begin(api::EventType::MouseMove);
    const int32_t first = api::GUIUtility::GetControlID(api::FocusType::Passive);
    const int32_t second =
        api::GUIUtility::GetControlIDWithRect(5, api::FocusType::Keyboard, api::Rect{1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_GT(first, 0);
    EXPECT_NE(second, first);
    api::GUIUtility::set_hotControl(second);
    EXPECT_EQ(State().global->hotControl, second);
    EXPECT_EQ(api::GUIUtility::get_hotControl(), second);
    api::GUIUtility::set_keyboardControl(first);
    EXPECT_EQ(api::GUIUtility::get_keyboardControl(), first);
    api::GUIUtility::set_mouseUsed(true);
    EXPECT_NE(State().mouseUsed, 0);
}
