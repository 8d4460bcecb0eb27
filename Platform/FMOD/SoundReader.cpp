/*
 * Delivers a sound's frames by one of two routes. Samples are copied or converted straight from
 * the sound's memory at m_Position; everything else goes through a decoder, either the reader's
 * own or the sound's shared one. Sharing works by turns: opening a reader raises the sound's
 * counter and remembers the new value, and a reader whose value no longer matches has lost the
 * decoder. Once m_Ended is set, reads deliver nothing and seeks do nothing, both answering
 * FMOD_OK.
 */
#include "Platform/FMOD/SoundReader.h"

#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/PcmConversion.h"
#include "Platform/FMOD/Sound.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace FMOD
{
FMOD_RESULT SoundReader::Open(Sound& sound, SoundReader*& reader)
{
    reader = nullptr;
    const FMOD_RESULT ready = sound.ReadyResult();
    if (ready != FMOD_OK)
        return ready;
    auto* opened = new (std::nothrow) SoundReader(sound);
    if (!opened)
        return FMOD_ERR_OUT_OF_MEMORY;
    switch (sound.m_Data)
    {
    case Sound::DataKind::Encoded:
    {
        opened->m_Encoded = new (std::nothrow) MemorySource(sound.m_Encoded.Data(), sound.m_Encoded.Size());
        if (!opened->m_Encoded)
        {
            delete opened;
            return FMOD_ERR_OUT_OF_MEMORY;
        }
        const FMOD_RESULT result = Sound::MakeDecoder(*opened->m_Encoded, sound.m_Codec, sound.m_Layout,
                                                      FMOD_MEMORY_STREAM_DECODE, opened->m_OwnDecoder);
        if (result != FMOD_OK)
        {
            delete opened;
            return result;
        }
        break;
    }
    case Sound::DataKind::Stream:
    case Sound::DataKind::User:
    {
        // The lock keeps the rewind out of another reader's read. If the counter stood at 4, this
        // reader holds turn 5; the next one to open makes it 6, and this reader finds no decoder
        // from then on.
        std::lock_guard<std::mutex> lock(sound.m_DecoderLock);
        opened->m_Turn = sound.m_DecoderTurn.fetch_add(1) + 1;
        const FMOD_RESULT result = sound.m_Decoder->Seek(0);
        if (result != FMOD_OK)
        {
            delete opened;
            return result;
        }
        break;
    }
    default:
        break;
    }
    reader = opened;
    return FMOD_OK;
}

SoundReader::~SoundReader()
{
    // The decoder reads from m_Encoded, so it has to go first.
    delete m_OwnDecoder;
    delete m_Encoded;
}

int SoundReader::Channels() const
{
    return m_Sound.Channels();
}

// For the shared decoder the caller must hold the sound's decoder lock, or the turn could pass on
// between this check and the use of the decoder.
Decoder* SoundReader::ActiveDecoder()
{
    if (m_OwnDecoder)
        return m_OwnDecoder;
    if (m_Sound.m_Decoder && m_Sound.m_DecoderTurn.load() == m_Turn)
        return m_Sound.m_Decoder;
    return nullptr;
}

FMOD_RESULT SoundReader::Read(float* out, size_t frames, size_t& delivered)
{
    delivered = 0;
    if (m_Ended)
        return FMOD_OK;
    if (m_Sound.m_Data == Sound::DataKind::Samples)
    {
        // Clamping the position keeps the unsigned subtraction from wrapping. At frame 900 of
        // 1,000, a request for 256 delivers 100; running out this way does not set m_Ended, so a
        // later seek can play on.
        const uint64_t left = m_Sound.m_Length - std::min(m_Position, m_Sound.m_Length);
        delivered = static_cast<size_t>(std::min<uint64_t>(frames, left));
        const size_t channels = static_cast<size_t>(m_Sound.m_Channels);
        if (delivered > 0 && m_Sound.m_Pcm16)
            ConvertToFloat(
                FMOD_SOUND_FORMAT_PCM16,
                reinterpret_cast<const uint8_t*>(m_Sound.m_Samples16.Data() + m_Position * channels),
                delivered * channels, out);
        else if (delivered > 0)
            std::memcpy(out, m_Sound.m_Samples.Data() + m_Position * channels,
                        delivered * channels * sizeof(float));
        m_Position += delivered;
        return FMOD_OK;
    }
    std::unique_lock<std::mutex> shared(m_Sound.m_DecoderLock, std::defer_lock);
    if (!m_OwnDecoder)
        shared.lock();
    Decoder* decoder = ActiveDecoder();
    if (!decoder)
    {
        m_Ended = true;
        return FMOD_OK;
    }
    const FMOD_RESULT result = decoder->Read(out, frames, delivered);
    // A file still arriving leaves the reader where it got to, to be read again.
    if (result == FMOD_ERR_NOT_READY)
    {
        m_Position += delivered;
        return result;
    }
    if (result != FMOD_OK)
    {
        // Frames decoded before the failure are withheld, so the caller never plays part of a
        // broken piece.
        delivered = 0;
        m_Ended = true;
        return result;
    }
    m_Position += delivered;
    return FMOD_OK;
}

FMOD_RESULT SoundReader::Seek(uint64_t frame)
{
    if (m_Ended)
        return FMOD_OK;
    if (m_Sound.m_Data == Sound::DataKind::Samples || m_Sound.m_Data == Sound::DataKind::Container)
    {
        // Seeking to exactly the length is allowed; the next read then delivers nothing.
        if (frame > m_Sound.m_Length)
            return FMOD_ERR_INVALID_PARAMETER;
        m_Position = frame;
        return FMOD_OK;
    }
    std::unique_lock<std::mutex> shared(m_Sound.m_DecoderLock, std::defer_lock);
    if (!m_OwnDecoder)
        shared.lock();
    Decoder* decoder = ActiveDecoder();
    if (!decoder)
    {
        m_Ended = true;
        return FMOD_OK;
    }
    const FMOD_RESULT result = decoder->Seek(frame);
    if (result == FMOD_OK)
        m_Position = frame;
    return result;
}
} // namespace FMOD
