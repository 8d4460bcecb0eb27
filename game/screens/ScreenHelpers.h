#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct UIPanel;
} // namespace SpriteUI

namespace Morrowcart
{
// A label showing, every frame, the design size, the screen's pixel size, the display resolution and the
// world extent the main camera sees.
struct ScreenInfoLabel : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Component* infoTarget;
    SpriteUI::SpriteText* label;
    float designWidth;
    float designHeight;

    // The label on this object; the design size 768 high at the 1280 × 768 aspect of the screen's height.
    void Start();
    void Update();
    // The target's object and all its children activated.
    void ShowTarget();
    void Forget();
};

// Scales the immediate-mode GUI by the scene's GUI scale or a given one.
struct GuiScaling : ScriptingObject
{
    static void ScaleFromScene();
    static void ScaleAtOrigin(float scale);
    // Around the screen's centre, each half an integer division.
    static void ScaleAtCentre(float scale);
};

// A layout area of the screen less the margin on each side (in GUI-scaled units), its contents centred by
// flexible space; EndCentered closes what BeginCentered opened.
struct GuiCentering : ScriptingObject
{
    static void BeginCentered(float margin);
    static void EndCentered();
};

// A button that dismisses its parent panel, brings in one panel, dismisses others and switches objects on
// and off. Its button calls Activate unless the scene named another target or method.
struct PanelSwitchButton : OxlenEngine::MonoBehaviour
{
    SpriteUI::UIPanel* showPanel;
    bool closeParent;
    ScriptingArrayOf<SpriteUI::UIPanel*>* dismissPanels;
    ScriptingArrayOf<OxlenEngine::GameObject*>* activateObjects;
    ScriptingArrayOf<OxlenEngine::GameObject*>* deactivateObjects;

    // closeParent set.
    void Construct();
    void Start();
    void Activate();
    void DismissParent();
    void Forget();
};

// Brings in again the current panel of the panel manager on its object.
struct PanelManagerReopen : OxlenEngine::MonoBehaviour
{
    void Reopen();
};

// Five scene references kept together until Forget clears them.
struct PanelLinks : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Object* linkA;
    OxlenEngine::Object* linkB;
    OxlenEngine::Object* linkC;
    OxlenEngine::Object* linkD;
    OxlenEngine::Object* linkE;

    void Forget();
};

void RegisterScreenHelpers(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
