#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace api = OxlenEngine;

using BuiltinSkinTest = PlayerBundleTest;

// The skin the GUI falls back on is the built folder's: its script fields read into the script skin, the
// button's backgrounds the placeholder textures of the built-in file.
TEST_F(BuiltinSkinTest, TheDefaultSkinIsTheBuiltInOneWithItsButtonBackgroundsResolved)
{
    MonoBehaviour* skin = GetDefaultGUISkin(0);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(std::string(skin->GetName()), "GameSkin");
    auto* instance = static_cast<api::GUISkin*>(skin->GetInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->m_Font, nullptr);
    ASSERT_NE(instance->m_button, nullptr);
    const auto& button = *reinterpret_cast<const ::GUIStyle*>(instance->m_button->m_Ptr);
    const Texture2D* normal = DereferencePPtr<Texture2D>(button.m_Normal.m_Background.GetInstanceID());
    const Texture2D* hover = DereferencePPtr<Texture2D>(button.m_Hover.m_Background.GetInstanceID());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(std::string(normal->GetName()), "button");
    EXPECT_EQ(std::string(hover->GetName()), "button hover");
    EXPECT_EQ(button.m_Border.m_Left, 2);
    EXPECT_EQ(instance->FindStyle(ScriptingStringNew("Button")), instance->m_button);
}
} // namespace
