#include "Runtime/imgui/GUIStyleState.h"
#include "Runtime/imgui/RectOffset.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "artifacts/generated/common/runtime/GUIRecordNatives.h"
#include "script_api/gui/GUIStyleState.h"
#include "script_api/gui/RectOffset.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

// The GUI's record handles from scripts over the registered natives.
class GUIRecordApiTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
    }
    void RegisterFurtherClasses() override
    {
        EngineObjectTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
    }

    template <typename Handle> Handle* New(const char* className)
    {
        return static_cast<Handle*>(ScriptingObjectNew(ApiClass("OxlenEngine", className)));
    }
};
} // namespace

TEST_F(GUIRecordApiTest, ARectOffsetKeepsItsEdgesAndTakesThemOffARectangle)
{
    auto* offset = New<api::RectOffset>("RectOffset");
    offset->Construct();
    offset->set_left(2);
    offset->set_right(3);
    offset->set_top(4);
    offset->set_bottom(5);
    EXPECT_EQ(offset->get_horizontal(), 5);
    EXPECT_EQ(offset->get_vertical(), 9);
    const api::Rect removed = offset->Remove(api::Rect{0.0f, 0.0f, 100.0f, 50.0f});
    EXPECT_EQ(removed.x, 2.0f);
    EXPECT_EQ(removed.y, 4.0f);
    EXPECT_EQ(removed.width, 95.0f);
    EXPECT_EQ(removed.height, 41.0f);
    EXPECT_EQ(Text(offset->ToString()), "RectOffset (l:2 r:3 t:4 b:5)");
    offset->Finalize();
    EXPECT_EQ(offset->m_Ptr, 0) << "its own record is freed";
    offset->Cleanup();
}

TEST_F(GUIRecordApiTest, HandlesOfAStylesRecordsWriteThroughAndNeverFreeThem)
{
    ::RectOffset edges;
    ::GUIStyleState state;
    Texture2D* background = Produce<Texture2D>();
    state.m_Background.SetInstanceID(background->GetInstanceID());
    // A stand-in for the owning style: the handles only keep it alive.
    auto* style = New<ScriptingObject>("TrackedReference");

    auto* offset = New<api::RectOffset>("RectOffset");
    offset->ConstructForStyle(style, reinterpret_cast<intptr_t>(&edges));
    offset->set_top(7);
    EXPECT_EQ(edges.m_Top, 7);
    offset->Finalize();
    EXPECT_EQ(offset->m_Ptr, reinterpret_cast<intptr_t>(&edges));

    auto* handle = New<api::GUIStyleState>("GUIStyleState");
    handle->ConstructForStyle(style, reinterpret_cast<intptr_t>(&state));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObject*>(handle->m_Background)), background)
        << "the background is read when the handle is made";
    handle->set_textColor(api::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(state.m_TextColor, ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f));
    handle->Finalize();
    EXPECT_EQ(handle->m_Ptr, reinterpret_cast<intptr_t>(&state));

    auto* own = New<api::GUIStyleState>("GUIStyleState");
    own->Construct();
    EXPECT_EQ(own->GetBackgroundInternal(), nullptr);
    EXPECT_EQ(reinterpret_cast<::GUIStyleState*>(own->m_Ptr)->m_TextColor, ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    own->Finalize();
    EXPECT_EQ(own->m_Ptr, 0);
}

TEST_F(GUIRecordApiTest, AHandleWithoutARecordRaisesGetRef)
{
    auto* offset = New<api::RectOffset>("RectOffset");
    auto* state = New<api::GUIStyleState>("GUIStyleState");
    const std::string getRef = "System.NullReferenceException: GetRef";
    EXPECT_EQ(RaisedBy([&] { offset->get_left(); }), getRef);
    EXPECT_EQ(RaisedBy([&] { offset->Remove(api::Rect{}); }), getRef);
    EXPECT_EQ(RaisedBy([&] { state->set_textColor(api::Color{}); }), getRef);
    EXPECT_EQ(RaisedBy([&] { gui_record_natives::RectOffsetGetTop(nullptr); }), getRef);
    EXPECT_EQ(RaisedBy([&] { gui_record_natives::StyleStateInit(nullptr); }), getRef);
    EXPECT_EQ(RaisedBy([&] { offset->Cleanup(); }), "") << "nothing to free";
    EXPECT_EQ(gui_record_natives::SettingsGetCursorFlashSpeed(), 2.0f);
}
