// Opening a sound: the bytes decide its codec (a suggested type must agree with them), its mode how much of
// it is decoded now.
#include "Platform/FMOD/BuiltClipContainer.h"
#include "Platform/FMOD/Debug.h"
#include "Platform/FMOD/MpegDecoder.h"
#include "Platform/FMOD/OggDecoder.h"
#include "Platform/FMOD/PcmConversion.h"
#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/TrackerDecoder.h"
#include "Platform/FMOD/UserDecoder.h"
#include "Platform/FMOD/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace FMOD
{
namespace
{
constexpr int kMaximumChannels = 8;
// An open-user length equal to this is a marker, so it is compared before any division: taken as
// bytes it would be 1,073,741,823 frames of 16-bit stereo.
constexpr unsigned int kEndlessLength = 0xFFFFFFFF;
// Frames decoded at a time into a sample whose length is not known for sure.
constexpr size_t kDecodeFrames = 4096;
// An Ogg stream's stated length is trusted for the first reservation only up to this many frames per byte.
constexpr uint64_t kOggFramesPerByte = 64;
// An open-user sound without a decode buffer size is asked for this many milliseconds at a time.
constexpr uint64_t kUserDecodeMilliseconds = 400;
// A file's stated size may lie (a file hook states any size it likes): the bytes kept from a file are
// reserved from this much on, growing as they arrive, and a PCM length read from the file is trusted for the
// first reservation of its samples only up to this many frames.
constexpr size_t kFirstReadBytes = 64 * 1024;
constexpr uint64_t kTrustedPcmFrames = 64 * 1024;

// Reads the size bytes at offset into the buffer, reserving room as they arrive: by half again each time,
// never past the size. A file ending before its size fails the read, with the size it fell short of reported.
template <class T>
FMOD_RESULT ReadGrowing(ByteSource& source, uint64_t offset, uint64_t size, KitBuffer<T>& buffer)
{
    // Checked before the cast: with a 32-bit size_t, a size of 4 GiB plus 16 would otherwise
    // shrink to 16 bytes and pass as a complete read.
    if (size > SIZE_MAX)
        return FMOD_ERR_OUT_OF_MEMORY;
    const size_t total = static_cast<size_t>(size);
    size_t filled = 0;
    while (filled < total)
    {
        if (filled >= buffer.Capacity() * sizeof(T))
        {
            // The step is at least 64 KiB, so half again only takes over past 128 KiB. If Reserve
            // gives just what is asked, 200,000 bytes grow through 65,536, 131,072 and 196,608 to
            // 200,000, and a false size costs little before the data runs out.
            const size_t grown = std::min(total, filled + std::max(filled / 2, kFirstReadBytes));
            // Bytes are rounded up to whole elements: 65,537 bytes of int16_t need room for 32,769
            // of them.
            if (!buffer.Reserve((grown + sizeof(T) - 1) / sizeof(T)))
                return FMOD_ERR_OUT_OF_MEMORY;
        }
        const size_t wanted = std::min(total, buffer.Capacity() * sizeof(T)) - filled;
        size_t bytesRead = 0;
        FMOD_RESULT result = source.ReadAt(
            offset + filled, reinterpret_cast<uint8_t*>(buffer.Data()) + filled, wanted, bytesRead);
        filled += bytesRead;
        // A short read that reports success is made a failure here. This also ends the loop when a
        // source keeps delivering nothing, as filled would never reach total.
        if (result == FMOD_OK && bytesRead < wanted)
            result = FMOD_ERR_FILE_READ;
        if (result != FMOD_OK)
        {
            KitLog("the data ends after %zu of its stated %zu bytes", filled, total);
            return result;
        }
    }
    // The size is set only once every byte has arrived, so a failed read never passes off a partly
    // filled buffer as complete.
    buffer.SetSize(total / sizeof(T));
    return FMOD_OK;
}

// Enough of a file's first bytes to tell every type: a ProTracker module's tag sits at 1080.
constexpr size_t kHeadBytes = 1084;

// Runs the signature tests over the first bytes and returns the first match. The result tells only
// whether the read worked: bytes that nothing recognises give FMOD_OK with the unknown type, so
// callers check both.
FMOD_SOUND_TYPE DetectType(ByteSource& source, FMOD_RESULT& result)
{
    // A file shorter than this is no error by itself; each test is told how many bytes really
    // came.
    uint8_t head[kHeadBytes] = {};
    size_t bytesRead = 0;
    result = source.ReadAt(0, head, sizeof head, bytesRead);
    if (result != FMOD_OK)
        return FMOD_SOUND_TYPE_UNKNOWN;
    if (LooksLikeWav(head, bytesRead))
        return FMOD_SOUND_TYPE_WAV;
    if (LooksLikeOgg(head, bytesRead))
        return FMOD_SOUND_TYPE_OGG;
    if (LooksLikeContainer(head, bytesRead))
        return FMOD_SOUND_TYPE_CONTAINER;
    const FMOD_SOUND_TYPE tracker = TrackerType(head, bytesRead);
    if (tracker != FMOD_SOUND_TYPE_UNKNOWN)
        return tracker;
    // Tested last because an MPEG frame starts with only a short run of set bits, which other data
    // can hold by chance; the types with a clearer signature must get their turn first.
    if (LooksLikeMpeg(head, bytesRead))
        return FMOD_SOUND_TYPE_MPEG;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

bool ValidFeedFormat(FMOD_SOUND_FORMAT format, int channels, int rate)
{
    // The callers divide by the frame size, so a format without a sample size and a channel count
    // of zero have to be refused here.
    return BytesPerSample(format) > 0 && channels >= 1 && channels <= kMaximumChannels && rate > 0;
}
} // namespace

// The one place that pairs a codec with its decoder, used when a sound opens and again for each
// reader of a compressed sample. The caller owns the decoder and must keep the source alive as
// long as it. The layout and scratch type matter only to PCM; the other decoders are opened from
// the source alone.
FMOD_RESULT Sound::MakeDecoder(ByteSource& source, Codec codec, const PcmLayout& layout,
                               FMOD_MEMORY_TYPE scratchType, Decoder*& decoder)
{
    decoder = nullptr;
    if (codec == Codec::Ogg)
    {
        OggDecoder* ogg = nullptr;
        const FMOD_RESULT result = OggDecoder::Open(source, ogg);
        decoder = ogg;
        return result;
    }
    if (codec == Codec::Mpeg)
    {
        MpegDecoder* mpeg = nullptr;
        const FMOD_RESULT result = MpegDecoder::Open(source, mpeg);
        decoder = mpeg;
        return result;
    }
    if (codec == Codec::Tracker)
    {
        TrackerDecoder* tracker = nullptr;
        const FMOD_RESULT result = TrackerDecoder::Open(source, tracker);
        decoder = tracker;
        return result;
    }
    decoder = new (std::nothrow) PcmDecoder(source, layout, scratchType);
    return decoder ? FMOD_OK : FMOD_ERR_OUT_OF_MEMORY;
}

// Picks the route: open-user sounds have no file and leave at once, the others open m_File and go
// on as raw data, a container or a single sound. The result is checked after each stage, since the
// next one relies on what it set up.
FMOD_RESULT Sound::Open(const SoundRequest& request)
{
    if (request.mode & FMOD_MODE_OPEN_USER)
        return OpenUser(request);
    FileHooks hooks = request.systemHooks;
    uint64_t offset = 0;
    uint64_t length = 0;
    FMOD_SOUND_TYPE hint = FMOD_SOUND_TYPE_UNKNOWN;
    if (request.hasInfo)
    {
        const FileHooks own{request.info.useropen, request.info.userclose, request.info.userread,
                            request.info.userseek};
        // A sound's own hooks replace the system's as a set; the two are never mixed.
        if (own.Set())
            hooks = own;
        offset = request.info.fileoffset;
        length = request.info.length;
        hint = request.info.suggestedsoundtype;
    }
    FMOD_RESULT result = FileSource::Open(request.name, hooks, offset, length, m_File);
    if (result != FMOD_OK)
        return result;
    ByteSource& source = *m_File;
    // Raw data has no signature to detect, so it skips DetectType and relies wholly on the format
    // the caller states.
    if ((request.mode & FMOD_MODE_RAW) || hint == FMOD_SOUND_TYPE_RAW)
        result = OpenRaw(source, request);
    else
    {
        const FMOD_SOUND_TYPE type = DetectType(source, result);
        if (result != FMOD_OK)
            return result;
        // A suggestion never overrides the bytes: a WAV file suggested as Ogg is refused, and so
        // is a suggested type whose bytes nothing recognises.
        if (hint != FMOD_SOUND_TYPE_UNKNOWN && hint != type)
        {
            KitLog("the bytes are not of the suggested type %d", static_cast<int>(hint));
            return FMOD_ERR_UNSUPPORTED_FORMAT;
        }
        if (type == FMOD_SOUND_TYPE_CONTAINER)
            result = OpenContainer(source, request);
        else
            result = OpenOfType(source, type, request.streamBufferBytes);
    }
    if (result != FMOD_OK)
        return result;
    // Only streams read the file after opening.
    if (!(request.mode & FMOD_MODE_STREAM))
    {
        // Samples now hold decoded frames or their own copy of the encoded bytes, and container
        // entries that are not streams have dropped their windows onto this file.
        delete m_File;
        m_File = nullptr;
    }
    return FMOD_OK;
}

// Builds the feed from the caller's description. A stream keeps the decoder and pulls from the
// callback as it plays; a sample runs the callback to the end here, inside the open, and keeps
// only the frames.
FMOD_RESULT Sound::OpenUser(const SoundRequest& request)
{
    const FMOD_CREATESOUNDEXINFO& info = request.info;
    if (!request.hasInfo || !info.pcmreadcallback || info.length == 0 ||
        !ValidFeedFormat(info.format, info.numchannels, info.defaultfrequency))
        return FMOD_ERR_INVALID_PARAMETER;
    const bool endless = info.length == kEndlessLength;
    const size_t frameBytes = static_cast<size_t>(BytesPerSample(info.format)) * info.numchannels;
    UserDecoder::Feed feed;
    feed.sound = this;
    feed.read = info.pcmreadcallback;
    feed.setPosition = info.pcmsetposcallback;
    feed.format = info.format;
    feed.channels = info.numchannels;
    feed.rate = info.defaultfrequency;
    // The length is in bytes and only whole frames count: with 4-byte frames, 10 bytes make 2
    // frames, while 3 bytes make none and are refused below.
    feed.frames = endless ? kEndlessFrames : info.length / frameBytes;
    if (feed.frames == 0)
        return FMOD_ERR_INVALID_PARAMETER;
    // Without a stated size, 16-bit stereo at 44,100 Hz gets 400 * 44,100 / 1000 = 17,640 frames,
    // or 70,560 bytes, for each call.
    const size_t decodeFrames = info.decodebuffersize != 0
                                    ? info.decodebuffersize / frameBytes
                                    : static_cast<size_t>(kUserDecodeMilliseconds * feed.rate / 1000);
    // At least one frame is asked for: a stated size smaller than a frame would otherwise round
    // down to an empty request.
    feed.decodeBytes = std::max<size_t>(decodeFrames, 1) * frameBytes;
    const bool stream = (request.mode & FMOD_MODE_STREAM) != 0;
    // A sample is decoded whole, which an endless feed would never let finish. Refusing it before
    // the decoder exists leaves nothing to free.
    if (!stream && endless)
        return FMOD_ERR_INVALID_PARAMETER;
    auto* decoder =
        new (std::nothrow) UserDecoder(feed, stream ? FMOD_MEMORY_STREAM_DECODE : FMOD_MEMORY_OTHER);
    if (!decoder)
        return FMOD_ERR_OUT_OF_MEMORY;
    m_Channels = feed.channels;
    m_Rate = feed.rate;
    if (stream)
    {
        m_Decoder = decoder;
        m_Data = DataKind::User;
        m_Length = feed.frames;
        // The loop end is the last frame played, not one past it; a zero frame count was refused
        // above, so the subtraction cannot wrap.
        m_LoopEnd = endless ? kEndlessFrames : m_Length - 1;
        return FMOD_OK;
    }
    const FMOD_RESULT result = DecodeAll(*decoder, feed.frames);
    delete decoder;
    return result;
}

FMOD_RESULT Sound::OpenRaw(ByteSource& source, const SoundRequest& request)
{
    const FMOD_CREATESOUNDEXINFO& info = request.info;
    if (!request.hasInfo || !ValidFeedFormat(info.format, info.numchannels, info.defaultfrequency))
        return FMOD_ERR_INVALID_PARAMETER;
    PcmLayout layout;
    layout.format = info.format;
    layout.channels = info.numchannels;
    layout.rate = info.defaultfrequency;
    // Bytes left over after the last whole frame are ignored: 1,003 bytes of 16-bit stereo give
    // 250 frames. The product is made in 64 bits.
    layout.frames = source.Size() / (static_cast<uint64_t>(BytesPerSample(info.format)) * info.numchannels);
    return OpenLeaf(source, Codec::Pcm, layout, request.streamBufferBytes);
}

// Opens every entry as a sound of its own, reading through a window onto the parent's source. One
// bad entry fails the whole container.
FMOD_RESULT Sound::OpenContainer(ByteSource& source, const SoundRequest& request)
{
    KitBuffer<ContainerEntry> entries(FMOD_MEMORY_OTHER);
    FMOD_RESULT result = ReadContainerEntries(source, entries);
    if (result != FMOD_OK)
        return result;
    if (!m_SubSounds.Reserve(entries.Size()))
        return FMOD_ERR_OUT_OF_MEMORY;
    m_Data = DataKind::Container;
    for (size_t index = 0; index < entries.Size(); ++index)
    {
        Sound* sub = new (std::nothrow) Sound(m_System, this, m_Mode);
        if (!sub)
            return FMOD_ERR_OUT_OF_MEMORY;
        // The new sound is stored and counted before any step that can fail, so one that fails
        // half-way is still reachable through its parent.
        m_SubSounds.Data()[index] = sub;
        m_SubSounds.SetSize(index + 1);
        const ContainerEntry& entry = entries.Data()[index];
        sub->m_Window = new (std::nothrow) WindowSource(source, entry.offset, entry.size);
        if (!sub->m_Window)
            return FMOD_ERR_OUT_OF_MEMORY;
        const FMOD_SOUND_TYPE type = DetectType(*sub->m_Window, result);
        if (result != FMOD_OK)
            return result;
        // Entries go straight to OpenOfType, which handles no containers, so nesting stops at one
        // level.
        if (type == FMOD_SOUND_TYPE_CONTAINER)
        {
            KitLog("container refused: entry %zu is a container", index);
            return FMOD_ERR_UNSUPPORTED_FORMAT;
        }
        result = sub->OpenOfType(*sub->m_Window, type, request.streamBufferBytes);
        if (result != FMOD_OK)
            return result;
        // A stream goes on reading through its window, and so through the parent's file; any other
        // kind has taken what it needs.
        if (sub->m_Data != DataKind::Stream)
        {
            delete sub->m_Window;
            sub->m_Window = nullptr;
        }
        sub->Publish(FMOD_OK);
    }
    return FMOD_OK;
}

// Only WAV fills in the layout, from its header; the other codecs pass the default one, which
// their decoders never see. Containers have to be handled by the caller, as they would end in the
// default case.
FMOD_RESULT Sound::OpenOfType(ByteSource& source, FMOD_SOUND_TYPE type, size_t streamBufferBytes)
{
    PcmLayout layout;
    switch (type)
    {
    case FMOD_SOUND_TYPE_WAV:
    {
        const FMOD_RESULT result = ReadWavLayout(source, layout);
        return result == FMOD_OK ? OpenLeaf(source, Codec::Pcm, layout, streamBufferBytes) : result;
    }
    case FMOD_SOUND_TYPE_OGG:
        return OpenLeaf(source, Codec::Ogg, layout, streamBufferBytes);
    case FMOD_SOUND_TYPE_MPEG:
        return OpenLeaf(source, Codec::Mpeg, layout, streamBufferBytes);
    case FMOD_SOUND_TYPE_IT:
    case FMOD_SOUND_TYPE_XM:
    case FMOD_SOUND_TYPE_S3M:
    case FMOD_SOUND_TYPE_MOD:
        return OpenLeaf(source, Codec::Tracker, layout, streamBufferBytes);
    default:
        KitLog("the bytes are no WAV, Ogg Vorbis, MPEG, tracker module or built-clip container");
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
}

// Opens one sound in the form its mode asks for: a stream keeps a decoder, a compressed sample
// keeps the encoded bytes, and any other sample keeps its frames, 16-bit PCM as it is and the rest
// as floats.
FMOD_RESULT Sound::OpenLeaf(ByteSource& source, Codec codec, const PcmLayout& layout,
                            size_t streamBufferBytes)
{
    Decoder* decoder = nullptr;
    FMOD_RESULT result = FMOD_OK;
    if (m_Mode & FMOD_MODE_STREAM)
    {
        // Held by the sound because the stream's decoder reads through it for as long as it plays.
        m_ReadAhead = new (std::nothrow) ReadAheadSource(source);
        if (!m_ReadAhead || !m_ReadAhead->Allocate(streamBufferBytes))
            return FMOD_ERR_OUT_OF_MEMORY;
        result = MakeDecoder(*m_ReadAhead, codec, layout, FMOD_MEMORY_STREAM_DECODE, m_Decoder);
        if (result != FMOD_OK)
            return result;
        m_Data = DataKind::Stream;
        decoder = m_Decoder;
    }
    else if (m_Mode & FMOD_MODE_COMPRESSED_SAMPLE)
    {
        // The whole source is kept, headers included, so offsets in the layout fit the copy as
        // they fitted the file.
        result = ReadGrowing(source, 0, source.Size(), m_Encoded);
        if (result != FMOD_OK)
            return result;
        MemorySource encoded(m_Encoded.Data(), m_Encoded.Size());
        // This decoder only proves that the bytes open and supplies channels, rate and length. It
        // is deleted before the local source it reads from goes; each reader makes its own later
        // from m_Codec and m_Layout.
        result = MakeDecoder(encoded, codec, layout, FMOD_MEMORY_OTHER, decoder);
        if (result != FMOD_OK)
            return result;
        m_Channels = decoder->Channels();
        m_Rate = decoder->Rate();
        m_Length = decoder->Length();
        delete decoder;
        m_Codec = codec;
        m_Layout = layout;
        m_Data = DataKind::Encoded;
        m_LoopEnd = m_Length > 0 ? m_Length - 1 : 0;
        return FMOD_OK;
    }
    else if (codec == Codec::Pcm && layout.format == FMOD_SOUND_FORMAT_PCM16)
        return KeepPcm16(source, layout);
    else
    {
        result = MakeDecoder(source, codec, layout, FMOD_MEMORY_OTHER, decoder);
        if (result != FMOD_OK)
            return result;
        m_Channels = decoder->Channels();
        m_Rate = decoder->Rate();
        // Ogg states its length in its last page: a reservation trusts it only as far as the bytes allow.
        // An MPEG length counts the frames there are; a PCM length comes from the file's stated size or its
        // header, a module's from its patterns (a few bytes can state minutes).
        uint64_t reserveLimit = std::min(decoder->Length(), kTrustedPcmFrames);
        // A 10,000-byte Ogg file gets at most 644,096 frames reserved at first. This limits the
        // first reservation, not the sound: DecodeAll grows past it when more frames really come.
        if (codec == Codec::Ogg)
            reserveLimit = source.Size() * kOggFramesPerByte + kDecodeFrames;
        else if (codec == Codec::Mpeg)
            reserveLimit = decoder->Length();
        result = DecodeAll(*decoder, reserveLimit);
        delete decoder;
        return result;
    }
    m_Channels = decoder->Channels();
    m_Rate = decoder->Rate();
    m_Length = decoder->Length();
    m_LoopEnd = m_Length > 0 ? m_Length - 1 : 0;
    return FMOD_OK;
}

// Copies 16-bit frames unconverted, at half the memory of floats; the reader converts them as it
// plays. Data shorter than the layout states fails the open.
FMOD_RESULT Sound::KeepPcm16(ByteSource& source, const PcmLayout& layout)
{
    const uint64_t samples = layout.frames * static_cast<uint64_t>(layout.channels);
    if (samples > SIZE_MAX / sizeof(int16_t))
        return FMOD_ERR_OUT_OF_MEMORY;
    const FMOD_RESULT result = ReadGrowing(source, layout.dataOffset, samples * sizeof(int16_t), m_Samples16);
    if (result != FMOD_OK)
        return result;
    m_Pcm16 = true;
    m_Channels = layout.channels;
    m_Rate = layout.rate;
    m_Data = DataKind::Samples;
    m_Length = layout.frames;
    m_LoopEnd = m_Length > 0 ? m_Length - 1 : 0;
    return FMOD_OK;
}

// Decodes to the end into m_Samples, growing the room as frames arrive. The decoder's length is
// only an upper bound: the sound's length becomes the number of frames delivered.
FMOD_RESULT Sound::DecodeAll(Decoder& decoder, uint64_t reserveLimit)
{
    const uint64_t channels = static_cast<uint64_t>(decoder.Channels());
    const uint64_t total = decoder.Length();
    // Dividing the limit instead of multiplying the total keeps the test itself from overflowing.
    if (total > SIZE_MAX / sizeof(float) / channels)
        return FMOD_ERR_OUT_OF_MEMORY;
    m_Channels = decoder.Channels();
    m_Rate = decoder.Rate();
    uint64_t frames = 0;
    uint64_t capacity = 0;
    while (frames < total)
    {
        if (frames == capacity)
        {
            // With 200,000 frames stated and a limit of 65,536, the room goes 65,536, 98,304,
            // 147,456, then 200,000. The minimum step of kDecodeFrames keeps small buffers from
            // growing by a few frames at a time.
            capacity = frames == 0 ? std::min(total, std::max<uint64_t>(reserveLimit, kDecodeFrames))
                                   : std::min(total, std::max(frames + frames / 2, frames + kDecodeFrames));
            if (!m_Samples.Reserve(static_cast<size_t>(capacity * channels)))
                return FMOD_ERR_OUT_OF_MEMORY;
        }
        const size_t wanted = static_cast<size_t>(capacity - frames);
        size_t delivered = 0;
        const FMOD_RESULT result = decoder.Read(m_Samples.Data() + frames * channels, wanted, delivered);
        if (result != FMOD_OK)
            return result;
        frames += delivered;
        // Fewer frames than asked for mean the data has ended, even if the stated length promised
        // more.
        if (delivered < wanted)
            break;
    }
    m_Samples.SetSize(static_cast<size_t>(frames * channels));
    m_Data = DataKind::Samples;
    m_Length = frames;
    m_LoopEnd = frames > 0 ? frames - 1 : 0;
    return FMOD_OK;
}

} // namespace FMOD
