/*
 * Links buffers into circular lists in constant time. A buffer unlinks itself on destruction, so
 * no list keeps a pointer to it.
 */
#include "Runtime/gfx_device/GfxBuffer.h"

void GfxBufferLink::Unlink()
{
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

void GfxBufferLink::LinkAfter(GfxBufferLink& head)
{
    if (head.next == this)
        return;
    Unlink();
    previous = &head;
    next = head.next;
    head.next->previous = this;
    head.next = this;
}

GfxBuffer::~GfxBuffer()
{
    Unlink();
}
