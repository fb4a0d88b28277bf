/*
 * Saves generated mono signals to disk, as 16-bit WAV for the samples and Ogg Vorbis for the
 * tracks. WriteSounds walks the two item lists, synthesizes each entry by its id and hands the
 * signal to the matching writer, which creates the parent folders first. Both writers throw when
 * the output cannot be opened, so such a failure ends the run and files written earlier stay.
 */
#include "Audio.h"
#include "Image.h"

#include <cstdio>
#include <sndfile.h>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace AssetGen {

void WriteWav(const std::vector<float>& signal, const std::string& path) {
    MakeParentFolders(path);
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; // integer PCM: no time-stamped PEAK chunk
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        throw std::runtime_error("cannot write " + path);
    // Limits samples outside -1..1 to the 16-bit extremes; without it they would wrap round to the
    // opposite sign.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_write_float(f, signal.data(), static_cast<sf_count_t>(signal.size()));
    sf_close(f);
}

void WriteOgg(const std::vector<float>& signal, const std::string& path, float quality) {
    MakeParentFolders(path);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot write " + path);
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only vi and the open file need releasing at this point, so the failure path frees those two
    // before it throws.
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(out);
        throw std::runtime_error("Vorbis encoder set-up failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x5A504859); // fixed serial: the same input gives the same file
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto writePage = [&](const ogg_page& pg) {
        std::fwrite(pg.header, 1, pg.header_len, out);
        std::fwrite(pg.body, 1, pg.body_len, out);
    };
    // Vorbis in Ogg needs the audio to start on a fresh page, so the three header packets are
    // forced out first.
    while (ogg_stream_flush(&os, &page))
        writePage(page);

    const size_t chunk = 4096;
    size_t pos = 0;
    bool done = false;
    while (!done) {
        // Zero means the signal is used up; an empty signal gets here on the first pass.
        // Submitting zero samples tells the encoder to finish and mark its last packet as end of
        // stream.
        size_t n = std::min(chunk, signal.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                buffer[0][i] = signal[pos + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // The encoder holds samples back, so one chunk may give no block or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                    writePage(page);
                if (ogg_page_eos(&page))
                    done = true;
            }
        }
        if (n == 0)
            done = true;
    }
    while (ogg_stream_flush(&os, &page))
        writePage(page);
    // The block and DSP state refer to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(out);
}

void WriteSounds(const std::string& gameDir) {
    for (const SampleItem& s : SampleItems())
        WriteWav(SynthesizeSample(s.id), gameDir + "/sound/" + s.file);
    for (const TrackItem& t : TrackItems())
        WriteOgg(SynthesizeTrack(t.id), gameDir + "/sound/" + t.file);
}

} // namespace AssetGen
