#include "tools/datafolder/ShowcaseControlsScene.h"

#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/sprites/Sprites.h"
#include "script_api/text/Font.h"
#include "tools/datafolder/CodeTexture.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/controls/Button.h"
#include "ui_package/controls/Toggle.h"
#include "ui_package/core/Text.h"
#include "ui_package/images/Image.h"
#include "ui_package/layout/LayoutElement.h"
#include "ui_package/layout/LayoutGroup.h"

#include <vector>

namespace
{
namespace api = OxlenEngine;

constexpr int32_t kButtonSpriteSide = 16;

api::Sprite* SpriteHandleOf(Sprite& sprite)
{
    return static_cast<api::Sprite*>(GetOrCreateScriptingWrapper(&sprite));
}

api::Font* FontHandleOf(Font& font)
{
    return static_cast<api::Font*>(GetOrCreateScriptingWrapper(&font));
}

api::Color ScriptColor(const ColorRGBA& colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
}

// The scene's objects and their behaviours' script assets, gathered while they are made.
struct ControlsUnderConstruction
{
    DataFolderContent behaviours;
    std::vector<GameObject*> gameObjects;
    bool complete = true;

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
        GameObject& gameObject = drawn ? CreateGameObject(name, "RectTransform", "CanvasRenderer", nullptr)
                                       : CreateGameObject(name, "RectTransform", nullptr);
        auto& rect = static_cast<RectTransform&>(*gameObject.GetTransformComponent());
        if (parent != nullptr)
            rect.SetParent(parent->GetTransformComponent(), kWorldPositionStays);
        rect.SetAnchorMin(Vector2f(0.5f, 0.5f));
        rect.SetAnchorMax(Vector2f(0.5f, 0.5f));
        rect.SetSizeDelta(Vector2f(width, height));
        rect.SetAnchoredPosition(Vector2f(x, y));
        gameObjects.push_back(&gameObject);
        return gameObject;
    }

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
        element->m_PreferredWidth = place.width;
        element->m_PreferredHeight = place.height;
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
        GameObject& check = MakeRect("Check", &toggleObject, kShowcaseCheckOffset, 0.0f, kShowcaseCheckSide,
                                     kShowcaseCheckSide, true);
        UIPackage::Image* checkImage = MakeImage(check, kShowcaseCheckColour, nullptr);
        auto* toggle = Add<UIPackage::Toggle>(toggleObject, UIPackage::kUINamespace, "Toggle");
        if (toggle == nullptr || background == nullptr || checkImage == nullptr)
            return;
        toggle->m_TargetGraphic = background;
        toggle->graphic = checkImage;
        toggle->m_Group = group;
        toggle->m_IsOn = on;
    }
};

// White inside a darker border of kShowcaseButtonBorder pixels.
ColorRGBA32 ButtonSpritePixel(int32_t x, int32_t y)
{
    const int32_t edge = kShowcaseButtonBorder / 2;
    const bool onEdge =
        x < edge || y < edge || x >= kButtonSpriteSide - edge || y >= kButtonSpriteSide - edge;
    return onEdge ? ColorRGBA32(96, 96, 96, 255) : ColorRGBA32(255, 255, 255, 255);
}

// The whole texture, its border kShowcaseButtonBorder pixels on every side, one pixel a canvas unit.
Sprite* MakeButtonSprite(Texture2D& texture)
{
    auto* sprite =
        static_cast<Sprite*>(ProduceObject(ClassID::Sprite, 0, kMemBaseObject, kCreateObjectDefault));
    if (sprite == nullptr)
        return nullptr;
    constexpr auto kSide = static_cast<float>(kButtonSpriteSide);
    constexpr auto kBorder = static_cast<float>(kShowcaseButtonBorder);
    sprite->SetName("Showcase Button");
    sprite->SetRect(Rectf(0.0f, 0.0f, kSide, kSide));
    sprite->SetBorder(Vector4f(kBorder, kBorder, kBorder, kBorder));
    sprite->SetPixelsToUnits(100.0f);
    SpriteRenderData& data = sprite->GetRenderData();
    data.texture.SetInstanceID(texture.GetInstanceID());
    data.textureRect = Rectf(0.0f, 0.0f, kSide, kSide);
    data.textureRectOffset = Vector2f(0.0f, 0.0f);
    return sprite;
}
} // namespace

bool AddShowcaseControls(FileObjects& scene, FileObjects& sharedAssets, Font* labelFont)
{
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

    GameObject& panel = controls.MakeRect("Showcase Controls Panel", &canvasObject, kShowcaseControlsPanel.x,
                                          kShowcaseControlsPanel.y, kShowcaseControlsPanel.width,
                                          kShowcaseControlsPanel.height, false);
    auto* group = controls.Add<UIPackage::ToggleGroup>(panel, UIPackage::kUINamespace, "ToggleGroup");
    if (auto* column = controls.Add<UIPackage::VerticalLayoutGroup>(panel, UIPackage::kUINamespace,
                                                                    "VerticalLayoutGroup"))
    {
        column->m_Spacing = kShowcaseControlSpacing;
        column->m_ChildForceExpandHeight = false;
    }

    GameObject& buttonObject =
        controls.MakeRect("Showcase Button", &panel, kShowcaseButtonRect.x - kShowcaseControlsPanel.x,
                          kShowcaseButtonRect.y - kShowcaseControlsPanel.y, kShowcaseButtonRect.width,
                          kShowcaseButtonRect.height, true);
    UIPackage::Image* buttonImage = controls.MakeImage(buttonObject, kShowcaseButtonColour, sprite);
    controls.SizeInLayout(buttonObject, kShowcaseButtonRect);
    auto* button = controls.Add<UIPackage::Button>(buttonObject, UIPackage::kUINamespace, "Button");
    GameObject& labelObject = controls.MakeRect("Label", &buttonObject, 0.0f, 0.0f, kShowcaseButtonRect.width,
                                                kShowcaseButtonRect.height, true);
    if (auto* label = controls.Add<UIPackage::Text>(labelObject, UIPackage::kUINamespace, "Text"))
    {
        label->m_Color = ScriptColor(kShowcaseLabelColour);
        label->m_Text = script_runtime::NewStringFromUtf8(kShowcaseButtonLabel);
        label->m_FontData->m_Font = labelFont != nullptr ? FontHandleOf(*labelFont) : nullptr;
        label->m_FontData->m_FontSize = kShowcaseLabelSize;
        label->m_FontData->m_Alignment = api::TextAnchor::MiddleCenter;
    }
    if (button != nullptr && buttonImage != nullptr)
    {
        button->m_TargetGraphic = buttonImage;
        button->m_Transition = UIPackage::Selectable::Transition::ColorTint;
    }
    controls.MakeToggle("Showcase Toggle A", panel, kShowcaseToggleARect, true, group);
    controls.MakeToggle("Showcase Toggle B", panel, kShowcaseToggleBRect, false, group);

    for (Object* asset : controls.behaviours.sharedAssets)
        AddObject(sharedAssets, *asset);
    if (!controls.complete || group == nullptr)
        return false;
    for (GameObject* gameObject : controls.gameObjects)
        AddGameObject(scene, *gameObject);
    return true;
}
