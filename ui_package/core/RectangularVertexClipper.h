#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector3.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Canvas;
struct RectTransform;
} // namespace OxlenEngine

namespace UIPackage
{
// Maps a rect transform into its canvas's space, with two corner arrays made once and reused.
struct RectangularVertexClipper : ScriptingObject
{
    ScriptingArrayOf<OxlenEngine::Vector3>* m_WorldCorners;
    ScriptingArrayOf<OxlenEngine::Vector3>* m_CanvasCorners;

    void Construct();
    static RectangularVertexClipper* Make();
    // The rectangle spanned by the first and third world corners (bottom-left and top-right) carried into
    // the canvas transform's local space: for a rotated rect transform not its bounding box. A null rect
    // transform or canvas raises System.NullReferenceException.
    OxlenEngine::Rect GetCanvasRect(OxlenEngine::RectTransform* t, OxlenEngine::Canvas* c);
};

void RegisterRectangularVertexClipper(script_runtime::ImageBuilder& image);
} // namespace UIPackage
