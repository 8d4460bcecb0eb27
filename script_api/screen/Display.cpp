/*
 * Gives scripts display objects, each wrapping a native pointer that its methods hand to functions
 * in a slot table. Class initialisation runs StaticConstructor, which builds a one-element display
 * list, the main display and an empty handler list. The static accessors trigger that
 * initialisation first, so they also work when called straight from C++. Instance methods go
 * through the Impl functions, which do the slot lookup and turn references into the pointers the
 * native side takes. RegisterDisplay describes the types to the runtime and ties StaticConstructor
 * to the class.
 */
#include "script_api/screen/Display.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Each enumerator is the index of its entry in g_DisplayBindings; kSetParams, for example, is 5
// and the sixth entry. The two lists have to change together, since the signature given to Get is
// chosen by enumerator and would not fit a shifted entry.
enum DisplayBinding
{
    kGetSystemExt,
    kGetRenderingExt,
    kGetRenderingBuffers,
    kSetRenderingResolution,
    kActivateDisplay,
    kSetParams,
};

// Entries are named by class, method and parameter types. Where a name is split over two literals,
// C++ joins them, so the buffers entry is still a single string and a single index.
NamedBindingSlot g_DisplayBindings[] = {
    {"OxlenEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)", {}},
    {"OxlenEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)", {}},
    {"OxlenEngine.Display::GetRenderingBuffersImpl(System.IntPtr,OxlenEngine.RenderBuffer&,OxlenEngine."
     "RenderBuffer&)",
     {}},
    {"OxlenEngine.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)", {}},
    {"OxlenEngine.Display::ActivateDisplayImpl(System.IntPtr,System.Int32,System.Int32,System.Int32)", {}},
    {"OxlenEngine.Display::SetParamsImpl(System.IntPtr,System.Int32,System.Int32,System.Int32,System.Int32)",
     {}},
};

using Extents = void (*)(void*, int32_t*, int32_t*);

// The static state exists once the class is initialised (also for callers that reach it from C++).
void EnsureDisplayStatics()
{
    // The first call leads to StaticConstructor; once the class is initialised, later calls leave
    // the statics as they are.
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<Display>());
}

// Allocates a Display and runs its constructor by hand, as allocation alone does not set the
// native pointer. A failed allocation comes back as null and skips the constructor.
Display* NewDisplay(void* nativeDisplay)
{
    auto* display = static_cast<Display*>(script_runtime::AllocateObject(script_runtime::ClassOf<Display>()));
    if (display != nullptr)
        display->ConstructWithPointer(nativeDisplay);
    return display;
}

// Raises System.InvalidCastException unless the value is a DisplaysUpdatedDelegate (or null).
DisplaysUpdatedDelegate* AsDisplaysUpdated(Delegate* value)
{
    // Combine and Remove deal in the base Delegate type and static_cast checks nothing at run
    // time, so the class is verified before the cast.
    CheckDelegateClass(value, script_runtime::ClassOf<DisplaysUpdatedDelegate>());
    return static_cast<DisplaysUpdatedDelegate*>(value);
}
} // namespace

std::span<NamedBindingSlot> DisplayBindingSlots()
{
    return g_DisplayBindings;
}

void DisplaysUpdatedDelegate::Invoke()
{
    // The delegate takes no parameters, hence the null argument list.
    InvokeWithArguments(nullptr);
}

void Display::ConstructWithPointer(void* nativeDisplayPointer)
{
    nativeDisplay = nativeDisplayPointer;
}

// Builds the static state: an array of length 1 whose only element is also the main display, so
// get_main and get_displays()[0] start as the same object. That display holds a null native
// pointer, and null is what its methods then pass to the native functions. The fields are written
// directly because get_displays and get_main would ask for the very initialisation that is in
// progress.
void Display::StaticConstructor()
{
    auto* list = static_cast<ScriptingArrayOf<Display*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<Display>(), 1));
    (*list)[0] = NewDisplay(nullptr);
    displays = list;
    _mainDisplay = (*list)[0];
    // Null stands for no handlers, and the first add combines with it.
    onDisplaysUpdated = nullptr;
}

ScriptingArrayOf<Display*>* Display::get_displays()
{
    EnsureDisplayStatics();
    return displays;
}

Display* Display::get_main()
{
    EnsureDisplayStatics();
    return _mainDisplay;
}

void Display::add_onDisplaysUpdated(DisplaysUpdatedDelegate* value)
{
    // Initialisation has to come first: run after the assignment, StaticConstructor would reset
    // the field to null and lose the new handler.
    EnsureDisplayStatics();
    // The field is assigned only after the class check, so a delegate of the wrong class raises
    // and leaves the previous handlers in place.
    onDisplaysUpdated = AsDisplaysUpdated(Delegate::Combine(onDisplaysUpdated, value));
}

void Display::remove_onDisplaysUpdated(DisplaysUpdatedDelegate* value)
{
    EnsureDisplayStatics();
    // Removing the last handler gives null, which the class check accepts.
    onDisplaysUpdated = AsDisplaysUpdated(Delegate::Remove(onDisplaysUpdated, value));
}

int32_t Display::get_renderingWidth()
{
    // The binding reports both extents at once, so width and height each make a full call and drop
    // the other half. Starting from 0 gives a defined result even if nothing is written.
    int32_t w = 0;
    int32_t h = 0;
    GetRenderingExtImpl(nativeDisplay, w, h);
    return w;
}

int32_t Display::get_renderingHeight()
{
    int32_t w = 0;
    int32_t h = 0;
    GetRenderingExtImpl(nativeDisplay, w, h);
    return h;
}

int32_t Display::get_systemWidth()
{
    int32_t w = 0;
    int32_t h = 0;
    GetSystemExtImpl(nativeDisplay, w, h);
    return w;
}

int32_t Display::get_systemHeight()
{
    int32_t w = 0;
    int32_t h = 0;
    GetSystemExtImpl(nativeDisplay, w, h);
    return h;
}

RenderBuffer Display::get_colorBuffer()
{
    // One native call fills both buffers, so both locals are needed although only the colour one
    // is returned; get_depthBuffer mirrors this.
    RenderBuffer color{};
    RenderBuffer depth{};
    GetRenderingBuffersImpl(nativeDisplay, color, depth);
    return color;
}

RenderBuffer Display::get_depthBuffer()
{
    RenderBuffer color{};
    RenderBuffer depth{};
    GetRenderingBuffersImpl(nativeDisplay, color, depth);
    return depth;
}

void Display::Activate()
{
    // Same as ActivateWithParams(0, 0, 60): width and height are 0 and the refresh rate is 60.
    ActivateDisplayImpl(nativeDisplay, 0, 0, 60);
}

void Display::ActivateWithParams(int32_t width, int32_t height, int32_t refreshRate)
{
    ActivateDisplayImpl(nativeDisplay, width, height, refreshRate);
}

void Display::SetParams(int32_t width, int32_t height, int32_t x, int32_t y)
{
    SetParamsImpl(nativeDisplay, width, height, x, y);
}

void Display::SetRenderingResolution(int32_t width, int32_t height)
{
    SetRenderingResolutionImpl(nativeDisplay, width, height);
}

void Display::GetSystemExtImpl(void* nativeDisplay, int32_t& w, int32_t& h)
{
    // The parameter hides the field of the same name, so the pointer used is the one the caller
    // passed.
    g_DisplayBindings[kGetSystemExt].Get<Extents>()(nativeDisplay, &w, &h);
}

void Display::GetRenderingExtImpl(void* nativeDisplay, int32_t& w, int32_t& h)
{
    g_DisplayBindings[kGetRenderingExt].Get<Extents>()(nativeDisplay, &w, &h);
}

void Display::GetRenderingBuffersImpl(void* nativeDisplay, RenderBuffer& color, RenderBuffer& depth)
{
    // Colour goes before depth, matching the parameter order in the slot's name; both have the
    // same type, so a swap would still compile.
    g_DisplayBindings[kGetRenderingBuffers].Get<void (*)(void*, RenderBuffer*, RenderBuffer*)>()(
        nativeDisplay, &color, &depth);
}

void Display::SetRenderingResolutionImpl(void* nativeDisplay, int32_t w, int32_t h)
{
    g_DisplayBindings[kSetRenderingResolution].Get<void (*)(void*, int32_t, int32_t)>()(nativeDisplay, w, h);
}

void Display::ActivateDisplayImpl(void* nativeDisplay, int32_t width, int32_t height, int32_t refreshRate)
{
    g_DisplayBindings[kActivateDisplay].Get<void (*)(void*, int32_t, int32_t, int32_t)>()(
        nativeDisplay, width, height, refreshRate);
}

void Display::SetParamsImpl(void* nativeDisplay, int32_t width, int32_t height, int32_t x, int32_t y)
{
    g_DisplayBindings[kSetParams].Get<void (*)(void*, int32_t, int32_t, int32_t, int32_t)>()(
        nativeDisplay, width, height, x, y);
}

void RegisterDisplay(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Carries the static bit along with private, for the two fields that pass explicit attributes;
    // displays passes none and takes the default of StaticField.
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // Registered before Display, whose buffer getters return it. Both fields are private, leaving
    // scripts GetNativeRenderBufferPtr.
    image.ValueType<RenderBuffer>("OxlenEngine", "RenderBuffer")
        .Field<&RenderBuffer::m_RenderTextureInstanceID>("m_RenderTextureInstanceID", kFieldAttributePrivate)
        .Field<&RenderBuffer::m_BufferPtr>("m_BufferPtr", kFieldAttributePrivate)
        .Method<&RenderBuffer::GetNativeRenderBufferPtr>("GetNativeRenderBufferPtr");
    // The class pointer is kept because the delegate registered below is nested in it. Activate
    // and ActivateWithParams become overloads of one script name, and the Impl methods are
    // private.
    ScriptingClass* display =
        image.Class<Display, ScriptingObject>("OxlenEngine", "Display", kSealed)
            .Field<&Display::nativeDisplay>("nativeDisplay", kFieldAttributePrivate)
            .StaticField("displays", &Display::displays)
            .StaticField("_mainDisplay", &Display::_mainDisplay, kPrivateStatic)
            .StaticField("onDisplaysUpdated", &Display::onDisplaysUpdated, kPrivateStatic)
            .StaticConstructor(&Display::StaticConstructor)
            .Constructor<&Display::ConstructWithPointer>()
            .Method<&Display::get_displays>("get_displays")
            .Method<&Display::get_main>("get_main")
            .Method<&Display::add_onDisplaysUpdated>("add_onDisplaysUpdated")
            .Method<&Display::remove_onDisplaysUpdated>("remove_onDisplaysUpdated")
            .Method<&Display::get_renderingWidth>("get_renderingWidth")
            .Method<&Display::get_renderingHeight>("get_renderingHeight")
            .Method<&Display::get_systemWidth>("get_systemWidth")
            .Method<&Display::get_systemHeight>("get_systemHeight")
            .Method<&Display::get_colorBuffer>("get_colorBuffer")
            .Method<&Display::get_depthBuffer>("get_depthBuffer")
            .Method<&Display::Activate>("Activate")
            .Method<&Display::ActivateWithParams>("Activate")
            .Method<&Display::SetParams>("SetParams")
            .Method<&Display::SetRenderingResolution>("SetRenderingResolution")
            .Method<&Display::GetSystemExtImpl>("GetSystemExtImpl", kPrivate)
            .Method<&Display::GetRenderingExtImpl>("GetRenderingExtImpl", kPrivate)
            .Method<&Display::GetRenderingBuffersImpl>("GetRenderingBuffersImpl", kPrivate)
            .Method<&Display::SetRenderingResolutionImpl>("SetRenderingResolutionImpl", kPrivate)
            .Method<&Display::ActivateDisplayImpl>("ActivateDisplayImpl", kPrivate)
            .Method<&Display::SetParamsImpl>("SetParamsImpl", kPrivate)
            .Get();
    // As a nested type it has an empty namespace and is reached through Display. The four fields
    // belong to the C++ base Delegate and are listed here under their script names, such as
    // m_target for m_Target.
    image.Class<DisplaysUpdatedDelegate, ScriptingMulticastDelegate>("", "DisplaysUpdatedDelegate", kSealed)
        .NestedIn(display)
        .Field<&Delegate::m_Target>("m_target", kFieldAttributePrivate)
        .Field<&Delegate::m_Method>("m_method", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeFunction>("m_native", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeThunk>("m_thunk", kFieldAttributePrivate)
        .Method<&DisplaysUpdatedDelegate::Invoke>("Invoke", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
