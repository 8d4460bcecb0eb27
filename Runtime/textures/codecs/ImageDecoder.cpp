/*
 * Holds what the picture decoders share: their byte source, the failed state and a size check.
 * Setting a source reads the header at once, so a caller can test for failure before asking for
 * the size. Bytes in memory go through the same callback as other sources, with the decoder itself
 * as context.
 */
#include "Runtime/textures/codecs/ImageDecoder.h"

#include <algorithm>
#include <cstring>

void ImageDecoder::SetSource(void* context, ReadCallback read)
{
    m_Context = context;
    m_Read = read;
    ReadHeader();
}

void ImageDecoder::SetMemorySource(const uint8_t* data, size_t size)
{
    if (data == nullptr)
    {
        MarkFailed();
        return;
    }
    m_MemoryNext = data;
    m_MemoryLeft = size;
    // Set before SetSource, whose header read may already call SourceCanHold.
    m_SourceSize = size;
    SetSource(this, &ReadMemory);
}

bool ImageDecoder::SourceCanHold(uint64_t leastBytes, uint64_t bytesPerSourceByte) const
{
    if (m_SourceSize == 0)
        return true;
    // The division rounds down, in the file's favour: 1999 bytes at 1000 to one need only 1 source
    // byte.
    return leastBytes / bytesPerSourceByte <= m_SourceSize;
}

void ImageDecoder::MarkFailed()
{
    m_Failed = true;
    m_Width = 0;
    m_Height = 0;
}

void ImageDecoder::Refuse(const char* reason)
{
    MarkFailed();
    m_Refusal = reason;
}

size_t ImageDecoder::ReadMemory(void* context, uint8_t* destination, size_t count)
{
    auto* decoder = static_cast<ImageDecoder*>(context);
    const size_t copied = std::min(count, decoder->m_MemoryLeft);
    if (copied != 0)
        std::memcpy(destination, decoder->m_MemoryNext, copied);
    decoder->m_MemoryNext += copied;
    decoder->m_MemoryLeft -= copied;
    return copied;
}
