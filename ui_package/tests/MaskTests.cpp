/*
 * Checks the stencil materials that nested masks hand to their graphics, and how rect masks
 * compute clip rects, keep their targets and cull. MaskTest builds trees of maskable quads over
 * one shared base material and reads the settings back from the material a graphic would render
 * with. RectMaskTest adds rect masks and runs clipping either straight through the clipper
 * registry or through a whole canvas pass. Trees are built parent first, because a mask's stencil
 * bit and a graphic's clipping mask both follow from what lies above them.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "support/StencilFixture.h"
#include "ui_package/core/ClipperRegistry.h"
#include "ui_package/masks/Mask.h"
#include "ui_package/masks/MaskableGraphic.h"
#include "ui_package/masks/RectMask2D.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using UIPackage::ClipperRegistry;
using UIPackage::Mask;
using UIPackage::RectMask2D;
namespace V = UIPackage::StencilValues;

// The stencil settings a material carries.
struct Stencil
{
    // Floats, as the material properties are read in that form. The values compared are small
    // whole numbers, which a float holds exactly, so the defaulted equality is reliable.
    float id, operation, comparison, readMask, writeMask, colorMask;
    bool operator==(const Stencil&) const = default;
};

// Found by the test library when a comparison fails, so the message shows named settings.
std::ostream& operator<<(std::ostream& out, const Stencil& s)
{
    return out << "{id " << s.id << ", op " << s.operation << ", comp " << s.comparison << ", read "
               << s.readMask << ", write " << s.writeMask << ", colour " << s.colorMask << "}";
}

class MaskTest : public StencilTest
{
protected:
    // A maskable quad drawing with the stencilled material on a new rect below the parent.
    TestMaskable* NewMaskable(const char* name, api::GameObject* parent, float width = 100.0f,
                              float height = 100.0f, float x = 0.0f, float y = 0.0f)
    {
        api::GameObject* handle = NewRect(name, parent);
        api::RectTransform* rect = RectOf(handle);
        rect->set_sizeDelta(api::Vector2{width, height});
        rect->set_anchoredPosition(api::Vector2{x, y});
        CanvasRenderer* renderer = Produce<CanvasRenderer>();
        renderer->Reset();
        // The renderer is reset and attached before the graphic is added, so the graphic finds it
        // on its object from the start.
        Native(handle)->AddComponentInternal(renderer);
        auto* graphic = Add<TestMaskable>(handle, "TestMaskable");
        // All quads of a test share this one base material, so a test can tell by pointer whether
        // a graphic got its base back or a stencil variant.
        graphic->set_material(material);
        return graphic;
    }
    // A maskable graphic with a mask beside it.
    Mask* NewMask(const char* name, api::GameObject* parent)
    {
        return Add<Mask>(NewMaskable(name, parent)->get_gameObject(), "Mask");
    }
    // The values are listed in the field order of Stencil; reordering either side alone would
    // silently swap settings.
    static Stencil Of(api::Material* m)
    {
        return {Float(m, "_StencilRef"),      Float(m, "_StencilOp"),        Float(m, "_StencilComp"),
                Float(m, "_StencilReadMask"), Float(m, "_StencilWriteMask"), Float(m, "_ColorMask")};
    }
    // Cull state and pop instructions are read from the native renderer, reached here through the
    // script handle's cached pointer.
    static ::CanvasRenderer* Renderer(UIPackage::Graphic* graphic)
    {
        return static_cast<::CanvasRenderer*>(graphic->get_canvasRenderer()->GetCachedPtr());
    }
    // Takes a mask or a graphic, since it looks up the graphic on the component's own object. The
    // tests call it on a mask before they read that mask's m_UnmaskMaterial.
    static api::Material* Rendered(api::Component* component)
    {
        return component->GetComponent<UIPackage::Graphic>()->get_materialForRendering();
    }

    api::Material* material = nullptr;
    void SetUp() override
    {
        StencilTest::SetUp();
        material = Stencilled();
    }
};

TEST_F(MaskTest, NestedMasksWriteOneBitPerLevelAndTheGraphicBelowTestsThemAll)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    Mask* outer = NewMask("Outer", canvas->get_gameObject());
    Mask* inner = NewMask("Inner", outer->get_gameObject());
    TestMaskable* graphic = NewMaskable("Graphic", inner->get_gameObject());

    // The outermost mask has nothing to test against, so it always passes and writes 1. Its unmask
    // material zeroes the stencil again with no colour output.
    EXPECT_EQ(Of(Rendered(outer)), (Stencil{1, V::kReplace, V::kAlways, 255, 255, 15}));
    EXPECT_EQ(Of(outer->m_UnmaskMaterial), (Stencil{1, V::kZero, V::kAlways, 255, 255, 0}));
    // The second level owns bit 2, so its reference is 2 + 1 = 3. Read mask 1 tests only the outer
    // bit (3 & 1 = 1), and write mask 3 stores both bits where that test passes.
    EXPECT_EQ(Of(Rendered(inner)), (Stencil{3, V::kReplace, V::kEqual, 1, 3, 15}));
    // Undoing the inner mask writes 1 through write mask 3, which clears bit 2 and leaves the
    // outer mask's bit in place for whatever is drawn after it.
    EXPECT_EQ(Of(inner->m_UnmaskMaterial), (Stencil{1, V::kReplace, V::kEqual, 1, 3, 0}));
    EXPECT_TRUE(Renderer(inner->get_graphic())->GetHasPopInstruction());
    EXPECT_EQ(Renderer(inner->get_graphic())->GetPopMaterialCount(), 1);
    // Below two masks the graphic requires both bits, 3 under read mask 3, and its write mask of 0
    // leaves the stencil untouched.
    EXPECT_EQ(Of(Rendered(graphic)), (Stencil{3, V::kKeep, V::kEqual, 3, 0, 15}));

    const int32_t entries = Entries();
    Rendered(inner);
    EXPECT_EQ(Entries(), entries) << "an unchanged request keeps its entries alive";

    outer->set_showMaskGraphic(false);
    EXPECT_TRUE(outer->get_graphic()->m_MaterialDirty);
    EXPECT_EQ(Of(Rendered(outer)), (Stencil{1, V::kReplace, V::kAlways, 255, 255, 0}))
        << "a hidden mask graphic still writes the stencil";

    // Disabling inner must remove its pop instruction and its material, and lower the graphic's
    // depth from two to one, so the reference and read mask drop from 3 to 1.
    inner->set_enabled(false);
    EXPECT_FALSE(Renderer(inner->get_graphic())->GetHasPopInstruction());
    EXPECT_EQ(inner->m_MaskMaterial, nullptr);
    EXPECT_EQ(Of(Rendered(graphic)), (Stencil{1, V::kKeep, V::kEqual, 1, 0, 15}))
        << "the notification makes the graphic count again";
}

TEST_F(MaskTest, ANinthNestedMaskLogsAndDrawsUnmasked)
{
    api::GameObject* parent = NewCanvas("Canvas")->get_gameObject();
    std::vector<Mask*> masks;
    // Each mask becomes the parent of the next, so masks[i] has i masks above it.
    for (int i = 0; i < 9; ++i)
    {
        masks.push_back(NewMask(("Mask" + std::to_string(i)).c_str(), parent));
        parent = masks.back()->get_gameObject();
    }
    // The eighth mask owns bit 128 and tests the seven below it, 127; together they make 255. A
    // ninth would need 256, which does not fit in eight stencil bits.
    EXPECT_EQ(Of(Rendered(masks[7])), (Stencil{255, V::kReplace, V::kEqual, 127, 255, 15}));
    // Capture starts only now, so the single report expected can come only from the request for
    // masks[8].
    ReportCapture reports;
    // Past the limit the mask hands back the very base material, compared by pointer.
    EXPECT_EQ(Rendered(masks[8]), material);
    reports.ExpectReports({"stencil depth limit"});
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].instanceID, masks[8]->get_gameObject()->GetInstanceID());
}

TEST_F(MaskTest, AnOverrideSortingCanvasStopsTheCountAndAnUnmaskableGraphicDrawsItsBase)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    Mask* outer = NewMask("Outer", canvas->get_gameObject());
    api::GameObject* sorted = NewRect("Sorted", outer->get_gameObject());
    ::Canvas* nested = Produce<::Canvas>();
    nested->Reset();
    Native(sorted)->AddComponentInternal(nested);
    // A canvas that overrides sorting ends the count upwards. The inner mask therefore gets the
    // settings of an outermost mask, reference 1 and always passing, although Outer is above it.
    HandleOf<api::Canvas>(nested)->set_overrideSorting(true);
    Mask* inner = NewMask("Inner", sorted);
    EXPECT_EQ(Of(Rendered(inner)), (Stencil{1, V::kReplace, V::kAlways, 255, 255, 15}));

    TestMaskable* plain = NewMaskable("Plain", outer->get_gameObject());
    plain->set_maskable(false);
    EXPECT_EQ(Rendered(plain), material);
    // The rect mask sits right above plain, but a graphic that is not maskable does not register
    // with it, so its parent mask stays null.
    Add<RectMask2D>(outer->get_gameObject(), "RectMask2D");
    EXPECT_EQ(plain->m_ParentMask, nullptr);
    plain->set_maskable(true);
    // Maskable again, plain counts Outer as its one stencil level: reference 1, tested under read
    // mask 1.
    EXPECT_EQ(Of(Rendered(plain)), (Stencil{1, V::kKeep, V::kEqual, 1, 0, 15}));
}

TEST_F(MaskTest, MaskEnabledIsNotSupported)
{
    Mask* mask = NewMask("Mask", NewCanvas("Canvas")->get_gameObject());
    EXPECT_THAT(RaisedBy([&] { mask->MaskEnabled(); }),
                ::testing::StartsWith("System.NotSupportedException"));
}

class RectMaskTest : public MaskTest
{
protected:
    // Needs neither a graphic nor a renderer beside it, because clipping works from the rect
    // alone.
    RectMask2D* NewRectMask(const char* name, api::GameObject* parent, float width, float height, float x,
                            float y)
    {
        api::GameObject* handle = NewRect(name, parent);
        RectOf(handle)->set_sizeDelta(api::Vector2{width, height});
        RectOf(handle)->set_anchoredPosition(api::Vector2{x, y});
        return Add<RectMask2D>(handle, "RectMask2D");
    }
    // Holds the result of the latest clipping pass, so a moved rect shows up here only after
    // another Cull.
    static api::Rect LastRect(RectMask2D* mask) { return mask->m_LastClipRectCanvasSpace; }
};

// Compares exactly, which suits the whole numbers used here. Being outside the namespace of Rect,
// it is found by the tests' own a == b but not from inside EXPECT_EQ, hence the EXPECT_TRUE
// checks.
bool operator==(const api::Rect& a, const api::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(RectMaskTest, NestedRectMasksClipToTheirIntersectionAndFollowAMovedOuterMask)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    RectMask2D* outer = NewRectMask("Outer", canvas->get_gameObject(), 200, 200, 0, 0);
    RectMask2D* inner = NewRectMask("Inner", outer->get_gameObject(), 100, 100, 75, 0);
    TestMaskable* graphic = NewMaskable("Graphic", inner->get_gameObject(), 40, 40, 0, 0);
    EXPECT_EQ(graphic->m_ParentMask, inner);
    ClipperRegistry::get_instance()->Cull();
    // Outer spans x -100 to 100 and inner 25 to 125, so they share 25 to 100: x 25, width 75. In y
    // the inner rect fits entirely, -50 to 50.
    EXPECT_TRUE(LastRect(inner) == (api::Rect{25, -50, 75, 100}))
        << LastRect(inner).x << " " << LastRect(inner).width;
    EXPECT_TRUE(inner->m_LastClipRectValid);

    // Inner is a child and moves along: outer now spans -50 to 150 and inner 75 to 175, which
    // leaves 75 to 150.
    RectOf(outer->get_gameObject())->set_anchoredPosition(api::Vector2{50, 0});
    ClipperRegistry::get_instance()->Cull();
    EXPECT_TRUE(LastRect(inner) == (api::Rect{75, -50, 75, 100}))
        << LastRect(inner).x << " " << LastRect(inner).width;

    inner->AddClippable(graphic);
    EXPECT_EQ(inner->m_ClipTargets->GetCount(), 1) << "registering again keeps one entry";
}

TEST_F(RectMaskTest, ANewTargetRegistersAtOnceAndADisabledMaskHandsItsTargetsOn)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    RectMask2D* outer = NewRectMask("Outer", canvas->get_gameObject(), 200, 200, 0, 0);
    RectMask2D* inner = NewRectMask("Inner", outer->get_gameObject(), 100, 100, 0, 0);
    TestMaskable* first = NewMaskable("First", inner->get_gameObject(), 40, 40, 0, 0);
    RebuildAndDraw({canvas});
    EXPECT_FALSE(Renderer(first)->GetCull());

    TestMaskable* late = NewMaskable("Late", inner->get_gameObject(), 40, 40, 0, 0);
    EXPECT_EQ(late->m_ParentMask, inner);
    EXPECT_EQ(inner->m_ClipTargets->GetCount(), 2) << "registered on enabling, before the next pass";

    // Both targets must move to the next rect mask above. Checking the two lists and the two
    // parent pointers shows that no target is lost or left registered twice.
    inner->set_enabled(false);
    EXPECT_EQ(inner->m_ClipTargets->GetCount(), 0);
    EXPECT_EQ(first->m_ParentMask, outer);
    EXPECT_EQ(late->m_ParentMask, outer);
    EXPECT_EQ(outer->m_ClipTargets->GetCount(), 2);
}

TEST_F(RectMaskTest, AGraphicOutsideTheRectIsCulledAndStaysCulledWhenTheRectTurnsInvalid)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    RectMask2D* mask = NewRectMask("Mask", canvas->get_gameObject(), 100, 100, 0, 0);
    // The mask spans x -50 to 50. This quad spans 280 to 320, well outside, while the next one
    // spans 50 to 90 and shares only the edge at 50.
    TestMaskable* outside = NewMaskable("Outside", mask->get_gameObject(), 40, 40, 300, 0);
    TestMaskable* touching = NewMaskable("Touching", mask->get_gameObject(), 40, 40, 70, 0);
    RebuildAndDraw({canvas});
    EXPECT_TRUE(Renderer(outside)->GetCull());
    EXPECT_TRUE(Renderer(touching)->GetCull()) << "touching edges do not overlap";

    // A mask of zero size has no valid clip rect. The outside graphic moves to the mask's centre
    // in the same step, and still has to stay culled because nothing can show through an empty
    // rect.
    RectOf(mask->get_gameObject())->set_sizeDelta(api::Vector2{0, 0});
    RectOf(outside->get_gameObject())->set_anchoredPosition(api::Vector2{0, 0});
    RebuildAndDraw({canvas});
    EXPECT_FALSE(mask->m_LastClipRectValid);
    EXPECT_TRUE(Renderer(outside)->GetCull());

    // The mask grows over both graphics, which have not moved since the last pass: they are not culled
    // again, so they stay culled.
    RectOf(mask->get_gameObject())->set_sizeDelta(api::Vector2{400, 400});
    // The mask now spans -200 to 200 and the graphics -20 to 20 and 50 to 90, so the clip rect is
    // valid and the cull flags are those of earlier passes.
    RebuildAndDraw({canvas});
    EXPECT_TRUE(mask->m_LastClipRectValid);
    EXPECT_TRUE(Renderer(outside)->GetCull());
    EXPECT_TRUE(Renderer(touching)->GetCull());
}
} // namespace
