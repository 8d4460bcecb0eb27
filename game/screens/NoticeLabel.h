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
// The component of the notice prefab: the label a notice shows on.
struct NoticeLabel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* label;
};

void RegisterNoticeLabel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
