#pragma once
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Ends a benchmark's frame: flushed, and with toFrameEnd drawn to its end; otherwise waited for once after
// the last of the frames.
inline void EndBenchFrame(bool toFrameEnd, int64_t& frame, int64_t frames)
{
    glFlush();
    if (toFrameEnd || ++frame == frames)
        glFinish();
}

// The indices of one mesh for each of the copies, copy k's offset by k times the mesh's vertex count.
inline std::vector<uint16_t> RepeatedIndices(const uint16_t* indices, uint32_t indexCount,
                                             uint32_t vertexCount, int32_t copies)
{
    std::vector<uint16_t> repeated;
    repeated.reserve(static_cast<size_t>(copies) * indexCount);
    for (int32_t copy = 0; copy < copies; ++copy)
        for (uint32_t index = 0; index < indexCount; ++index)
            repeated.push_back(
                static_cast<uint16_t>(indices[index] + copy * static_cast<int32_t>(vertexCount)));
    return repeated;
}

// A plain GL loop's buffers, both left bound: a dynamic vertex buffer of the size, written each frame, and a
// static index buffer of the indices. Deleted with the object.
class PlainLoopBuffers
{
public:
    PlainLoopBuffers(GLsizeiptr vertexBytes, const std::vector<uint16_t>& indices)
    {
        glGenBuffers(2, m_Buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    ~PlainLoopBuffers() { glDeleteBuffers(2, m_Buffers); }
    PlainLoopBuffers(const PlainLoopBuffers&) = delete;
    PlainLoopBuffers& operator=(const PlainLoopBuffers&) = delete;

private:
    GLuint m_Buffers[2] = {};
};
