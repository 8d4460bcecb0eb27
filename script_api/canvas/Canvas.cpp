/*
 * Carries script calls on canvases and canvas groups to the engine's functions, and registers both
 * classes with the script runtime. A property method picks a slot of one shared table by its enum
 * number, takes the function out of it under a signature stated at the call, and calls it with the
 * object's own pointer. The slots start empty, so they have to be filled through
 * CanvasBindingSlots before a getter or setter runs. The before-render event works without a slot:
 * its handlers hang on a static field here and are called directly. RegisterCanvas clears that
 * field, so handlers are added after it.
 */
#include "script_api/canvas/Canvas.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/cameras/Camera.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/delegates/EventAccessors.h"
#include "script_api/materials/Materials.h"

namespace OxlenEngine
{
namespace
{
// The numbers are positions in g_CanvasBindings: kGetRenderMode is 0 and takes the first entry,
// kGetAlpha is 18 and takes the first CanvasGroup entry. An entry added, removed or moved here has
// to change at the same place in the table; a mismatch still compiles and calls another property's
// function.
enum CanvasBinding
{
    kGetRenderMode,
    kSetRenderMode,
    kGetIsRootCanvas,
    kGetWorldCamera,
    kGetScaleFactor,
    kSetScaleFactor,
    kGetReferencePixelsPerUnit,
    kSetReferencePixelsPerUnit,
    kGetPixelPerfect,
    kSetPixelPerfect,
    kGetRenderOrder,
    kGetOverrideSorting,
    kSetOverrideSorting,
    kGetSortingOrder,
    kSetSortingOrder,
    kGetSortingLayerID,
    kSetSortingLayerID,
    kGetDefaultCanvasMaterial,
    kGetAlpha,
    kSetAlpha,
    kGetInteractable,
    kGetBlocksRaycasts,
    kGetIgnoreParentGroups,
};

// The text names class, method and parameter types in the runtime's own type names, such as
// System.Single for float. When a parameter type changes, both this text and the signature given
// at the call have to follow.
NamedBindingSlot g_CanvasBindings[] = {
    {"OxlenEngine.Canvas::get_renderMode()", {}},
    {"OxlenEngine.Canvas::set_renderMode(OxlenEngine.RenderMode)", {}},
    {"OxlenEngine.Canvas::get_isRootCanvas()", {}},
    {"OxlenEngine.Canvas::get_worldCamera()", {}},
    {"OxlenEngine.Canvas::get_scaleFactor()", {}},
    {"OxlenEngine.Canvas::set_scaleFactor(System.Single)", {}},
    {"OxlenEngine.Canvas::get_referencePixelsPerUnit()", {}},
    {"OxlenEngine.Canvas::set_referencePixelsPerUnit(System.Single)", {}},
    {"OxlenEngine.Canvas::get_pixelPerfect()", {}},
    {"OxlenEngine.Canvas::set_pixelPerfect(System.Boolean)", {}},
    {"OxlenEngine.Canvas::get_renderOrder()", {}},
    {"OxlenEngine.Canvas::get_overrideSorting()", {}},
    {"OxlenEngine.Canvas::set_overrideSorting(System.Boolean)", {}},
    {"OxlenEngine.Canvas::get_sortingOrder()", {}},
    {"OxlenEngine.Canvas::set_sortingOrder(System.Int32)", {}},
    {"OxlenEngine.Canvas::get_sortingLayerID()", {}},
    {"OxlenEngine.Canvas::set_sortingLayerID(System.Int32)", {}},
    {"OxlenEngine.Canvas::GetDefaultCanvasMaterial()", {}},
    {"OxlenEngine.CanvasGroup::get_alpha()", {}},
    {"OxlenEngine.CanvasGroup::set_alpha(System.Single)", {}},
    {"OxlenEngine.CanvasGroup::get_interactable()", {}},
    {"OxlenEngine.CanvasGroup::get_blocksRaycasts()", {}},
    {"OxlenEngine.CanvasGroup::get_ignoreParentGroups()", {}},
};

// Value alone fixes the return type of the function pointer, so it has to be the type the engine
// function returns. The compiler can't compare it with the slot's text.
template <typename Value> Value Get(CanvasBinding binding, ScriptingObject* self)
{
    return g_CanvasBindings[binding].Get<Value (*)(ScriptingObject*)>()(self);
}

// Value becomes the second parameter of the function pointer. Callers spell it out, so the
// signature doesn't shift with the type of the expression they pass.
template <typename Value> void Set(CanvasBinding binding, ScriptingObject* self, Value value)
{
    g_CanvasBindings[binding].Get<void (*)(ScriptingObject*, Value)>()(self, value);
}
} // namespace

// The span views the table itself and not a copy, so a function stored through it is the one later
// calls use. The table has static storage, so the span doesn't go stale.
std::span<NamedBindingSlot> CanvasBindingSlots()
{
    return g_CanvasBindings;
}

// The callback has no parameters, so null stands in for the argument array.
void CanvasRenderCallback::Invoke()
{
    InvokeWithArguments(nullptr);
}

// The mode crosses as a plain int32_t, the enum's underlying type, so 2 becomes WorldSpace. A
// number without an enumerator would come through unchanged rather than be rejected.
RenderMode Canvas::get_renderMode()
{
    return static_cast<RenderMode>(Get<int32_t>(kGetRenderMode, this));
}

void Canvas::set_renderMode(RenderMode value)
{
    Set<int32_t>(kSetRenderMode, this, static_cast<int32_t>(value));
}

bool Canvas::get_isRootCanvas()
{
    return Get<bool>(kGetIsRootCanvas, this);
}

// The engine hands back an untyped script object. The downcast isn't checked at run time and
// leaves null as null, so callers have to expect a canvas without a camera when the engine answers
// null.
Camera* Canvas::get_worldCamera()
{
    return static_cast<Camera*>(Get<ScriptingObject*>(kGetWorldCamera, this));
}

float Canvas::get_scaleFactor()
{
    return Get<float>(kGetScaleFactor, this);
}

// The factor goes on as given: zero and negative values aren't clamped on this side.
void Canvas::set_scaleFactor(float value)
{
    Set<float>(kSetScaleFactor, this, value);
}

float Canvas::get_referencePixelsPerUnit()
{
    return Get<float>(kGetReferencePixelsPerUnit, this);
}

void Canvas::set_referencePixelsPerUnit(float value)
{
    Set<float>(kSetReferencePixelsPerUnit, this, value);
}

bool Canvas::get_pixelPerfect()
{
    return Get<bool>(kGetPixelPerfect, this);
}

void Canvas::set_pixelPerfect(bool value)
{
    Set<bool>(kSetPixelPerfect, this, value);
}

int32_t Canvas::get_renderOrder()
{
    return Get<int32_t>(kGetRenderOrder, this);
}

bool Canvas::get_overrideSorting()
{
    return Get<bool>(kGetOverrideSorting, this);
}

void Canvas::set_overrideSorting(bool value)
{
    Set<bool>(kSetOverrideSorting, this, value);
}

int32_t Canvas::get_sortingOrder()
{
    return Get<int32_t>(kGetSortingOrder, this);
}

void Canvas::set_sortingOrder(int32_t value)
{
    Set<int32_t>(kSetSortingOrder, this, value);
}

int32_t Canvas::get_sortingLayerID()
{
    return Get<int32_t>(kGetSortingLayerID, this);
}

void Canvas::set_sortingLayerID(int32_t value)
{
    Set<int32_t>(kSetSortingLayerID, this, value);
}

// This engine function belongs to no canvas and takes no object, while Get always passes one. The
// slot is therefore called directly, with an empty parameter list.
Material* Canvas::GetDefaultCanvasMaterial()
{
    return static_cast<Material*>(
        g_CanvasBindings[kGetDefaultCanvasMaterial].Get<ScriptingObject* (*)()>()());
}

// The field belongs to the class, so a handler is told once for a whole pass and not once per
// canvas; it gets no argument saying which canvas is meant.
void Canvas::add_beforeCanvasRender(CanvasRenderCallback* value)
{
    AddToEvent(beforeCanvasRender, value);
}

void Canvas::remove_beforeCanvasRender(CanvasRenderCallback* value)
{
    RemoveFromEvent(beforeCanvasRender, value);
}

// The field is null while there are no handlers, and Invoke needs a delegate to run on, hence the
// test. Handlers run inside this call, so it returns after they have finished.
void Canvas::SendWillRenderCanvases()
{
    if (beforeCanvasRender != nullptr)
        beforeCanvasRender->Invoke();
}

// Runs the same handlers synchronously in the caller and draws nothing itself. The engine's own
// call for the frame isn't cancelled, so handlers must cope with being told more than once in a
// frame.
void Canvas::ForceCanvasUpdate()
{
    SendWillRenderCanvases();
}

float CanvasGroup::get_alpha()
{
    return Get<float>(kGetAlpha, this);
}

void CanvasGroup::set_alpha(float value)
{
    Set<float>(kSetAlpha, this, value);
}

bool CanvasGroup::get_interactable()
{
    return Get<bool>(kGetInteractable, this);
}

bool CanvasGroup::get_blocksRaycasts()
{
    return Get<bool>(kGetBlocksRaycasts, this);
}

bool CanvasGroup::get_ignoreParentGroups()
{
    return Get<bool>(kGetIgnoreParentGroups, this);
}

// The parameters are unnamed because nothing reads them, but they must stay to match the
// interface's signature. Only this group's own flag decides: alpha, interactable and
// ignoreParentGroups play no part, so a group with alpha 0 and blocksRaycasts set still answers
// true.
bool CanvasGroup::AcceptsRaycast(Vector2, Camera*)
{
    return get_blocksRaycasts();
}

// The order matters in two places: CanvasGroup needs the class of the filter interface for
// Implements, and the callback needs the class of Canvas for NestedIn, so both are registered
// first and kept in locals.
void RegisterCanvas(script_runtime::ImageBuilder& image)
{
    // Handlers left by an earlier runtime of the process are objects of its heap, which is gone.
    Canvas::beforeCanvasRender = nullptr;
    // Used for SendWillRenderCanvases, which scripts outside the class reach through the public
    // ForceCanvasUpdate instead.
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    ScriptingClass* raycastFilter =
        image.Interface<CanvasRaycastFilterInterface>("OxlenEngine", "ICanvasRaycastFilter")
            .AbstractMethod<bool(Vector2, Camera*)>("IsRaycastLocationValid")
            .Get();
    image.Enum<RenderMode>("OxlenEngine", "RenderMode");
    // The static field is registered by the address of the C++ variable, the same one that the
    // event methods here read and change.
    ScriptingClass* canvas = image.Class<Canvas, Behaviour>("OxlenEngine", "Canvas", kSealed)
                                 .StaticField("beforeCanvasRender", &Canvas::beforeCanvasRender,
                                              kFieldAttributePrivate | kFieldAttributeStatic)
                                 .Method<&Canvas::get_renderMode>("get_renderMode")
                                 .Method<&Canvas::set_renderMode>("set_renderMode")
                                 .Method<&Canvas::get_isRootCanvas>("get_isRootCanvas")
                                 .Method<&Canvas::get_worldCamera>("get_worldCamera")
                                 .Method<&Canvas::get_scaleFactor>("get_scaleFactor")
                                 .Method<&Canvas::set_scaleFactor>("set_scaleFactor")
                                 .Method<&Canvas::get_referencePixelsPerUnit>("get_referencePixelsPerUnit")
                                 .Method<&Canvas::set_referencePixelsPerUnit>("set_referencePixelsPerUnit")
                                 .Method<&Canvas::get_pixelPerfect>("get_pixelPerfect")
                                 .Method<&Canvas::set_pixelPerfect>("set_pixelPerfect")
                                 .Method<&Canvas::get_renderOrder>("get_renderOrder")
                                 .Method<&Canvas::get_overrideSorting>("get_overrideSorting")
                                 .Method<&Canvas::set_overrideSorting>("set_overrideSorting")
                                 .Method<&Canvas::get_sortingOrder>("get_sortingOrder")
                                 .Method<&Canvas::set_sortingOrder>("set_sortingOrder")
                                 .Method<&Canvas::get_sortingLayerID>("get_sortingLayerID")
                                 .Method<&Canvas::set_sortingLayerID>("set_sortingLayerID")
                                 .Method<&Canvas::GetDefaultCanvasMaterial>("GetDefaultCanvasMaterial")
                                 .Method<&Canvas::add_beforeCanvasRender>("add_beforeCanvasRender")
                                 .Method<&Canvas::remove_beforeCanvasRender>("remove_beforeCanvasRender")
                                 .Method<&Canvas::SendWillRenderCanvases>("SendWillRenderCanvases", kPrivate)
                                 .Method<&Canvas::ForceCanvasUpdate>("ForceCanvasUpdate")
                                 .Get();
    // A nested type has no namespace of its own in the runtime's metadata, which is why the first
    // name is empty; its place comes from the enclosing class.
    RegisterDelegateClass<CanvasRenderCallback>(image, "", "CanvasRenderCallback").NestedIn(canvas);
    // AcceptsRaycast is registered twice on purpose. The second entry bears the interface member's
    // name and is virtual, so a call through the interface lands on it; final keeps it from being
    // overridden. That name has to equal the one given to AbstractMethod above.
    image.Class<CanvasGroup, Behaviour>("OxlenEngine", "CanvasGroup", kSealed)
        .Implements(raycastFilter)
        .Method<&CanvasGroup::get_alpha>("get_alpha")
        .Method<&CanvasGroup::set_alpha>("set_alpha")
        .Method<&CanvasGroup::get_interactable>("get_interactable")
        .Method<&CanvasGroup::get_blocksRaycasts>("get_blocksRaycasts")
        .Method<&CanvasGroup::get_ignoreParentGroups>("get_ignoreParentGroups")
        .Method<&CanvasGroup::AcceptsRaycast>("AcceptsRaycast")
        .Method<&CanvasGroup::AcceptsRaycast>("IsRaycastLocationValid", kMethodAttributePublic |
                                                                            kMethodAttributeVirtual |
                                                                            kMethodAttributeFinal);
}
} // namespace OxlenEngine
