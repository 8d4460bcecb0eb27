#pragma once
#include "Runtime/gfx_device/DynamicVBO.h"

// A dynamic vertex buffer for device tests: grants no chunk, counts its ended frames and notes its
// destruction in variables the test owns (so they outlive the buffer the device frees).
class CountingDynamicVBO : public DynamicVBO
{
public:
    CountingDynamicVBO(int32_t& frames, bool& destroyed) : m_Frames(frames), m_Destroyed(destroyed) {}
    ~CountingDynamicVBO() override { m_Destroyed = true; }

    bool GetChunk(uint32_t, uint32_t, uint32_t, PrimitiveKind, DynamicVBOChunk&) override { return false; }
    void ReleaseChunk(DynamicVBOChunk&, uint32_t, uint32_t) override {}
    void DrawChunk(const DynamicVBOChunk&, const VertexInputMap&, VertexDeclaration*,
                   const DynamicVBODrawArguments&) override
    {
    }
    void EndFrame() override { ++m_Frames; }

private:
    int32_t& m_Frames;
    bool& m_Destroyed;
};
