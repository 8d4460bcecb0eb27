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
// A stop panel shown over the screen it dims leaves that screen's controls out of reach while the party
// stays: as its object is enabled, every kit control below the covered objects (hidden ones too) that takes
// input or the keys' focus stops taking them; as it is disabled, or once the party has left the stay while
// the panel is still in view, the controls it switched off take them again, and no other.
struct CoveredControls : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<OxlenEngine::GameObject*>* covered;
    ScriptingList<SpriteUI::SpriteControlBase*>* inputOff;
    ScriptingList<SpriteUI::SpriteControlBase*>* focusOff;

    void OnEnable();
    void OnDisable();
    void Update();

private:
    void Uncover();
};

void RegisterCoveredControls(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
