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
#define OXLEN_CLIPPER_CALLS(X) X(PerformClipping, PerformClipping, void())

struct IClipper : script_runtime::ScriptInterface
{
    OXLEN_UI_INTERFACE_CALLS(OXLEN_CLIPPER_CALLS)
};

// Something a clipper clips, operations in slot order: find the clipper that applies now, its rect
// transform, cull itself against a rectangle, switch its rect clipping on or off.
#define OXLEN_CLIPPABLE_CALLS(X)                                                                             \
    X(RecalculateClipping, RecalculateClipping, void())                                                      \
    X(rectTransform, get_rectTransform, OxlenEngine::RectTransform*())                                       \
    X(Cull, Cull, void(OxlenEngine::Rect, bool))                                                             \
    X(SetClipRect, SetClipRect, void(OxlenEngine::Rect, bool))

struct IClippable : script_runtime::ScriptInterface
{
    OXLEN_UI_INTERFACE_CALLS(OXLEN_CLIPPABLE_CALLS)
};

// Declares the class a clipper: the interface, PerformClipping and the call table.
template <typename T> void ImplementClipper(script_runtime::ClassBuilder<T>& builder)
{
    ImplementListedInterface<IClipper>(builder);
}

// Declares the class a clippable: the interface, its four operations and the call table.
template <typename T> void ImplementClippable(script_runtime::ClassBuilder<T>& builder)
{
    ImplementListedInterface<IClippable>(builder);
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
