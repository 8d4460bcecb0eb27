/*
 * Decodes a JPEG in two calls that share the library's records: ReadHeader builds them, reads the
 * header and publishes the size, and Decode writes the pixels and destroys them, so one header
 * read serves one decode. Input flows from the decoder's Read through FillInputBuffer into the
 * library's buffer. The library reports a fatal error by longjmp, so both calls set their own jump
 * target, and both error branches end in Fail.
 */
#include "Runtime/textures/codecs/JpegDecoder.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

namespace
{
constexpr size_t kSourceBufferSize = 65536;
constexpr uint64_t kHuffmanMostBlocksPerByte = 8;
// The end-of-image marker a dry source is padded with.
constexpr JOCTET kEndOfImage[2] = {0xFF, 0xD9};

// The source manager: the library's record first, then the decoder that reads and the buffer.
struct MemorySourceManager
{
    // Must stay first: info->src points at this member, and FillInputBuffer casts it back to the
    // whole record.
    jpeg_source_mgr manager;
    ImageDecoder::ReadCallback read;
    void* context;
    JOCTET* buffer;
};

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

// A read shorter than the buffer is taken as the end of the data, so the callback must fill the
// whole block until then. With 10 bytes left the library gets 12, with none just the marker.
// Returning TRUE each time means the library never suspends.
boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<MemorySourceManager*>(info->src);
    size_t count = source->read(source->context, source->buffer, kSourceBufferSize);
    if (count < kSourceBufferSize)
    {
        std::memcpy(source->buffer + count, kEndOfImage, sizeof(kEndOfImage));
        count += sizeof(kEndOfImage);
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& manager = *info->src;
    size_t left = static_cast<size_t>(count);
    // Skipping 100 bytes with 30 buffered drops the 30, refills and steps over 70 of the new
    // block. A refill gives at least the two marker bytes, so the loop ends even when the skip
    // runs past the data.
    while (left > manager.bytes_in_buffer)
    {
        left -= manager.bytes_in_buffer;
        FillInputBuffer(info);
    }
    manager.next_input_byte += left;
    manager.bytes_in_buffer -= left;
}

// The library's output colour space of a texture format; false for a format JPEG is not decoded into.
bool OutputColorSpace(int32_t format, J_COLOR_SPACE& space)
{
    switch (format)
    {
    case kTexFormatRGB24:
        space = JCS_RGB;
        return true;
    case kTexFormatRGBA32:
        space = JCS_EXT_RGBA;
        return true;
    case kTexFormatARGB32:
        space = JCS_EXT_ARGB;
        return true;
    case kTexFormatBGR24:
        space = JCS_EXT_BGR;
        return true;
    case kTexFormatBGRA32:
        space = JCS_EXT_BGRA;
        return true;
    default:
        return false;
    }
}
} // namespace

JpegDecoder::~JpegDecoder()
{
    DestroyRecords();
}

void JpegDecoder::ExitWithJump(j_common_ptr info)
{
    (*info->err->output_message)(info);
    // The library requires that a fatal handler does not return. The cast works because manager is
    // the first member of ErrorRecord.
    longjmp(reinterpret_cast<ErrorRecord*>(info->err)->jump, 1);
}

void JpegDecoder::CountInputScans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    // Scan 100 passes and scan 101 stops; the jump lands in the setjmp branch of the call that is
    // reading, which frees the records.
    if (decompress->input_scan_number <= kMaxInputScans)
        return;
    static_cast<JpegDecoder*>(info->client_data)->Refuse("the JPEG picture has more than 100 scans");
    longjmp(reinterpret_cast<ErrorRecord*>(info->err)->jump, 1);
}

void JpegDecoder::DestroyRecords()
{
    // The decompressor goes before the error record it points to, and its pools take the source
    // manager, input buffer and progress record with it. Clearing both pointers makes repeated
    // calls harmless, such as Fail followed by the destructor.
    if (m_Decompress != nullptr)
    {
        jpeg_destroy_decompress(m_Decompress);
        OXLEN_FREE(kMemTempAlloc, m_Decompress);
        m_Decompress = nullptr;
    }
    if (m_Error != nullptr)
    {
        OXLEN_FREE(kMemTempAlloc, m_Error);
        m_Error = nullptr;
    }
}

void JpegDecoder::Fail()
{
    MarkFailed();
    DestroyRecords();
}

void JpegDecoder::InstallSource()
{
    auto* source = static_cast<MemorySourceManager*>((*m_Decompress->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(m_Decompress), JPOOL_PERMANENT, sizeof(MemorySourceManager)));
    source->buffer = static_cast<JOCTET*>(
        (*m_Decompress->mem->alloc_small)(reinterpret_cast<j_common_ptr>(m_Decompress), JPOOL_PERMANENT,
                                          kSourceBufferSize + sizeof(kEndOfImage)));
    source->read = &ReadThrough;
    source->context = this;
    source->manager.init_source = &InitSource;
    source->manager.fill_input_buffer = &FillInputBuffer;
    source->manager.skip_input_data = &SkipInputData;
    source->manager.resync_to_restart = &jpeg_resync_to_restart;
    source->manager.term_source = &TermSource;
    m_Decompress->src = &source->manager;
    // The pool memory is not cleared and InitSource does nothing, so this first fill is what sets
    // next_input_byte and bytes_in_buffer.
    FillInputBuffer(m_Decompress);
}

size_t JpegDecoder::ReadThrough(void* decoder, uint8_t* destination, size_t count)
{
    return static_cast<JpegDecoder*>(decoder)->Read(destination, count);
}

void JpegDecoder::ReadHeader()
{
    m_Decompress = static_cast<jpeg_decompress_struct*>(OXLEN_MALLOC(kMemTempAlloc, sizeof(*m_Decompress)));
    m_Error = static_cast<ErrorRecord*>(OXLEN_MALLOC(kMemTempAlloc, sizeof(*m_Error)));
    std::memset(m_Decompress, 0, sizeof(*m_Decompress));
    std::memset(m_Error, 0, sizeof(*m_Error));
    m_Decompress->err = jpeg_std_error(&m_Error->manager);
    m_Error->manager.error_exit = &ExitWithJump;
    if (setjmp(m_Error->jump))
    {
        Fail();
        return;
    }
    // This clears the record apart from err and client_data, so the progress hook and the source
    // can only be attached afterwards.
    jpeg_CreateDecompress(m_Decompress, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    m_Decompress->client_data = this;
    auto* progress = static_cast<jpeg_progress_mgr*>((*m_Decompress->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(m_Decompress), JPOOL_PERMANENT, sizeof(jpeg_progress_mgr)));
    std::memset(progress, 0, sizeof(*progress));
    progress->progress_monitor = &CountInputScans;
    m_Decompress->progress = progress;
    InstallSource();
    if (jpeg_read_header(m_Decompress, TRUE) != JPEG_HEADER_OK || m_Decompress->image_height == 0)
    {
        Fail();
        return;
    }
    // Huffman-coded data gives every 8 x 8 block of the first component at least one bit; arithmetic coding
    // has no such floor.
    const jpeg_component_info& first = m_Decompress->comp_info[0];
    // An 800 x 600 picture with a full-resolution first component has 100 x 75 = 7500 blocks there
    // and so needs at least 938 bytes.
    if (!m_Decompress->arith_code &&
        !SourceCanHold(uint64_t(first.width_in_blocks) * first.height_in_blocks, kHuffmanMostBlocksPerByte))
    {
        Refuse(kPictureLargerThanFile);
        DestroyRecords();
        return;
    }
    m_Width = static_cast<int32_t>(m_Decompress->image_width);
    m_Height = static_cast<int32_t>(m_Decompress->image_height);
}

void JpegDecoder::Decode(uint8_t* pixels, int32_t rowBytes, bool flip, int32_t format)
{
    if (m_Failed)
        return;
    // The jump target from ReadHeader died with that call's frame, so it is set again here.
    if (setjmp(m_Error->jump))
    {
        Fail();
        return;
    }
    J_COLOR_SPACE space = JCS_UNKNOWN;
    if (!OutputColorSpace(format, space))
    {
        Fail();
        return;
    }
    m_Decompress->out_color_space = space;
    jpeg_start_decompress(m_Decompress);
    // The output has the header's size at the library's default scale; anything else would not fit the
    // destination and is refused.
    const uint64_t outputRowBytes =
        static_cast<uint64_t>(m_Decompress->output_width) * m_Decompress->output_components;
    if (m_Decompress->output_height != m_Decompress->image_height ||
        outputRowBytes > static_cast<uint64_t>(rowBytes))
    {
        Fail();
        return;
    }
    const int32_t height = static_cast<int32_t>(m_Decompress->output_height);
    while (m_Decompress->output_scanline < m_Decompress->output_height)
    {
        const int32_t line = static_cast<int32_t>(m_Decompress->output_scanline);
        JSAMPROW row = pixels + static_cast<ptrdiff_t>(flip ? height - 1 - line : line) * rowBytes;
        jpeg_read_scanlines(m_Decompress, &row, 1);
    }
    jpeg_finish_decompress(m_Decompress);
    DestroyRecords();
}
