/*
 * Chooses the decoder from the first four bytes. They are read with ReadAt, so a source shorter
 * than four bytes fails before any library sees it.
 */
#include "platform/AudioCodec.h"

#include <cstdio>
#include <cstring>

#include "platform/AudioByteSource.h"

std::unique_ptr<AudioCodec> AudioCodec::Open(AudioByteSource& source, std::string& error)
{
    unsigned char head[4] = {};
    if (!source.ReadAt(head, sizeof head, 0))
    {
        error = "too short to be a sound file";
        return nullptr;
    }
    source.Seek(0, SEEK_SET);
    if (std::memcmp(head, "OggS", 4) == 0)
        return AudioCodec_OpenVorbis(source, error);
    const bool id3 = std::memcmp(head, "ID3", 3) == 0;
    // An MPEG frame header starts with eleven set bits, e.g. FF FB.
    const bool frameSync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    if (id3 || frameSync)
        return AudioCodec_OpenMpeg(source, error);
    return AudioCodec_OpenSndfile(source, error);
}
