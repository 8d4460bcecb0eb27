#pragma once
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "game/screens/ScreenUtilities.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/text/SpriteTextTexts.h"
#include "support/PressableControls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What a player reads on the screen now: every kit label that shows, where it lies on the screen (pixels,
// y up) through the camera that draws its layer, and the control it is the word of; and the faults a player
// would see in them: a label with a placeholder's text, a control's word left empty, a text outside the
// screen or outside its control, a character its font has no glyph for, and two texts drawn over each other.
// A rectangle on the screen, in pixels, y up.
struct ScreenBox
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

struct ShownLabel
{
    SpriteUI::SpriteText* label = nullptr;
    std::string path;
    std::string text;
    OxlenEngine::Camera* camera = nullptr;
    ScreenBox box;
    // The kit sprite of the label's parent object (a button, a field, a panel's frame), when it has one.
    SpriteUI::SpriteRoot* control = nullptr;
    // How much larger than drawn the box is judged: a pixel-perfect text's share of the smallest screen.
    float judgedScale = 1.0f;
};

// The height in pixels of the smallest screen the game is played on (1136 x 640).
inline constexpr float kSmallestScreenHeight = 640.0f;
// How far a text may reach past a rectangle (its glyphs' cells are padded) and how deep two texts may
// touch before they count as drawn over each other, in pixels.
inline constexpr float kLabelSlackPixels = 2.0f;

// Whether the inner rectangle lies within the outer one, up to the slack.
inline bool Within(const ScreenBox& inner, const ScreenBox& outer)
{
    return inner.left >= outer.left - kLabelSlackPixels && inner.bottom >= outer.bottom - kLabelSlackPixels &&
           inner.right <= outer.right + kLabelSlackPixels && inner.top <= outer.top + kLabelSlackPixels;
}

inline OxlenEngine::Vector3 Plus(OxlenEngine::Vector3 a, OxlenEngine::Vector3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The box grown (or shrunk) by the factor about its middle.
inline ScreenBox Scaled(const ScreenBox& box, float factor)
{
    const float middleX = (box.left + box.right) * 0.5f;
    const float middleY = (box.bottom + box.top) * 0.5f;
    return {middleX + (box.left - middleX) * factor, middleY + (box.bottom - middleY) * factor,
            middleX + (box.right - middleX) * factor, middleY + (box.top - middleY) * factor};
}

inline std::string BoxText(const ScreenBox& box)
{
    return "(" + std::to_string(std::lround(box.left)) + ", " + std::to_string(std::lround(box.bottom)) +
           ") to (" + std::to_string(std::lround(box.right)) + ", " + std::to_string(std::lround(box.top)) +
           ")";
}

// The rectangle on the screen between two corners in the object's local space, through the camera.
inline ScreenBox ScreenBoxOf(OxlenEngine::Camera* camera, OxlenEngine::Transform* transform,
                             OxlenEngine::Vector3 topLeft, OxlenEngine::Vector3 bottomRight)
{
    const OxlenEngine::Vector3 a = camera->WorldToScreenPoint(transform->TransformPoint(topLeft));
    const OxlenEngine::Vector3 b = camera->WorldToScreenPoint(transform->TransformPoint(bottomRight));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The live camera that draws the layer last (the one whose picture lies on top); null when none does.
inline OxlenEngine::Camera* CameraDrawingLayer(int32_t layer)
{
    ScriptingArrayOf<OxlenEngine::Camera*>* cameras = OxlenEngine::Camera::get_allCameras();
    OxlenEngine::Camera* drawing = nullptr;
    for (uint64_t index = 0; cameras != nullptr && index < cameras->length; ++index)
    {
        OxlenEngine::Camera* camera = (*cameras)[index];
        if (camera == nullptr || (camera->get_cullingMask() & (1 << layer)) == 0)
            continue;
        if (drawing == nullptr || camera->get_depth() >= drawing->get_depth())
            drawing = camera;
    }
    return drawing;
}

// The kit sprites of the scene, those hidden or clear among them.
inline ScriptingArrayOf<SpriteUI::SpriteRoot*>* KitSprites()
{
    namespace api = OxlenEngine;
    return static_cast<ScriptingArrayOf<SpriteUI::SpriteRoot*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::SpriteRoot>()));
}

// Whether the transform is the outer one or lies below it: the parent walk over the handles the scene gives.
inline bool IsAtOrBelow(OxlenEngine::Transform* inner, OxlenEngine::Transform* outer)
{
    for (OxlenEngine::Transform* at = inner; at != nullptr; at = at->get_parent())
        if (at == outer)
            return true;
    return false;
}

// How much of what the camera draws at the point of the screen (pixels, y up, its depth as the camera sees
// it) shows through the kit sprites drawn nearer there, other than the given object's own and its parents': 1
// where none lies over it, else what each one's clearness lets through, multiplied (a backdrop dims the
// screen below it to its share).
inline float ShareShowingAt(OxlenEngine::Camera* camera, OxlenEngine::Transform* own,
                            OxlenEngine::Vector3 onScreen, ScriptingArrayOf<SpriteUI::SpriteRoot*>* sprites)
{
    namespace api = OxlenEngine;
    float share = 1.0f;
    for (uint64_t index = 0; sprites != nullptr && index < sprites->length; ++index)
    {
        SpriteUI::SpriteRoot* sprite = (*sprites)[index];
        if (sprite == nullptr || !sprite->get_isActiveAndEnabled() || sprite->hidden ||
            sprite->color.a <= 0.0f)
            continue;
        api::Transform* spriteTransform = sprite->get_transform();
        if (camera->WorldToScreenPoint(spriteTransform->TransformPoint(sprite->offset)).z >= onScreen.z)
            continue;
        const ScreenBox box = ScreenBoxOf(camera, spriteTransform, Plus(sprite->offset, sprite->topLeft),
                                          Plus(sprite->offset, sprite->bottomRight));
        if (onScreen.x < box.left || onScreen.x > box.right || onScreen.y < box.bottom ||
            onScreen.y > box.top)
            continue;
        if (!IsAtOrBelow(own, spriteTransform))
            share *= 1.0f - std::min(sprite->color.a, 1.0f);
    }
    return share;
}

// Whether a kit sprite is drawn over the point of the screen (pixels, y up, its depth as the camera sees it),
// nearer the camera than the label there (a backdrop or a panel over it), other than the label's own
// control's or one of its parents'.
inline bool IsCoveredAt(OxlenEngine::Camera* camera, SpriteUI::SpriteText* label,
                        OxlenEngine::Vector3 onScreen, ScriptingArrayOf<SpriteUI::SpriteRoot*>* sprites)
{
    return ShareShowingAt(camera, label->get_transform(), onScreen, sprites) < 1.0f;
}

// The label's middle on the screen, with its depth as the camera sees it.
inline OxlenEngine::Vector3 ScreenMiddle(OxlenEngine::Camera* camera, SpriteUI::SpriteText* label)
{
    return camera->WorldToScreenPoint(label->get_transform()->TransformPoint(
        {(label->topLeft.x + label->bottomRight.x) * 0.5f, (label->topLeft.y + label->bottomRight.y) * 0.5f,
         label->topLeft.z}));
}

// The kit labels a player sees now: on an active object, not hidden, drawn, not clear and not covered.
inline std::vector<ShownLabel> ShownLabels()
{
    namespace api = OxlenEngine;
    std::vector<ShownLabel> shown;
    auto* labels = static_cast<ScriptingArrayOf<SpriteUI::SpriteText*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::SpriteText>()));
    ScriptingArrayOf<SpriteUI::SpriteRoot*>* sprites = KitSprites();
    for (uint64_t index = 0; labels != nullptr && index < labels->length; ++index)
    {
        SpriteUI::SpriteText* label = (*labels)[index];
        if (label == nullptr || !label->get_isActiveAndEnabled() || label->IsHidden() ||
            label->color.a <= 0.0f || label->meshRenderer == nullptr || !label->meshRenderer->get_enabled())
            continue;
        api::GameObject* gameObject = label->get_gameObject();
        api::Camera* camera = CameraDrawingLayer(gameObject->get_layer());
        if (camera == nullptr || IsCoveredAt(camera, label, ScreenMiddle(camera, label), sprites))
            continue;
        ShownLabel entry;
        entry.label = label;
        entry.path = GameObjectPath(gameObject);
        entry.text = label->plainText != nullptr ? Morrowcart::Utf8(label->plainText) : std::string();
        entry.camera = camera;
        const ScreenBox box = ScreenBoxOf(camera, label->get_transform(), label->topLeft, label->bottomRight);
        // A pixel-perfect text keeps its pixels at every screen size: it is judged as the smallest screen the
        // player takes shows it, around its middle.
        const float scale = label->pixelPerfect ? static_cast<float>(IPhoneGetCurrentResolution().height) /
                                                      kSmallestScreenHeight
                                                : 1.0f;
        entry.box = Scaled(box, scale);
        entry.judgedScale = scale;
        if (api::Transform* parent = label->get_transform()->get_parent())
            if (auto* control = parent->get_gameObject()->GetComponent<SpriteUI::SpriteRoot>();
                control != nullptr && control->get_isActiveAndEnabled() && !control->hidden)
                entry.control = control;
        shown.push_back(std::move(entry));
    }
    return shown;
}

// The label among those shown; null when it is not shown.
inline const ShownLabel* ShownLabelOf(const std::vector<ShownLabel>& shown, const SpriteUI::SpriteText* label)
{
    for (const ShownLabel& entry : shown)
        if (entry.label == label)
            return &entry;
    return nullptr;
}

// Whether the text is one a label holds before a behaviour or the content gives it its own: the kit's
// default "Text", that word numbered, or the bare word "Option"; in any case.
inline bool IsPlaceholderText(std::string_view text)
{
    std::string lower;
    for (const char character : text)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(character))));
    const auto bareOrNumbered = [&](std::string_view word)
    {
        if (!lower.starts_with(word))
            return false;
        std::string_view rest = std::string_view(lower).substr(word.size());
        if (rest.empty())
            return true;
        if (rest.front() != ' ')
            return false;
        rest.remove_prefix(1);
        return !rest.empty() &&
               std::all_of(rest.begin(), rest.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    return bareOrNumbered("text") || bareOrNumbered("option");
}

// Whether the label's font has a glyph for every character of its text but the spaces and line breaks (a
// character without one is drawn as nothing).
inline bool FontDrawsEveryCharacter(SpriteUI::SpriteText& label)
{
    if (label.font == nullptr || label.plainText == nullptr)
        return true;
    const char16_t* characters = label.plainText->Characters();
    for (int32_t index = 0; index < label.plainText->length; ++index)
    {
        const char16_t character = characters[index];
        if (character != u' ' && character != u'\n' && character != u'\t' &&
            !label.font->ContainsCharacter(character))
            return false;
    }
    return true;
}

inline bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// A fault a player would see: what it is and the labels' paths (the same on every frame that shows it), and
// the same with the texts shown.
struct LabelFault
{
    std::string where;
    std::string shown;
};

// The faults of the labels shown; none when a player reads them all. A text field's empty text is its
// player's to type.
inline std::vector<LabelFault> LabelFaults(const std::vector<ShownLabel>& shown)
{
    std::vector<LabelFault> faults;
    const ScreenResolution screen = IPhoneGetCurrentResolution();
    const auto add = [&](const std::string& what, const ShownLabel& label, const ShownLabel* other = nullptr)
    {
        LabelFault fault{what + label.path, what + label.path + " \"" + label.text + "\""};
        if (other != nullptr)
        {
            fault.where += " and " + other->path;
            fault.shown += " and " + other->path + " \"" + other->text + "\"";
        }
        faults.push_back(std::move(fault));
    };
    for (const ShownLabel& label : shown)
    {
        if (IsPlaceholderText(label.text))
            add("a placeholder label: ", label);
        else if (label.control != nullptr && IsBlank(label.text) &&
                 OxlenEngine::AsInstanceOf<SpriteUI::UITextField>(label.control) == nullptr)
            add("an empty word on a control: ", label);
        if (IsBlank(label.text))
            continue;
        if (!FontDrawsEveryCharacter(*label.label))
            add("a character its font does not draw: ", label);
        if (!Within(label.box,
                    {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)}))
        {
            add("a text outside the screen: ", label);
            faults.back().shown += " at " + BoxText(label.box);
        }
        else if (label.control != nullptr)
        {
            SpriteUI::SpriteRoot* control = label.control;
            // A slider's sprite is its filled part, as long as its value: its word lies on the whole bar.
            OxlenEngine::Vector3 bottomRight = control->bottomRight;
            if (OxlenEngine::AsInstanceOf<SpriteUI::UISlider>(control) != nullptr)
                bottomRight.x = control->topLeft.x + control->width;
            ScreenBox box =
                ScreenBoxOf(label.camera, control->get_transform(), Plus(control->offset, control->topLeft),
                            Plus(control->offset, bottomRight));
            // A control that a label fitter sizes around its word grows with a pixel-perfect word on the
            // smallest screen: it is judged at the same share.
            if (control->get_gameObject()->GetComponent<Morrowcart::LabelBoxFitter>() != nullptr)
                box = Scaled(box, label.judgedScale);
            // A control without area draws nothing around its text (a popup's holder of its line).
            const bool drawn = box.right > box.left && box.top > box.bottom;
            if (drawn && !Within(label.box, box))
            {
                add("a text outside its control: ", label);
                faults.back().shown += " at " + BoxText(label.box) + ", its control at " + BoxText(box);
            }
        }
    }
    ScriptingArrayOf<SpriteUI::SpriteRoot*>* sprites = KitSprites();
    for (size_t first = 0; first < shown.size(); ++first)
        for (size_t second = first + 1; second < shown.size(); ++second)
        {
            const ShownLabel& a = shown[first];
            const ShownLabel& b = shown[second];
            if (a.camera != b.camera || IsBlank(a.text) || IsBlank(b.text))
                continue;
            const float left = std::max(a.box.left, b.box.left);
            const float bottom = std::max(a.box.bottom, b.box.bottom);
            const float across = std::min(a.box.right, b.box.right) - left;
            const float down = std::min(a.box.top, b.box.top) - bottom;
            if (across <= kLabelSlackPixels || down <= kLabelSlackPixels)
                continue;
            // Where the two meet, the farther one may lie under the nearer one's panel: then only the nearer
            // one shows there.
            const float aDepth = ScreenMiddle(a.camera, a.label).z;
            const float bDepth = ScreenMiddle(b.camera, b.label).z;
            const ShownLabel& farther = aDepth > bDepth ? a : b;
            const OxlenEngine::Vector3 meeting{left + across * 0.5f, bottom + down * 0.5f,
                                               std::max(aDepth, bDepth)};
            if (!IsCoveredAt(farther.camera, farther.label, meeting, sprites))
                add("two labels over each other: ", a, &b);
        }
    return faults;
}

// Where the labels shown lie, to a pixel, with their texts: equal on two looks when nothing moved between.
inline std::string LabelsLook(const std::vector<ShownLabel>& shown)
{
    std::string look;
    for (const ShownLabel& label : shown)
        look += label.path + "|" + label.text + "|" + std::to_string(std::lround(label.box.left)) + "," +
                std::to_string(std::lround(label.box.bottom)) + "," +
                std::to_string(std::lround(label.box.right)) + "," +
                std::to_string(std::lround(label.box.top)) + ";";
    return look;
}

// The faults of the labels a player sees now, one a line with the texts shown; empty when the screen reads as
// it should.
inline std::string LabelFaultsShownNow()
{
    std::string listed;
    for (const LabelFault& fault : LabelFaults(ShownLabels()))
        listed += fault.shown + "\n";
    return listed;
}

// The label faults a walk through the game met, each once (by its scene and labels), with the texts it
// first showed. It reads a screen once it has settled, its labels where the last look found them: a panel
// or a button sliding in passes the screen's edge and the other labels on its way.
class LabelFaultLog
{
public:
    // The faults of the screen not met before on a level, with their texts; none while the screen settles.
    std::vector<std::string> Note(const std::string& level)
    {
        const std::vector<ShownLabel> shown = ShownLabels();
        std::string look = level + "#" + LabelsLook(shown);
        if (look != m_LastLook)
        {
            m_LastLook = std::move(look);
            return {};
        }
        std::vector<std::string> found;
        for (LabelFault& fault : LabelFaults(shown))
            if (m_Met.insert(level + ": " + fault.where).second)
                found.push_back(level + ": " + fault.shown);
        return found;
    }

private:
    std::set<std::string> m_Met;
    std::string m_LastLook;
};
