#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
// Labels that show the control hint for the input device kind the hub reports. On the desktop the hub
// reports kind 0; the family's B, E and F members show nothing for it and keep the label's scene text.
struct ControlHintText : OxlenEngine::MonoBehaviour
{
    bool replaceMarker;

    // The object's label shows the device's hint, its marker replaced when replaceMarker is set.
    void Start();
    // Only the marker's replacement.
    void OnEnable();
};

struct ControlHintTextC : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* label;

    void Start();
};

struct ControlHintTextD : OxlenEngine::MonoBehaviour
{
    void Start();
};

// The members that show nothing for kind 0: a label carrying one keeps its scene text.
struct ControlHintTextB : OxlenEngine::MonoBehaviour
{
};
struct ControlHintTextE : OxlenEngine::MonoBehaviour
{
};
struct ControlHintTextF : OxlenEngine::MonoBehaviour
{
};

void RegisterControlHintTexts(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
