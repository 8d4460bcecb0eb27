#pragma once
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "Runtime/text/canvas/CanvasManager.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "support/GraphicTestComponents.h"
#include "support/RebuildFixture.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/GraphicRegistry.h"

#include <functional>
#include <optional>
#include <utility>

// The rebuild fixture with the meshes started, canvas renderers, canvas groups, materials and textures, an
// 800 x 600 screen over the recording device, and frames run through the player loop (the graphics'
// cross-fades are coroutines).
class CanvasGraphicTest : public RebuildTest
{
protected:
    void SetUp() override
    {
        screen.emplace();
        screen->Get().width = 800;
        screen->Get().height = 600;
        SetGfxDevice(&device);
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        StartMeshes();
        RebuildTest::SetUp();
        frames.emplace();
        g_GraphicTrace.clear();
        g_TweenedColors.clear();
        g_TweenedFloats.clear();
    }
    void TearDown() override
    {
        g_GraphicTrace.clear();
        frames.reset();
        RebuildTest::TearDown();
        StopMeshes();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
        screen.reset();
    }
    void RegisterFurtherClasses() override
    {
        RebuildTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterCanvasGroupClass();
        RegisterCanvasRendererClass();
    }

    // A root canvas of the mode on a new rect game object, listed once active.
    static OxlenEngine::Canvas* NewCanvas(const char* name, RenderMode mode = RenderMode::Overlay)
    {
        OxlenEngine::GameObject* handle = NewRect(name, nullptr, false);
        ::Canvas* canvas = Produce<::Canvas>();
        canvas->Reset();
        canvas->SetRenderMode(mode);
        Native(handle)->AddComponentInternal(canvas);
        Native(handle)->Activate();
        return HandleOf<OxlenEngine::Canvas>(canvas);
    }
    static ::Canvas* Native(OxlenEngine::Canvas* canvas)
    {
        return static_cast<::Canvas*>(canvas->GetCachedPtr());
    }
    static GameObject* Native(OxlenEngine::GameObject* gameObject)
    {
        return static_cast<GameObject*>(gameObject->GetCachedPtr());
    }

    // A test graphic with its canvas renderer on a new rect game object below the parent: the rect's size and
    // its pivot's place in the parent (anchored at the parent's centre).
    static TestGraphic* NewGraphic(const char* name, OxlenEngine::GameObject* parent, float width = 100.0f,
                                   float height = 100.0f, float x = 0.0f, float y = 0.0f)
    {
        OxlenEngine::GameObject* handle = NewRect(name, parent);
        OxlenEngine::RectTransform* rect = RectOf(handle);
        rect->set_sizeDelta(OxlenEngine::Vector2{width, height});
        rect->set_anchoredPosition(OxlenEngine::Vector2{x, y});
        CanvasRenderer* renderer = Produce<CanvasRenderer>();
        renderer->Reset();
        Native(handle)->AddComponentInternal(renderer);
        return Add<TestGraphic>(handle, "TestGraphic");
    }

    // The frame's canvas steps: the overlay canvases' rects fitted to the screen, the graphic rebuild, then
    // the canvases' update, which numbers the renderers' depths.
    static void RebuildAndDraw(std::initializer_list<OxlenEngine::Canvas*> canvases)
    {
        GetCanvasManager()->UpdateCanvasRectTransforms();
        RunCanvasHook();
        for (OxlenEngine::Canvas* canvas : canvases)
            Native(canvas)->UpdateBatches(false);
    }

    // Runs the action once inside the next frame's update (where scripts start tweens and fades, with the
    // frame's delta times), then that frame to its end.
    void InFrame(std::function<void()> action)
    {
        frames->OnHook(kHookAfterUpdateDelayedCalls,
                       [&action, done = false]() mutable
                       {
                           if (!std::exchange(done, true))
                               action();
                       });
        frames->Run();
        frames->OnHook(kHookAfterUpdateDelayedCalls, nullptr);
    }

    static bool Listed(OxlenEngine::Canvas* canvas, UIPackage::Graphic* graphic)
    {
        return UIPackage::GraphicRegistry::GetGraphicsForCanvas(canvas)->Contains(graphic);
    }

    std::optional<ScopedTestScreen> screen;
    RecordingGfxDevice device;
    FakeColorSpaceSources colorSpace;
    std::optional<PlayerLoopFrames> frames;
};
