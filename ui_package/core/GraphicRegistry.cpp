/*
 * Keeps one IndexedSet of graphics for each canvas that has registered one. m_Slots turns a canvas
 * into a position in m_Graphics, and the static entry points reach both through the singleton that
 * get_instance makes on first use. Positions are handed out in order and no entry is taken out of
 * m_Graphics, so a stored position stays valid as other canvases come and go. Callers get the live
 * set itself, not a copy, so later registrations show up in a set they already hold.
 */
#include "ui_package/core/GraphicRegistry.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/canvas/Canvas.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"

namespace UIPackage
{
void GraphicRegistry::Construct()
{
    m_Slots = SlotDictionary::Make();
    m_Graphics = script_runtime::New<ScriptingList<IndexedSet*>>();
}

GraphicRegistry* GraphicRegistry::get_instance()
{
    if (s_Instance == nullptr)
    {
        s_Instance = script_runtime::New<GraphicRegistry>();
        s_Instance->Construct();
    }
    return s_Instance;
}

IndexedSet* GraphicRegistry::SetOf(OxlenEngine::Canvas* canvas)
{
    // A null canvas also lands here from GetGraphicsForCanvas; Find answers -1 for it, so it
    // counts as a canvas without a set.
    const int32_t slot = m_Slots->Find(canvas);
    return slot < 0 ? nullptr : (*m_Graphics)[slot];
}

void GraphicRegistry::RegisterGraphicForCanvas(OxlenEngine::Canvas* c, Graphic* graphic)
{
    if (IsEngineNull(c))
        return;
    GraphicRegistry* registry = get_instance();
    if (IndexedSet* graphics = registry->SetOf(c))
    {
        graphics->Add(graphic);
        return;
    }
    IndexedSet* graphics = IndexedSet::Make();
    // The graphic goes in before the canvas is mapped: a null graphic raises inside Add and leaves
    // the registry as it was.
    graphics->Add(graphic);
    // The count before the append is the new set's position: 0 for the first canvas, 1 for the
    // second. Appending first would map the canvas one past its set.
    registry->m_Slots->Set(c, registry->m_Graphics->GetCount());
    registry->m_Graphics->Add(graphics);
}

void GraphicRegistry::UnregisterGraphicForCanvas(OxlenEngine::Canvas* c, Graphic* graphic)
{
    if (IsEngineNull(c))
        return;
    if (IndexedSet* graphics = get_instance()->SetOf(c))
        graphics->Remove(graphic);
}

IndexedSet* GraphicRegistry::GetGraphicsForCanvas(OxlenEngine::Canvas* canvas)
{
    if (IndexedSet* graphics = get_instance()->SetOf(canvas))
        return graphics;
    // Every canvas without a set shares this one object, so a caller that added to it would make
    // the element appear for all of them.
    if (s_EmptyList == nullptr)
        s_EmptyList = IndexedSet::Make();
    return s_EmptyList;
}

void RegisterGraphicRegistry(script_runtime::ImageBuilder& image)
{
    // get_instance and GetGraphicsForCanvas allocate only when these are null, so clearing them
    // makes the next use build new objects.
    GraphicRegistry::s_Instance = nullptr;
    GraphicRegistry::s_EmptyList = nullptr;
    constexpr uint16_t kPrivate = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    using R = GraphicRegistry;
    image.Class<R, ScriptingObject>(kUINamespace, "GraphicRegistry")
        .Field<&R::m_Slots>("m_Slots", kPrivate)
        .Field<&R::m_Graphics>("m_Graphics", kPrivate)
        .StaticField("s_Instance", &R::s_Instance, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("s_EmptyList", &R::s_EmptyList, kFieldAttributePrivate | kFieldAttributeStatic)
        .Method<&R::get_instance>("get_instance")
        .Method<&R::RegisterGraphicForCanvas>("RegisterGraphicForCanvas")
        .Method<&R::UnregisterGraphicForCanvas>("UnregisterGraphicForCanvas")
        .Method<&R::GetGraphicsForCanvas>("GetGraphicsForCanvas");
}
} // namespace UIPackage
