#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "tools/datafolder/FileObjects.h"

#include <cstdint>

class Font;

// The demonstration scene's UI controls: the overlay canvas "Showcase Controls" with a graphic raycaster and
// a canvas scaler (scaled with the screen against the player's default surface), and the panel "Showcase
// Controls Panel", whose vertical layout group places, top to bottom, the dropdown "Showcase Dropdown" (its
// caption "Label" with a shadow, its list made from its inactive "Template"), the button
// "Showcase Button" (a sliced sprite drawn in code, tinted by its colour block, with the text "Label" in the
// font given), the animated button "Showcase Animated Button" (the same sprite, scaled and coloured by its
// animator through the animation transition) and the toggles "Showcase Toggle A" (on) and "Showcase Toggle B"
// (off) of the panel's toggle group, each with its check mark "Check" as its graphic; upper right the scroll
// view "Showcase Scroll View" of twenty buttons in a column, clipped by its viewport, with its vertical
// scrollbar "Showcase Scrollbar"; below it the slider "Showcase Slider"; between the toggles and the slider
// the input field "Showcase Input Field" (its text "Text" and its placeholder "Placeholder" in the font
// given); and the event system "Showcase Event System" with the standalone and touch input modules. Their
// script assets name the UI package's image. Without that image nothing is added; false when a behaviour or
// the sprite cannot be made.
bool AddShowcaseControls(FileObjects& scene, FileObjects& sharedAssets, Font* labelFont);

// Places on the canvas, whose origin is the screen's centre, y up, in pixels.
struct ShowcaseControlRect
{
    float x;
    float y;
    float width;
    float height;
};
// The panel's rect (centre and size) and its children's as its layout group places them: each child as wide
// as the panel and kShowcaseControlSpacing below the one before it, the dropdown kShowcaseDropdownHeight
// high, the others kShowcaseControlHeight. (The gap below the dropdown shows what lies behind the panel.)
// Left of the sprite, right of the kit's objects.
inline constexpr ShowcaseControlRect kShowcaseControlsPanel{-270.0f, 30.0f, 160.0f, 220.0f};
inline constexpr float kShowcaseControlSpacing = 10.0f;
inline constexpr float kShowcaseDropdownHeight = 40.0f;
inline constexpr float kShowcaseControlHeight = 35.0f;
// The rect of the panel's child in the row: 0 the dropdown at the panel's top, then the other controls.
inline constexpr ShowcaseControlRect ShowcasePanelRow(int32_t row)
{
    const float top = kShowcaseControlsPanel.y + kShowcaseControlsPanel.height / 2.0f;
    if (row == 0)
        return {kShowcaseControlsPanel.x, top - kShowcaseDropdownHeight / 2.0f, kShowcaseControlsPanel.width,
                kShowcaseDropdownHeight};
    const float rowTop = top - kShowcaseDropdownHeight - kShowcaseControlSpacing -
                         static_cast<float>(row - 1) * (kShowcaseControlHeight + kShowcaseControlSpacing);
    return {kShowcaseControlsPanel.x, rowTop - kShowcaseControlHeight / 2.0f, kShowcaseControlsPanel.width,
            kShowcaseControlHeight};
}
inline constexpr ShowcaseControlRect kShowcaseDropdownRect = ShowcasePanelRow(0);
inline constexpr ShowcaseControlRect kShowcaseButtonRect = ShowcasePanelRow(1);
inline constexpr ShowcaseControlRect kShowcaseAnimatedButtonRect = ShowcasePanelRow(2);
inline constexpr ShowcaseControlRect kShowcaseToggleARect = ShowcasePanelRow(3);
inline constexpr ShowcaseControlRect kShowcaseToggleBRect = ShowcasePanelRow(4);
// The check mark's side and its centre's place left of its toggle's centre.
inline constexpr float kShowcaseCheckSide = 24.0f;
inline constexpr float kShowcaseCheckOffset = -56.0f;

// The button's colour (its sprite is white inside a border of kShowcaseButtonBorder pixels of a 16-pixel
// square), the toggles' background and their check marks'.
inline constexpr ColorRGBA kShowcaseButtonColour{0.3f, 0.6f, 1.0f, 1.0f};
inline constexpr int32_t kShowcaseButtonBorder = 4;
inline constexpr ColorRGBA kShowcaseToggleColour{0.9f, 0.9f, 0.9f, 1.0f};
inline constexpr ColorRGBA kShowcaseCheckColour{0.1f, 0.6f, 0.2f, 1.0f};
// The button's label, centred in the button.
inline constexpr const char* kShowcaseButtonLabel = "Press";
inline constexpr int32_t kShowcaseLabelSize = 20;
inline constexpr ColorRGBA kShowcaseLabelColour{0.1f, 0.1f, 0.1f, 1.0f};

// The animated button "Showcase Animated Button" (the same sprite, the label "Animated"): its animator's
// stored controller has one state per look, entered by the look's trigger (the selectable's default
// animation triggers); each state's clip holds the button's scale and its image's colour.
struct ShowcaseAnimatedLook
{
    const char* trigger;
    ColorRGBA colour;
    float scale;
};
inline constexpr ShowcaseAnimatedLook kShowcaseAnimatedLooks[4] = {
    {"Normal", {0.9f, 0.5f, 0.2f, 1.0f}, 1.0f},
    {"Highlighted", {1.0f, 0.8f, 0.3f, 1.0f}, 1.05f},
    {"Pressed", {0.5f, 0.2f, 0.6f, 1.0f}, 0.9f},
    {"Disabled", {0.5f, 0.5f, 0.5f, 1.0f}, 1.0f},
};
inline constexpr const char* kShowcaseAnimatedLabel = "Animated";

// The dropdown: its background and caption, its options, and its list hanging kShowcaseListGap below it:
// items of kShowcaseDropdownItemHeight, kShowcaseDropdownItemInset from the list's top and bottom edges, the
// first at the top. The caption's shadow lies kShowcaseCaptionShadowDistance right and below its glyphs.
inline constexpr ColorRGBA kShowcaseDropdownColour{0.85f, 0.85f, 0.85f, 1.0f};
inline constexpr ColorRGBA kShowcaseDropdownListColour{0.25f, 0.25f, 0.3f, 1.0f};
inline constexpr ColorRGBA kShowcaseDropdownItemColour{0.95f, 0.95f, 0.75f, 1.0f};
inline constexpr ColorRGBA kShowcaseCaptionShadowColour{0.9f, 0.3f, 0.1f, 1.0f};
inline constexpr float kShowcaseCaptionShadowDistance = 2.0f;
inline constexpr const char* kShowcaseDropdownOptions[3] = {"Alpha", "Beta", "Gamma"};
inline constexpr float kShowcaseListGap = 2.0f;
inline constexpr float kShowcaseDropdownItemHeight = 30.0f;
inline constexpr float kShowcaseDropdownItemInset = 5.0f;
// The canvas scaler's reference: the player's default surface, on which a canvas unit is a pixel.
inline constexpr float kShowcaseReferenceWidth = 1280.0f;
inline constexpr float kShowcaseReferenceHeight = 720.0f;

// The scroll view right of the title, left of the kit's cells: its viewport leaves kShowcaseScrollbarWidth on
// the right to its vertical scrollbar. Its content is a column of kShowcaseListButtonCount buttons of
// kShowcaseListButtonHeight with kShowcaseListSpacing between them, hanging from the viewport's top; the
// buttons alternate between two colours over the view's background.
inline constexpr ShowcaseControlRect kShowcaseScrollViewRect{230.0f, 180.0f, 140.0f, 160.0f};
inline constexpr float kShowcaseScrollbarWidth = 16.0f;
inline constexpr int32_t kShowcaseListButtonCount = 20;
inline constexpr float kShowcaseListButtonHeight = 30.0f;
inline constexpr float kShowcaseListSpacing = 10.0f;
inline constexpr ColorRGBA kShowcaseListColours[2] = {{0.9f, 0.4f, 0.1f, 1.0f}, {0.2f, 0.5f, 0.9f, 1.0f}};
inline constexpr ColorRGBA kShowcaseScrollBackground{0.15f, 0.15f, 0.15f, 1.0f};
inline constexpr ColorRGBA kShowcaseScrollHandleColour{0.45f, 0.45f, 0.45f, 1.0f};

// The slider below the panel, over 0 to 1 from kShowcaseSliderValue: its fill grows from the left edge of
// its track, its handle (kShowcaseSliderHandleWidth wide) sits at the value.
inline constexpr ShowcaseControlRect kShowcaseSliderRect{-270.0f, -130.0f, 160.0f, 20.0f};
inline constexpr float kShowcaseSliderValue = 0.25f;
inline constexpr float kShowcaseSliderHandleWidth = 10.0f;
inline constexpr ColorRGBA kShowcaseSliderTrackColour{0.3f, 0.3f, 0.3f, 1.0f};
inline constexpr ColorRGBA kShowcaseSliderFillColour{0.2f, 0.8f, 0.3f, 1.0f};
inline constexpr ColorRGBA kShowcaseSliderHandleColour{1.0f, 1.0f, 1.0f, 1.0f};

// The input field between the toggles and the slider: a light background, its text inset by
// kShowcaseInputFieldInset, a grey placeholder while empty, at most kShowcaseInputFieldLimit characters.
inline constexpr ShowcaseControlRect kShowcaseInputFieldRect{-270.0f, -100.0f, 160.0f, 28.0f};
inline constexpr float kShowcaseInputFieldInset = 6.0f;
inline constexpr int32_t kShowcaseInputFieldLimit = 16;
inline constexpr int32_t kShowcaseInputFieldTextSize = 16;
inline constexpr const char* kShowcaseInputFieldPlaceholder = "Type here";
inline constexpr ColorRGBA kShowcaseInputFieldColour{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr ColorRGBA kShowcaseInputFieldTextColour{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr ColorRGBA kShowcaseInputFieldPlaceholderColour{0.55f, 0.55f, 0.55f, 1.0f};
