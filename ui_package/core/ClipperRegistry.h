#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/math/Rect.h"
#include "ui_package/core/IndexedSet.h"
#include "ui_package/core/InterfaceCalls.h"

namespace OxlenEngine
{
struct RectTransform;
}

namespace UIPackage
{
// Something that clips its clippables to a rectangle: its one operation computes the rectangle and applies
// it.
struct IClipper : script_runtime::ScriptInterface
{
    struct Calls
    {
        void (*PerformClipping)(ScriptingObject* self);
    };

    template <typename T>
    static constexpr Calls kCallsOf = {
        [](ScriptingObject* self) { static_cast<T*>(self)->PerformClipping(); },
    };
};

// Something a clipper clips, operations in slot order: find the clipper that applies now, its rect
// transform, cull itself against a rectangle, switch its rect clipping on or off.
struct IClippable : script_runtime::ScriptInterface
{
    struct Calls
    {
        void (*RecalculateClipping)(ScriptingObject* self);
        OxlenEngine::RectTransform* (*rectTransform)(ScriptingObject* self);
        void (*Cull)(ScriptingObject* self, OxlenEngine::Rect clipRect, bool validRect);
        void (*SetClipRect)(ScriptingObject* self, OxlenEngine::Rect value, bool validRect);
    };

    template <typename T>
    static constexpr Calls kCallsOf = {
        [](ScriptingObject* self) { static_cast<T*>(self)->RecalculateClipping(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_rectTransform(); },
        [](ScriptingObject* self, OxlenEngine::Rect clipRect, bool validRect)
        { static_cast<T*>(self)->Cull(clipRect, validRect); },
        [](ScriptingObject* self, OxlenEngine::Rect value, bool validRect)
        { static_cast<T*>(self)->SetClipRect(value, validRect); },
    };
};

// Declares the class a clipper: the interface, PerformClipping and the call table.
template <typename T> void ImplementClipper(script_runtime::ClassBuilder<T>& builder)
{
    ImplementInterface<IClipper>(builder, IClipper::kCallsOf<T>);
    builder.template Method<&T::PerformClipping>("PerformClipping");
}

// Declares the class a clippable: the interface, its four operations and the call table.
template <typename T> void ImplementClippable(script_runtime::ClassBuilder<T>& builder)
{
    ImplementInterface<IClippable>(builder, IClippable::kCallsOf<T>);
    builder.template Method<&T::RecalculateClipping>("RecalculateClipping")
        .template Method<&T::get_rectTransform>("get_rectTransform")
        .template Method<&T::Cull>("Cull")
        .template Method<&T::SetClipRect>("SetClipRect");
}

// The clippers to run once a frame, right after layout (the canvas update registry calls Cull).
struct ClipperRegistry : ScriptingObject
{
    IndexedSet* m_RegisteredClippers;

    // The registry, made on first use; a static of the program's data, which the collector scans.
    static inline ClipperRegistry* s_Instance = nullptr;

    void Construct();
    static ClipperRegistry* get_instance();
    // Every registered clipper's PerformClipping, in set order.
    void Cull();
    // A null clipper is ignored; a clipper is registered once.
    static void Register(IClipper* c);
    // Absent is harmless.
    static void Unregister(IClipper* c);
};

void RegisterClipperRegistry(script_runtime::ImageBuilder& image);
} // namespace UIPackage
