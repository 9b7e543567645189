/*
 * Decodes hand-built WAV bytes and Ogg junk in memory, then loads clips by name from a scratch
 * folder, through the field codec and from raw samples. A decoder reports failure by returning
 * false with a reason, while loadAudioClip returns an empty reference and writes to the log, which
 * is why the loading tests count log lines. ScratchContent clears the clip cache at both ends, so
 * no test finds a clip or a remembered failure from another.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "audio_fixture.h"

using namespace engine;
using namespace test;

namespace {

TEST(WavDecode, ReadsPcmLayouts) {
    // The same output is reused for every layout, so each successful decode has to replace the
    // earlier samples and not append to them.
    DecodedAudio a;
    std::string err;

    // 16-bit stereo, with an odd-sized chunk before the data that must be skipped with its pad byte.
    const Bytes stereo = riff({chunk("fmt ", fmtBody({.channels = 2, .rate = 22050})), chunk("LIST", Bytes(3, 'x')),
                               chunk("data", pcm16({1, -1, 32767, -32768}))});
    ASSERT_TRUE(decodeWav(stereo, a, err)) << err;
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.sampleRate, 22050);
    // Two stereo frames, interleaved, with both ends of the 16-bit range kept exactly.
    EXPECT_EQ(a.samples, (std::vector<int16_t>{1, -1, 32767, -32768}));

    // 8-bit is unsigned around 128.
    const Bytes eight = riff({chunk("fmt ", fmtBody({.bits = 8})), chunk("data", Bytes{0, 128, 255})});
    ASSERT_TRUE(decodeWav(eight, a, err)) << err;
    // Each byte becomes (value - 128) * 256: 0 gives -32768, 128 gives 0 and 255 gives 32512, so
    // the top of the 16-bit range is not reached.
    EXPECT_EQ(a.samples, (std::vector<int16_t>{-32768, 0, 127 * 256}));

    // Extensible format chunk whose subformat is PCM.
    Bytes ext = fmtBody({.format = 0xFFFE});
    // fmtBody supplies the first 16 bytes. This size field adds 2, and the 22 bytes it announces
    // bring the chunk to 40.
    putLe(ext, 22, 2);     // extension size
    putLe(ext, 16, 2);     // valid bits
    putLe(ext, 4, 4);      // channel mask
    putLe(ext, 1, 2);      // subformat GUID starts with the PCM tag
    // 26 bytes are written so far; the remaining 14 bytes of the GUID are filled with zeros.
    ext.resize(40, 0);
    ASSERT_TRUE(decodeWav(riff({chunk("fmt ", ext), chunk("data", pcm16({7}))}), a, err)) << err;
    EXPECT_EQ(a.samples, (std::vector<int16_t>{7}));

    // A trailing half frame is dropped, not read past.
    const Bytes ragged = riff({chunk("fmt ", fmtBody({.channels = 2})), chunk("data", Bytes{1, 0, 2, 0, 3})});
    // A stereo 16-bit frame takes 4 bytes, so of the 5 data bytes only the first 4 form a frame.
    ASSERT_TRUE(decodeWav(ragged, a, err)) << err;
    EXPECT_EQ(a.samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavDecode, BrokenFilesFailWithAReason) {
    const Bytes good = silentWav(4);
    Bytes shortFmt = fmtBody({});
    // Cutting the body to 12 bytes removes the block align and bit depth fields.
    shortFmt.resize(12);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The size rows pass a claimedSize larger than the body. With 0x7fffffff or 0xffffffff, a
    // position plus size worked out in 32 bits would overflow and could slip past a bounds check.
    // The "0 channels" row sets blockAlign to 2, because the derived value would be 0 as well and
    // the row would then have two faults. "header cut short" keeps 11 bytes, one less than the
    // RIFF size and WAVE tag need.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 11)},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"no chunks", riff({})},
        {"fmt shorter than 16", riff({chunk("fmt ", shortFmt), chunk("data", pcm16({0}))})},
        {"fmt size past the end", riff({chunk("fmt ", fmtBody({}), 0x7fffffff)})},
        {"data size past the end", riff({chunk("fmt ", fmtBody({})), chunk("data", pcm16({0, 0}), 1000)})},
        {"data size of 4 GiB", riff({chunk("fmt ", fmtBody({})), chunk("data", pcm16({0}), 0xffffffffLL)})},
        {"unknown chunk past the end", riff({chunk("junk", Bytes(2, 0), 99), chunk("fmt ", fmtBody({}))})},
        {"data before fmt", riff({chunk("data", pcm16({0})), chunk("fmt ", fmtBody({}))})},
        {"no data", riff({chunk("fmt ", fmtBody({}))})},
        {"no fmt", riff({chunk("LIST", Bytes(4, 0))})},
        {"float samples", riff({chunk("fmt ", fmtBody({.format = 3, .bits = 32})), chunk("data", Bytes(4, 0))})},
        {"24-bit", riff({chunk("fmt ", fmtBody({.bits = 24})), chunk("data", Bytes(3, 0))})},
        {"3 channels", riff({chunk("fmt ", fmtBody({.channels = 3})), chunk("data", Bytes(6, 0))})},
        {"0 channels", riff({chunk("fmt ", fmtBody({.channels = 0, .blockAlign = 2})), chunk("data", Bytes(2, 0))})},
        {"rate 0", riff({chunk("fmt ", fmtBody({.rate = 0})), chunk("data", Bytes(2, 0))})},
        {"block align 0", riff({chunk("fmt ", fmtBody({.blockAlign = 0})), chunk("data", Bytes(2, 0))})},
        {"extensible too short", riff({chunk("fmt ", fmtBody({.format = 0xFFFE})), chunk("data", Bytes(2, 0))})},
    };
    for (const Case& c : cases) {
        DecodedAudio a;
        std::string err;
        EXPECT_FALSE(decodeWav(c.bytes, a, err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
}

// Every prefix and a few thousand byte flips of a valid file: decoding may fail, never misread
// (the sanitizer build catches any read outside the buffer).
TEST(WavDecode, TruncationsAndCorruptionsNeverCrash) {
    // 70 bytes in all, 12 of them samples. The 5-byte LIST body brings a pad byte into the file,
    // so cuts and flips can hit that too.
    const Bytes good = riff({chunk("fmt ", fmtBody({.channels = 2})), chunk("LIST", Bytes(5, 'i')),
                             chunk("data", pcm16({1, 2, 3, 4, 5, 6}))});
    for (size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        DecodedAudio a;
        std::string err;
        if (decodeWav(cut, a, err)) {
            // A sample takes 2 bytes, so more samples than n / 2 would mean data that was not in
            // the input.
            EXPECT_LE(a.samples.size() * 2, n);
        }
    }
    // The constant seed repeats the same flips on every run, so a failing round can be found
    // again.
    Random random(7);
    int decoded = 0;
    for (int i = 0; i < 4000; ++i) {
        Bytes b = good;
        const int flips = random.rangeInt(1, 4);
        // rangeInt must exclude its upper bound here, or the index could be one past the end. By
        // the same rule a round makes one to three flips, and some may rewrite a byte with its old
        // value.
        for (int f = 0; f < flips; ++f) b[size_t(random.rangeInt(0, int(b.size())))] = uint8_t(random.rangeInt(0, 256));
        DecodedAudio a;
        std::string err;
        if (decodeWav(b, a, err)) {
            ++decoded;
            EXPECT_TRUE(a.channels == 1 || a.channels == 2);
            EXPECT_LE(a.samples.size() * 2, b.size());
        } else {
            EXPECT_FALSE(err.empty());
        }
    }
    // Without this, a decoder that refused everything would pass, since the checks on decoded
    // output would not run.
    EXPECT_GT(decoded, 0) << "flips inside the samples still decode";
}

TEST(OggDecode, GarbageFailsWithAReason) {
    // Nothing at all, a bare Ogg page marker, noise, and a valid file of the wrong format.
    for (const Bytes& b : {Bytes{}, Bytes{'O', 'g', 'g', 'S'}, Bytes(200, 0xAB), silentWav(10)}) {
        DecodedAudio a;
        std::string err;
        EXPECT_FALSE(decodeOgg(b, a, err));
        EXPECT_FALSE(err.empty());
    }
}

TEST(ClipLoading, FindsWavThenOggAndCachesByName) {
    ScratchContent content("load");
    content.write("sounds/step.wav", silentWav(4000));
    AudioClipRef a = loadAudioClip(content.str(), "step");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.name(), "step");
    // 4000 frames at 8000 per second.
    EXPECT_FLOAT_EQ(a.length(), 0.5f);
    EXPECT_EQ(loadAudioClip(content.str(), "step").get(), a.get()) << "decoded once";
    // The name with its extension must lead to the same cached clip, not to a second copy.
    EXPECT_EQ(loadAudioClip(content.str(), "step.wav").get(), a.get());

    // Ogg Vorbis, made by sox when it is there.
    const std::string ogg = content.str() + "/sounds/wind.ogg";
    const std::string cmd = "sox -n -r 8000 -c 1 '" + ogg + "' synth 0.25 sine 440 >/dev/null 2>&1";
    // A non-zero status, as when sox is not installed, skips the Ogg part without failing the
    // test.
    if (std::system(cmd.c_str()) == 0) {
        AudioClipRef w = loadAudioClip(content.str(), "wind");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->channels(), 1);
        EXPECT_EQ(w->sampleRate(), 8000);
        EXPECT_NEAR(w.length(), 0.25f, 0.02f);
    }
}

TEST(ClipLoading, MissingBrokenAndHostileNamesLogOnceAndPlayNothing) {
    ScratchContent content("missing");
    content.write("sounds/broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
    content.write("sounds/garbage.ogg", Bytes(64, 7));
    support::LogCapture log;
    // Three plain names that find no usable file, and four that are not acceptable as names.
    for (const char* name : {"nowhere_clip", "broken", "garbage", "../build", "/etc/passwd", "a//b", "x\\y"}) {
        for (int i = 0; i < 3; ++i) {
            AudioClipRef r = loadAudioClip(content.str(), name);
            EXPECT_FALSE(r) << name;
            // The empty reference still carries the name it was asked for.
            EXPECT_EQ(r.name(), name);
            EXPECT_EQ(r.length(), 0.0f);
        }
    }
    // 7 names asked for 3 times each make 21 calls but 7 lines, so failures have to be remembered
    // as well as clips.
    EXPECT_EQ(log.lines.size(), 7u) << "one line per name, however often it is asked for";
    EXPECT_EQ(log.count("broken.wav"), 1);
    EXPECT_FALSE(loadAudioClip(content.str(), "")) << "no name is no clip, without a log";
    EXPECT_EQ(log.lines.size(), 7u);
}

TEST(ClipLoading, FieldCodecReadsNamesAndNull) {
    ScratchContent content("codec");
    content.write("sounds/creak.wav", silentWav(80));
    World world(WorldConfig{.seed = 1, .contentDir = content.str()});
    LoadContext ctx;
    // The scratch folder is known only to the world, so the codec can find creak.wav only through
    // this context.
    ctx.world = &world;
    std::string err;
    AudioClipRef r;
    ASSERT_TRUE(FieldCodec<AudioClipRef>::read(Json("creak"), r, ctx, err)) << err;
    EXPECT_TRUE(r);
    EXPECT_EQ(FieldCodec<AudioClipRef>::write(r, {}), Json("creak"));
    // r still holds creak from the read above, so reading null has to clear it and still count as
    // success.
    ASSERT_TRUE(FieldCodec<AudioClipRef>::read(Json(nullptr), r, ctx, err));
    EXPECT_FALSE(r);
    EXPECT_TRUE(FieldCodec<AudioClipRef>::write(r, {}).is_null());
    EXPECT_FALSE(FieldCodec<AudioClipRef>::read(Json(3), r, ctx, err));
    EXPECT_FALSE(err.empty());
}

TEST(ClipLoading, FromSamplesRejectsUnplayableFormats) {
    support::LogCapture log;
    EXPECT_FALSE(AudioClip::fromSamples("a", 0, 8000, {}));
    EXPECT_FALSE(AudioClip::fromSamples("b", 2, 0, {}));
    // Three samples in two channels make one whole frame and one sample over. That is accepted
    // without a log line, so the count below stays at the two refusals.
    auto c = AudioClip::fromSamples("c", 2, 8000, {1, 2, 3});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->frames(), 1u) << "whole frames only";
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
