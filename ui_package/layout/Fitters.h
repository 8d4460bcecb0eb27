#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// Sizes its own rect transform, per axis, to the minimum or preferred size its game object's layout
// elements report, keeping the anchors. It runs in the layout rebuild before the other controllers of its
// game object.
struct ContentSizeFitter : UIBehaviour
{
    enum class FitMode : int32_t
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2,
    };

    FitMode m_HorizontalFit;
    FitMode m_VerticalFit;
    OxlenEngine::RectTransform* m_Rect;
    OxlenEngine::DrivenPropertiesTracker m_Tracker;

    FitMode get_horizontalFit() { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode get_verticalFit() { return m_VerticalFit; }
    void set_verticalFit(FitMode value);
    OxlenEngine::RectTransform* get_rectTransform();

    void SetLayoutHorizontal();
    void SetLayoutVertical();
    // Marks the rect transform for a layout rebuild while the fitter is active.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void HandleSelfFittingAlongAxis(int32_t axis);
};

// Keeps its own rect transform at a width-to-height ratio: one side derived from the other, or the largest
// rect inside the parent, or the smallest around it. It applies itself at once on every change; the layout
// passes leave it alone. A ratio of 0 or below leaves the rect as it is.
struct AspectRatioFitter : UIBehaviour
{
    enum class AspectMode : int32_t
    {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode m_AspectMode;
    float m_AspectRatio;
    OxlenEngine::RectTransform* m_Rect;
    OxlenEngine::DrivenPropertiesTracker m_Tracker;

    // A ratio of 1.
    void Construct();

    AspectMode get_aspectMode() { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float get_aspectRatio() { return m_AspectRatio; }
    void set_aspectRatio(float value);
    OxlenEngine::RectTransform* get_rectTransform();

    void SetLayoutHorizontal() {}
    void SetLayoutVertical() {}
    // Applies the fitter at once while it is active.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void UpdateRect();
    // The size delta on the axis that gives the rect the size under its parent with its current anchors.
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
};

void RegisterFitters(script_runtime::ImageBuilder& image);
} // namespace UIPackage
