/*
 * Builds a showcase of UI controls as live objects, then hands them to the scene and shared asset
 * lists it is given. One builder object is shared by the whole run: its methods create game
 * objects, attach script behaviours to them by class name, and record every object made and
 * whether anything failed. A control's objects and behaviours come first; the references between
 * them are filled in last, and only when the parts they need exist. Failures do not stop the build
 * but are gathered in one flag, read at the end, so the scene receives either all the game objects
 * or none. The texture, sprite and other assets go to the shared list before that check.
 */
#include "tools/datafolder/ShowcaseControlsScene.h"

#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/sprites/Sprites.h"
#include "script_api/text/Font.h"
#include "tools/datafolder/CodeTexture.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/ShowcaseAnimatedButton.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/controls/Button.h"
#include "ui_package/controls/Dropdown.h"
#include "ui_package/controls/InputField.h"
#include "ui_package/controls/ScrollRect.h"
#include "ui_package/controls/Scrollbar.h"
#include "ui_package/controls/Slider.h"
#include "ui_package/controls/Toggle.h"
#include "ui_package/core/Text.h"
#include "ui_package/effects/MeshEffects.h"
#include "ui_package/images/Image.h"
#include "ui_package/layout/CanvasScaler.h"
#include "ui_package/layout/LayoutElement.h"
#include "ui_package/layout/LayoutGroup.h"

#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

constexpr int32_t kButtonSpriteSide = 16;

// Script fields such as an image's sprite hold script-side objects, not native pointers, so a
// native object has to pass through its wrapper before it can be assigned to one. The two
// functions below do the same for fonts and rects.
api::Sprite* SpriteHandleOf(Sprite& sprite)
{
    return static_cast<api::Sprite*>(GetOrCreateScriptingWrapper(&sprite));
}

api::Font* FontHandleOf(Font& font)
{
    return static_cast<api::Font*>(GetOrCreateScriptingWrapper(&font));
}

// The cast is unchecked: the object must have been created with "RectTransform". The event
// system's object, made with a plain "Transform", must not be passed here or to RectOf.
api::RectTransform* RectHandleOf(GameObject& gameObject)
{
    return static_cast<api::RectTransform*>(GetOrCreateScriptingWrapper(gameObject.GetTransformComponent()));
}

RectTransform& RectOf(GameObject& gameObject)
{
    return static_cast<RectTransform&>(*gameObject.GetTransformComponent());
}

// The rect fills its parent, less the insets on its left, right, bottom and top.
void Stretch(GameObject& gameObject, float left, float right, float bottom, float top)
{
    // With the anchors on the parent's corners the size delta is added to the parent's size, so
    // insets count as negative. The shift by half their difference assumes a centred pivot.
    // Example: a right inset of 16 in a parent 140 wide gives a delta of -16 and a shift of -8, a
    // rect 124 wide from -70 to 54 about the parent's centre.
    RectTransform& rect = RectOf(gameObject);
    rect.SetAnchorMin(Vector2f(0.0f, 0.0f));
    rect.SetAnchorMax(Vector2f(1.0f, 1.0f));
    rect.SetSizeDelta(Vector2f(-(left + right), -(bottom + top)));
    rect.SetAnchoredPosition(Vector2f((left - right) / 2.0f, (bottom - top) / 2.0f));
}

// The rect spans its parent's width and hangs, of the height, the gap below the parent's height share.
void HangAcross(GameObject& gameObject, float share, float gap, float height)
{
    // Both anchors lie on one horizontal line, so the size delta's height is the real height,
    // while its width of 0 means the parent's width. The pivot on the top edge makes the position
    // place that edge: share 0 with gap 2 starts the rect 2 below the parent's bottom, share 1
    // with gap 0 starts it at the parent's top.
    RectTransform& rect = RectOf(gameObject);
    rect.SetAnchorMin(Vector2f(0.0f, share));
    rect.SetAnchorMax(Vector2f(1.0f, share));
    rect.SetPivot(Vector2f(0.5f, 1.0f));
    rect.SetSizeDelta(Vector2f(0.0f, height));
    rect.SetAnchoredPosition(Vector2f(0.0f, -gap));
}

// Copies channel for channel, without scaling; both types hold floats in the same order.
api::Color ScriptColor(const ColorRGBA& colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
}

// The scene's objects and their behaviours' script assets, gathered while they are made.
struct ControlsUnderConstruction
{
    // Passed to each AddScriptBehaviour call. Its sharedAssets list also takes the animator
    // controller and clips, and is emptied into the shared assets at the end of
    // AddShowcaseControls.
    DataFolderContent behaviours;
    // In order of creation, so a parent stands before its children. Objects not made by MakeRect,
    // such as the canvas, have to be pushed by hand or they never reach the scene.
    std::vector<GameObject*> gameObjects;
    // Only ever goes from true to false. That lets the methods below return early on a null
    // behaviour without reporting it: Add has already cleared the flag.
    bool complete = true;

    // The class name decides what is attached; T only decides how the result is seen, and nothing
    // checks that the two agree. Where no field of the class is set, the base UIBehaviour serves
    // as T, as for "RectMask2D". Returns null on failure, which callers must test before they
    // touch a field.
    template <typename T> T* Add(GameObject& gameObject, const char* namespaceName, const char* className)
    {
        auto* instance = static_cast<T*>(AddScriptBehaviour(
            behaviours, gameObject, UIPackage::kUIPackageImageName, namespaceName, className));
        complete = complete && instance != nullptr;
        return instance;
    }

    // A rect of the size whose centre lies at the place in its parent's centred space.
    GameObject& MakeRect(const char* name, GameObject* parent, float x, float y, float width, float height,
                         bool drawn)
    {
        // The null pointer ends the list of component names. Objects that show an image or text
        // ask for a CanvasRenderer; those that only group or place others do without.
        GameObject& gameObject = drawn ? CreateGameObject(name, "RectTransform", "CanvasRenderer", nullptr)
                                       : CreateGameObject(name, "RectTransform", nullptr);
        auto& rect = static_cast<RectTransform&>(*gameObject.GetTransformComponent());
        // The parent comes before the anchors, size and position, since those are relative to it
        // and replace whatever values the reparenting leaves in the rect.
        if (parent != nullptr)
            rect.SetParent(parent->GetTransformComponent(), kWorldPositionStays);
        rect.SetAnchorMin(Vector2f(0.5f, 0.5f));
        rect.SetAnchorMax(Vector2f(0.5f, 0.5f));
        rect.SetSizeDelta(Vector2f(width, height));
        rect.SetAnchoredPosition(Vector2f(x, y));
        gameObjects.push_back(&gameObject);
        return gameObject;
    }

    // With a null sprite the image stays a plain rectangle of the colour. With one it is drawn
    // sliced, which relies on the border set in MakeButtonSprite. Returns null if the behaviour
    // could not be added.
    UIPackage::Image* MakeImage(GameObject& gameObject, const ColorRGBA& colour, Sprite* sprite)
    {
        auto* image = Add<UIPackage::Image>(gameObject, UIPackage::kUINamespace, "Image");
        if (image == nullptr)
            return nullptr;
        image->m_Color = ScriptColor(colour);
        if (sprite != nullptr)
        {
            image->m_Sprite = SpriteHandleOf(*sprite);
            image->m_Type = UIPackage::Image::Type::Sliced;
        }
        return image;
    }

    // The size the panel's layout group gives the control.
    void SizeInLayout(GameObject& gameObject, const ShowcaseControlRect& place)
    {
        auto* element = Add<UIPackage::LayoutElement>(gameObject, UIPackage::kUINamespace, "LayoutElement");
        if (element == nullptr)
            return;
        // Only the size of the place is read. Its x and y play no part, which is why the list's
        // buttons can pass zeros for them.
        element->m_PreferredWidth = place.width;
        element->m_PreferredHeight = place.height;
    }

    // The label "Label" filling the button, its text centred in the font.
    void MakeButtonLabel(GameObject& buttonObject, const ShowcaseControlRect& place, Font* font,
                         const char* text)
    {
        GameObject& labelObject =
            MakeRect("Label", &buttonObject, 0.0f, 0.0f, place.width, place.height, true);
        MakeLabel(labelObject, font, text, kShowcaseLabelColour);
    }

    // The animated button: the animation transition sets its animator's triggers, whose states' clips scale
    // it and colour its image.
    void MakeAnimatedButton(GameObject& panel, Sprite* sprite, Font* font)
    {
        const ShowcaseControlRect& place = kShowcaseAnimatedButtonRect;
        // The place is in canvas coordinates and the panel's children are placed from its centre,
        // so the panel's centre is taken off. This button is row 2: its centre lies at y 27.5 on
        // the canvas, the panel's at 30, which gives an offset of -2.5.
        GameObject& buttonObject =
            MakeRect("Showcase Animated Button", &panel, place.x - kShowcaseControlsPanel.x,
                     place.y - kShowcaseControlsPanel.y, place.width, place.height, true);
        // Starts in the colour of the first look, "Normal", so the image agrees with that state
        // before the animator has run.
        UIPackage::Image* image = MakeImage(buttonObject, kShowcaseAnimatedLooks[0].colour, sprite);
        SizeInLayout(buttonObject, place);
        auto* button = Add<UIPackage::Button>(buttonObject, UIPackage::kUINamespace, "Button");
        MakeButtonLabel(buttonObject, place, font, kShowcaseAnimatedLabel);
        // The controller is built from the instance id of the image's script, which is read from
        // the native behaviour behind the script object. The image must therefore exist before the
        // controller is made.
        auto* imageBehaviour = image != nullptr ? ScriptingObjectToObject<MonoBehaviour>(image) : nullptr;
        auto* animator = static_cast<Animator*>(AddComponentByName(buttonObject, "Animator", nullptr));
        if (button == nullptr || imageBehaviour == nullptr || animator == nullptr)
        {
            // Set by hand because the animator does not come from Add, so its failure would
            // otherwise go unnoticed. The same holds for the controller below.
            complete = false;
            return;
        }
        const ShowcaseAnimatedController made =
            MakeShowcaseAnimatedController(imageBehaviour->GetScriptInstanceID());
        if (made.controller == nullptr)
        {
            complete = false;
            return;
        }
        animator->SetRuntimeAnimatorController(made.controller);
        // The animator refers to the controller, and the controller's states to the clips, so all
        // of them have to be listed among the shared assets as well.
        behaviours.sharedAssets.push_back(made.controller);
        behaviours.sharedAssets.insert(behaviours.sharedAssets.end(), made.clips.begin(), made.clips.end());
        button->m_TargetGraphic = image;
        button->m_Transition = UIPackage::Selectable::Transition::Animation;
    }

    // A toggle of the panel's group, its background the target graphic, its check mark its graphic.
    void MakeToggle(const char* name, GameObject& panel, const ShowcaseControlRect& place, bool on,
                    UIPackage::ToggleGroup* group)
    {
        GameObject& toggleObject =
            MakeRect(name, &panel, place.x - kShowcaseControlsPanel.x, place.y - kShowcaseControlsPanel.y,
                     place.width, place.height, true);
        UIPackage::Image* background = MakeImage(toggleObject, kShowcaseToggleColour, nullptr);
        SizeInLayout(toggleObject, place);
        // The offset runs from the toggle's centre. In a toggle 160 wide, -56 with a side of 24
        // puts the mark between -68 and -44, which is 12 in from the left edge at -80.
        GameObject& check = MakeRect("Check", &toggleObject, kShowcaseCheckOffset, 0.0f, kShowcaseCheckSide,
                                     kShowcaseCheckSide, true);
        UIPackage::Image* checkImage = MakeImage(check, kShowcaseCheckColour, nullptr);
        auto* toggle = Add<UIPackage::Toggle>(toggleObject, UIPackage::kUINamespace, "Toggle");
        // The group is not tested here: a null one is assigned as it is, and AddShowcaseControls
        // then returns false.
        if (toggle == nullptr || background == nullptr || checkImage == nullptr)
            return;
        toggle->m_TargetGraphic = background;
        toggle->graphic = checkImage;
        toggle->m_Group = group;
        toggle->m_IsOn = on;
    }

    // The scroll view: a background, a clipping viewport with the column of buttons, and the vertical
    // scrollbar along its right edge.
    void MakeScrollView(GameObject& canvasObject)
    {
        const ShowcaseControlRect& place = kShowcaseScrollViewRect;
        GameObject& root = MakeRect("Showcase Scroll View", &canvasObject, place.x, place.y, place.width,
                                    place.height, true);
        MakeImage(root, kShowcaseScrollBackground, nullptr);
        auto* view = Add<UIPackage::ScrollRect>(root, UIPackage::kUINamespace, "ScrollRect");
        // The zero size and place are placeholders, since Stretch sets the anchors, size and
        // position anew. The same pattern recurs for the stretched rects below.
        GameObject& viewport = MakeRect("Viewport", &root, 0.0f, 0.0f, 0.0f, 0.0f, false);
        Stretch(viewport, 0.0f, kShowcaseScrollbarWidth, 0.0f, 0.0f);
        Add<UIPackage::UIBehaviour>(viewport, UIPackage::kUINamespace, "RectMask2D");

        // Twenty buttons and the nineteen gaps between them: 20 * 30 + 19 * 10 = 790. The view is
        // 160 high, so 630 of the column lies out of sight at a time. The width, 140 - 16 = 124,
        // equals the viewport's.
        constexpr float kContentHeight = kShowcaseListButtonCount * kShowcaseListButtonHeight +
                                         (kShowcaseListButtonCount - 1) * kShowcaseListSpacing;
        constexpr float kContentWidth = kShowcaseScrollViewRect.width - kShowcaseScrollbarWidth;
        GameObject& content =
            MakeRect("Content", &viewport, 0.0f, 0.0f, kContentWidth, kContentHeight, false);
        RectTransform& contentRect = RectOf(content);
        // Anchors and pivot all sit at the top centre, so position 0 lays the content's top edge
        // on the viewport's top and the column starts at its first button.
        contentRect.SetAnchorMin(Vector2f(0.5f, 1.0f));
        contentRect.SetAnchorMax(Vector2f(0.5f, 1.0f));
        contentRect.SetPivot(Vector2f(0.5f, 1.0f));
        contentRect.SetAnchoredPosition(Vector2f(0.0f, 0.0f));
        if (auto* column =
                Add<UIPackage::VerticalLayoutGroup>(content, UIPackage::kUINamespace, "VerticalLayoutGroup"))
        {
            column->m_Spacing = kShowcaseListSpacing;
            // The buttons keep their preferred height; surplus height is not shared out among
            // them.
            column->m_ChildForceExpandHeight = false;
        }
        for (int32_t i = 0; i < kShowcaseListButtonCount; ++i)
        {
            const std::string name = "Showcase List Button " + std::to_string(i + 1);
            // Every button is made at the same place; the content's layout group spreads them.
            // With 30 for a button and 10 for a gap, the tops lie 40 apart, the last one 760 below
            // the content's top.
            GameObject& buttonObject =
                MakeRect(name.c_str(), &content, 0.0f, 0.0f, kContentWidth, kShowcaseListButtonHeight, true);
            UIPackage::Image* image = MakeImage(buttonObject, kShowcaseListColours[i % 2], nullptr);
            SizeInLayout(buttonObject,
                         ShowcaseControlRect{0.0f, 0.0f, kContentWidth, kShowcaseListButtonHeight});
            auto* button = Add<UIPackage::Button>(buttonObject, UIPackage::kUINamespace, "Button");
            if (button != nullptr && image != nullptr)
                button->m_TargetGraphic = image;
        }

        GameObject& barObject = MakeRect("Showcase Scrollbar", &root, 0.0f, 0.0f, 0.0f, 0.0f, true);
        // The left inset takes all but the bar's own width: 140 - 16 = 124, leaving the strip from
        // 54 to 70 about the view's centre. That is exactly what the viewport's right inset left
        // free.
        Stretch(barObject, place.width - kShowcaseScrollbarWidth, 0.0f, 0.0f, 0.0f);
        MakeImage(barObject, kShowcaseScrollBackground, nullptr);
        GameObject& slidingArea = MakeRect("Sliding Area", &barObject, 0.0f, 0.0f, 0.0f, 0.0f, false);
        Stretch(slidingArea, 0.0f, 0.0f, 0.0f, 0.0f);
        GameObject& handle = MakeRect("Handle", &slidingArea, 0.0f, 0.0f, 0.0f, 0.0f, true);
        Stretch(handle, 0.0f, 0.0f, 0.0f, 0.0f);
        UIPackage::Image* handleImage = MakeImage(handle, kShowcaseScrollHandleColour, nullptr);
        auto* bar = Add<UIPackage::Scrollbar>(barObject, UIPackage::kUINamespace, "Scrollbar");
        // The references are set together or not at all. Backgrounds whose result is not kept need
        // no test here, as a failed one has already cleared the flag.
        if (view == nullptr || bar == nullptr || handleImage == nullptr)
            return;
        bar->m_HandleRect = RectHandleOf(handle);
        bar->m_Direction = UIPackage::Scrollbar::Direction::BottomToTop;
        bar->m_TargetGraphic = handleImage;
        view->m_Content = RectHandleOf(content);
        view->m_Viewport = RectHandleOf(viewport);
        // The content is as wide as the viewport, so there is nothing to scroll sideways.
        view->m_Horizontal = false;
        view->m_VerticalScrollbar = bar;
    }

    // A text of the font in the colour, centred in its rect.
    UIPackage::Text* MakeLabel(GameObject& gameObject, Font* font, const char* text, const ColorRGBA& colour)
    {
        auto* label = Add<UIPackage::Text>(gameObject, UIPackage::kUINamespace, "Text");
        if (label == nullptr)
            return nullptr;
        label->m_Color = ScriptColor(colour);
        label->m_Text = script_runtime::NewStringFromUtf8(text);
        label->m_FontData->m_Font = font != nullptr ? FontHandleOf(*font) : nullptr;
        label->m_FontData->m_FontSize = kShowcaseLabelSize;
        label->m_FontData->m_Alignment = api::TextAnchor::MiddleCenter;
        return label;
    }

    // The dropdown at the panel's top: its background, its caption with a shadow, and its inactive template
    // of a list background, a content rect from the list's top and one item toggle with its label.
    void MakeDropdown(GameObject& panel, Font* font)
    {
        const ShowcaseControlRect& place = kShowcaseDropdownRect;
        GameObject& root = MakeRect("Showcase Dropdown", &panel, place.x - kShowcaseControlsPanel.x,
                                    place.y - kShowcaseControlsPanel.y, place.width, place.height, true);
        UIPackage::Image* background = MakeImage(root, kShowcaseDropdownColour, nullptr);
        SizeInLayout(root, place);
        GameObject& captionObject = MakeRect("Label", &root, 0.0f, 0.0f, 0.0f, 0.0f, true);
        Stretch(captionObject, 0.0f, 0.0f, 0.0f, 0.0f);
        // The caption starts with the first option, "Alpha", before the dropdown itself exists.
        UIPackage::Text* caption =
            MakeLabel(captionObject, font, kShowcaseDropdownOptions[0], kShowcaseLabelColour);
        if (auto* shadow = Add<UIPackage::Shadow>(captionObject, UIPackage::kUINamespace, "Shadow"))
        {
            shadow->m_EffectColor = ScriptColor(kShowcaseCaptionShadowColour);
            shadow->m_EffectDistance = {kShowcaseCaptionShadowDistance, -kShowcaseCaptionShadowDistance};
        }

        constexpr float kOptionCount = std::size(kShowcaseDropdownOptions);
        // Room for every option and an inset at both ends: 30 * 3 + 2 * 5 = 100. The count comes
        // from the array, so another option makes the list higher without a change here.
        constexpr float kListHeight =
            kShowcaseDropdownItemHeight * kOptionCount + 2.0f * kShowcaseDropdownItemInset;
        GameObject& templateObject = MakeRect("Template", &root, 0.0f, 0.0f, 0.0f, kListHeight, true);
        // The dropdown's bottom edge is at y 100 on the canvas, so the list runs from 98 down to
        // -2.
        HangAcross(templateObject, 0.0f, kShowcaseListGap, kListHeight);
        MakeImage(templateObject, kShowcaseDropdownListColour, nullptr);
        // The content is sized for the single template item, 30 + 2 * 5 = 40, not for the whole
        // list.
        constexpr float kContentHeight = kShowcaseDropdownItemHeight + 2.0f * kShowcaseDropdownItemInset;
        GameObject& content = MakeRect("Content", &templateObject, 0.0f, 0.0f, 0.0f, kContentHeight, false);
        HangAcross(content, 1.0f, 0.0f, kContentHeight);
        GameObject& item = MakeRect("Item", &content, 0.0f, 0.0f, 0.0f, kShowcaseDropdownItemHeight, true);
        RectTransform& itemRect = RectOf(item);
        // Anchored across the content's middle, so the item stretches in width only. In a content
        // 160 wide it becomes 150, and its 30 centred in 40 leave the inset of 5 on each side.
        itemRect.SetAnchorMin(Vector2f(0.0f, 0.5f));
        itemRect.SetAnchorMax(Vector2f(1.0f, 0.5f));
        itemRect.SetSizeDelta(Vector2f(-2.0f * kShowcaseDropdownItemInset, kShowcaseDropdownItemHeight));
        UIPackage::Image* itemBackground = MakeImage(item, kShowcaseDropdownItemColour, nullptr);
        GameObject& itemLabelObject = MakeRect("Item Label", &item, 0.0f, 0.0f, 0.0f, 0.0f, true);
        Stretch(itemLabelObject, 0.0f, 0.0f, 0.0f, 0.0f);
        // Empty in the template; the dropdown gets this text as its item text and holds the option
        // names in its own list.
        UIPackage::Text* itemLabel = MakeLabel(itemLabelObject, font, "", kShowcaseLabelColour);
        auto* itemToggle = Add<UIPackage::Toggle>(item, UIPackage::kUINamespace, "Toggle");
        // Comes after all the template's children and behaviours are in place. Being inactive does
        // not drop it: it stays in gameObjects and is added to the scene like the rest.
        templateObject.Deactivate(kDeactivateNormal);

        auto* dropdown = Add<UIPackage::Dropdown>(root, UIPackage::kUINamespace, "Dropdown");
        if (dropdown == nullptr || background == nullptr || itemToggle == nullptr ||
            itemBackground == nullptr)
            return;
        itemToggle->m_TargetGraphic = itemBackground;
        dropdown->m_TargetGraphic = background;
        dropdown->m_Template = RectHandleOf(templateObject);
        dropdown->m_CaptionText = caption;
        dropdown->m_ItemText = itemLabel;
        // Each option needs its own OptionData object. They are appended to the list the dropdown
        // already holds, in the array's order.
        for (const char* text : kShowcaseDropdownOptions)
        {
            auto* option = script_runtime::New<UIPackage::OptionData>();
            option->ConstructWithText(script_runtime::NewStringFromUtf8(text));
            dropdown->m_Options->m_Options->Add(option);
        }
    }

    // The slider: a track, a fill area with the fill and a handle area with the handle, each filling the
    // track.
    void MakeSlider(GameObject& canvasObject)
    {
        const ShowcaseControlRect& place = kShowcaseSliderRect;
        GameObject& root =
            MakeRect("Showcase Slider", &canvasObject, place.x, place.y, place.width, place.height, false);
        GameObject& track = MakeRect("Background", &root, 0.0f, 0.0f, 0.0f, 0.0f, true);
        Stretch(track, 0.0f, 0.0f, 0.0f, 0.0f);
        MakeImage(track, kShowcaseSliderTrackColour, nullptr);
        GameObject& fillArea = MakeRect("Fill Area", &root, 0.0f, 0.0f, 0.0f, 0.0f, false);
        Stretch(fillArea, 0.0f, 0.0f, 0.0f, 0.0f);
        GameObject& fill = MakeRect("Fill", &fillArea, 0.0f, 0.0f, 0.0f, 0.0f, true);
        Stretch(fill, 0.0f, 0.0f, 0.0f, 0.0f);
        MakeImage(fill, kShowcaseSliderFillColour, nullptr);
        GameObject& handleArea = MakeRect("Handle Slide Area", &root, 0.0f, 0.0f, 0.0f, 0.0f, false);
        Stretch(handleArea, 0.0f, 0.0f, 0.0f, 0.0f);
        GameObject& handle =
            MakeRect("Handle", &handleArea, 0.0f, 0.0f, kShowcaseSliderHandleWidth, place.height, true);
        // Height 0 here means as high as the span of the anchors. With the centred anchors from
        // MakeRect that span is nil; once the anchors run over the handle area's height, the
        // handle is as high as the area, 20, where a delta of 20 would make it 40.
        RectOf(handle).SetSizeDelta(Vector2f(kShowcaseSliderHandleWidth, 0.0f));
        UIPackage::Image* handleImage = MakeImage(handle, kShowcaseSliderHandleColour, nullptr);
        auto* slider = Add<UIPackage::Slider>(root, UIPackage::kUINamespace, "Slider");
        if (slider == nullptr || handleImage == nullptr)
            return;
        slider->m_FillRect = RectHandleOf(fill);
        slider->m_HandleRect = RectHandleOf(handle);
        slider->m_TargetGraphic = handleImage;
        // On a track 160 wide, 0.25 stands for a fill of 40, with the handle's centre 40 left of
        // the slider's centre.
        slider->m_Value = kShowcaseSliderValue;
    }

    // A text of the font in the colour, inset in its parent, its first line at the middle left.
    UIPackage::Text* MakeFieldText(const char* name, GameObject& parent, Font* font, const ColorRGBA& colour,
                                   const char* text)
    {
        GameObject& textObject = MakeRect(name, &parent, 0.0f, 0.0f, 0.0f, 0.0f, true);
        Stretch(textObject, kShowcaseInputFieldInset, kShowcaseInputFieldInset, 0.0f, 0.0f);
        auto* label = Add<UIPackage::Text>(textObject, UIPackage::kUINamespace, "Text");
        if (label == nullptr)
            return nullptr;
        label->m_Color = ScriptColor(colour);
        label->m_Text = script_runtime::NewStringFromUtf8(text);
        label->m_FontData->m_Font = font != nullptr ? FontHandleOf(*font) : nullptr;
        label->m_FontData->m_FontSize = kShowcaseInputFieldTextSize;
        label->m_FontData->m_Alignment = api::TextAnchor::MiddleLeft;
        return label;
    }

    // The input field: its background is its target graphic, its text and placeholder its children.
    void MakeInputField(GameObject& canvasObject, Font* font)
    {
        const ShowcaseControlRect& place = kShowcaseInputFieldRect;
        GameObject& root = MakeRect("Showcase Input Field", &canvasObject, place.x, place.y, place.width,
                                    place.height, true);
        UIPackage::Image* background = MakeImage(root, kShowcaseInputFieldColour, nullptr);
        // Made before the text, so that the text is the later sibling and is drawn over it.
        UIPackage::Text* placeholder = MakeFieldText(
            "Placeholder", root, font, kShowcaseInputFieldPlaceholderColour, kShowcaseInputFieldPlaceholder);
        UIPackage::Text* text = MakeFieldText("Text", root, font, kShowcaseInputFieldTextColour, "");
        auto* field = Add<UIPackage::InputField>(root, UIPackage::kUINamespace, "InputField");
        if (field == nullptr || background == nullptr || placeholder == nullptr || text == nullptr)
            return;
        field->m_TargetGraphic = background;
        field->m_TextComponent = text;
        field->m_Placeholder = placeholder;
        field->m_CharacterLimit = kShowcaseInputFieldLimit;
    }
};

// White inside a darker border of kShowcaseButtonBorder pixels.
ColorRGBA32 ButtonSpritePixel(int32_t x, int32_t y)
{
    // The dark ring is half the slice border wide: 2 pixels, so columns and rows 0, 1, 14 and 15
    // are dark and 2 to 13 white. The ring lies wholly within the 4-pixel slices, so its thickness
    // holds when the middle is stretched.
    const int32_t edge = kShowcaseButtonBorder / 2;
    const bool onEdge =
        x < edge || y < edge || x >= kButtonSpriteSide - edge || y >= kButtonSpriteSide - edge;
    return onEdge ? ColorRGBA32(96, 96, 96, 255) : ColorRGBA32(255, 255, 255, 255);
}

// The whole texture, its border kShowcaseButtonBorder pixels on every side, one pixel a canvas unit.
Sprite* MakeButtonSprite(Texture2D& texture)
{
    // Returns null when the object cannot be produced, which AddShowcaseControls treats as a
    // failure.
    auto* sprite =
        static_cast<Sprite*>(ProduceObject(ClassID::Sprite, 0, kMemBaseObject, kCreateObjectDefault));
    if (sprite == nullptr)
        return nullptr;
    constexpr auto kSide = static_cast<float>(kButtonSpriteSide);
    constexpr auto kBorder = static_cast<float>(kShowcaseButtonBorder);
    sprite->SetName("Showcase Button");
    sprite->SetRect(Rectf(0.0f, 0.0f, kSide, kSide));
    // Slicing keeps the four 4 by 4 corners and stretches what is between them: on a button 160 by
    // 35 the 8 by 8 middle grows to 152 by 27.
    sprite->SetBorder(Vector4f(kBorder, kBorder, kBorder, kBorder));
    sprite->SetPixelsToUnits(100.0f);
    SpriteRenderData& data = sprite->GetRenderData();
    // The sprite points at the texture by instance id and does not hold its pixels, so both have
    // to go into the shared assets.
    data.texture.SetInstanceID(texture.GetInstanceID());
    data.textureRect = Rectf(0.0f, 0.0f, kSide, kSide);
    data.textureRectOffset = Vector2f(0.0f, 0.0f);
    return sprite;
}
} // namespace

// Call it once per scene, before the lists are used. On false the scene list is unchanged, but the
// shared assets may already hold the texture, the sprite and the gathered assets.
bool AddShowcaseControls(FileObjects& scene, FileObjects& sharedAssets, Font* labelFont)
{
    // Without the script runtime or the UI package's image no behaviour could be made. That counts
    // as success with no controls. The runtime is tested first, as the image is looked up in it.
    if (!script_runtime::IsInitialized() ||
        script_runtime::FindImage(UIPackage::kUIPackageImageName) == nullptr)
        return true;
    Texture2D* texture = MakeCodeTexture("Showcase Button", kButtonSpriteSide, &ButtonSpritePixel);
    Sprite* sprite = texture != nullptr ? MakeButtonSprite(*texture) : nullptr;
    if (sprite == nullptr)
        return false;
    AddObject(sharedAssets, *texture);
    AddObject(sharedAssets, *sprite);

    ControlsUnderConstruction controls;
    // A root object outside the canvas with a plain Transform, as it draws nothing and has no
    // place on the screen.
    GameObject& eventSystem = CreateGameObject("Showcase Event System", "Transform", nullptr);
    controls.gameObjects.push_back(&eventSystem);
    controls.Add<UIPackage::UIBehaviour>(eventSystem, UIPackage::kEventSystemsNamespace, "EventSystem");
    controls.Add<UIPackage::UIBehaviour>(eventSystem, UIPackage::kEventSystemsNamespace,
                                         "StandaloneInputModule");
    controls.Add<UIPackage::UIBehaviour>(eventSystem, UIPackage::kEventSystemsNamespace, "TouchInputModule");

    GameObject& canvasObject = CreateGameObject("Showcase Controls", "RectTransform", "Canvas", nullptr);
    if (auto* canvas = static_cast<Canvas*>(canvasObject.FindComponentExact(Canvas::kClassID)))
        canvas->SetRenderMode(RenderMode::Overlay);
    controls.gameObjects.push_back(&canvasObject);
    controls.Add<UIPackage::UIBehaviour>(canvasObject, UIPackage::kUINamespace, "GraphicRaycaster");
    if (auto* scaler =
            controls.Add<UIPackage::CanvasScaler>(canvasObject, UIPackage::kUINamespace, "CanvasScaler"))
    {
        scaler->m_UiScaleMode = UIPackage::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // On a surface of 1280 by 720 the scale is 1, and the places given in pixels hold as they
        // stand.
        scaler->m_ReferenceResolution = {kShowcaseReferenceWidth, kShowcaseReferenceHeight};
    }

    GameObject& panel = controls.MakeRect("Showcase Controls Panel", &canvasObject, kShowcaseControlsPanel.x,
                                          kShowcaseControlsPanel.y, kShowcaseControlsPanel.width,
                                          kShowcaseControlsPanel.height, false);
    // Made before the toggles, because each of them is handed the group.
    auto* group = controls.Add<UIPackage::ToggleGroup>(panel, UIPackage::kUINamespace, "ToggleGroup");
    if (auto* column = controls.Add<UIPackage::VerticalLayoutGroup>(panel, UIPackage::kUINamespace,
                                                                    "VerticalLayoutGroup"))
    {
        column->m_Spacing = kShowcaseControlSpacing;
        // The children fill the panel exactly: 40 + 4 * 35 + 4 * 10 = 220, its height. Changing a
        // height or the spacing means changing the panel's height too.
        column->m_ChildForceExpandHeight = false;
    }

    // The layout group places children in the order they are made, so the calls from here to the
    // second toggle must follow the row numbers given to ShowcasePanelRow. The rows' centres lie
    // at y 120, 72.5, 27.5, -17.5 and -62.5.
    controls.MakeDropdown(panel, labelFont);
    GameObject& buttonObject =
        controls.MakeRect("Showcase Button", &panel, kShowcaseButtonRect.x - kShowcaseControlsPanel.x,
                          kShowcaseButtonRect.y - kShowcaseControlsPanel.y, kShowcaseButtonRect.width,
                          kShowcaseButtonRect.height, true);
    UIPackage::Image* buttonImage = controls.MakeImage(buttonObject, kShowcaseButtonColour, sprite);
    controls.SizeInLayout(buttonObject, kShowcaseButtonRect);
    auto* button = controls.Add<UIPackage::Button>(buttonObject, UIPackage::kUINamespace, "Button");
    controls.MakeButtonLabel(buttonObject, kShowcaseButtonRect, labelFont, kShowcaseButtonLabel);
    if (button != nullptr && buttonImage != nullptr)
    {
        button->m_TargetGraphic = buttonImage;
        button->m_Transition = UIPackage::Selectable::Transition::ColorTint;
    }
    controls.MakeAnimatedButton(panel, sprite, labelFont);
    controls.MakeToggle("Showcase Toggle A", panel, kShowcaseToggleARect, true, group);
    controls.MakeToggle("Showcase Toggle B", panel, kShowcaseToggleBRect, false, group);
    // The last three controls are children of the canvas, not the panel. They take their places as
    // canvas coordinates, unshifted, and the panel's column does not move them.
    controls.MakeScrollView(canvasObject);
    controls.MakeSlider(canvasObject);
    controls.MakeInputField(canvasObject, labelFont);

    // Done before the check below, so these assets are listed even when the function goes on to
    // return false.
    for (Object* asset : controls.behaviours.sharedAssets)
        AddObject(sharedAssets, *asset);
    if (!controls.complete || group == nullptr)
        return false;
    // Runs only once everything has succeeded, so a half-built control never reaches the scene.
    for (GameObject* gameObject : controls.gameObjects)
        AddGameObject(scene, *gameObject);
    return true;
}
