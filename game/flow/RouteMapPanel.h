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
// The travel view's small route map: the entries passed and the current one, the paths between them drawn at
// once, the path of the leg under way drawn as far as the party has come, and the distance line.
struct RouteMapPanel : OxlenEngine::MonoBehaviour
{
    // Its children's children are the map's pieces.
    OxlenEngine::GameObject* mapRoot;
    OxlenEngine::GameObject* pathPrefab;
    SpriteUI::SpriteText* distanceLabel;

    void Refresh();
};

void RegisterRouteMapPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
