// The NeuroServer link's header, sample lines and handshake, against a
// recording stream.
#include <gtest/gtest.h>

#include <string>

#include "engine/NeuroServerLink.h"
#include "platform/net/recording_ports.h"
#include "run_fixture.h"

namespace {

// Cuts one fixed-width field out of the header with its padding kept, so a comparison also checks
// the trailing spaces. A header that ends inside the field gives a shorter string and fails the
// comparison.
std::string Field(std::string_view header, std::size_t at, std::size_t width) {
  return std::string(header.substr(at, width));
}

// Fills the text with spaces on the right up to the field width. The text must not be longer than
// width, because the unsigned subtraction would wrap to a huge count.
std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

}  // namespace

TEST(NeuroServerHeader, HoldsEveryFieldAtItsOffset) {
  struct Case {
    std::int32_t modulation;
    float rate;
    const char* unit;
    const char* samples;
  };
  // Modulation 2 selects the FM unit text, while 1 and 0 both give AM. The samples text equals the
  // rate because one data record lasts 1.0 second.
  for (const Case& c :
       {Case{1, 256, "AM Channel Unit", "256"}, Case{2, 4096, "FM Channel Unit", "4096"},
        Case{0, 1024, "AM Channel Unit", "1024"}}) {
    SCOPED_TRACE(c.unit);
    const std::string_view h = BuildEdfHeader(c.modulation, c.rate);
    // 256 bytes of fixed fields plus 256 for each of six signals: 256 + 6 * 256 = 1792. The header
    // states the same length about itself at offset 184.
    ASSERT_EQ(h.size(), 1792u);
    EXPECT_EQ(Field(h, 0, 8), Padded("0", 8));
    EXPECT_EQ(Field(h, 8, 80), Padded("Sound Card EEG", 80));
    EXPECT_EQ(Field(h, 88, 80), Padded(c.unit, 80));
    EXPECT_EQ(Field(h, 168, 16), "18.03.0809.00.00");
    EXPECT_EQ(Field(h, 184, 8), "1792    ");
    EXPECT_EQ(Field(h, 192, 44), Padded("Manufacturer", 44));
    EXPECT_EQ(Field(h, 236, 20), Padded("-1", 8) + Padded("1.0", 8) + "6   ");
    // Per-signal fields, six of each, grouped by field.
    std::size_t at = 256;
    // Checks one field for all six signals and moves the shared offset on by 6 * width, so the
    // calls below must stay in header order.
    const auto sixOf = [&](const std::string& text, std::size_t width) {
      for (int s = 0; s < 6; ++s, at += width) EXPECT_EQ(Field(h, at, width), Padded(text, width));
    };
    for (int s = 1; s <= 6; ++s, at += 16)
      EXPECT_EQ(Field(h, at, 16), Padded("Channel   " + std::to_string(s), 16));
    sixOf("Ag/AgCl Electrode", 80);
    sixOf("uV", 8);
    sixOf("-2048", 8);
    sixOf("2048", 8);
    sixOf("-2048", 8);
    sixOf("2048", 8);
    sixOf("HP:0.16Hz, LP:150Hz", 80);
    sixOf(c.samples, 8);
    sixOf("", 32);
    // The widths of one signal add up to 256, so the walk must end exactly at the header's end.
    EXPECT_EQ(at, 1792u);
  }
}

TEST_F(RunTest, NeuroServerLinesCarrySixTruncatedValuesAndANeverResetCounter) {
  float inputs[8][16] = {};
  // Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3. 5000 goes out unclamped
  // although the header names 2048 as the maximum, and the 7 and 8 of the last two channels must
  // not appear.
  const float first[8] = {3.9f, -3.9f, 2047.5f, 0.0f, -1.0f, 5000.0f, 7.0f, 8.0f};
  for (int i = 0; i < 8; ++i) {
    inputs[i][0] = first[i];
    inputs[i][1] = -2.5e10f;  // saturates instead of overflowing
    TerminalTable[ToInt(TerminalId::NeuroServer_In1) + i].InBuffer = inputs[i];
  }
  platform::net::RecordingByteStream link;
  SendNeuroServerLines(link, 2);
  // Each sample takes two writes, the values and then the newline, so two samples make four.
  ASSERT_EQ(link.writes.size(), 4u);
  EXPECT_EQ(std::string(link.writes[0].begin(), link.writes[0].end()),
            "! 0 6 3 -3 2047 0 -1 5000 ");
  EXPECT_EQ(std::string(link.writes[1].begin(), link.writes[1].end()), "\n");
  EXPECT_EQ(std::string(link.writes[2].begin(), link.writes[2].end()),
            "! 1 6 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 ");
  // One answer read per line, without waiting.
  EXPECT_EQ(link.receiveTimeouts, (std::vector<int>{0, 0}));

  // The counter goes on in the next block and after a new connection.
  platform::net::RecordingByteStream again;
  SendNeuroServerLines(again, 1);
  EXPECT_EQ(again.sent.substr(0, 4), "! 2 ");
}

TEST_F(RunTest, NeuroServerHandshakeSendsEegThenTheHeaderAndNeedsTwoOks) {
  platform::net::RecordingByteStream link;
  link.replies = {"200 OK\n", "200 OK\n"};
  EXPECT_EQ(RegisterWithNeuroServer(link, 2, 512), NeuroServerHandshake::Accepted);
  EXPECT_EQ(NeuroServerSending, 1);
  ASSERT_EQ(link.writes.size(), 4u);
  // Compares the joined bytes, so the order of command, header and newline is fixed however the
  // writes divide them.
  EXPECT_EQ(link.sent, "eeg\nsetheader " + std::string(BuildEdfHeader(2, 512)) + "\n");
  EXPECT_EQ(link.receiveTimeouts, (std::vector<int>{2000, 2000}));
  ASSERT_EQ(clock.sleeps().size(), 1u);
  EXPECT_EQ(clock.sleeps()[0].duration, std::chrono::milliseconds(100));

  struct Case {
    std::vector<std::string> replies;
    NeuroServerHandshake result;
  };
  // A refusal is told apart by the step it answers, while silence gives NoAnswer at either step,
  // even after a first OK.
  for (const Case& c : {Case{{"400 BAD\n"}, NeuroServerHandshake::EegRefused},
                        Case{{"200 OK\n", "400 BAD\n"}, NeuroServerHandshake::HeaderRefused},
                        Case{{}, NeuroServerHandshake::NoAnswer},
                        Case{{"200 OK\n"}, NeuroServerHandshake::NoAnswer}}) {
    // The accepted handshake above left this at 1, so it is cleared before each case to show that
    // a failed one does not set it.
    NeuroServerSending = 0;
    platform::net::RecordingByteStream refused;
    refused.replies.assign(c.replies.begin(), c.replies.end());
    EXPECT_EQ(RegisterWithNeuroServer(refused, 1, 256), c.result);
    EXPECT_EQ(NeuroServerSending, 0);
  }
}
