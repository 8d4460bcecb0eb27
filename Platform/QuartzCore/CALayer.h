#pragma once
#include "Platform/QuartzCore/CGGeometry.h"

// A view's backing layer: its bounds in points, the scale of its contents and whether it is opaque. The
// layer draws nothing itself; the drawable layers derive from it.
class CALayer
{
public:
    virtual ~CALayer() = default;

    CGRect Bounds() const { return m_Bounds; }
    void SetBounds(CGRect bounds) { m_Bounds = bounds; }
    double ContentsScale() const { return m_ContentsScale; }
    void SetContentsScale(double scale) { m_ContentsScale = scale; }
    bool IsOpaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }

private:
    CGRect m_Bounds;
    double m_ContentsScale = 1.0;
    bool m_Opaque = false;
};
