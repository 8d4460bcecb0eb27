/*
 * Moves a page's content to its stored scroll position on the updates where the changed flag is
 * set, and registers the page and the scroll list's owner with the script runtime.
 */
#include "game/screens/ScrollPage.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIScrollList.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void ScrollPage::Update()
{
    // The flag is only read here, so while it stays set the position is written again on each
    // update.
    if (!changed)
        return;
    Required(content)->get_transform()->set_localPosition(storedPosition);
}

void RegisterScrollPages(script_runtime::ImageBuilder& image)
{
    image.Class<ScrollPage, api::MonoBehaviour>("", "ScrollPage")
        .Field<&ScrollPage::content>("content")
        .Field<&ScrollPage::storedPosition>("storedPosition")
        .Field<&ScrollPage::changed>("changed")
        .Method<&ScrollPage::Update>("Update");
    image.Class<ScrollListOwner, api::MonoBehaviour>("", "ScrollListOwner")
        .Field<&ScrollListOwner::panel>("panel")
        .Field<&ScrollListOwner::list>("list");
}
} // namespace Morrowcart
