#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "ui_package/core/IndexedSet.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Canvas;
}

namespace UIPackage
{
struct Graphic;

// The enabled graphics of every canvas, one set per canvas: canvases map to slots of the set list (by the
// handle's identity: one engine object has one handle). A set that became empty stays.
struct GraphicRegistry : ScriptingObject
{
    SlotDictionary* m_Slots;
    ScriptingList<IndexedSet*>* m_Graphics;

    // Statics of the program's data, which the collector scans; the image's registration forgets them.
    static inline GraphicRegistry* s_Instance = nullptr;
    static inline IndexedSet* s_EmptyList = nullptr;

    void Construct();
    static GraphicRegistry* get_instance();

    // A missing or destroyed canvas is ignored; otherwise the graphic joins the canvas's set (made on first
    // use), at most once.
    static void RegisterGraphicForCanvas(OxlenEngine::Canvas* c, Graphic* graphic);
    // A missing or destroyed canvas is ignored; the graphic leaves the canvas's set when there is one.
    static void UnregisterGraphicForCanvas(OxlenEngine::Canvas* c, Graphic* graphic);
    // The canvas's live set, or the shared empty set for a canvas without one.
    static IndexedSet* GetGraphicsForCanvas(OxlenEngine::Canvas* canvas);

private:
    IndexedSet* SetOf(OxlenEngine::Canvas* canvas);
};

void RegisterGraphicRegistry(script_runtime::ImageBuilder& image);
} // namespace UIPackage
