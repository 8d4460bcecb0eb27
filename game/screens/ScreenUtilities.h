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
struct UIScrollList;
} // namespace SpriteUI

namespace Morrowcart
{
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
