#pragma once

namespace SpriteUI
{
// The text field's texts: its look and caret animation names, the caret transition's name, the placeholder
// that makes the text child at Start, the default mask, the caret object's name suffix, and the error of a
// batched field without a batch manager, joined around the field's name.
namespace TextFieldTexts
{
constexpr const char* kStateNames[] = {"Field", "Caret"};
constexpr const char* kCaretTransitionName = "Caret";
constexpr const char* kPlaceholder = "Text";
constexpr const char* kMaskingCharacter = "*";
constexpr const char* kCaretSuffix = " - Caret";
constexpr const char* kNoBatchManagerBefore = "The text field \"";
constexpr const char* kNoBatchManagerAfter =
    "\" is batched without a SpriteBatchManager; its caret is not batched.";
} // namespace TextFieldTexts
} // namespace SpriteUI
