#pragma once

namespace SpriteUI
{
// A content record of the immediate-mode GUI: a text and its tooltip.
struct KitGuiContent
{
    const char* text;
    const char* tooltip;
};

// A fixed-width layout option of the immediate-mode GUI, in pixels.
struct KitGuiWidth
{
    float pixels;
};

// What the kit's edit-time inspector asks of the immediate-mode GUI until the script API has its GUI and
// GUILayout classes: the changed flag, spaces, horizontal groups, toggles, buttons and a horizontal slider.
// The issue that brings them to the script API replaces this interface by direct calls.
class KitGuiLayout
{
public:
    virtual ~KitGuiLayout() = default;

    // The flag that a control's value changed during the current GUI event.
    virtual bool GetChanged() = 0;
    virtual void SetChanged(bool value) = 0;
    virtual void Space(float pixels) = 0;
    virtual void FlexibleSpace() = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    // The toggle's new state.
    virtual bool Toggle(bool value, KitGuiContent content) = 0;
    // True when pressed in this event.
    virtual bool Button(KitGuiContent content) = 0;
    // The slider's new value.
    virtual float HorizontalSlider(float value, float left, float right, KitGuiWidth width) = 0;
};

// The installed service, else one that draws nothing: toggles and sliders keep their values, no button is
// pressed and nothing changes (the player's, which never draws an inspector).
KitGuiLayout& GetKitGuiLayout();
} // namespace SpriteUI
