/*
 * Decodes an LZMA body as it arrives and passes the result on as body bytes. The first Process
 * call builds the decoder and output buffer from the header. Each call then decodes until a turn
 * gives no more output, and the decoder's state carries over to the next call. Finish, after its
 * checks pass, Cancel and the destructor release both through ReleaseDecoder.
 */
#include "Runtime/serialization/webstream/CompressedFileStream.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/serialization/webstream/LzmaDictionaryAllocator.h"

#include <lzma/LzmaDec.h>

#include <algorithm>

namespace
{
void* LzmaAlloc(void*, size_t size)
{
    return AllocateForLzma(size);
}

void LzmaFree(void*, void* address)
{
    FreeForLzma(address);
}

// LzmaDec_Allocate and LzmaDec_Free must get this same table, since memory from AllocateForLzma
// has to go back through FreeForLzma.
ISzAlloc gLzmaAllocator = {&LzmaAlloc, &LzmaFree};
} // namespace

struct CompressedFileStream::Decoder
{
    CLzmaDec state;
};

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

void CompressedFileStream::ReleaseDecoder()
{
    // Both pointers are nulled after release, so a Cancel followed by the destructor frees nothing
    // twice.
    if (m_Decoder != nullptr)
    {
        LzmaDec_Free(&m_Decoder->state, &gLzmaAllocator);
        OXLEN_DELETE(m_Decoder, kMemFile);
        m_Decoder = nullptr;
    }
    if (m_Output != nullptr)
    {
        OXLEN_FREE(kMemFile, m_Output);
        m_Output = nullptr;
    }
}

void CompressedFileStream::Process(const uint8_t* bytes, size_t count)
{
    if (IsCancelled() || HasError())
        return;
    if (!m_Started)
    {
        // The header must come whole in the first call: bytes of a shorter one aren't kept, and
        // the error ends the stream.
        if (count < kLzmaHeaderSize)
        {
            SetError(Format("Invalid Oxlen Web File (LZMA header to short, got %d, needed %d).",
                            static_cast<int>(count), static_cast<int>(kLzmaHeaderSize)));
            return;
        }
        m_Decoder = OXLEN_NEW(Decoder, kMemFile);
        // LzmaDec_Allocate looks at the state's pointers, so they have to be set to null first.
        LzmaDec_Construct(&m_Decoder->state);
        SRes result = LzmaDec_Allocate(&m_Decoder->state, bytes, LZMA_PROPS_SIZE, &gLzmaAllocator);
        if (result != SZ_OK)
        {
            // A failed LzmaDec_Allocate has already freed its own tables, so only the Decoder
            // itself is left to delete.
            OXLEN_DELETE(m_Decoder, kMemFile);
            m_Decoder = nullptr;
            SetError(Format("Invalid Oxlen Web File (Couldn't Decode LZMA Header, Error %d, props: "
                            "%02x%02x%02x%02x%02x)",
                            static_cast<int>(result), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]));
            return;
        }
        LzmaDec_Init(&m_Decoder->state);
        // Each byte is widened before its shift, so a high top byte can't turn the size negative.
        // Bytes 00 00 10 00 give 0x100000, or 1048576.
        m_ExpectedSize =
            int64_t(bytes[5]) | int64_t(bytes[6]) << 8 | int64_t(bytes[7]) << 16 | int64_t(bytes[8]) << 24;
        m_Output = static_cast<uint8_t*>(OXLEN_MALLOC(kMemFile, kOutputPieceSize));
        m_Started = true;
        bytes += kLzmaHeaderSize;
        count -= kLzmaHeaderSize;
    }
    // After a successful Finish the decoder is gone while m_Started stays true, so later bytes are
    // ignored here.
    if (m_Decoder == nullptr)
        return;

    // An error stops the stream, also one that a piece of this call set.
    while (!HasError())
    {
        const int64_t produced = GetProcessedSize();
        const int64_t remaining = m_ExpectedSize - produced;
        // With 300 KB expected, the first turn may give 256 KB under LZMA_FINISH_ANY, and the last
        // 44 KB are then asked for under LZMA_FINISH_END. The output never passes the expected
        // size.
        SizeT outputSize = static_cast<SizeT>(std::min<int64_t>(kOutputPieceSize, remaining));
        ELzmaFinishMode finishMode =
            remaining <= int64_t(kOutputPieceSize) ? LZMA_FINISH_END : LZMA_FINISH_ANY;
        // Goes in as the bytes available and comes back as the bytes consumed.
        SizeT inputSize = count;
        ELzmaStatus status;
        SRes result = LzmaDec_DecodeToBuf(&m_Decoder->state, m_Output, &outputSize, bytes, &inputSize,
                                          finishMode, &status);
        if (result != SZ_OK)
        {
            SetError("Invalid Oxlen Web File (Decompression Failure).");
            return;
        }
        // The loop ends here and not at a count of 0, because the decoder may still hold output
        // that didn't fit into the last piece.
        if (outputSize == 0)
            return;
        ProcessBody(m_Output, outputSize, static_cast<uint64_t>(produced));
        m_ProcessedSize = produced + static_cast<int64_t>(outputSize);
        bytes += inputSize;
        count -= inputSize;
    }
}

void CompressedFileStream::Finish()
{
    if (IsCancelled() || HasError())
        return;
    if (CheckCRC() && FinishCaching())
        ReleaseDecoder();
}

void CompressedFileStream::Cancel()
{
    FileStream::Cancel();
    ReleaseDecoder();
}
