// Sound files of any content through the open path of the audio layer: as a sample (decoded whole)
// and as a stream (decoded while it plays, looping and rewound), both from memory and from a file.
// Whatever the bytes, a load either fails cleanly or gives frames the mixer can play.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/AudioLog.h"
#include "platform/AudioOutput.h"
#include "platform/Bass.h"
#include "platform/BassDevice.h"

namespace
{

void Quiet(const char*) {}

void PlaySample(HSAMPLE sample, NullAudioOutput* out)
{
    if (!sample)
        return;
    HCHANNEL channel = BASS_SampleGetChannel(sample, FALSE);
    BASS_ChannelFlags(channel, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP);
    BASS_ChannelPlay(channel, FALSE);
    BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 10);
    out->mix(4096);
    BASS_SampleFree(sample);
}

void PlayStream(HSTREAM stream, NullAudioOutput* out)
{
    if (!stream)
        return;
    BASS_ChannelPlay(stream, FALSE);
    out->mix(8192);
    BASS_ChannelSetPosition(stream, 0, BASS_POS_BYTE);
    out->mix(1024);
    BASS_StreamFree(stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = []
    {
        AudioLog_SetSink(Quiet);
        return BASS_Init(0, 44100, 0, nullptr, nullptr) != FALSE;
    }();
    static const std::string path = "/tmp/ge20-fuzz-sound-" + std::to_string(::getpid());
    NullAudioOutput* out = BassDevice_GetNullOutput();
    if (!ready || !out)
        return 0;

    PlaySample(BASS_SampleLoad(TRUE, data, 0, static_cast<DWORD>(size), 8, BASS_SAMPLE_OVER_POS), out);
    PlayStream(BASS_StreamCreateFile(TRUE, data, 0, size, BASS_SAMPLE_LOOP), out);

    if (std::FILE* file = std::fopen(path.c_str(), "wb"))
    {
        bool written = std::fwrite(data, 1, size, file) == size;
        std::fclose(file);
        if (written)
            PlayStream(BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0), out);
        std::remove(path.c_str());
    }
    return 0;
}
