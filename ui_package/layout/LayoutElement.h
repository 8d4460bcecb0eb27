#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// Overrides the sizes the layout groups see for its game object (each -1, no opinion, by default; its
// priority 1 beats the groups' and texts' 0), or takes the object out of its parent group.
struct LayoutElement : UIBehaviour
{
    bool m_IgnoreLayout;
    float m_MinWidth;
    float m_MinHeight;
    float m_PreferredWidth;
    float m_PreferredHeight;
    float m_FlexibleWidth;
    float m_FlexibleHeight;

    // Every size -1.
    void Construct();

    bool get_ignoreLayout() { return m_IgnoreLayout; }
    void set_ignoreLayout(bool value) { SetField(m_IgnoreLayout, value); }
    float get_minWidth() { return m_MinWidth; }
    void set_minWidth(float value) { SetField(m_MinWidth, value); }
    float get_minHeight() { return m_MinHeight; }
    void set_minHeight(float value) { SetField(m_MinHeight, value); }
    float get_preferredWidth() { return m_PreferredWidth; }
    void set_preferredWidth(float value) { SetField(m_PreferredWidth, value); }
    float get_preferredHeight() { return m_PreferredHeight; }
    void set_preferredHeight(float value) { SetField(m_PreferredHeight, value); }
    float get_flexibleWidth() { return m_FlexibleWidth; }
    void set_flexibleWidth(float value) { SetField(m_FlexibleWidth, value); }
    float get_flexibleHeight() { return m_FlexibleHeight; }
    void set_flexibleHeight(float value) { SetField(m_FlexibleHeight, value); }
    int32_t get_layoutPriority() { return 1; }
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}

    // Marks the transform for a layout rebuild while the element is active.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnBeforeTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override;

private:
    template <typename T> void SetField(T& currentValue, T newValue)
    {
        if (SetPropertyUtility::SetStruct(currentValue, newValue))
            SetDirty();
    }
};

void RegisterLayoutElement(script_runtime::ImageBuilder& image);
} // namespace UIPackage
