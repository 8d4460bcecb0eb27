/*
 * Keeps a UI element's mesh, material and texture on its canvas renderer up to date. Setters and
 * lifecycle events mark layout, vertices or material dirty; layout goes to LayoutRebuilder, the
 * other two queue the element with CanvasUpdateRegistry, and Rebuild later does the marked work.
 * Geometry takes one of two paths, which share a static worker mesh and vertex helper and let
 * modifier components edit the result. The cached canvas is also the key in GraphicRegistry, so a
 * graphic leaves under the old canvas before it joins under a new one. Raycast and the colour
 * fades run beside this cycle.
 */
#include "ui_package/core/Graphic.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/GraphicRegistry.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/layout/LayoutRebuilder.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

using ComponentList = ScriptingList<api::Component*>;

// The hide flags of the objects the package makes for its own use: hidden, never saved.
constexpr int32_t kHideAndDontSave = 61;

// Gives the engine's canvas group a call table for the raycast filter interface. The cast is
// unchecked, so the table may be filed for CanvasGroup alone, as RegisterGraphic does.
constexpr CanvasRaycastFilterCalls kCanvasGroupFilterCalls = {
    [](ScriptingObject* self, api::Vector2 sp, api::Camera* eventCamera)
    { return static_cast<api::CanvasGroup*>(self)->AcceptsRaycast(sp, eventCamera); },
};

// The canvas renderer's colour setter, the change callback of the cross-fades; found once per runtime.
ScriptingMethod g_SetRendererColor = nullptr;

// The update registry takes elements by interface. The conversion rests on the implementation that
// RegisterGraphic adds in its last step.
ICanvasElement* AsElement(Graphic* graphic)
{
    return script_runtime::ObjectAs<ICanvasElement>(graphic);
}

// A null delegate is an empty callback list, the state before the first registration and after the
// last removal.
void Run(api::Events::OxlenAction* callback)
{
    if (callback != nullptr)
        callback->Invoke();
}

// Asks the object's runtime class, since the static type here is just Component and says nothing
// about the interfaces a component implements.
template <typename Interface> bool ImplementsInterface(api::Component* component)
{
    return script_runtime::IsSubclassOf(component->GetClass(), script_runtime::ClassOf<Interface>());
}

// Combining delegates yields a new delegate and leaves the old one unchanged, so the result has to
// be written back through the reference.
void Combine(api::Events::OxlenAction*& list, api::Events::OxlenAction* action)
{
    list = static_cast<api::Events::OxlenAction*>(api::Delegate::Combine(list, action));
}

// Removing the last handler stores null, which Run accepts.
void Remove(api::Events::OxlenAction*& list, api::Events::OxlenAction* action)
{
    list = static_cast<api::Events::OxlenAction*>(api::Delegate::Remove(list, action));
}
} // namespace

void Graphic::Construct()
{
    m_Color = api::Color{1.0f, 1.0f, 1.0f, 1.0f};
    m_RaycastTarget = true;
    // Mesh generation starts on the legacy path, which calls the Mesh overload of OnPopulateMesh;
    // a subclass clears this flag to be given the vertex helper directly.
    useLegacyMeshGeneration = true;
    // The runner is tied to this graphic before any fade can reach StartTween.
    m_ColorTweenRunner = ColorTweenRunner::Make();
    m_ColorTweenRunner->Init(this);
    UIBehaviour::Construct();
}

api::Material* Graphic::get_defaultGraphicMaterial()
{
    // Fetched on first use and then shared by all graphics until the next registration clears it.
    if (s_DefaultUI == nullptr)
        s_DefaultUI = api::Canvas::GetDefaultCanvasMaterial();
    return s_DefaultUI;
}

void Graphic::set_color(api::Color value)
{
    // The colour is written into the vertices, so a change needs new geometry but no material
    // update. An equal value costs nothing.
    if (SetPropertyUtility::SetColor(m_Color, value))
        SetVerticesDirty();
}

int32_t Graphic::get_depth()
{
    return get_canvasRenderer()->get_absoluteDepth();
}

api::RectTransform* Graphic::get_rectTransform()
{
    if (m_RectTransform == nullptr)
        m_RectTransform = GetComponent<api::RectTransform>();
    return m_RectTransform;
}

api::Canvas* Graphic::get_canvas()
{
    // The search is repeated just when the cached canvas is null or destroyed. The result can
    // still be null if no canvas is found above the object.
    if (IsEngineNull(m_Canvas))
        CacheCanvas();
    return m_Canvas;
}

api::CanvasRenderer* Graphic::get_canvasRenderer()
{
    if (IsEngineNull(m_CanvasRenderer))
        m_CanvasRenderer = GetComponent<api::CanvasRenderer>();
    return m_CanvasRenderer;
}

api::Mesh* Graphic::get_workerMesh()
{
    // One mesh serves as scratch space for every graphic, so its content holds only until the next
    // graphic generates its own.
    if (s_Mesh == nullptr)
    {
        s_Mesh = static_cast<api::Mesh*>(ScriptingObjectNew(script_runtime::ClassOf<api::Mesh>()));
        s_Mesh->Construct();
        s_Mesh->set_name(script_runtime::NewStringFromUtf8(Texts::kWorkerMeshName));
        s_Mesh->set_hideFlags(static_cast<api::HideFlags>(kHideAndDontSave));
    }
    return s_Mesh;
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty()
{
    // Nothing is recorded while the graphic is inactive. No change is lost by that, because
    // OnEnable marks everything dirty.
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    Run(m_OnDirtyLayoutCallback);
}

void Graphic::SetVerticesDirty()
{
    if (!IsActive())
        return;
    // Vertices and material share one rebuild queue, so this flag is what tells Rebuild which of
    // the two jobs is due.
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(AsElement(this));
    Run(m_OnDirtyVertsCallback);
}

void Graphic::SetMaterialDirty()
{
    if (!IsActive())
        return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(AsElement(this));
    // Callbacks run after the flag is set and the element is queued, so a listener already finds
    // the graphic marked.
    Run(m_OnDirtyMaterialCallback);
}

api::Material* Graphic::get_defaultMaterial()
{
    return get_defaultGraphicMaterial();
}

api::Material* Graphic::get_material()
{
    // A destroyed material counts as none, so the graphic falls back to the default instead of
    // drawing with a dead handle.
    return IsAlive(m_Material) ? m_Material : get_defaultMaterial();
}

void Graphic::set_material(api::Material* value)
{
    // Engine equality treats a destroyed material as null, so assigning null over one is no change
    // and triggers no rebuild.
    if (EngineEqual(m_Material, value))
        return;
    m_Material = value;
    SetMaterialDirty();
}

// Passes the material through the modifier components on this object in component order, each
// receiving the previous result. With material M and modifiers A and B the outcome is B(A(M)). No
// enabled test is made here, so a disabled modifier is asked as well.
api::Material* Graphic::get_materialForRendering()
{
    ComponentList* components = ListPool<api::Component*>::Get();
    GetComponents<api::Component>(components);
    api::Material* currentMat = get_material();
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        api::Component* modifier = (*components)[i];
        if (ImplementsInterface<IMaterialModifier>(modifier))
            currentMat = CallsOf<IMaterialModifier>(modifier).GetModifiedMaterial(modifier, currentMat);
    }
    // The list is borrowed from a pool and has to go back on every way out.
    ListPool<api::Component*>::Release(components);
    return currentMat;
}

api::Texture* Graphic::get_mainTexture()
{
    // Filled by the first OnEnable of any graphic, and null before that. Subclasses with an image
    // of their own override this.
    return s_WhiteTexture;
}

void Graphic::Rebuild(CanvasUpdate update)
{
    api::CanvasRenderer* renderer = get_canvasRenderer();
    // A culled graphic leaves with its dirty flags still set, so the work remains due for a later
    // rebuild.
    if (IsEngineNull(renderer) || renderer->get_cull())
        return;
    // Mesh and material wait for the PreRender step; calls for the other steps change nothing.
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty)
    {
        UpdateGeometry();
        m_VertsDirty = false;
    }
    if (m_MaterialDirty)
    {
        UpdateMaterial();
        // The flag is cleared even if UpdateMaterial returned early for an inactive graphic;
        // OnEnable sets it again.
        m_MaterialDirty = false;
    }
}

void Graphic::UpdateMaterial()
{
    if (!IsActive())
        return;
    api::CanvasRenderer* renderer = get_canvasRenderer();
    // The renderer needs its one material slot before slot 0 is filled.
    renderer->set_materialCount(1);
    renderer->SetMaterial(get_materialForRendering(), 0);
    renderer->SetTexture(get_mainTexture());
}

void Graphic::UpdateGeometry()
{
    if (useLegacyMeshGeneration)
        DoLegacyMeshGeneration();
    else
        DoMeshGeneration();
}

void Graphic::DoMeshGeneration()
{
    // The helper is made on first use and shared with the legacy path, so it may still hold
    // another graphic's vertices when it arrives here.
    VertexHelper* helper =
        s_VertexHelper != nullptr ? s_VertexHelper : (s_VertexHelper = VertexHelper::Make());
    api::RectTransform* rect = get_rectTransform();
    // A stretched rectangle can have a negative size. A width of -5 gives an empty mesh, while a
    // width of 0 still populates one.
    if (IsAlive(rect) && rect->get_rect().width >= 0.0f && rect->get_rect().height >= 0.0f)
        OnPopulateMesh(helper);
    else
        helper->Clear();
    ComponentList* components = ListPool<api::Component*>::Get();
    GetComponents<api::Component>(components);
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        api::Component* modifier = (*components)[i];
        // Modifiers edit the helper, so they have to run before FillMesh turns it into the mesh;
        // later edits would not be drawn.
        if (ImplementsInterface<IMeshModifier>(modifier))
            CallsOf<IMeshModifier>(modifier).ModifyMeshVertices(modifier, helper);
    }
    ListPool<api::Component*>::Release(components);
    helper->FillMesh(get_workerMesh());
    get_canvasRenderer()->SetMesh(get_workerMesh());
}

// Follows the same order as DoMeshGeneration, but the mesh itself is filled first and the
// modifiers then receive that mesh through ModifyMesh rather than the helper.
void Graphic::DoLegacyMeshGeneration()
{
    api::Mesh* mesh = get_workerMesh();
    api::RectTransform* rect = get_rectTransform();
    if (IsAlive(rect) && rect->get_rect().width >= 0.0f && rect->get_rect().height >= 0.0f)
        OnPopulateMesh(mesh);
    else
        mesh->ClearKeepingLayout();
    ComponentList* components = ListPool<api::Component*>::Get();
    GetComponents<api::Component>(components);
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        api::Component* modifier = (*components)[i];
        if (ImplementsInterface<IMeshModifier>(modifier))
            CallsOf<IMeshModifier>(modifier).ModifyMesh(modifier, mesh);
    }
    ListPool<api::Component*>::Release(components);
    get_canvasRenderer()->SetMesh(mesh);
}

void Graphic::OnFillVertexBuffer(ScriptingList<api::UIVertex>*) {}

// Bridges the legacy overload to the helper one, so a subclass that overrides only the helper
// overload works on both paths.
void Graphic::OnPopulateMesh(api::Mesh* m)
{
    VertexHelper* helper =
        s_VertexHelper != nullptr ? s_VertexHelper : (s_VertexHelper = VertexHelper::Make());
    OnPopulateMesh(helper);
    helper->FillMesh(m);
}

// Emits one quad covering the pixel-adjusted rectangle with the whole texture on it. A rectangle
// at (-50, -20) of size 100 by 40 gives corners (-50, -20), (-50, 20), (50, 20) and (50, -20).
void Graphic::OnPopulateMesh(VertexHelper* vh)
{
    const api::Rect r = GetPixelAdjustedRect();
    const float x0 = r.x;
    const float y0 = r.y;
    const float x1 = r.x + r.width;
    const float y1 = r.y + r.height;
    const api::Color32 color32 = api::Color32::op_ImplicitFromColor(get_color());
    // The shared helper is emptied first; otherwise leftover vertices would be drawn and the
    // indices 0 to 3 below would point at them.
    vh->Clear();
    vh->AddVert(api::Vector3{x0, y0, 0.0f}, color32, api::Vector2{0.0f, 0.0f});
    vh->AddVert(api::Vector3{x0, y1, 0.0f}, color32, api::Vector2{0.0f, 1.0f});
    vh->AddVert(api::Vector3{x1, y1, 0.0f}, color32, api::Vector2{1.0f, 1.0f});
    vh->AddVert(api::Vector3{x1, y0, 0.0f}, color32, api::Vector2{1.0f, 0.0f});
    // The two triangles share the diagonal from corner 0 to corner 2 and run in the same
    // direction, so both face the same way.
    vh->AddTriangle(0, 1, 2);
    vh->AddTriangle(2, 3, 0);
}

// Asks the raycast filters on this object and on its ancestors up to the root; one refusal is
// enough to fail. The graphic's own rectangle is not tested here, so without any filter an enabled
// graphic answers true.
bool Graphic::Raycast(api::Vector2 sp, api::Camera* eventCamera)
{
    if (!get_isActiveAndEnabled())
        return false;
    ScriptingClass* filterClass = script_runtime::ClassOf<api::CanvasRaycastFilterInterface>();
    ScriptingClass* groupClass = script_runtime::ClassOf<api::CanvasGroup>();
    ComponentList* components = ListPool<api::Component*>::Get();
    bool ignoreParentGroups = false;
    for (api::Transform* t = get_transform(); t != nullptr; t = t->get_parent())
    {
        t->GetComponents<api::Component>(components);
        for (int32_t i = 0; i < components->GetCount(); ++i)
        {
            api::Component* filter = (*components)[i];
            if (!script_runtime::IsSubclassOf(filter->GetClass(), filterClass))
                continue;
            if (script_runtime::IsSubclassOf(filter->GetClass(), groupClass))
            {
                // Once a group has asked to ignore its parents, further groups are skipped, but
                // filters that are not groups are still consulted.
                if (ignoreParentGroups)
                    continue;
                // The group that sets the flag is itself still asked below. With groups A, B and C
                // from child to root and the flag on B, A and B are consulted and C is not.
                ignoreParentGroups = static_cast<api::CanvasGroup*>(filter)->get_ignoreParentGroups();
            }
            const auto& calls =
                *static_cast<const CanvasRaycastFilterCalls*>(RequireInterfaceCalls(filterClass, filter));
            if (!calls.IsRaycastLocationValid(filter, sp, eventCamera))
            {
                // The early way out has to return the borrowed list too.
                ListPool<api::Component*>::Release(components);
                return false;
            }
        }
    }
    ListPool<api::Component*>::Release(components);
    return true;
}

void Graphic::CrossFadeColor(api::Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
{
    CrossFadeColorChannels(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeColorChannels(api::Color targetColor, float duration, bool ignoreTimeScale,
                                     bool useAlpha, bool useRGB)
{
    api::CanvasRenderer* renderer = get_canvasRenderer();
    // With neither colour nor alpha selected there is nothing to fade.
    if (IsEngineNull(renderer) || (!useRGB && !useAlpha))
        return;
    // The fade starts from the renderer's colour, not from m_Color. It tints what is already
    // drawn, so its steps need no new vertices.
    const api::Color currentColor = renderer->GetColor();
    // All four channels are compared exactly, including any that the chosen mode leaves out.
    if (currentColor.r == targetColor.r && currentColor.g == targetColor.g &&
        currentColor.b == targetColor.b && currentColor.a == targetColor.a)
        return;
    // Both switches on give All, colour alone gives RGB, and what remains is Alpha, since neither
    // was ruled out above.
    const ColorTweenMode mode = useRGB && useAlpha ? ColorTweenMode::All
                                : useRGB           ? ColorTweenMode::RGB
                                                   : ColorTweenMode::Alpha;
    ColorTween colorTween{};
    colorTween.m_Duration = duration;
    colorTween.m_StartColor = currentColor;
    colorTween.m_TargetColor = targetColor;
    if (g_SetRendererColor == nullptr)
        g_SetRendererColor =
            ScriptingClassFindMethod(script_runtime::ClassOf<api::CanvasRenderer>(), "SetColor", 1);
    // The delegate targets the renderer directly, so tween steps set its colour without passing
    // through this class or its dirty flags.
    colorTween.AddOnChangedCallback(static_cast<api::EventAction<api::Color>*>(api::Delegate::Create(
        script_runtime::ClassOf<api::EventAction<api::Color>>(), renderer, g_SetRendererColor)));
    colorTween.m_IgnoreTimeScale = ignoreTimeScale;
    colorTween.m_TweenMode = mode;
    m_ColorTweenRunner->StartTween(colorTween);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // The target's black is not applied, because useRGB is false and the mode becomes Alpha.
    // Fading a white renderer to 0.5 leaves it white at half alpha.
    CrossFadeColorChannels(CreateColorFromAlpha(alpha), duration, ignoreTimeScale, true, false);
}

api::Color Graphic::CreateColorFromAlpha(float alpha)
{
    return api::Color{0.0f, 0.0f, 0.0f, alpha};
}

void Graphic::OnEnable()
{
    UIBehaviour::OnEnable();
    // The canvas is looked up afresh before registering, because the object may have been moved
    // while it was disabled.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    if (s_WhiteTexture == nullptr)
        s_WhiteTexture = api::Texture2D::get_whiteTexture();
    // Comes last, once the canvas is registered and the white texture exists, and makes up for
    // changes skipped while inactive.
    SetAllDirty();
}

void Graphic::OnDisable()
{
    // Uses the cached canvas, which is the one the graphic was registered under.
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    // Takes the element out of the pending rebuilds, so a queued update does not run on a disabled
    // graphic.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(AsElement(this));
    if (IsAlive(get_canvasRenderer()))
        get_canvasRenderer()->Clear();
    // Calls the rebuilder directly, because SetLayoutDirty returns early for an inactive graphic
    // and the surrounding layout still has to close the gap.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void Graphic::OnRectTransformDimensionsChange()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    // The vertices are computed from the rectangle, so a new size makes them stale whatever caused
    // it.
    SetVerticesDirty();
    // During a layout rebuild the new size is that rebuild's own result; marking the layout again
    // would ask for another pass.
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        SetLayoutDirty();
}

// Runs while the old parent is still in place, so the graphic leaves its old canvas and the layout
// it is about to quit is marked.
void Graphic::OnBeforeTransformParentChanged()
{
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void Graphic::OnTransformParentChanged()
{
    // An inactive graphic skips this and registers in OnEnable instead.
    if (!IsActive())
        return;
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    SetAllDirty();
}

// Animation writes the fields without going through the setters, so there is no telling which one
// changed and everything is marked.
void Graphic::OnDidApplyAnimationProperties()
{
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged()
{
    // The old canvas is kept aside because CacheCanvas overwrites the field, and the graphic has
    // to be unregistered under the old one.
    api::Canvas* currentCanvas = m_Canvas;
    CacheCanvas();
    if (EngineEqual(currentCanvas, m_Canvas))
        return;
    GraphicRegistry::UnregisterGraphicForCanvas(currentCanvas, this);
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
}

void Graphic::CacheCanvas()
{
    ScriptingList<api::Canvas*>* list = ListPool<api::Canvas*>::Get();
    // The false argument leaves out canvases on inactive objects.
    get_gameObject()->GetComponentsInParent<api::Canvas>(false, list);
    // If the search finds nothing, the canvas cached before stays in place.
    if (list->GetCount() > 0)
        m_Canvas = (*list)[0];
    ListPool<api::Canvas*>::Release(list);
}

void Graphic::RegisterDirtyLayoutCallback(api::Events::OxlenAction* action)
{
    Combine(m_OnDirtyLayoutCallback, action);
}

// The action must have the same target and method as the one registered, since delegates are
// matched by those.
void Graphic::UnregisterDirtyLayoutCallback(api::Events::OxlenAction* action)
{
    Remove(m_OnDirtyLayoutCallback, action);
}

void Graphic::RegisterDirtyVerticesCallback(api::Events::OxlenAction* action)
{
    Combine(m_OnDirtyVertsCallback, action);
}

void Graphic::UnregisterDirtyVerticesCallback(api::Events::OxlenAction* action)
{
    Remove(m_OnDirtyVertsCallback, action);
}

void Graphic::RegisterDirtyMaterialCallback(api::Events::OxlenAction* action)
{
    Combine(m_OnDirtyMaterialCallback, action);
}

void Graphic::UnregisterDirtyMaterialCallback(api::Events::OxlenAction* action)
{
    Remove(m_OnDirtyMaterialCallback, action);
}

api::Vector2 Graphic::PixelAdjustPoint(api::Vector2 point)
{
    api::Canvas* graphicCanvas = get_canvas();
    // Without a live pixel-perfect canvas the point is returned unchanged.
    if (!IsAlive(graphicCanvas) || !graphicCanvas->get_pixelPerfect())
        return point;
    return api::RectTransformUtility::PixelAdjustPoint(point, get_transform(), graphicCanvas);
}

// OnPopulateMesh takes its corners from here, so pixel snapping reaches the mesh through this
// rectangle. Without a live pixel-perfect canvas it is the plain rectangle of the transform.
api::Rect Graphic::GetPixelAdjustedRect()
{
    api::Canvas* graphicCanvas = get_canvas();
    if (!IsAlive(graphicCanvas) || !graphicCanvas->get_pixelPerfect())
        return get_rectTransform()->get_rect();
    return api::RectTransformUtility::PixelAdjustRect(get_rectTransform(), graphicCanvas);
}

void RegisterGraphic(script_runtime::ImageBuilder& image)
{
    // The statics outlive a script runtime, so objects and the method handle of an earlier one are
    // dropped here and fetched again on first use.
    Graphic::s_DefaultUI = nullptr;
    Graphic::s_WhiteTexture = nullptr;
    Graphic::s_Mesh = nullptr;
    Graphic::s_VertexHelper = nullptr;
    g_SetRendererColor = nullptr;
    // Raycast looks up a filter's calls by interface and class; this entry is what it finds for
    // canvas groups.
    script_runtime::FileInterfaceCalls(script_runtime::ClassOf<api::CanvasGroup>(),
                                       script_runtime::ClassOf<api::CanvasRaycastFilterInterface>(),
                                       &kCanvasGroupFilterCalls);
    image.Interface<IMaterialModifier>(kUINamespace, "IMaterialModifier")
        OXLEN_MATERIAL_MODIFIER_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);

    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* formerMaterial = script_runtime::New<api::FormerlySerializedAsAttribute>();
    // Data saved under this older name still loads into m_Material.
    formerMaterial->Construct(script_runtime::NewStringFromUtf8("m_Mat"));
    auto* required = script_runtime::New<api::RequiredComponentsAttribute>();
    // The constructor takes the first required type and the second is set on the field below, so
    // adding a graphic also brings a rect transform and a canvas renderer.
    required->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::RectTransform>()));
    required->m_Type1 = static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::CanvasRenderer>());

    auto* fillObsolete = static_cast<script_runtime::ScriptingObsoleteAttribute*>(
        script_runtime::NewObsoleteAttribute(Texts::kOnFillVertexBufferObsolete));
    // Turns the obsolete notice from a compiler warning into an error for scripts that use the
    // method.
    fillObsolete->error = true;

    constexpr uint16_t kProtected = kFieldAttributeFamily;
    // Caches, dirty flags and callbacks are rebuilt while running, so they are kept out of saved
    // data.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using G = Graphic;
    using MeshFill = void (G::*)(api::Mesh*);
    using BuilderFill = void (G::*)(VertexHelper*);
    // The two OnPopulateMesh overloads need the casts to pick one, since the bare name is
    // ambiguous. CrossFadeColorChannels goes the other way and shares the script name
    // CrossFadeColor, told apart by its extra parameter.
    auto builder =
        image.Class<G, UIBehaviour>(kUINamespace, "Graphic", kTypeAttributePublic | kTypeAttributeAbstract)
            .AttributeObject(required)
            .Field<&G::m_Material>("m_Material", kProtected)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(formerMaterial)
            .Field<&G::m_Color>("m_Color", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .Field<&G::m_RaycastTarget>("m_RaycastTarget", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .Field<&G::m_RectTransform>("m_RectTransform", kRuntime)
            .Field<&G::m_CanvasRenderer>("m_CanvasRenderer", kRuntime)
            .Field<&G::m_Canvas>("m_Canvas", kRuntime)
            .Field<&G::m_VertsDirty>("m_VertsDirty", kRuntime)
            .Field<&G::m_MaterialDirty>("m_MaterialDirty", kRuntime)
            .Field<&G::m_OnDirtyLayoutCallback>("m_OnDirtyLayoutCallback", kRuntime)
            .Field<&G::m_OnDirtyVertsCallback>("m_OnDirtyVertsCallback", kRuntime)
            .Field<&G::m_OnDirtyMaterialCallback>("m_OnDirtyMaterialCallback", kRuntime)
            .Field<&G::m_ColorTweenRunner>("m_ColorTweenRunner", kRuntime)
            .Field<&G::useLegacyMeshGeneration>("useLegacyMeshGeneration",
                                                kFieldAttributeFamily | kFieldAttributeNotSerialized)
            .StaticField("s_DefaultUI", &G::s_DefaultUI, kFieldAttributeFamily | kFieldAttributeStatic)
            .StaticField("s_WhiteTexture", &G::s_WhiteTexture, kFieldAttributeFamily | kFieldAttributeStatic)
            .StaticField("s_Mesh", &G::s_Mesh, kFieldAttributeFamily | kFieldAttributeStatic)
            .StaticField("s_VertexHelper", &G::s_VertexHelper, kFieldAttributePrivate | kFieldAttributeStatic)
            .Constructor<&G::Construct>()
            .Method<&G::get_defaultGraphicMaterial>("get_defaultGraphicMaterial")
            .Method<&G::get_color>("get_color", kVirtual)
            .Method<&G::set_color>("set_color", kVirtual)
            .Method<&G::get_raycastTarget>("get_raycastTarget", kVirtual)
            .Method<&G::set_raycastTarget>("set_raycastTarget", kVirtual)
            .Method<&G::get_depth>("get_depth")
            .Method<&G::get_rectTransform>("get_rectTransform")
            .Method<&G::get_canvas>("get_canvas")
            .Method<&G::get_canvasRenderer>("get_canvasRenderer")
            .Method<&G::get_workerMesh>("get_workerMesh")
            .Method<&G::SetAllDirty>("SetAllDirty", kVirtual)
            .Method<&G::SetLayoutDirty>("SetLayoutDirty", kVirtual)
            .Method<&G::SetVerticesDirty>("SetVerticesDirty", kVirtual)
            .Method<&G::SetMaterialDirty>("SetMaterialDirty", kVirtual)
            .Method<&G::get_defaultMaterial>("get_defaultMaterial", kVirtual)
            .Method<&G::get_material>("get_material", kVirtual)
            .Method<&G::set_material>("set_material", kVirtual)
            .Method<&G::get_materialForRendering>("get_materialForRendering", kVirtual)
            .Method<&G::get_mainTexture>("get_mainTexture", kVirtual)
            .Method<&G::LayoutComplete>("LayoutComplete", kVirtual)
            .Method<&G::GraphicUpdateComplete>("GraphicUpdateComplete", kVirtual)
            .Method<&G::UpdateMaterial>("UpdateMaterial", kProtectedVirtual)
            .Method<&G::UpdateGeometry>("UpdateGeometry", kProtectedVirtual)
            .Method<&G::OnFillVertexBuffer>("OnFillVertexBuffer", kProtectedVirtual)
            .MethodAttributeObject(fillObsolete)
            .Method<static_cast<MeshFill>(&G::OnPopulateMesh)>("OnPopulateMesh", kProtectedVirtual)
            .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kOnPopulateMeshObsolete))
            .Method<static_cast<BuilderFill>(&G::OnPopulateMesh)>("OnPopulateMesh", kProtectedVirtual)
            .Method<&G::SetNativeSize>("SetNativeSize", kVirtual)
            .Method<&G::Raycast>("Raycast", kVirtual)
            .Method<&G::CrossFadeColor>("CrossFadeColor", kVirtual)
            .Method<&G::CrossFadeColorChannels>("CrossFadeColor", kVirtual)
            .Method<&G::CrossFadeAlpha>("CrossFadeAlpha", kVirtual)
            .Method<&G::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&G::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&G::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kProtectedVirtual)
            .Method<&G::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kProtectedVirtual)
            .Method<&G::OnTransformParentChanged>("OnTransformParentChanged", kProtectedVirtual)
            .Method<&G::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kProtectedVirtual)
            .Method<&G::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kProtectedVirtual)
            .Method<&G::RegisterDirtyLayoutCallback>("RegisterDirtyLayoutCallback")
            .Method<&G::UnregisterDirtyLayoutCallback>("UnregisterDirtyLayoutCallback")
            .Method<&G::RegisterDirtyVerticesCallback>("RegisterDirtyVerticesCallback")
            .Method<&G::UnregisterDirtyVerticesCallback>("UnregisterDirtyVerticesCallback")
            .Method<&G::RegisterDirtyMaterialCallback>("RegisterDirtyMaterialCallback")
            .Method<&G::UnregisterDirtyMaterialCallback>("UnregisterDirtyMaterialCallback")
            .Method<&G::PixelAdjustPoint>("PixelAdjustPoint")
            .Method<&G::GetPixelAdjustedRect>("GetPixelAdjustedRect")
            .Method<&G::CreateColorFromAlpha>("CreateColorFromAlpha", kMethodAttributePrivate);
    // Adds the canvas element interface to the finished class, without which the registry could
    // not take a graphic.
    ImplementCanvasElement(builder);
}
} // namespace UIPackage
