// The WAVE decoder behind the sound output: the one format it plays, and what it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/wave_builder.h"

namespace {

using platform::ParseWave;
using sound_test::Bytes;
using sound_test::Chunk;
using sound_test::FmtBody;
using sound_test::FmtFields;
using sound_test::PcmBody;
using sound_test::Riff;

// Each test assembles a WAVE file in memory with the builder, passes it to ParseWave and checks
// either the samples or the refusal. The accepting tests compare the result with this list, whose
// extremes 32767 and -32768 and negative values show up a wrong sign or byte order: -4321 is
// stored as 1F EF. The refusing tests damage a good file or describe another format, then go
// through RefusalOf, which also demands a reason.
const std::vector<std::int16_t> kSamples = {0, 1, -1, 32767, -32768, 1234, -4321};

// Offsets patched below rely on this layout: RIFF size at 4, fmt size at 16 and body at 20, data
// size at 40 and samples at 44, 58 bytes in all.
Bytes Valid() { return Riff({Chunk("fmt ", FmtBody({})), Chunk("data", PcmBody(kSamples))}); }

std::string RefusalOf(const Bytes& bytes) {
  std::string why;
  auto samples = ParseWave(bytes, &why);
  if (samples) return "accepted";
  // An empty reason would still differ from "accepted", so callers' comparisons would pass; this
  // check is what fails the test then.
  EXPECT_FALSE(why.empty());
  return why;
}

TEST(SoundOutputWave, DecodesMonoPcm16At44100) {
  auto samples = ParseWave(Valid());
  ASSERT_TRUE(samples);
  EXPECT_EQ(*samples, kSamples);
}

// The three-byte LIST body is followed by a pad byte its size leaves out, so "fmt " starts at 24;
// a reader ignoring padding would look at 23.
TEST(SoundOutputWave, SkipsOtherChunksAndHonoursPadding) {
  // An odd-sized chunk before "fmt ", one between, and trailing bytes too few for a chunk header.
  Bytes riff = Riff({Chunk("LIST", Bytes{'a', 'b', 'c'}), Chunk("fmt ", FmtBody({})), Chunk("fact", Bytes(4, 0)),
                     Chunk("data", PcmBody(kSamples)), Bytes{1, 2, 3}});
  auto samples = ParseWave(riff);
  ASSERT_TRUE(samples);
  EXPECT_EQ(*samples, kSamples);
}

TEST(SoundOutputWave, AcceptsDataBeforeFmtAndTrailingBytesAfterRiff) {
  Bytes riff = Riff({Chunk("data", PcmBody(kSamples)), Chunk("fmt ", FmtBody({}))});
  // Added after Riff has computed its size, so these four bytes lie beyond the length the header
  // declares.
  riff.insert(riff.end(), {'j', 'u', 'n', 'k'});
  auto samples = ParseWave(riff);
  ASSERT_TRUE(samples);
  EXPECT_EQ(*samples, kSamples);
}

TEST(SoundOutputWave, AcceptsExtensiblePcm) {
  auto samples =
      ParseWave(Riff({Chunk("fmt ", sound_test::ExtensibleFmtBody(true)), Chunk("data", PcmBody(kSamples))}));
  ASSERT_TRUE(samples);
  EXPECT_EQ(*samples, kSamples);
}

TEST(SoundOutputWave, AcceptsEmptyData) {
  auto samples = ParseWave(Riff({Chunk("fmt ", FmtBody({})), Chunk("data", {})}));
  ASSERT_TRUE(samples);
  // Zero samples is a successful result, distinct from a refusal.
  EXPECT_TRUE(samples->empty());
}

TEST(SoundOutputWave, RefusesBrokenContainers) {
  const Bytes valid = Valid();
  EXPECT_NE(RefusalOf({}), "accepted");
  EXPECT_NE(RefusalOf(Bytes(valid.begin(), valid.begin() + 11)), "accepted");
  // The cuts leave the RIFF header alone, a fmt header without its body, part of the fmt body, a
  // data header one byte short, and half of the first sample.
  for (std::size_t cut : {12u, 20u, 30u, 43u, 45u}) {
    EXPECT_NE(RefusalOf(Bytes(valid.begin(), valid.begin() + cut)), "accepted") << "cut at " << cut;
  }
  Bytes rifx = valid;
  rifx[3] = 'X';
  EXPECT_NE(RefusalOf(rifx), "accepted");
  Bytes avi = valid;
  avi[8] = 'A';
  EXPECT_NE(RefusalOf(avi), "accepted");
  Bytes tiny = valid;
  sound_test::Put32(tiny, 4, 3);  // RIFF size smaller than "WAVE"
  EXPECT_NE(RefusalOf(tiny), "accepted");
  Bytes huge = valid;
  // In 32-bit arithmetic, adding the 8 header bytes to this size would wrap round to 7 and seem to
  // fit.
  sound_test::Put32(huge, 4, 0xFFFFFFFFu);
  EXPECT_NE(RefusalOf(huge), "accepted");
}

TEST(SoundOutputWave, RefusesChunksRunningPastTheEnd) {
  Bytes riff = Valid();
  // Likewise 44 + 0xFFFFFFF0 wraps to 28, inside the file.
  sound_test::Put32(riff, 40, 0xFFFFFFF0u);  // the data chunk's size
  EXPECT_NE(RefusalOf(riff), "accepted");
  Bytes fmt = Valid();
  sound_test::Put32(fmt, 16, 0x7FFFFFFFu);  // the fmt chunk's size
  EXPECT_NE(RefusalOf(fmt), "accepted");
  // Even when "fmt " and "data" are whole, a broken chunk after them makes the file malformed.
  Bytes trailing = Riff({Chunk("fmt ", FmtBody({})), Chunk("data", PcmBody(kSamples)), Chunk("LIST", Bytes(8, 0))});
  // The last chunk takes 16 bytes, so its size field is 12 from the end; it now claims 9 bytes
  // where 8 remain.
  sound_test::Put32(trailing, trailing.size() - 12, 9);
  EXPECT_NE(RefusalOf(trailing), "accepted");
}

TEST(SoundOutputWave, RefusesMissingChunks) {
  EXPECT_NE(RefusalOf(Riff({Chunk("data", PcmBody(kSamples))})), "accepted");
  EXPECT_NE(RefusalOf(Riff({Chunk("fmt ", FmtBody({}))})), "accepted");
  EXPECT_NE(RefusalOf(Riff({})), "accepted");
  EXPECT_NE(RefusalOf(Riff({Chunk("fmt ", Bytes(14, 0)), Chunk("data", PcmBody(kSamples))})), "accepted");
}

TEST(SoundOutputWave, RefusesOtherFormats) {
  // The first four variants keep align and byte_rate consistent with their format, as in 44100 * 4
  // = 176400 for stereo, so only the format itself is grounds for refusal.
  auto with = [](FmtFields f) { return Riff({Chunk("fmt ", FmtBody(f)), Chunk("data", PcmBody(kSamples))}); };
  FmtFields floating;
  floating.tag = 3;
  floating.bits = 32;
  floating.align = 4;
  floating.byte_rate = 176400;
  EXPECT_NE(RefusalOf(with(floating)), "accepted");
  FmtFields stereo;
  stereo.channels = 2;
  stereo.align = 4;
  stereo.byte_rate = 176400;
  EXPECT_NE(RefusalOf(with(stereo)), "accepted");
  FmtFields rate48k;
  rate48k.rate = 48000;
  rate48k.byte_rate = 96000;
  EXPECT_NE(RefusalOf(with(rate48k)), "accepted");
  FmtFields eight_bit;
  eight_bit.bits = 8;
  eight_bit.align = 1;
  eight_bit.byte_rate = 44100;
  EXPECT_NE(RefusalOf(with(eight_bit)), "accepted");
  FmtFields bad_align;
  // One 16-bit channel needs 2 bytes per frame, so 3 contradicts the other fields.
  bad_align.align = 3;
  EXPECT_NE(RefusalOf(with(bad_align)), "accepted");
  FmtFields bad_rate;
  bad_rate.byte_rate = 1;
  EXPECT_NE(RefusalOf(with(bad_rate)), "accepted");
  // Differs from the accepted extensible file only in its sub-format, so the outer tag alone
  // cannot decide.
  EXPECT_NE(RefusalOf(Riff({Chunk("fmt ", sound_test::ExtensibleFmtBody(false)), Chunk("data", PcmBody(kSamples))})),
            "accepted");
}

TEST(SoundOutputWave, RefusesAHalfSample) {
  Bytes data = PcmBody(kSamples);
  // Makes 15 bytes; Chunk pads them to 16 but records 15, leaving the container well-formed.
  data.push_back(0x7F);
  EXPECT_NE(RefusalOf(Riff({Chunk("fmt ", FmtBody({})), Chunk("data", data)})), "accepted");
}

TEST(SoundOutputWave, DecodesTheEightTones) {
  for (int id = 194; id <= 201; ++id) {
    std::string why;
    auto samples = ParseWave(platform::FindResource(platform::ResourceKind::Wave, id), &why);
    ASSERT_TRUE(samples) << "tone " << id << ": " << why;
    // At 44100 Hz, 4000 samples last about 91 ms.
    EXPECT_GT(samples->size(), 4000u) << "tone " << id;
  }
}

}  // namespace
