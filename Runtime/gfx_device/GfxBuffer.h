#pragma once
#include <cstddef>
#include <cstdint>

// A place in one of the device's circular buffer lists; both links are null while the buffer is in none.
struct GfxBufferLink
{
    GfxBufferLink* previous = nullptr;
    GfxBufferLink* next = nullptr;

    bool IsLinked() const { return next != nullptr; }
    // Takes the link out of its list; nothing when it is in none.
    void Unlink();
    // Links this right after the head, taking it out of any list first; a link already there stays.
    void LinkAfter(GfxBufferLink& head);
};
static_assert(sizeof(GfxBufferLink) == 16);

// A GPU buffer of the device: linked into the device's index or vertex buffer list while it lives. The
// device stores the usage mode (0 static, 1 dynamic, 2 and 3 further modes), the value the caller passes
// with each update (only kept) and the size in bytes of the last update.
class GfxBuffer : public GfxBufferLink
{
public:
    GfxBuffer() = default;
    virtual ~GfxBuffer();
    GfxBuffer(const GfxBuffer&) = delete;
    GfxBuffer& operator=(const GfxBuffer&) = delete;

    // The buffer the device really draws with.
    virtual GfxBuffer* GetRealBuffer() { return this; }

    int32_t usageMode = 0;
    int32_t updateValue = 0;
    size_t size = 0;
};

class IndexBuffer : public GfxBuffer
{
};

class VertexBuffer : public GfxBuffer
{
};

// A vertex buffer and the distance in bytes between its vertices.
struct VertexStream
{
    VertexBuffer* buffer = nullptr;
    uint32_t stride = 0;
};
