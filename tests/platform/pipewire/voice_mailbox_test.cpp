// The mailbox that hands the sounding tone to the real-time thread: each voice whole, once, newest.
#include "platform/pipewire/voice_mailbox.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace {

using platform::VoiceMailbox;

TEST(VoiceMailbox, TakesEachPostOnceAndSilenceToo) {
  static constexpr std::array<std::int16_t, 4> kTone{1, 2, 3, 4};
  VoiceMailbox mailbox;
  EXPECT_FALSE(mailbox.TakeNew().has_value()) << "a voice before any was posted";
  mailbox.Post({kTone.data(), kTone.size(), 7});
  const auto taken = mailbox.TakeNew();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->samples, kTone.data());
  EXPECT_EQ(taken->size, kTone.size());
  EXPECT_EQ(taken->ticket, 7u);
  EXPECT_FALSE(mailbox.TakeNew().has_value()) << "the same voice taken twice";
  mailbox.Post({kTone.data(), kTone.size(), 8});
  mailbox.Post({});  // a stop after it: only the newest counts
  const auto silence = mailbox.TakeNew();
  ASSERT_TRUE(silence.has_value());
  EXPECT_EQ(silence->samples, nullptr);
  EXPECT_EQ(silence->ticket, 0u);
}

// A reader that takes while another thread posts as fast as it can never sees a voice made of two
// posts, never an older one after a newer, and finds the last one once the posts end. The writer
// goes on until the reader has taken a thousand voices, so the two overlap however they are run.
TEST(VoiceMailbox, TakesNoTornOrOlderVoiceWhilePostsGoOn) {
  static std::array<std::int16_t, 1> base{};
  constexpr std::uint64_t kTakes = 1000;
  VoiceMailbox mailbox;
  std::atomic<std::uint64_t> taken{0};
  std::atomic<bool> failed{false};
  std::atomic<bool> done{false};
  std::uint64_t posted = 0;
  std::thread writer([&] {
    while (taken < kTakes && !failed) {
      ++posted;
      // Each post's three fields tell the same number, so a torn one shows.
      mailbox.Post({base.data() + posted % 2, posted, posted});
    }
    done = true;
  });
  std::string fault;
  std::uint64_t last = 0;
  auto check = [&](const VoiceMailbox::Voice& voice) {
    if (voice.size != voice.ticket || voice.samples != base.data() + voice.ticket % 2) {
      fault = "torn voice: ticket " + std::to_string(voice.ticket) + ", size " + std::to_string(voice.size);
    } else if (voice.ticket <= last) {
      fault = "voice " + std::to_string(voice.ticket) + " after " + std::to_string(last);
    }
    last = voice.ticket;
    ++taken;
    if (!fault.empty()) failed = true;
  };
  while (!done) {
    if (const auto voice = mailbox.TakeNew()) check(*voice);
  }
  writer.join();
  if (const auto voice = mailbox.TakeNew()) check(*voice);
  EXPECT_EQ(fault, "");
  if (fault.empty()) {
    EXPECT_EQ(last, posted) << "the last post was not taken";
  }
}

}  // namespace
