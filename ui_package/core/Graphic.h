#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/delegates/OxlenActions.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/text/TextGenerator.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/core/InterfaceCalls.h"
#include "ui_package/core/Tweens.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct CanvasRenderer;
struct Material;
struct Mesh;
struct RectTransform;
struct Texture;
struct Texture2D;
} // namespace OxlenEngine

namespace UIPackage
{
struct VertexHelper;

// Components beside a graphic that replace the material it renders with: each gets the material the one
// before it returned.
#define OXLEN_MATERIAL_MODIFIER_CALLS(X)                                                                     \
    X(GetModifiedMaterial, GetModifiedMaterial, OxlenEngine::Material*(OxlenEngine::Material*))

struct IMaterialModifier : script_runtime::ScriptInterface
{
    OXLEN_UI_INTERFACE_CALLS(OXLEN_MATERIAL_MODIFIER_CALLS)
};

template <typename T> void ImplementMaterialModifier(script_runtime::ClassBuilder<T>& builder)
{
    ImplementListedInterface<IMaterialModifier>(builder);
}

// The call table of the engine's raycast filter interface (ICanvasRaycastFilter) as the graphics ask it:
// the package files it for the canvas group and for its own filters, so the filter walk boxes nothing.
struct CanvasRaycastFilterCalls
{
    bool (*IsRaycastLocationValid)(ScriptingObject* self, OxlenEngine::Vector2 sp,
                                   OxlenEngine::Camera* eventCamera);

    template <typename T> static constexpr CanvasRaycastFilterCalls kCallsOf()
    {
        return {[](ScriptingObject* self, OxlenEngine::Vector2 sp, OxlenEngine::Camera* eventCamera)
                { return static_cast<T*>(self)->IsRaycastLocationValid(sp, eventCamera); }};
    }
};

template <typename T> void ImplementCanvasRaycastFilter(script_runtime::ClassBuilder<T>& builder)
{
    static constexpr CanvasRaycastFilterCalls kCalls = CanvasRaycastFilterCalls::kCallsOf<T>();
    builder.Implements(script_runtime::ClassOf<OxlenEngine::CanvasRaycastFilterInterface>())
        .InterfaceCalls(script_runtime::ClassOf<OxlenEngine::CanvasRaycastFilterInterface>(), &kCalls);
    builder.template Method<&T::IsRaycastLocationValid>("IsRaycastLocationValid",
                                                        kMethodAttributePublic | kMethodAttributeVirtual);
}

// The base of every drawable UI element: it keeps the element's colour, material and raycast flag, marks
// what changed and queues itself for the canvas update registry's graphic pass, where it fills its mesh
// (its own fill, then every mesh modifier of its game object) and hands mesh, material and texture to the
// canvas renderer beside it. It is listed in the graphic registry under its canvas while enabled.
struct Graphic : UIBehaviour
{
    OxlenEngine::Material* m_Material;
    OxlenEngine::Color m_Color;
    bool m_RaycastTarget;
    OxlenEngine::RectTransform* m_RectTransform;
    OxlenEngine::CanvasRenderer* m_CanvasRenderer;
    OxlenEngine::Canvas* m_Canvas;
    bool m_VertsDirty;
    bool m_MaterialDirty;
    OxlenEngine::Events::OxlenAction* m_OnDirtyLayoutCallback;
    OxlenEngine::Events::OxlenAction* m_OnDirtyVertsCallback;
    OxlenEngine::Events::OxlenAction* m_OnDirtyMaterialCallback;
    ColorTweenRunner* m_ColorTweenRunner;
    bool useLegacyMeshGeneration;

    // Statics of the program's data, which the collector scans; the image's registration forgets them.
    static inline OxlenEngine::Material* s_DefaultUI = nullptr;
    static inline OxlenEngine::Texture2D* s_WhiteTexture = nullptr;
    static inline OxlenEngine::Mesh* s_Mesh = nullptr;
    static inline VertexHelper* s_VertexHelper = nullptr;

    // White, a raycast target, the mesh-based fill, and a colour tween runner bound to this component.
    void Construct();
    static void StaticConstruct();

    static OxlenEngine::Material* get_defaultGraphicMaterial();
    OxlenEngine::Color get_color() { return m_Color; }
    void set_color(OxlenEngine::Color value);
    bool get_raycastTarget() { return m_RaycastTarget; }
    void set_raycastTarget(bool value) { m_RaycastTarget = value; }
    // The canvas renderer's depth on its canvas; -1 while no canvas draws it.
    int32_t get_depth();
    OxlenEngine::RectTransform* get_rectTransform();
    OxlenEngine::Canvas* get_canvas();
    OxlenEngine::CanvasRenderer* get_canvasRenderer();
    static OxlenEngine::Mesh* get_workerMesh();

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual OxlenEngine::Material* get_defaultMaterial();
    virtual OxlenEngine::Material* get_material();
    virtual void set_material(OxlenEngine::Material* value);
    virtual OxlenEngine::Material* get_materialForRendering();
    virtual OxlenEngine::Texture* get_mainTexture();
    // Nothing while the renderer is culled; at PreRender the geometry, then the material, where dirty.
    virtual void Rebuild(CanvasUpdate update);
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    virtual void UpdateMaterial();
    virtual void UpdateGeometry();
    // Obsolete: does nothing.
    virtual void OnFillVertexBuffer(ScriptingList<OxlenEngine::UIVertex>* vbo);
    // Obsolete: the builder fill written into the mesh.
    virtual void OnPopulateMesh(OxlenEngine::Mesh* m);
    // The rect (pixel-adjusted) as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper* vh);
    virtual void SetNativeSize() {}
    // Whether no raycast filter from this transform up to the root refuses the point: a canvas group met
    // after a group that ignores its parents is not asked; other filters always are.
    virtual bool Raycast(OxlenEngine::Vector2 sp, OxlenEngine::Camera* eventCamera);
    virtual void CrossFadeColor(OxlenEngine::Color targetColor, float duration, bool ignoreTimeScale,
                                bool useAlpha);
    // A fade of the canvas renderer's colour (not of the graphic's own); nothing without a renderer, without
    // a channel to fade, or when the renderer already has the target.
    virtual void CrossFadeColorChannels(OxlenEngine::Color targetColor, float duration, bool ignoreTimeScale,
                                        bool useAlpha, bool useRGB);
    virtual void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override;
    void OnCanvasHierarchyChanged() override;

    void RegisterDirtyLayoutCallback(OxlenEngine::Events::OxlenAction* action);
    void UnregisterDirtyLayoutCallback(OxlenEngine::Events::OxlenAction* action);
    void RegisterDirtyVerticesCallback(OxlenEngine::Events::OxlenAction* action);
    void UnregisterDirtyVerticesCallback(OxlenEngine::Events::OxlenAction* action);
    void RegisterDirtyMaterialCallback(OxlenEngine::Events::OxlenAction* action);
    void UnregisterDirtyMaterialCallback(OxlenEngine::Events::OxlenAction* action);

    OxlenEngine::Vector2 PixelAdjustPoint(OxlenEngine::Vector2 point);
    OxlenEngine::Rect GetPixelAdjustedRect();

    // Black with the alpha.
    static OxlenEngine::Color CreateColorFromAlpha(float alpha);

private:
    void CacheCanvas();
    void DoMeshGeneration();
    void DoLegacyMeshGeneration();
};

void RegisterGraphic(script_runtime::ImageBuilder& image);
} // namespace UIPackage
