// The numbered display windows' layouts: each family's first window is kept
// whole and the others are composed from overrides; the composed text must
// be the layout each window has always had, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/SysUtils.h"
#include "resources/FormResources.h"
#include "resources/LayoutOverride.h"

namespace {

// Pins the window layouts in two steps. The registered text of each numbered window is compared by
// size and by the 64-bit hash computed here, so a single changed character shows without the whole
// text being kept in the test. A small sample layout then goes through ApplyLayoutOverride, first
// with an override that replaces, deletes and inserts, then with faulty ones whose exact error
// messages are checked. A deliberate change to a layout needs new figures in the table.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  // The unsigned type keeps bytes from 0x80 up from being sign-extended, which would disturb the
  // upper bits of h as well. The product wraps modulo 2^64, which is well defined for an unsigned
  // type and part of the hash.
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

TEST(NumberedLayouts, EveryWindowGetsItsLayoutByteForByte) {
  // Size and FNV-1a hash of each window's layout text as it was written out
  // whole, before the overrides.
  struct Expected {
    const char* className;
    std::size_t size;
    std::uint64_t hash;
  };
  // Size alone does not tell the windows apart: TBarsForm1 and TBarsForm2 both have 2740 bytes and
  // differ only in the hash.
  const Expected expected[] = {
      {"TBarsForm1", 2740, 0xbf39f0fad03f20a4ull},
      {"TBarsForm2", 2740, 0x53edd2753f885df9ull},
      {"TBarsForm3", 4985, 0x27b473001cd44d62ull},
      {"TBarsForm4", 4985, 0x007a983cc7d17581ull},
      {"TFreqCntrForm1", 1225, 0x651e2c6b43aec817ull},
      {"TFreqCntrForm2", 1225, 0x36875c3b9f71fa88ull},
      {"TSpectrumForm1", 4295, 0x6b1e59bf9bf1ef59ull},
      {"TSpectrumForm2", 4298, 0x0e44fc6de9ecd81aull},
      {"TSpectrumForm3", 4298, 0x8b4d262dcb4aa48cull},
      {"TSpectrumForm4", 4298, 0x3df75cc5b8e1fb29ull},
      {"TTimeLineForm1", 4644, 0xc217b7b6380875c6ull},
      {"TTimeLineForm2", 4640, 0xfd74a89393897fd2ull},
      {"TWaterfallForm1", 4379, 0x8f4dfd123047d008ull},
      {"TWaterfallForm2", 4286, 0xca7015cbdb79c388ull},
      {"TWaterfallForm3", 4282, 0x792677d9d8a44080ull},
      {"TWaterfallForm4", 4282, 0xc44f1c8d9765d2c1ull},
  };
  RegisterFormResources();
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.className);
    const std::string* text = FindFormResource(e.className);
    // Has to stop the test, since text is dereferenced next; the windows after a missing one are
    // then not checked.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->size(), e.size);
    EXPECT_EQ(Fnv1a(*text), e.hash);
  }
}

constexpr std::string_view kBase =
    "object ListForm1: TListForm1\n"
    "  Caption = 'List 1'\n"
    "  object Panel: TPanel\n"
    "    Width = 100\n"
    "    Font.Color = clBlue\n"
    "    object Items: TListBox\n"
    "      Items.Strings = (\n"
    "        'one'\n"
    "        'two')\n"
    "      OnClick = ItemsClick\n"
    "    end\n"
    "    object Spare: TLabel\n"
    "      Caption = 'spare'\n"
    "    end\n"
    "  end\n"
    "end\n";

// Paths start below the root object. In Panel.Items.Items.Strings the first Items is the list box
// and Items.Strings is its property. Replacing that list takes out its whole parenthesised block,
// so both 'one' and 'two' go, and deleting Panel.Spare removes the object down to its end line.
TEST(NumberedLayouts, AnOverrideReplacesDeletesAndInsertsByPath) {
  const std::string composed = ApplyLayoutOverride("TListForm2", kBase, "TListForm2.override",
                                                   "# comment\n"
                                                   "base TListForm1\n"
                                                   "\n"
                                                   "Caption = 'List 2'\n"
                                                   "Panel.Font.Color = clRed\n"
                                                   "Panel.Items.Items.Strings = (\n"
                                                   "        'three')\n"
                                                   "delete Panel.Items.OnClick\n"
                                                   "delete Panel.Spare\n"
                                                   "insert after Panel.Items\n"
                                                   "    object More: TLabel\n"
                                                   "    end\n");
  // The root's name and class follow the class name passed in, ListForm2 from TListForm2. Width,
  // which the override does not mention, comes through from the base, and the inserted label
  // stands right after the end of Items.
  EXPECT_EQ(composed,
            "object ListForm2: TListForm2\n"
            "  Caption = 'List 2'\n"
            "  object Panel: TPanel\n"
            "    Width = 100\n"
            "    Font.Color = clRed\n"
            "    object Items: TListBox\n"
            "      Items.Strings = (\n"
            "        'three')\n"
            "    end\n"
            "    object More: TLabel\n"
            "    end\n"
            "  end\n"
            "end\n");
}

TEST(NumberedLayouts, AFaultyOverrideNamesItsLine) {
  struct Case {
    const char* override;
    const char* message;
  };
  const Case cases[] = {
      {"Caption = 'x'\n", "T.override, line 1: the first line must be 'base <class>'"},
      {"base TListForm1\nPanel.Height = 5\n", "T.override, line 2: no 'Panel.Height' in the base"},
      {"base TListForm1\n\nWidth = 5\n", "T.override, line 3: no 'Width' in the base"},
      {"base TListForm1\nPanel = 5\n", "T.override, line 2: 'Panel' is an object, not a property"},
      {"base TListForm1\nrename Panel\n", "T.override, line 2: unknown directive 'rename Panel'"},
      {"base TListForm1\ninsert after Panel\n",
       "T.override, line 2: nothing to insert after 'Panel'"},
      {"base TListForm1\ndelete Panel\n  end\n",
       "T.override, line 2: indented lines after a delete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.override);
    try {
      ApplyLayoutOverride("TListForm2", kBase, "T.override", c.override);
      // Reached only when nothing was thrown. An exception of another type passes the handler
      // below and GoogleTest reports it as a failure.
      ADD_FAILURE() << "no error";
    } catch (const EResourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
