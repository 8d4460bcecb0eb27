/*
 * Checks that custom styles stored under the older field name reach a GUISkin. A script class
 * holding only that field is filled and read into a skin by the field transfer, and the resulting
 * styles are then looked up by name.
 */
#include "Runtime/imgui/GUIScriptValueTypes.h"
#include "Runtime/testsupport/script_api/ScriptFieldTransfer.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "support/GUIPassFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// A skin as data stored before its custom styles were renamed holds them: "customStyles".
struct StoredSkin : api::ScriptableObject
{
    ScriptingArrayOf<api::GUIStyle*>* customStyles;
};

// The field name given here is the stored name the transfer has to match to the skin's
// m_CustomStyles.
void RegisterStoredSkin(script_runtime::ImageBuilder& image)
{
    image.Class<StoredSkin, api::ScriptableObject>("Tests", "StoredSkin")
        .Field<&StoredSkin::customStyles>("customStyles");
}

// Skins read through the script field transfer, with the GUI's value types installed as the GUI's start does.
class GUISkinStoredTest : public GUIPassTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"SkinData.dll", &RegisterStoredSkin}};
    }
    void SetUp() override
    {
        // The transfers exist before the value types are installed, and both before the base
        // fixture starts. TearDown undoes the three steps in reverse order.
        m_Transfers.emplace();
        InstallGUIScriptValueTypes();
        GUIPassTest::SetUp();
    }
    void TearDown() override
    {
        GUIPassTest::TearDown();
        RemoveGUIScriptValueTypes();
        m_Transfers.reset();
    }

private:
    // Optional so that its lifetime runs from SetUp to TearDown and not with the fixture object.
    std::optional<ScriptFieldTransfers> m_Transfers;
};
} // namespace

TEST_F(GUISkinStoredTest, StoredCustomStylesReadIntoTheSkinAndAreFoundByTheirNames)
{
    auto* stored = static_cast<StoredSkin*>(ScriptingObjectNew(
        ScriptingClassFromName(script_runtime::FindImage("SkinData.dll"), "Tests", "StoredSkin")));
    api::GUIStyle* fancy = NewStyle();
    fancy->set_name(script_runtime::NewStringFromUtf8("fancy"));
    stored->customStyles = static_cast<ScriptingArrayOf<api::GUIStyle*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<api::GUIStyle>(), 1));
    (*stored->customStyles)[0] = fancy;

    api::GUISkin* skin = NewSkin();
    // Copies the stored fields into the skin. The style is read as a value, so the skin gets a new
    // object with the same name.
    ReadGuided(skin, stored);
    ASSERT_NE(skin->m_CustomStyles, nullptr);
    ASSERT_EQ(skin->m_CustomStyles->length, 1u);
    api::GUIStyle* read = (*skin->m_CustomStyles)[0];
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, fancy) << "a style of its own";
    // Called after the read, so that the skin's name lookup takes in the styles just read.
    skin->OnEnable();
    EXPECT_EQ(skin->FindStyle(script_runtime::NewStringFromUtf8("FANCY")), read);
    EXPECT_EQ(Text(read->get_name()), "fancy");
}
