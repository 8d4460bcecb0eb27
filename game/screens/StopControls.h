#pragma once
#include "script_api/math/Color.h"

#include <cstdint>
#include <string>

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
} // namespace SpriteUI

namespace Morrowcart
{
struct NamedFlagList;

// The stop screens' label colours: usable controls white, unusable ones grey, a shortfall in its own tint.
inline const OxlenEngine::Color kUsableColor{1.0f, 1.0f, 1.0f, 1.0f};
inline const OxlenEngine::Color kShopGrey{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
inline const OxlenEngine::Color kShortfallTint{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};

// The control's label child (its first text among its children) in the colour; a control without one keeps
// its look.
void SetTextChildColor(SpriteUI::SpriteControlBase* control, const OxlenEngine::Color& color);
// The control takes input or not, its label white or grey.
void SetUsable(SpriteUI::SpriteControlBase* control, bool usable);
void SetLabel(SpriteUI::SpriteText* label, const std::string& text);

// The list's set entries on the three buttons, in list order: every button first shows the placeholder and
// takes input as emptyEnabled says; each set entry then names the next button, which takes input as
// entryEnabled says. A fourth set entry logs the error line once; it and any later ones are passed over.
// Without a list every button keeps the placeholder.
void ShowSetFlags(NamedFlagList* list, SpriteUI::SpriteControlBase* const (&buttons)[3], bool emptyEnabled,
                  bool entryEnabled);
} // namespace Morrowcart
