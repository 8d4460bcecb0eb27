/*
 * Starts the immediate mode GUI module and stops it again, checking that the service slots, the
 * manager, the state, the input and repaint hooks and the value routine rows are filled by the
 * start and empty after the stop.
 */
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/Mono/serialization/ScriptEngineValueTypes.h"
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/imgui/IMGUIModule.h"
#include "Runtime/player/loop/ModuleHooks.h"

#include <gtest/gtest.h>

TEST(IMGUIModuleTest, TheModuleStartsTheGUIAndItsStopLeavesNothingBehind)
{
    CreateIMGUIModule();
    EXPECT_NE(ServiceSlot<ImmediateModeGUIModule>::Get(), nullptr);
    EXPECT_NE(GetGUIManager(), nullptr);
    EXPECT_NE(GetGUIState(), nullptr);
    EXPECT_NE(GetModuleHooks().Get(kHookGUIInputEvents), nullptr);
    EXPECT_NE(GetModuleHooks().Get(kHookGUIRepaint), nullptr);
    const ScriptEngineValueTypes* rows = ServiceSlot<const ScriptEngineValueTypes>::Get();
    ASSERT_NE(rows, nullptr);
    // The loop stops before kRemap: a RectOffset has no remap routine, so that kind is checked
    // apart, null for the offset and present for the style. The kinds before it need a routine for
    // a single field and one for an array element.
    for (const ScriptEngineValueRoutines* row : {rows->rectOffset, rows->guiStyle})
        for (size_t kind = 0; kind < static_cast<size_t>(ScriptEngineValueKind::kRemap); ++kind)
            EXPECT_TRUE(row->field[kind] != nullptr && row->arrayElement[kind] != nullptr) << kind;
    // Only the style holds references.
    EXPECT_EQ(FindScriptEngineValueRoutine(ScriptFieldFamily::kRectOffset, kScriptTransferRemap, false),
              nullptr);
    EXPECT_NE(FindScriptEngineValueRoutine(ScriptFieldFamily::kGUIStyle, kScriptTransferRemap, true),
              nullptr);

    DestroyIMGUIModule();
    EXPECT_EQ(ServiceSlot<ImmediateModeGUIModule>::Get(), nullptr);
    EXPECT_EQ(GetGUIManager(), nullptr);
    EXPECT_EQ(GetGUIState(), nullptr);
    EXPECT_EQ(GetModuleHooks().Get(kHookGUIInputEvents), nullptr);
    EXPECT_EQ(GetModuleHooks().Get(kHookGUIRepaint), nullptr);
    EXPECT_EQ(ServiceSlot<const ScriptEngineValueTypes>::Get(), nullptr);
}
