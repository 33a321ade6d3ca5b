/*
 * Encodes a generated sound clip as Ogg Vorbis in memory and writes it to a file. EncodeOggVorbis
 * builds a CVorbisEncoder, whose constructor sets up the libvorbis and libogg state and records
 * whether variable-bit-rate setup succeeded. Only then are the header packets written, followed by
 * the audio in blocks. Every page is appended to one string in stream order. The destructor tears
 * down whatever was set up, and WriteOggVorbis passes the encoded bytes to WriteEncodedFile.
 */
#include "OggVorbisWrite.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "ContentFile.h"

namespace contentbuild
{

namespace
{

// The libvorbis and libogg states of one encoding, cleared in reverse order of their making.
class CVorbisEncoder
{
public:
    CVorbisEncoder(const CSoundClip& clip, float quality)
    {
        vorbis_info_init(&m_info);
        // A nonzero result means the channel count, rate or quality was refused, and the analysis,
        // block and stream states are never set up.
        m_ready = vorbis_encode_init_vbr(&m_info, clip.Channels(), clip.Rate(), quality) == 0;
        vorbis_comment_init(&m_comment);
        if (!m_ready)
            return;
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, OGG_STREAM_SERIAL);
    }
    ~CVorbisEncoder()
    {
        // These three states were only initialised when the encoder was ready, so they are cleared
        // only then; the comment and info are always initialised.
        if (m_ready)
        {
            ogg_stream_clear(&m_stream);
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
        }
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    CVorbisEncoder(const CVorbisEncoder&) = delete;
    CVorbisEncoder& operator=(const CVorbisEncoder&) = delete;

    bool Ready() const { return m_ready; }

    // The three header packets, flushed so that the audio starts on a page of its own.
    void WriteHeaders(std::string& out)
    {
        ogg_packet header, comment, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comment, &codebooks);
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comment);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            AppendPage(page, out);
    }

    // Hands the clip's frames to the encoder in blocks, then the end of the stream.
    void WriteAudio(const CSoundClip& clip, std::string& out)
    {
        constexpr std::size_t kBlockFrames = 4096;
        const std::size_t channels = static_cast<std::size_t>(clip.Channels());
        const std::vector<float>& samples = clip.Samples();
        for (std::size_t first = 0; first < clip.Frames(); first += kBlockFrames)
        {
            // The last block takes whatever frames remain; for example, 10000 frames go in as
            // blocks of 4096, 4096 and 1808.
            const std::size_t count = std::min(kBlockFrames, clip.Frames() - first);
            float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (std::size_t c = 0; c < channels; ++c)
                    buffer[c][i] = std::clamp(samples[(first + i) * channels + c], -1.0f, 1.0f);
            vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
            Drain(out);
        }
        // Writing zero frames tells the encoder the stream has ended, so this final Drain collects
        // the last blocks and the closing page.
        vorbis_analysis_wrote(&m_dsp, 0);
        Drain(out);
    }

private:
    static void AppendPage(const ogg_page& page, std::string& out)
    {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    // Every block the encoder has ready, as packets into pages.
    void Drain(std::string& out)
    {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1)
        {
            // With no packet given, the result goes to bitrate management, and the inner loop then
            // fetches the packets it releases.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1)
            {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                // A page comes out only once enough packet data has gathered; the rest waits for
                // later packets or the end of the stream.
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    AppendPage(page, out);
            }
        }
    }

    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    bool m_ready = false;
};

} // namespace

std::string EncodeOggVorbis(const CSoundClip& clip, float quality)
{
    // An empty clip yields the same empty result as a failed encoding.
    if (clip.Frames() == 0)
        return {};
    CVorbisEncoder encoder(clip, quality);
    if (!encoder.Ready())
        return {};
    std::string out;
    encoder.WriteHeaders(out);
    encoder.WriteAudio(clip, out);
    return out;
}

bool WriteOggVorbis(const std::filesystem::path& path, const CSoundClip& clip, float quality)
{
    return WriteEncodedFile(path, EncodeOggVorbis(clip, quality), "Vorbis");
}

} // namespace contentbuild
