/*
 * Turns script calls about layer names and sorting layers into calls through a table of named
 * binding slots. The look-ups pick a slot by enum index, cast it to the signature its name spells
 * out and call it; GetMask alone adds logic, building a bit mask from repeated NameToLayer calls.
 */
#include "script_api/system/Layers.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/Rect.h"

namespace OxlenEngine
{
namespace
{
// The values index g_LayerBindings, so both lists must keep the same order.
enum LayerBinding
{
    kLayerToName,
    kNameToLayer,
    kGetLayerValueFromID,
};

NamedBindingSlot g_LayerBindings[] = {
    {"OxlenEngine.LayerMask::LayerToName(System.Int32)", {}},
    {"OxlenEngine.LayerMask::NameToLayer(System.String)", {}},
    {"OxlenEngine.SortingLayer::GetLayerValueFromID(System.Int32)", {}},
};
} // namespace

std::span<NamedBindingSlot> LayerBindingSlots()
{
    return g_LayerBindings;
}

ScriptingString* LayerMask::LayerToName(int32_t layer)
{
    return g_LayerBindings[kLayerToName].Get<ScriptingString* (*)(int32_t)>()(layer);
}

int32_t LayerMask::NameToLayer(ScriptingString* layerName)
{
    return g_LayerBindings[kNameToLayer].Get<int32_t (*)(BindingString)>()(BindingString{layerName});
}

int32_t LayerMask::GetMask(ScriptingArrayOf<ScriptingString*>* layerNames)
{
    if (layerNames == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    uint32_t mask = 0;
    for (uint64_t i = 0; i < layerNames->length; ++i)
    {
        int32_t layer = NameToLayer((*layerNames)[i]);
        // A name that resolves to 0 adds no bit. The & 31 keeps the shift within the 32-bit mask:
        // layers 8 and 10 give 0x100 | 0x400 = 0x500.
        if (layer != 0)
            mask |= 1u << (static_cast<uint32_t>(layer) & 31u);
    }
    return static_cast<int32_t>(mask);
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id)
{
    return g_LayerBindings[kGetLayerValueFromID].Get<int32_t (*)(int32_t)>()(id);
}

void RegisterLayers(script_runtime::ImageBuilder& image)
{
    // LayerMask is reopened through ClassOf, so it must be registered before this runs;
    // SortingLayer is created here.
    script_runtime::ClassBuilder<LayerMask>(script_runtime::ClassOf<LayerMask>())
        .Method<&LayerMask::LayerToName>("LayerToName")
        .Method<&LayerMask::NameToLayer>("NameToLayer")
        .Method<&LayerMask::GetMask>("GetMask");
    image.Class<SortingLayer, ScriptingObject>("OxlenEngine", "SortingLayer")
        .Method<&SortingLayer::GetLayerValueFromID>("GetLayerValueFromID");
}
} // namespace OxlenEngine
