#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "script_api/math/Rect.h"

#include <algorithm>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// The rectangle helpers of rect clipping, in the canvas's space.
struct Clipping : ScriptingObject
{
    // The overlap of the two; a rectangle of zero width or height when they touch, all zeros when they are
    // apart.
    static OxlenEngine::Rect RectIntersect(OxlenEngine::Rect a, OxlenEngine::Rect b)
    {
        const float xMin = std::max(a.x, b.x);
        const float xMax = std::min(a.x + a.width, b.x + b.width);
        const float yMin = std::max(a.y, b.y);
        const float yMax = std::min(a.y + a.height, b.y + b.height);
        if (xMax >= xMin && yMax >= yMin)
            return OxlenEngine::Rect{xMin, yMin, xMax - xMin, yMax - yMin};
        return OxlenEngine::Rect{0.0f, 0.0f, 0.0f, 0.0f};
    }

    // The rectangle the masks leave open: the intersection of every mask's canvas rectangle (Mask answers
    // get_canvasRect), valid when its width and height are positive; all zeros and not valid for an empty
    // list or an empty intersection. A null list raises System.NullReferenceException.
    template <typename Mask>
    static OxlenEngine::Rect FindCullAndClipWorldRect(ScriptingList<Mask*>* rectMaskParents, bool& validRect)
    {
        const OxlenEngine::Rect none{0.0f, 0.0f, 0.0f, 0.0f};
        if (rectMaskParents == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
        if (rectMaskParents->GetCount() == 0)
        {
            validRect = false;
            return none;
        }
        OxlenEngine::Rect compound = (*rectMaskParents)[0]->get_canvasRect();
        for (int32_t i = 0; i < rectMaskParents->GetCount(); ++i)
            compound = RectIntersect(compound, (*rectMaskParents)[i]->get_canvasRect());
        if (compound.width <= 0.0f || compound.height <= 0.0f)
        {
            validRect = false;
            return none;
        }
        validRect = true;
        return OxlenEngine::Rect{compound.x, compound.y, (compound.x + compound.width) - compound.x,
                                 (compound.y + compound.height) - compound.y};
    }
};

void RegisterClipping(script_runtime::ImageBuilder& image);
} // namespace UIPackage
