#pragma once

// The texts of the scroll list.
namespace SpriteUI::ListTexts
{
// The name of the object the list parents its items under.
inline constexpr const char* kContentRootName = "Content Root";
// The warning of an object added as an item that has no item component: these three texts around the
// object's name and the list's name.
inline constexpr const char* kNoItemBefore = "The object \"";
inline constexpr const char* kNoItemBetween = "\" has no list item component; the scroll list \"";
inline constexpr const char* kNoItemAfter = "\" does not add it.";
} // namespace SpriteUI::ListTexts
