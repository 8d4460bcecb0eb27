#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
struct UIButton;
struct UIScrollList;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// Grows a kit control's box around its text once, with room for two caps at its bottom when both are set,
// then adds the control's parent to the scroll list.
struct LabelBoxFitter : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteControlBase* control;
    SpriteUI::SpriteText* label;
    float margin;
    float capSpace;
    bool fixedHeight;
    bool fixedWidth;
    OxlenEngine::Component* capA;
    OxlenEngine::Component* capB;
    SpriteUI::UIScrollList* list;
    bool done;

    // Margin 30, cap space 90.
    void Construct();
    void Start();
    void Update();
    void Forget();
};

// One page of the info pages: its title and its text.
struct InfoEntry : ScriptingObject
{
    ScriptingString* title;
    ScriptingString* text;
};

// A row of buttons over seven text pages: each button shows its page's text in the panel.
struct InfoPages : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kHandlerCount = 8;

    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* panel;
    SpriteUI::SpriteText* bodyText;
    ScriptingArrayOf<SpriteUI::UIButton*>* buttons;
    ScriptingList<InfoEntry*>* entries;

    // Button i calls ShowEntry<i> on this behaviour; the seven entries made from their texts.
    void Start();
    // The panel shown through the switcher with the entry's text (holding the keys' focus as it opens); an
    // index without an entry keeps the text.
    void Show(int32_t index);
    template <int32_t Index> void SelectHandler() { Show(Index); }
};

// Gives the kit's keyboard focus to the text field on its object when it starts.
struct FocusOnStart : OxlenEngine::MonoBehaviour
{
    void Start();
};

// Raises its object to half the screen's height while any kit control has the keyboard focus.
struct FocusLift : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Vector3 homePosition;
    OxlenEngine::Vector3 liftedPosition;

    void Start();
    void Update();
};

// Faces the way the target faces, turned further by the Euler offset.
struct FacingBillboard : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Component* target;
    OxlenEngine::Vector3 eulerOffset;

    void Update();
};

// A diagnostic label: the world point of the screen's top-right corner and a running histogram of nine random
// buckets a frame.
struct ScreenInfoOverlay : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* label;
    ScriptingArrayOf<int32_t>* histogram;
    int32_t bucketCount;
    ScriptingString* baseText;

    // Ten buckets.
    void Construct();
    void Awake();
    void Start();
    void Update();
    void Forget();
};

void RegisterScreenUtilities(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
