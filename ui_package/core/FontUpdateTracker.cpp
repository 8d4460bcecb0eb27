/*
 * Forwards a font's texture rebuild to the texts that use the font. TrackText files a text under
 * its current font and hooks the engine event when the first font arrives; the event then enters
 * at RebuildForFont, which looks up the font's list and notifies its texts. UntrackText undoes the
 * filing, again by the text's current font, so a text has to be untracked before its font is
 * changed. The two static lists must stay the same length and order, because one index serves
 * both.
 */
#include "ui_package/core/FontUpdateTracker.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/text/Font.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/Text.h"

namespace UIPackage
{
namespace api = OxlenEngine;

// A linear search by pointer. The null test also covers the callers: before anything is tracked
// they get -1 and do not touch s_TrackedTexts, which is null then too.
int32_t FontUpdateTracker::IndexOf(api::Font* f)
{
    if (s_TrackedFonts == nullptr)
        return -1;
    for (int32_t i = 0; i < s_TrackedFonts->GetCount(); ++i)
        if ((*s_TrackedFonts)[i] == f)
            return i;
    return -1;
}

void FontUpdateTracker::TrackText(Text* t)
{
    api::Font* font = t->get_font();
    if (IsEngineNull(font))
        return;
    // Both lists are made together, so testing one of them is enough.
    if (s_TrackedFonts == nullptr)
    {
        s_TrackedFonts = script_runtime::New<ScriptingList<api::Font*>>();
        s_TrackedTexts = script_runtime::New<ScriptingList<ScriptingList<Text*>*>>();
    }
    int32_t index = IndexOf(font);
    if (index < 0)
    {
        // The flag stays set when the last font is dropped, so tracking a font later does not add
        // a second subscription.
        if (!s_Subscribed)
        {
            // The method is found by its script name, which must match the one given in
            // RegisterFontUpdateTracker. It is static, hence the null target of the delegate.
            ScriptingMethod method =
                ScriptingClassFindMethod(script_runtime::ClassOf<FontUpdateTracker>(), "RebuildForFont", 1);
            api::Font::add_textureRebuilt(static_cast<api::FontTextureRebuiltAction*>(api::Delegate::Create(
                script_runtime::ClassOf<api::FontTextureRebuiltAction>(), nullptr, method)));
            s_Subscribed = true;
        }
        // The count before the two additions is the index that both new entries receive.
        index = s_TrackedFonts->GetCount();
        s_TrackedFonts->Add(font);
        s_TrackedTexts->Add(script_runtime::New<ScriptingList<Text*>>());
    }
    ScriptingList<Text*>* texts = (*s_TrackedTexts)[index];
    for (int32_t i = 0; i < texts->GetCount(); ++i)
        if ((*texts)[i] == t)
            return;
    texts->Add(t);
}

void FontUpdateTracker::UntrackText(Text* t)
{
    api::Font* font = t->get_font();
    const int32_t index = IsEngineNull(font) ? -1 : IndexOf(font);
    if (index < 0)
        return;
    ScriptingList<Text*>* texts = (*s_TrackedTexts)[index];
    for (int32_t i = 0; i < texts->GetCount(); ++i)
        if ((*texts)[i] == t)
        {
            texts->RemoveAt(i);
            break;
        }
    // Removing from both lists at the same index keeps them paired. With fonts A, B and C,
    // dropping B moves C to index 1 in each.
    if (texts->GetCount() == 0)
    {
        s_TrackedFonts->RemoveAt(index);
        s_TrackedTexts->RemoveAt(index);
    }
}

void FontUpdateTracker::RebuildForFont(api::Font* f)
{
    const int32_t index = IndexOf(f);
    if (index < 0)
        return;
    ScriptingList<Text*>* texts = (*s_TrackedTexts)[index];
    // Because the copy is walked, a text untracked during the walk is still notified, and one
    // added meanwhile waits for the next rebuild.
    ScriptingList<Text*>* walk = ListPool<Text*>::Get();
    for (int32_t i = 0; i < texts->GetCount(); ++i)
        walk->Add((*texts)[i]);
    for (int32_t i = 0; i < walk->GetCount(); ++i)
        (*walk)[i]->FontTextureChanged();
    ListPool<Text*>::Release(walk);
}

void RegisterFontUpdateTracker(script_runtime::ImageBuilder& image)
{
    // These statics outlive a script runtime, so pointers into an earlier one are dropped, and
    // clearing the flag lets the new runtime subscribe again.
    FontUpdateTracker::s_TrackedFonts = nullptr;
    FontUpdateTracker::s_TrackedTexts = nullptr;
    FontUpdateTracker::s_Subscribed = false;
    constexpr uint16_t kStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    using T = FontUpdateTracker;
    image
        .Class<T, ScriptingObject>(kUINamespace, "FontUpdateTracker",
                                   kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed)
        .StaticField("s_TrackedFonts", &T::s_TrackedFonts, kStatic)
        .StaticField("s_TrackedTexts", &T::s_TrackedTexts, kStatic)
        .Method<&T::TrackText>("TrackText")
        .Method<&T::UntrackText>("UntrackText")
        .Method<&T::RebuildForFont>("RebuildForFont", kMethodAttributePrivate);
}
} // namespace UIPackage
