/*
 * Registers the notice component and its label field with the script image, so the runtime knows
 * both by name.
 */
#include "game/screens/NoticeLabel.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
void RegisterNoticeLabel(script_runtime::ImageBuilder& image)
{
    image.Class<NoticeLabel, OxlenEngine::MonoBehaviour>("", "NoticeLabel")
        .Field<&NoticeLabel::label>("label");
}
} // namespace Morrowcart
