/*
 * Puts text on a scene's controls and sizes it to their boxes. LabelControls finds a control by
 * its path, hangs a kit label below it and passes that label to FitWordToControl; the other two
 * fitting functions prepare labels whose text comes later, and all three work from the same
 * margin, height share and size range. A word that cannot be placed is skipped, the remaining ones
 * are still labelled, and the result turns false.
 */
#include "tools/datafolder/ControlWords.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/KitFont.h"
#include "tools/datafolder/SceneParts.h"

#include <algorithm>
#include <string>

namespace
{
// The kit label's line height and the margin a word keeps from its control's sides, in world units.
constexpr float kWordLineHeight = 24.0f;
constexpr float kWordMargin = 8.0f;
// The smallest size a word is shrunk to, and the share of its control's height it may take.
constexpr float kSmallestWordHeight = 10.0f;
constexpr float kWordHeightPart = 0.6f;

// Walks up the parents and puts each name in front, so "Back" below "Camp Panel" gives "Camp
// Panel/Back" and a root gives its bare name.
std::string ObjectPath(GameObject& gameObject)
{
    std::string path = gameObject.GetName();
    for (Transform* at = gameObject.GetTransformComponent()->GetParent(); at != nullptr; at = at->GetParent())
        path = std::string(at->GetGameObject()->GetName()) + "/" + path;
    return path;
}

// A partial path must begin at a "/" boundary: "Back" names "Panel/Back" but not "Panel/GoBack",
// where the character before the match is "o".
bool PathNames(const std::string& path, std::string_view names)
{
    return path == names || (path.size() > names.size() && path.ends_with(names) &&
                             path[path.size() - names.size() - 1] == '/');
}

void ReportWordPlace(const ControlWord& word, const char* fault)
{
    ErrorString(Format("The data folder's scene has %s \"%s\" for the word \"%s\"", fault,
                       std::string(word.path).c_str(), std::string(word.word).c_str())
                    .c_str());
}
} // namespace

namespace
{
// The size at which a line of the characters fits the control's width less its margins and its height share,
// at the kit's label size at most and never below the smallest.
float LineSizeFitting(size_t characters, float width, float height)
{
    const float advancePerHeight =
        static_cast<float>(kKitFontCellWidth) / static_cast<float>(kKitFontLineHeight);
    // The height sets the first limit: a control 30 high gives 18, and from 40 upwards the label
    // size of 24 holds.
    float size = std::min(kWordLineHeight, height * kWordHeightPart);
    // An empty word skips the width limit, which would otherwise divide by zero.
    if (characters > 0)
        size = std::min(size,
                        (width - 2.0f * kWordMargin) / (advancePerHeight * static_cast<float>(characters)));
    // Applied last, the smallest size wins over both limits, even where the margins leave no width
    // at all.
    return std::max(size, kSmallestWordHeight);
}
} // namespace

void FitWordToControl(SpriteUI::SpriteText& label, std::string_view word, float width, float height)
{
    label.anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
    label.alignment = SpriteUI::TextAlign::Center;
    label.multiline = false;
    label.characterSize = LineSizeFitting(word.size(), width, height);
    label.text = Morrowcart::NewString(word);
}

void FitNameToControl(SpriteUI::SpriteText& label, size_t characters, float width, float height)
{
    // The empty word sets up the layout and clears the text; its size ignores the width, so the
    // next line replaces it with the size for the expected character count.
    FitWordToControl(label, "", width, height);
    label.characterSize = LineSizeFitting(characters, width, height);
    label.maxWidth = width - 2.0f * kWordMargin;
}

void FitLinesToControl(SpriteUI::SpriteText& label, float width, float height, int lines)
{
    label.anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
    label.alignment = SpriteUI::TextAlign::Center;
    label.multiline = true;
    label.lineSpacing = 1.1f;
    // The line spacing must be set before this, as the size is divided by it. Lines share three
    // quarters of the height (0.6 * 1.25): 100 high with 3 lines gives 75 / 3.3, about 22.7, while
    // one line would give 68 and is held at 24.
    label.characterSize =
        std::clamp(height * kWordHeightPart * 1.25f / (label.lineSpacing * static_cast<float>(lines)),
                   kSmallestWordHeight, kWordLineHeight);
    label.maxWidth = width - 2.0f * kWordMargin;
}

bool LabelControls(DataFolderContent& content, std::vector<GameObject*>& scene,
                   std::span<const ControlWord> words)
{
    bool made = true;
    for (const ControlWord& word : words)
    {
        GameObject* found = nullptr;
        size_t matches = 0;
        // The search runs through the whole scene instead of stopping at the first match, so that
        // an ambiguous path is noticed.
        for (GameObject* gameObject : scene)
            if (PathNames(ObjectPath(*gameObject), word.path))
            {
                found = gameObject;
                ++matches;
            }
        // Exactly one match is needed before found is used; with none it is still null.
        SpriteUI::SpriteControlBase* control =
            matches == 1 ? scene_parts::ScriptObject(*found)->GetComponent<SpriteUI::SpriteControlBase>()
                         : nullptr;
        if (control == nullptr)
        {
            ReportWordPlace(word, matches > 1 ? "more than one object" : "no kit control");
            made = false;
            continue;
        }
        GameObject& labelObject = scene_parts::MakeChild(*found, "Label");
        SpriteUI::SpriteText* label = scene_parts::KitLabel(content, labelObject, {0.0f, 0.0f, -1.0f});
        // The label joins the scene after the search loop has ended, so the vector does not grow
        // while it is being walked. Later words search the added labels too.
        scene.push_back(&labelObject);
        if (label == nullptr)
        {
            made = false;
            continue;
        }
        FitWordToControl(*label, word.word, control->width, control->height);
        // This takes the last entry to be that of the label just made, so no other kit label may
        // be created between KitLabel and here.
        content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    }
    return made;
}
