/*
 * Checks how a sprite control's box collider and outer edges follow its quad, its text child and
 * its layer sprites. The tests start a control, put it in a known state, call one operation such
 * as fitting, hiding, clipping or truncating, and read back the collider and the children. Layer
 * sprites come from a fixture helper that runs a frame, and a second helper places them in the
 * control's layer table. A frame has to run before geometry is read, and text is set only after
 * the font manager has been made.
 */
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ControlFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using SpriteUI::SpriteRoot;
using SpriteUI::StateSprite;

class SpriteControlGeometryTest : public ControlTest
{
protected:
    // A started state sprite of the size centred at the point, active unless told otherwise.
    StateSprite* LayerSprite(const char* name, float x, float width, float height, bool active = true)
    {
        // The object is created inactive so that width, height and anchor are in place before the
        // sprite starts.
        auto* sprite =
            AddBehaviour<StateSprite>(NewGameObject(name, Vector3f(x, 0.0f, 0.0f), false), "StateSprite");
        sprite->width = width;
        sprite->height = height;
        sprite->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        sprite->get_gameObject()->SetActive(true);
        RunFrame();
        // Deactivation comes after the frame, so an inactive layer has still started and has real
        // edges; a test can then tell that it was skipped for being inactive, not for being empty.
        sprite->get_gameObject()->SetActive(active);
        return sprite;
    }
    static void SetLayer(TestControl* control, const std::vector<SpriteRoot*>& sprites)
    {
        auto* layer = SpriteUI::NewKitArray<SpriteRoot*>(sprites.size());
        for (size_t i = 0; i < sprites.size(); ++i)
            (*layer)[i] = sprites[i];
        // The table gets two entries and the layer goes into index 1; index 0 is not assigned
        // here.
        control->layerSprites = SpriteUI::NewKitArray<ScriptingArrayOf<SpriteRoot*>*>(2);
        (*control->layerSprites)[1] = layer;
    }
    // A marker size that no fit in these tests produces: a plain fit gives 40 × 20 × 0, so finding
    // 1 × 1 × 1 afterwards proves that the box was left alone.
    static constexpr Vector3 kUnfitted{1.0f, 1.0f, 1.0f};
};

TEST_F(SpriteControlGeometryTest, FittingSkipsAHiddenControlAUserColliderASphereAndAControlWithoutMesh)
{
    const struct
    {
        const char* name;
        void (*prepare)(TestControl*);
    } cases[] = {
        {"hidden", [](TestControl* c) { c->hidden = true; }},
        {"user collider", [](TestControl* c) { c->userCollider = true; }},
        {"no sprite mesh", [](TestControl* c) { c->spriteMesh = nullptr; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestControl* control = StartedControl("Button");
        // The marker is written after the control has started, so that only the explicit
        // FitCollider call below could replace it.
        BoxOf(control)->set_size(kUnfitted);
        c.prepare(control);
        control->FitCollider();
        ExpectVector(BoxOf(control)->get_size(), kUnfitted);
    }
    // The sphere is added by hand after the first frame. Its radius is read before the fit, so the
    // check does not depend on the engine's default value.
    TestControl* sphereControl = NewControl("Round");
    RunFrame();
    auto* sphere = sphereControl->get_gameObject()->AddComponent<OxlenEngine::SphereCollider>();
    const float radius = sphere->get_radius();
    sphereControl->FitCollider();
    EXPECT_EQ(sphere->get_radius(), radius);
    ExpectVector(sphere->get_center(), {0.0f, 0.0f, 0.0f});
}

TEST_F(SpriteControlGeometryTest, TheBoxHoldsTheFlatQuadAndTheTextOnlyWhenItCountsAndHasWidth)
{
    const struct
    {
        const char* text;
        bool textInCollider;
        // True only for the case that has text with width and also counts it; the other two must
        // give the bare quad.
        bool grows;
    } cases[] = {{"", true, false}, {"abcdefghij", false, false}, {"abcdefghij", true, true}};
    MakeFontManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.textInCollider ? " counted" : " ignored"));
        TestControl* control = StartedControl("Button");
        // Setting a first text before the flag means that the empty case replaces an existing text
        // instead of starting without one.
        control->set_Text(Text("x"));
        control->textInCollider = c.textInCollider;
        control->set_Text(Text(c.text));
        control->FitCollider();
        OxlenEngine::BoxCollider* box = BoxOf(control);
        EXPECT_TRUE(box->get_isTrigger());
        if (!c.grows)
        {
            // The quad alone is 40 × 20 around the origin, and a flat quad gives the box no depth.
            ExpectVector(box->get_size(), {40.0f, 20.0f, 0.0f});
            ExpectVector(box->get_center(), {0.0f, 0.0f, 0.0f});
            continue;
        }
        // The exact text width depends on the font, so only growth beyond the quad's 40 is
        // checked.
        EXPECT_GT(box->get_size().x, 40.0f);
        EXPECT_FLOAT_EQ(box->get_size().z, 0.0f);
    }
}

TEST_F(SpriteControlGeometryTest, HidingZeroesTheBoxAndShowingRestoresTheSizeSavedByTheFirstHide)
{
    TestControl* control = StartedControl("Button");
    OxlenEngine::BoxCollider* box = BoxOf(control);
    box->set_size({30.0f, 10.0f, 2.0f});

    // The probe at x = 10, y = 3 lies inside the 30 × 10 box, whose half extents are 15 and 5, so
    // it hits until the box is zeroed.
    EXPECT_EQ(FirstColliderAlongZ(10.0f, 3.0f), box);
    control->Hide(true);
    ExpectVector(box->get_size(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(FirstColliderAlongZ(10.0f, 3.0f), nullptr) << "a hidden control's box";
    EXPECT_TRUE(control->get_IsHidden());
    // The box is already zero at this second hide. Saving its size again would overwrite 30 × 10 ×
    // 2 with zero, and showing could then never restore it.
    control->Hide(true);
    ExpectVector(control->hiddenColliderSize, {30.0f, 10.0f, 2.0f});
    // With this flag set FitCollider does nothing, so the size seen after showing has to come from
    // the saved value. A refit would have given 40 × 20 × 0.
    control->userCollider = true;
    control->Hide(false);
    ExpectVector(box->get_size(), {30.0f, 10.0f, 2.0f});
    EXPECT_EQ(FirstColliderAlongZ(10.0f, 3.0f), box);
    EXPECT_FALSE(control->get_IsHidden());
}

TEST_F(SpriteControlGeometryTest, HidingReachesTheLayersAndTheTextChild)
{
    MakeFontManager();
    TestControl* control = StartedControl("Button");
    control->set_Text(Text("abc"));
    StateSprite* layer = LayerSprite("Layer", 0.0f, 10.0f, 10.0f);
    // The layer has to be in the table before Hide, because the control reaches it through there.
    SetLayer(control, {layer});

    control->Hide(true);
    EXPECT_TRUE(layer->get_IsHidden());
    EXPECT_TRUE(control->textChild->IsHidden());
    control->Hide(false);
    EXPECT_FALSE(layer->get_IsHidden());
    EXPECT_FALSE(control->textChild->IsHidden());
}

TEST_F(SpriteControlGeometryTest, OuterEdgesSkipHiddenAndInactiveLayersButNotAHiddenText)
{
    MakeFontManager();
    TestControl* control = StartedControl("Button");
    // Each layer would move a different edge: this one spans x from 20 to 40, the hidden one
    // reaches -110 on the left, and the inactive one reaches 100 at the top.
    StateSprite* right = LayerSprite("Right", 30.0f, 20.0f, 10.0f);
    StateSprite* hiddenLayer = LayerSprite("Hidden", -100.0f, 20.0f, 10.0f);
    StateSprite* inactiveLayer = LayerSprite("Inactive", 0.0f, 10.0f, 200.0f, false);
    hiddenLayer->Hide(true);
    SetLayer(control, {right, hiddenLayer, inactiveLayer});

    control->ComputeOuterEdges();
    // The left, top and bottom edges are the control's own 40 × 20 quad; only the right edge
    // moves, from 20 to 40, because of the visible layer.
    ExpectVector(Vector3::op_ImplicitFromVector2(control->get_OuterTopLeft()), {-20.0f, 10.0f, 0.0f});
    ExpectVector(Vector3::op_ImplicitFromVector2(control->get_OuterBottomRight()), {40.0f, -10.0f, 0.0f});

    // Twenty-six letters are wider than the quad, so the left edge passes -20 even though the text
    // is hidden when the edges are computed.
    control->set_Text(Text("abcdefghijklmnopqrstuvwxyz"));
    control->textChild->Hide(true);
    control->ComputeOuterEdges();
    EXPECT_LT(control->get_OuterTopLeft().x, -20.0f);
}

TEST_F(SpriteControlGeometryTest, ClippingIgnoredByTheSpriteChangesNothingAndTruncationReachesOnlyTheLayers)
{
    MakeFontManager();
    TestControl* control = StartedControl("Button");
    control->set_Text(Text("abc"));
    StateSprite* layer = LayerSprite("Layer", 0.0f, 10.0f, 10.0f);
    SetLayer(control, {layer});
    BoxOf(control)->set_size(kUnfitted);
    SpriteUI::Rect3D area{};
    // The points are top left, top right and bottom left, which gives a 10 × 10 area around the
    // origin, smaller than the control's quad.
    area.FromPoints({-5.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, {-5.0f, -5.0f, 0.0f});

    // The exemption must hold for both ways of clipping, the rectangle and the flag, and must also
    // keep the text child and the layers unclipped.
    control->exemptFromClipping = true;
    control->SetClippingRect(area);
    control->set_Clipped(true);
    EXPECT_FALSE(control->get_Clipped());
    EXPECT_FALSE(control->textChild->get_Clipped());
    EXPECT_FALSE(layer->get_Clipped());
    ExpectVector(BoxOf(control)->get_size(), kUnfitted);

    // The quad's own resize callback refits after a truncation; the control's truncation adds no fit.
    control->SetSpriteResizedDelegate(nullptr);
    // The text is compared before and after because truncating the control must cut the layers but
    // not its text.
    const std::string textBefore = Utf8(control->textChild->get_Text());
    control->TruncateRight(0.5f);
    EXPECT_TRUE(control->truncated);
    EXPECT_EQ(Utf8(control->textChild->get_Text()), textBefore);
    EXPECT_TRUE(layer->truncated);
    EXPECT_FLOAT_EQ(layer->truncBottomRight.x, 0.5f);
    ExpectVector(BoxOf(control)->get_size(), kUnfitted);

    // The same rectangle now takes effect, which shows that the exemption alone blocked it before.
    control->exemptFromClipping = false;
    control->SetClippingRect(area);
    EXPECT_TRUE(control->get_Clipped());
    EXPECT_TRUE(control->textChild->get_Clipped());
    EXPECT_TRUE(layer->get_Clipped());
    // Clipping does refit the box: the 40-wide quad is cut to x from -5 to 5, so the width is 10.
    EXPECT_FLOAT_EQ(BoxOf(control)->get_size().x, 10.0f);
}
} // namespace
