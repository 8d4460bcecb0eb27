/*
 * Computes where a rect transform lies in its canvas's local space. GetCanvasRect has the four
 * corners written into one array in world space, converts them into a second one and builds the
 * rectangle from two opposite corners. Both arrays belong to the clipper and are overwritten by
 * each call, while the result is returned by value and stays valid.
 */
#include "ui_package/core/RectangularVertexClipper.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"

namespace UIPackage
{
namespace
{
constexpr uint64_t kClipperCornerCount = 4;

ScriptingArrayOf<OxlenEngine::Vector3>* NewCornerArray()
{
    return static_cast<ScriptingArrayOf<OxlenEngine::Vector3>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<OxlenEngine::Vector3>(), kClipperCornerCount));
}
} // namespace

void RectangularVertexClipper::Construct()
{
    // GetCanvasRect uses both arrays without a null test, so this has to run before the first
    // call; Make and the registered constructor see to that.
    m_WorldCorners = NewCornerArray();
    m_CanvasCorners = NewCornerArray();
}

RectangularVertexClipper* RectangularVertexClipper::Make()
{
    auto* clipper = script_runtime::New<RectangularVertexClipper>();
    clipper->Construct();
    return clipper;
}

OxlenEngine::Rect RectangularVertexClipper::GetCanvasRect(OxlenEngine::RectTransform* t,
                                                          OxlenEngine::Canvas* c)
{
    if (t == nullptr || c == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    t->GetWorldCorners(m_WorldCorners);
    OxlenEngine::Transform* canvasTransform = c->get_transform();
    for (uint64_t i = 0; i < kClipperCornerCount; ++i)
        (*m_CanvasCorners)[i] = canvasTransform->InverseTransformPoint((*m_WorldCorners)[i]);
    // Corners (-50, -20) and (50, 30) give x -50, y -20, width 100 and height 50. The z values are
    // dropped. Width or height comes out negative when the third corner lies left of or below the
    // first, as after a half turn relative to the canvas.
    const OxlenEngine::Vector3& c0 = (*m_CanvasCorners)[0];
    const OxlenEngine::Vector3& c2 = (*m_CanvasCorners)[2];
    return OxlenEngine::Rect{c0.x, c0.y, c2.x - c0.x, c2.y - c0.y};
}

void RegisterRectangularVertexClipper(script_runtime::ImageBuilder& image)
{
    image.Class<RectangularVertexClipper, ScriptingObject>(kUINamespace, "RectangularVertexClipper")
        .Field<&RectangularVertexClipper::m_WorldCorners>("m_WorldCorners", kFieldAttributePrivate)
        .Field<&RectangularVertexClipper::m_CanvasCorners>("m_CanvasCorners", kFieldAttributePrivate)
        .Constructor<&RectangularVertexClipper::Construct>()
        .Method<&RectangularVertexClipper::GetCanvasRect>("GetCanvasRect");
}
} // namespace UIPackage
