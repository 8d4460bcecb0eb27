#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct UIScrollList;
}

namespace Morrowcart
{
// A screen's page that input scrolls: a changed stored position is applied to the content's local
// position.
struct ScrollPage : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* content;
    OxlenEngine::Vector3 storedPosition;
    bool changed;

    // Applies the stored position while it has changed.
    void Update();
};

// A screen that holds a panel and the kit's scroll list shown on it.
struct ScrollListOwner : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* panel;
    SpriteUI::UIScrollList* list;
};

void RegisterScrollPages(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
