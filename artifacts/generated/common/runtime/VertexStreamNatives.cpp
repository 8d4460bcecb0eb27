/*
 * Copies canvas vertices between one list of whole vertices and separate lists per channel, in
 * both directions. Each entry point runs in the same order: all lists are tested for null, the
 * inputs are read as pointer and count, the outputs are resized, and a plain loop copies the
 * elements. The two split functions produce what CreateUIVertexStream takes in, so split channels
 * with split indices rebuild the vertices in their first order. No state is kept between calls.
 */
#include "artifacts/generated/common/runtime/VertexStreamNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "artifacts/generated/common/runtime/ScriptListElements.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"
#include "script_api/text/TextGenerator.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace vertex_stream_natives
{
namespace
{
using OxlenEngine::Color32;
using OxlenEngine::UIVertex;
using OxlenEngine::Vector2;
using OxlenEngine::Vector3;
using OxlenEngine::Vector4;

// Tests the lists in the order given, so with several null lists the first one in the caller's
// argument order raises. Callers run it before they read or resize a list.
void RaiseForNullList(std::initializer_list<ScriptingObject*> lists)
{
    for (ScriptingObject* list : lists)
        RaiseNullReferenceIfNull(list);
}

// The channel lists read as their elements.
struct Channels
{
    Elements<Vector3> positions;
    Elements<Color32> colors;
    Elements<Vector2> uv0s;
    Elements<Vector2> uv1s;
    Elements<Vector3> normals;
    Elements<Vector4> tangents;

    // The count every channel holds.
    uint32_t CommonCount() const
    {
        // The shortest channel decides. Counts of 4, 4, 4, 0, 4 and 4 give 0, so a single empty
        // channel leaves no valid index at all.
        return std::min(
            {positions.count, colors.count, uv0s.count, uv1s.count, normals.count, tangents.count});
    }
    // Does no range check of its own: index must be below CommonCount(), which
    // CreateUIVertexStream makes sure of before its first call.
    UIVertex VertexAt(uint32_t index) const
    {
        // This order differs from the member order of Channels. Positions and normals share a
        // type, as do uv0s and uv1s, so swapping two of them would still compile and mix up the
        // channels.
        return UIVertex{positions.data[index], normals.data[index], colors.data[index],
                        uv0s.data[index],      uv1s.data[index],    tangents.data[index]};
    }
};
} // namespace

void SplitUIVertexStreams(ScriptingObject* vertices, ScriptingObject* positions, ScriptingObject* colors,
                          ScriptingObject* uv0s, ScriptingObject* uv1s, ScriptingObject* normals,
                          ScriptingObject* tangents)
{
    RaiseForNullList({vertices, positions, colors, uv0s, uv1s, normals, tangents});
    const Elements<UIVertex> source = ListElements<UIVertex>(vertices);
    // Every output gets the source's count, which keeps the six write pointers valid for the whole
    // loop below. With no vertices the outputs end up empty and the loop does not run.
    Vector3* positionOut = ResizeListForWriting<Vector3>(positions, source.count);
    Vector3* normalOut = ResizeListForWriting<Vector3>(normals, source.count);
    Color32* colorOut = ResizeListForWriting<Color32>(colors, source.count);
    Vector2* uv0Out = ResizeListForWriting<Vector2>(uv0s, source.count);
    Vector2* uv1Out = ResizeListForWriting<Vector2>(uv1s, source.count);
    Vector4* tangentOut = ResizeListForWriting<Vector4>(tangents, source.count);
    for (uint32_t i = 0; i < source.count; ++i)
    {
        const UIVertex& vertex = source.data[i];
        positionOut[i] = vertex.position;
        normalOut[i] = vertex.normal;
        colorOut[i] = vertex.color;
        uv0Out[i] = vertex.uv0;
        uv1Out[i] = vertex.uv1;
        tangentOut[i] = vertex.tangent;
    }
}

void SplitIndicesStreams(ScriptingObject* vertices, ScriptingObject* indices)
{
    RaiseForNullList({vertices, indices});
    // Only the number of vertices matters here; their contents are not read.
    const uint32_t count = ListElements<UIVertex>(vertices).count;
    int32_t* indexOut = ResizeListForWriting<int32_t>(indices, count);
    for (uint32_t i = 0; i < count; ++i)
        indexOut[i] = static_cast<int32_t>(i);
}

void CreateUIVertexStream(ScriptingObject* vertices, ScriptingObject* positions, ScriptingObject* colors,
                          ScriptingObject* uv0s, ScriptingObject* uv1s, ScriptingObject* normals,
                          ScriptingObject* tangents, ScriptingObject* indices)
{
    RaiseForNullList({vertices, positions, colors, uv0s, uv1s, normals, tangents, indices});
    const Channels channels{ListElements<Vector3>(positions), ListElements<Color32>(colors),
                            ListElements<Vector2>(uv0s),      ListElements<Vector2>(uv1s),
                            ListElements<Vector3>(normals),   ListElements<Vector4>(tangents)};
    const Elements<int32_t> order = ListElements<int32_t>(indices);
    const uint32_t available = channels.CommonCount();
    // The whole index list is checked before the vertex list is resized, so a bad index leaves the
    // vertices as they were. With 4 elements available, the indices 0, 3, 4 raise at position 2,
    // since 4 is not below 4.
    for (uint32_t k = 0; k < order.count; ++k)
        if (order.data[k] < 0 || static_cast<uint32_t>(order.data[k]) >= available)
            RaiseArgumentException(
                "Vertex stream index %d at position %u is outside the streams, which hold %u "
                "elements",
                order.data[k], k, available);
    // The output is sized by the index list, not by the channels. Indices may repeat or leave
    // elements out: 2, 0, 2 gives three vertices, the first and third alike.
    UIVertex* vertexOut = ResizeListForWriting<UIVertex>(vertices, order.count);
    for (uint32_t k = 0; k < order.count; ++k)
        vertexOut[k] = channels.VertexAt(static_cast<uint32_t>(order.data[k]));
}
} // namespace vertex_stream_natives
