#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"

// One installed font as the text system sees it. Texts are empty when the font lacks the attribute.
struct InstalledFontInfo
{
    EngineString name;
    EngineString familyName;
    EngineString styleName;
    // The font's file; empty when it has none or its path does not fit in 256 bytes.
    EngineString filePath;
    bool bold = false;
    bool italic = false;
};

// The installed font of the family that best matches the style; an all-empty record when the family is
// not installed (a font of another family is never answered).
InstalledFontInfo FindInstalledFont(const char* familyName, bool bold, bool italic);

// Every installed font, family by family and name by name.
dynamic_array<InstalledFontInfo> ListInstalledFonts();

// The names the text system tries after its own, ending with a null pointer.
const char* const* GetFallbackFontNames();
