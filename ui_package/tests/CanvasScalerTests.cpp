/*
 * Checks the scale factor and reference pixels per unit that a CanvasScaler gives its canvas in
 * each scale mode. A test sets the screen or its DPI, calls Handle or runs a frame, and then
 * compares the result. Some tests read it back from the canvas, and others replace the canvas
 * setter with RecordScaleFactor to see the exact values and number of writes. The scaler writes
 * only on change, which several expectations rely on.
 */
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "support/GraphicFixture.h"
#include "ui_package/layout/CanvasScaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace api = OxlenEngine;
using UIPackage::CanvasScaler;

std::vector<float> g_ScaleFactorsWritten;
float g_ScreenDpi = 0.0f;

// Only records the value and doesn't pass it on, so while this stands in for the setter, a test
// must look at the record and not at the canvas.
void RecordScaleFactor(ScriptingObject*, float value)
{
    g_ScaleFactorsWritten.push_back(value);
}

// Reads the global on each call, so one override can serve several cases with a different DPI
// each.
float AnswerScreenDpi()
{
    return g_ScreenDpi;
}

class CanvasScalerTest : public CanvasGraphicTest
{
protected:
    void SetUp() override
    {
        CanvasGraphicTest::SetUp();
        // The record is global and would otherwise carry the writes of an earlier test into this
        // one.
        g_ScaleFactorsWritten.clear();
    }

    CanvasScaler* NewScaler(api::Canvas* target)
    {
        return Add<CanvasScaler>(target->get_gameObject(), "CanvasScaler");
    }
};

TEST_F(CanvasScalerTest, AScalerStartsWithItsDefaultsAndWritesNothingForThem)
{
    // Installed before the scaler is created, so that a write made during its start would be
    // caught too.
    BindingOverride record("OxlenEngine.Canvas::set_scaleFactor(System.Single)", &RecordScaleFactor);
    CanvasScaler* scaler = NewScaler(NewCanvas("Canvas"));
    EXPECT_EQ(scaler->get_uiScaleMode(), CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_EQ(scaler->get_referencePixelsPerUnit(), 100.0f);
    EXPECT_EQ(scaler->get_scaleFactor(), 1.0f);
    EXPECT_EQ(scaler->get_referenceResolution().x, 800.0f);
    EXPECT_EQ(scaler->get_referenceResolution().y, 600.0f);
    EXPECT_EQ(scaler->get_screenMatchMode(), CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler->get_matchWidthOrHeight(), 0.0f);
    EXPECT_EQ(scaler->get_physicalUnit(), CanvasScaler::Unit::Points);
    EXPECT_EQ(scaler->get_fallbackScreenDPI(), 96.0f);
    EXPECT_EQ(scaler->get_defaultSpriteDPI(), 96.0f);
    EXPECT_EQ(scaler->get_dynamicPixelsPerUnit(), 1.0f);
    EXPECT_TRUE(g_ScaleFactorsWritten.empty());
}

TEST_F(CanvasScalerTest, ScalingWithTheScreenMatchesItsRatiosByTheMatchMode)
{
    // Against the default reference resolution of 800 x 600, the width ratio is 1600 / 800 = 2 and
    // the height ratio is 600 / 600 = 1. A match of 0 takes the width ratio and 1 the height
    // ratio; Expand takes the smaller of the two and Shrink the larger. An undefined mode gives 0.
    screen->Get().width = 1600;
    screen->Get().height = 600;
    struct Case
    {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    } cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         1.4142136f}, // the geometric mean of 2 and 1
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 7.0f, 1.0f},  // clamped to the height
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, -3.0f, 2.0f}, // clamped to the width
        {CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1.0f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2.0f},
        {static_cast<CanvasScaler::ScreenMatchMode>(9), 0.0f, 0.0f},
    };
    // What the scaler writes (the canvas itself keeps a scale above 0).
    BindingOverride record("OxlenEngine.Canvas::set_scaleFactor(System.Single)", &RecordScaleFactor);
    CanvasScaler* scaler = NewScaler(NewCanvas("Canvas"));
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Each case expects exactly one write, and an unchanged scale isn't written again. Neighboring
    // cases must therefore differ in scale, as 1.41, 2, 1, 2, 1, 2, 0 do; a new case has to keep
    // to this.
    for (const Case& c : cases)
    {
        g_ScaleFactorsWritten.clear();
        scaler->set_screenMatchMode(c.mode);
        scaler->set_matchWidthOrHeight(c.match);
        scaler->Handle();
        ASSERT_EQ(g_ScaleFactorsWritten.size(), 1u) << static_cast<int>(c.mode) << " match " << c.match;
        EXPECT_FLOAT_EQ(g_ScaleFactorsWritten[0], c.scale)
            << static_cast<int>(c.mode) << " match " << c.match;
    }
}

TEST_F(CanvasScalerTest, AConstantPhysicalSizeFollowsTheScreenDpiOrTheFallback)
{
    BindingOverride dpi("OxlenEngine.Screen::get_dpi()", &AnswerScreenDpi);
    // The scale is the DPI divided by the units per inch: 254 / 2.54 = 100 for centimeters. The
    // pixels per unit are the default 100 times the units per inch over the default sprite DPI of
    // 96, so points give 100 * 72 / 96 = 75. An undefined unit counts as one per inch, like
    // Inches.
    struct Case
    {
        float screenDpi;
        CanvasScaler::Unit unit;
        float scale;
        float pixelsPerUnit;
    } cases[] = {
        {326.0f, CanvasScaler::Unit::Points, 326.0f / 72.0f, 75.0f},
        {0.0f, CanvasScaler::Unit::Points, 96.0f / 72.0f, 75.0f}, // an unknown DPI takes the fallback
        {254.0f, CanvasScaler::Unit::Centimeters, 100.0f, 2.54f * 100.0f / 96.0f},
        {254.0f, CanvasScaler::Unit::Millimeters, 10.0f, 25.4f * 100.0f / 96.0f},
        {96.0f, CanvasScaler::Unit::Inches, 96.0f, 100.0f / 96.0f},
        {96.0f, CanvasScaler::Unit::Picas, 16.0f, 600.0f / 96.0f},
        {96.0f, static_cast<CanvasScaler::Unit>(12), 96.0f, 100.0f / 96.0f},
    };
    // The setter isn't replaced in this test, so the results can be read back from the canvas
    // itself.
    api::Canvas* canvas = NewCanvas("Canvas");
    CanvasScaler* scaler = NewScaler(canvas);
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    for (const Case& c : cases)
    {
        g_ScreenDpi = c.screenDpi;
        scaler->set_physicalUnit(c.unit);
        scaler->Handle();
        EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), c.scale)
            << c.screenDpi << " unit " << static_cast<int>(c.unit);
        EXPECT_FLOAT_EQ(canvas->get_referencePixelsPerUnit(), c.pixelsPerUnit)
            << c.screenDpi << " unit " << static_cast<int>(c.unit);
    }
}

TEST_F(CanvasScalerTest, AWorldCanvasTakesTheDynamicPixelsPerUnitWhateverTheMode)
{
    api::Canvas* canvas = NewCanvas("World", RenderMode::World);
    CanvasScaler* scaler = NewScaler(canvas);
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    // Set to a value unlike the dynamic pixels per unit, so that the 4 expected below can't have
    // come from the constant pixel size path. The reference pixels per unit pass through
    // unchanged.
    scaler->set_scaleFactor(3.0f);
    scaler->set_dynamicPixelsPerUnit(4.0f);
    scaler->set_referencePixelsPerUnit(50.0f);
    scaler->Handle();
    EXPECT_EQ(canvas->get_scaleFactor(), 4.0f);
    EXPECT_EQ(canvas->get_referencePixelsPerUnit(), 50.0f);
}

TEST_F(CanvasScalerTest, ANestedCanvasIsNeverChangedAndARootIsWrittenOnlyOnChange)
{
    BindingOverride record("OxlenEngine.Canvas::set_scaleFactor(System.Single)", &RecordScaleFactor);
    api::Canvas* root = NewCanvas("Root");
    OxlenEngine::GameObject* nestedObject = NewRect("Nested", root->get_gameObject(), false);
    ::Canvas* nested = Produce<::Canvas>();
    nested->Reset();
    // The canvas is attached before the object is activated, so it is already in place when the
    // object becomes active.
    Native(nestedObject)->AddComponentInternal(nested);
    Native(nestedObject)->Activate();
    CanvasScaler* nestedScaler = NewScaler(HandleOf<api::Canvas>(nested));
    // Differs from the default of 1, so a scaler that did act on a nested canvas would have
    // something to write.
    nestedScaler->set_scaleFactor(2.0f);
    nestedScaler->Handle();
    EXPECT_TRUE(g_ScaleFactorsWritten.empty());

    CanvasScaler* rootScaler = NewScaler(root);
    rootScaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Both ratios are 2 here (1600 / 800 and 1200 / 600), and both are 0.5 for the 400 x 300
    // screen below, so the match value plays no part. Two calls of Handle and one frame produce a
    // single write.
    screen->Get().width = 1600;
    screen->Get().height = 1200;
    rootScaler->Handle();
    rootScaler->Handle();
    frames->Run(); // the scaler's own update, with the same screen
    EXPECT_EQ(g_ScaleFactorsWritten, (std::vector<float>{2.0f}));

    screen->Get().width = 400;
    screen->Get().height = 300;
    frames->Run();
    rootScaler->set_enabled(false);
    EXPECT_EQ(g_ScaleFactorsWritten, (std::vector<float>{2.0f, 0.5f, 1.0f})); // disabling writes 1 back
}
} // namespace
