#include "core/Log.h"
#include "core/Services.h"
#include "sound/SoundSystem.h"
#include "sound/openal/AudioOutput.h"
#include "sound/openal/OpenAlBackend.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <thread>

using Sound::OpenAlBackend;
using Sound::SoundSystem;

namespace {

constexpr int kRate = 44100;
// A source that stops or starts over fades what it was playing out over the next few milliseconds.
constexpr size_t kSettle = 1024;

// A mono sine of `hertz` written by libsndfile; at 441 Hz a period is exactly 100 frames.
void WriteSine(const std::string& path, int frames, double hertz = 441.0,
               int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // This ends only the helper on failure; the calling test goes on without the file.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Half amplitude peaks near 16384 in 16-bit samples, which leaves a wide margin over the
        // loudness of 8000 the tests look for.
        data[size_t(i)] = float(0.5 * std::sin(2.0 * M_PI * hertz * i / kRate));
    }
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
}

// The left channel of what the device mixes over `frames` frames, with the stream refill step run
// between blocks as the refill thread would.
std::vector<int16_t> RenderFrames(OpenAlBackend& backend, int frames) {
    constexpr int kBlock = 1024;
    std::vector<int16_t> left;
    // The device mixes interleaved stereo, two values per frame, so the left channel is at the
    // even positions.
    std::vector<int16_t> block(kBlock * 2);
    for (int done = 0; done < frames; done += kBlock) {
        // The last block is cut short so that exactly the requested number of frames is rendered.
        int count = std::min(kBlock, frames - done);
        backend.RenderSamples(block.data(), count);
        for (int i = 0; i < count; ++i) {
            left.push_back(block[size_t(i) * 2]);
        }
        // Without this step a stream would run dry after the buffers it was first given.
        backend.RefillStreams();
    }
    return left;
}

// Counts the changes of sign, ignoring anything within the dither around zero.
int ZeroCrossings(const std::vector<int16_t>& pcm, size_t from = 0, size_t to = SIZE_MAX) {
    constexpr int kThreshold = 256;
    int crossings = 0;
    // The last side clearly reached, or 0 before the first. Samples near zero do not change it, so
    // a crossing counts once, when the wave passes the opposite threshold. A sine gives two per
    // period: 441 Hz over a quarter of a second makes about 220.
    int side = 0;
    for (size_t i = from; i < std::min(to, pcm.size()); ++i) {
        int now = pcm[i] > kThreshold ? 1 : pcm[i] < -kThreshold ? -1 : 0;
        if (now != 0 && side != 0 && now != side) {
            ++crossings;
        }
        if (now != 0) {
            side = now;
        }
    }
    return crossings;
}

// The loudest absolute sample in the range, or 0 if the range is empty. Widening to int first
// gives -32768 a positive counterpart.
int Peak(const std::vector<int16_t>& pcm, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, pcm.size()); ++i) {
        peak = std::max(peak, std::abs(int(pcm[i])));
    }
    return peak;
}

// A sound system on a loopback device, in a data folder of its own, logging to a file.
class OpenAlLoopbackTest : public ::testing::Test {
protected:
    OpenAlLoopbackTest() : folder_(dir_.Path()) {
        log_.Open(dir_ / "log.htm", true);
        Core::services().log = &log_;
    }

    void SetUp() override {
        std::string error;
        auto backend = OpenAlBackend::OpenLoopback(kRate, &error);
        ASSERT_NE(backend, nullptr) << error;
        backend_ = backend.get();
        sound_ = std::make_unique<SoundSystem>(std::move(backend));
    }

    std::vector<int16_t> Render(int frames) { return RenderFrames(*backend_, frames); }
    std::string LogText() { return TestSupport::ReadFile(dir_ / "log.htm"); }

    TestSupport::TempDir dir_;
    TestSupport::ScopedCurrentFolder folder_;
    Core::Log log_;
    OpenAlBackend* backend_ = nullptr;
    std::unique_ptr<SoundSystem> sound_;
    // Last: the services are put back before the log goes.
    TestSupport::ScopedServices services_;
};

TEST_F(OpenAlLoopbackTest, ASamplePlaysAtItsRateAndAPitchFactorScalesIt) {
    // Writing a placeholder creates the folder, which libsndfile would not do when it opens its
    // output.
    TestSupport::WriteFile(dir_ / "sound/.keep", "");
    WriteSine(dir_ / "sound/sine.wav", kRate / 2);
    sound_->RegisterSample("Sine", "sine.wav", 2);
    ASSERT_EQ(sound_->FindSample("Sine")->frequency, kRate);

    EXPECT_LT(Peak(Render(kRate / 10)), 64); // nothing plays yet

    sound_->PlaySample("Sine");
    std::vector<int16_t> plain = Render(kRate / 4);
    EXPECT_NEAR(ZeroCrossings(plain), 2 * 441 / 4, 4);
    int fullPeak = Peak(plain);
    EXPECT_GT(fullPeak, 8000);
    // The sample lasts half a second and half of it has been rendered already. It ends 0.25
    // seconds into this block, so measuring from 0.3 seconds must find silence.
    EXPECT_LT(Peak(Render(kRate / 2), kRate * 3 / 10), 64); // over after half a second

    sound_->PlaySamplePitched("Sine", 2.0f);
    // Double pitch turns 441 Hz into 882 Hz, or about 352 crossings in a fifth of a second. It
    // also halves the playing time to a quarter of a second, so the next render lets the sample
    // run out before the volume is measured.
    EXPECT_NEAR(ZeroCrossings(Render(kRate / 5)), 2 * 882 / 5, 4);
    Render(kRate / 5);

    sound_->SetSoundVolume(50);
    sound_->PlaySample("Sine");
    EXPECT_NEAR(double(Peak(Render(kRate / 4))) / fullPeak, 0.5, 0.05);
}

TEST_F(OpenAlLoopbackTest, WavOggAndFlacAllDecode) {
    struct Case {
        const char* file;
        int format;
    };
    const Case cases[] = {{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                          {"b.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                          {"c.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16}};
    TestSupport::WriteFile(dir_ / "sound/.keep", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteSine(dir_ / (std::string("sound/") + c.file), kRate / 4, 441.0, c.format);
        sound_->RegisterSample(c.file, c.file, 1);
        sound_->PlaySample(c.file);
        EXPECT_NEAR(ZeroCrossings(Render(kRate / 5)), 2 * 441 / 5, 4);
        // Together with the render above this covers 0.3 seconds, longer than the quarter-second
        // file, so one format cannot sound into the next.
        Render(kRate / 10);
    }
    EXPECT_EQ(LogText().find("Sound file load error"), std::string::npos);
}

TEST_F(OpenAlLoopbackTest, ASampleSoundsNoMoreOftenAtOnceThanItsMixAllows) {
    WriteSine(dir_ / "sine.wav", kRate / 10);
    std::string error;
    // The limit of 2 allows two voices at once. The third request gets 0, and after 0.2 seconds
    // the 0.1 second sample has ended and a voice is free again.
    Sound::SampleHandle sample = backend_->LoadSample(dir_ / "sine.wav", 2, &error);
    ASSERT_NE(sample, 0u) << error;
    EXPECT_NE(backend_->PlaySample(sample, 100, 0), 0u);
    EXPECT_NE(backend_->PlaySample(sample, 100, 0), 0u);
    EXPECT_EQ(backend_->PlaySample(sample, 100, 0), 0u);
    Render(kRate / 5);
    EXPECT_NE(backend_->PlaySample(sample, 100, 0), 0u); // the first two have ended
}

TEST_F(OpenAlLoopbackTest, AStreamedTrackLoopsAcrossItsEndAndAOneShotTrackEnds) {
    // A quarter of a second of whole periods, so the seam is smooth; the device plays far past the
    // few buffers it was first given, so the refill step and the rewinding both have to work.
    TestSupport::WriteFile(dir_ / "Sound/.keep", "");
    WriteSine(dir_ / "Sound/loop.wav", 11000);
    WriteSine(dir_ / "Sound/once.wav", 11000);
    sound_->RegisterTrack("Loop", "Common", "loop.wav", false);
    sound_->RegisterTrack("Once", "Common", "once.wav", false);

    sound_->FadeInTrack("Loop", 0.0f, true);
    sound_->Update(0.01f);
    // 66150 frames are about six passes over the 11000 frame file, so the seam is crossed several
    // times.
    std::vector<int16_t> looped = Render(kRate * 3 / 2);
    EXPECT_NEAR(ZeroCrossings(looped), 2 * 441 * 3 / 2, 6);
    // A short gap could be lost in the tolerance of the total count, so each window of 50 ms must
    // be loud by itself.
    for (size_t window = 0; window + 2205 <= looped.size(); window += 2205) {
        ASSERT_GT(Peak(looped, window, window + 2205), 8000) << "silent near frame " << window;
    }
    sound_->StopTrack("Loop");
    EXPECT_LT(Peak(Render(kRate / 10), kSettle), 64);

    sound_->FadeInTrack("Once", 0.0f, false);
    sound_->Update(0.01f);
    std::vector<int16_t> once = Render(kRate / 2);
    // The file ends at frame 11000. The limits keep 1000 frames away on either side, leaving room
    // for the fade at the end.
    EXPECT_GT(Peak(once, 0, 10000), 8000);
    EXPECT_LT(Peak(once, 12000), 64);
}

TEST_F(OpenAlLoopbackTest, AStoppedStreamResumesWhereItStoppedUnlessRestarted) {
    // A track that rises from silence: where it resumes shows in its loudness.
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open((dir_ / "ramp.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> data(kRate * 2);
    for (size_t i = 0; i < data.size(); ++i) {
        // Loudness grows in step with the position. The first tenth of a second ends at 0.1 of 2
        // seconds and the resumed part at about 1.2, roughly twelve times as loud, so the factor
        // of 5 below leaves a wide margin.
        data[i] =
            float(0.9 * double(i) / double(data.size()) * std::sin(2.0 * M_PI * 441.0 * double(i) / kRate));
    }
    sf_writef_float(file, data.data(), sf_count_t(data.size()));
    sf_close(file);

    std::string error;
    Sound::StreamHandle stream = backend_->OpenStream(dir_ / "ramp.wav", &error);
    ASSERT_NE(stream, 0u) << error;
    backend_->SetStreamVolume(stream, 100);
    backend_->PlayStream(stream, false, true);
    int early = Peak(Render(kRate / 10));
    Render(kRate);
    backend_->StopStream(stream);
    EXPECT_LT(Peak(Render(kRate / 10), kSettle), 64);
    // The last argument chooses between going on from the stopping point and starting over.
    // Passing true further down brings back the quiet beginning.
    backend_->PlayStream(stream, false, false);
    int resumed = Peak(Render(kRate / 10));
    EXPECT_GT(resumed, early * 5);
    backend_->PlayStream(stream, false, true);
    EXPECT_LT(Peak(Render(kRate / 10), kSettle), early * 2);
}

TEST_F(OpenAlLoopbackTest, AMissingOrUndecodableFileIsNamedInOneErrorAndStaysSilent) {
    // The text begins like a WAV file but has no valid content, so the file opens and decoding
    // fails. The other name has no file at all.
    TestSupport::WriteFile(dir_ / "sound/bad.wav", "RIFF this is no sound");
    sound_->RegisterSample("Bad", "bad.wav", 2);
    sound_->RegisterTrack("Missing", "Common", "missing.ogg", false);
    std::string log = LogText();
    EXPECT_NE(log.find("sound\\bad.wav - "), std::string::npos);
    EXPECT_NE(log.find("sound\\missing.ogg - "), std::string::npos);
    size_t first = log.find("Sound file load error");
    ASSERT_NE(first, std::string::npos);
    // Looks for a third entry after the second and expects none. With only one entry the inner
    // search gives npos, adding 1 wraps to 0 and the outer search finds the first entry again, so
    // the check passes only for exactly two.
    EXPECT_EQ(log.find("Sound file load error", log.find("Sound file load error", first + 1) + 1),
              std::string::npos);

    // Names whose files failed to load can still be played; the calls just produce no sound.
    sound_->PlaySample("Bad");
    sound_->FadeInTrack("Missing", 0.0f, true);
    sound_->Update(0.1f);
    EXPECT_LT(Peak(Render(kRate / 10)), 64);
}

TEST(OpenAlOutput, WithoutADeviceTheGameRunsSilentAfterOneNote) {
    TestSupport::TempDir dir;
    Core::Log log;
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    std::unique_ptr<Sound::IAudioBackend> output = Sound::OpenAudioOutput("Zephyra: no such device");
    ASSERT_NE(output, nullptr);
    std::string text = TestSupport::ReadFile(dir / "log.htm");
    EXPECT_NE(text.find("Color = DarkRed Face = Verdana>Sound is off: "), std::string::npos);
    EXPECT_EQ(text.find("ERROR"), std::string::npos);

    SoundSystem sound(std::move(output));
    TestSupport::WriteFile(dir / "sound/x.wav", "not read without a device");
    TestSupport::ScopedCurrentFolder folder(dir.Path());
    sound.RegisterSample("X", "x.wav", 2);
    sound.PlaySample("X");
    sound.Pause();
    sound.Resume();
    EXPECT_EQ(sound.FindSample("X")->handle, 0u);
}

TEST(OpenAlOutput, APlaybackDevicePausesAndResumesTheWholeOutput) {
    // The 0 keeps a value already set in the environment, so a different driver can still be
    // chosen from outside.
    setenv("ALSOFT_DRIVERS", "null", 0); // read when OpenAL first starts in this process
    std::string error;
    auto backend = OpenAlBackend::OpenPlayback(nullptr, true, &error);
    // Some machines offer no playback device even so, and that should skip the test rather than
    // fail it.
    if (!backend) {
        GTEST_SKIP() << "no playback device: " << error;
    }
    ASSERT_TRUE(backend->CanPauseDevice());
    // With the refill thread running, a track starts on its first buffer, the thread queues the rest,
    // it plays across a pause and the back end closes cleanly.
    TestSupport::TempDir dir;
    WriteSine(dir / "tone.wav", kRate * 2);
    Sound::StreamHandle stream = backend->OpenStream(dir / "tone.wav", &error);
    ASSERT_NE(stream, 0u) << error;
    // The track loops, so it cannot run out while the test waits for the queue to fill.
    backend->PlayStream(stream, true, true);
    EXPECT_GE(backend->QueuedBuffers(stream), 1);
    while (backend->QueuedBuffers(stream) < OpenAlBackend::kStreamBuffers) {
        std::this_thread::yield(); // the refill thread's work; it never ends if that thread does nothing
    }
    backend->PauseOutput();
    backend->ResumeOutput();
    backend->StopStream(stream);
    backend.reset();
}

} // namespace
