#pragma once
#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KitInterfaces.h"

#include <cstdint>

// A click target of a test image ("Tests.ClickCounter"): counts the invocations of OnClick and the calls it
// gets as a control's value-changed handler (OnChanged).
struct ClickCounter : OxlenEngine::MonoBehaviour
{
    int32_t clicks;
    int32_t changes;
    void OnClick() { ++clicks; }
    void OnChanged(SpriteUI::IUIObject*) { ++changes; }
};

inline void RegisterClickCounter(script_runtime::ImageBuilder& image)
{
    image.Class<ClickCounter, OxlenEngine::MonoBehaviour>("Tests", "ClickCounter")
        .Field<&ClickCounter::clicks>("clicks")
        .Field<&ClickCounter::changes>("changes")
        .Method<&ClickCounter::OnClick>("OnClick")
        .Method<&ClickCounter::OnChanged>("OnChanged");
}
