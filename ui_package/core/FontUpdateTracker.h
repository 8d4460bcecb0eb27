#pragma once
#include "Platform/script_runtime/CoreTypes.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Font;
}

namespace UIPackage
{
struct Text;

// Which UI texts draw with which font, so that a dynamic font's texture rebuild reaches every text of that
// font. The fonts and their text lists are two parallel script lists (a handful of fonts; one handle per
// engine object, so fonts compare by identity). The tracker subscribes to the fonts' rebuild event once per
// runtime, so a rebuild reaches each text once.
struct FontUpdateTracker : ScriptingObject
{
    // Statics of the program's data, which the collector scans; the image's registration forgets them.
    static inline ScriptingList<OxlenEngine::Font*>* s_TrackedFonts = nullptr;
    static inline ScriptingList<ScriptingList<Text*>*>* s_TrackedTexts = nullptr;
    static inline bool s_Subscribed = false;

    // Nothing for a text without a font; the text joins its font's list (made on first use) at most once.
    static void TrackText(Text* t);
    // Nothing for a text without a font or a font without a list; the font's entry goes with its last text.
    static void UntrackText(Text* t);
    // Tells every text of the font that its texture changed, over a copy of the font's list: a text that
    // untracks itself meanwhile does not make the walk skip the next one.
    static void RebuildForFont(OxlenEngine::Font* f);

private:
    static int32_t IndexOf(OxlenEngine::Font* f);
};

void RegisterFontUpdateTracker(script_runtime::ImageBuilder& image);
} // namespace UIPackage
