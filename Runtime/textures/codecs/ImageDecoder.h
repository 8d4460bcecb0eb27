#pragma once
#include <cstddef>
#include <cstdint>

// The decoder of one picture file: given its source, it reads the header (width and height), then decodes the
// pixels into memory of a format it can produce. A decoder that could not read its file is failed: its width
// and height are 0 and it decodes nothing. A decoder lives for one load.
class ImageDecoder
{
public:
    // Delivers up to count bytes into the destination; answers how many it delivered.
    using ReadCallback = size_t (*)(void* context, uint8_t* destination, size_t count);

    ImageDecoder() = default;
    virtual ~ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Stores the source, then reads the header.
    virtual void SetSource(void* context, ReadCallback read);
    // Reads the file's header and fills width and height, or marks the decoder failed.
    virtual void ReadHeader() = 0;
    // Decodes into rows of rowBytes bytes; with flip the picture's bottom row goes to row 0. A format the
    // decoder cannot produce fails it.
    virtual void Decode(uint8_t* pixels, int32_t rowBytes, bool flip, int32_t format) = 0;

    // Reads from the bytes; null data fails the decoder.
    void SetMemorySource(const uint8_t* data, size_t size);

    bool HasFailed() const { return m_Failed; }
    // Why a decoder refused a file it could read (its cost beyond the limits), or null.
    const char* GetRefusal() const { return m_Refusal; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }

protected:
    // The refusal of a file too small for the picture its header names (so its pixels are never allocated).
    static constexpr const char* kPictureLargerThanFile =
        "the picture's header names more pixels than its file can hold";

    // Failed, with no size.
    void MarkFailed();
    // Failed for the reason (a fixed text), with no size.
    void Refuse(const char* reason);
    // Whether a picture of the header's size could lie in the source at the densest packing its format allows
    // (the bytes its pixel data takes at least, at most bytesPerSourceByte of them to a byte of the file). A
    // source of unknown size can hold anything.
    bool SourceCanHold(uint64_t leastBytes, uint64_t bytesPerSourceByte) const;
    // Asks the source for up to count bytes.
    size_t Read(uint8_t* destination, size_t count) { return m_Read(m_Context, destination, count); }

    bool m_Failed = false;
    const char* m_Refusal = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;

private:
    static size_t ReadMemory(void* context, uint8_t* destination, size_t count);

    void* m_Context = nullptr;
    ReadCallback m_Read = nullptr;
    // The bytes of a memory source; 0 when the source's size is unknown.
    uint64_t m_SourceSize = 0;
    const uint8_t* m_MemoryNext = nullptr;
    size_t m_MemoryLeft = 0;
};
