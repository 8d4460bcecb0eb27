#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
}

namespace Morrowcart
{
// A panel shown over a screen it dims leaves that screen's controls out of reach while it shows: as its
// object is enabled, every kit control below the covered objects (hidden ones too) that takes input or the
// keys' focus stops taking them; as it is disabled, the controls it switched off take them again, and no
// other.
struct CoveredControls : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<OxlenEngine::GameObject*>* covered;
    ScriptingList<SpriteUI::SpriteControlBase*>* inputOff;
    ScriptingList<SpriteUI::SpriteControlBase*>* focusOff;

    void OnEnable();
    void OnDisable();
};

void RegisterCoveredControls(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
