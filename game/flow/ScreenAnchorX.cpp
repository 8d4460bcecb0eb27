/*
 * Places an element horizontally from its design position while the adaptive layout is on. Start
 * measures the width and records that position once; Place computes x from both and from the
 * shared screen values of SceneController, and Replace repeats this for an element that Start has
 * measured.
 */
#include "game/flow/ScreenAnchorX.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kHalfDesignWidth = 512.0f;

// The horizontal extent of the text's mesh measured from its local origin.
float TextWidth(SpriteUI::SpriteText* text)
{
    // Both bounds start at 0, so the origin is always included: vertices from 10 to 50 give 50,
    // not 40, and no vertices give 0.
    ScriptingArrayOf<api::Vector3>* vertices = text->GetMeshVertices();
    float right = 0.0f;
    float left = 0.0f;
    if (vertices != nullptr)
        for (uint64_t i = 0; i < vertices->length; ++i)
        {
            right = std::max(right, (*vertices)[i].x);
            left = std::min(left, (*vertices)[i].x);
        }
    return right - left;
}
} // namespace

void ScreenAnchorX::Start()
{
    // started stays false on both early returns, so later Replace calls do nothing.
    if (hideOnStart)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    if (!SceneController::AdaptiveLayout)
        return;
    if (auto* sprite = get_gameObject()->GetComponent<SpriteUI::SpriteRoot>(); SpriteUI::Exists(sprite))
        width = sprite->width * get_transform()->get_localScale().x;
    else if (auto* text = get_gameObject()->GetComponent<SpriteUI::SpriteText>(); SpriteUI::Exists(text))
        width = TextWidth(text);
    designPosition = get_transform()->get_position();
    started = true;
    Place();
}

void ScreenAnchorX::Place()
{
    if (!SceneController::AdaptiveLayout)
        return;
    // The element's outer edge scales with the screen, its size does not. With a 400, w 100 and a
    // half extent of 640, the right edge 450 maps to 562.5 and x is 512.5; an a of -400 gives
    // -512.5. mirrored swaps which edge is used.
    const float a = designPosition.x;
    const float w = width;
    const float halfExtent = SceneController::ScreenExtent.x * 0.5f;
    float x;
    if (!edgeAnchored)
        x = a * SceneController::WidthScale;
    else if ((a >= 0.0f && !mirrored) || (a < 0.0f && mirrored))
        x = halfExtent * ((a + w * 0.5f) / kHalfDesignWidth) - w * 0.5f;
    else
        x = w * 0.5f + halfExtent * ((a - w * 0.5f) / kHalfDesignWidth);
    api::Transform* transform = get_transform();
    // y and z come from the present position, so moves on those axes survive, while x is computed
    // from the design position and does not drift over repeated calls.
    const api::Vector3 position = transform->get_position();
    transform->set_position({x, position.y, position.z});
}

void ScreenAnchorX::Replace()
{
    if (started)
        Place();
}

void RegisterScreenAnchorX(script_runtime::ImageBuilder& image)
{
    image.Class<ScreenAnchorX, api::MonoBehaviour>("", "ScreenAnchorX")
        .Field<&ScreenAnchorX::edgeAnchored>("edgeAnchored")
        .Field<&ScreenAnchorX::mirrored>("mirrored")
        .Field<&ScreenAnchorX::hideOnStart>("hideOnStart")
        .Field<&ScreenAnchorX::designPosition>("designPosition")
        .Field<&ScreenAnchorX::width>("width")
        .Field<&ScreenAnchorX::started>("started")
        .Method<&ScreenAnchorX::Start>("Start")
        .Method<&ScreenAnchorX::Place>("Place")
        .Method<&ScreenAnchorX::Replace>("Replace");
}
} // namespace Morrowcart
