// UTF-8 <-> UTF-16 where strings cross into Windows, and the short UTF-8
// form a member's name is looked up in.

#include "win32/automation/Utf16.h"

#include <gtest/gtest.h>

#include <string>

using namespace k58627::win32;

namespace {

TEST(Utf16, TextCrossesBothWaysUnchanged) {
  for (const std::string& text : {std::string(), std::string("Module"), std::string("Réponses été"),
                                  std::string("€ and 𝄞"), std::string(300, 'x') + "é"}) {
    EXPECT_EQ(toUtf8(toUtf16(text)), text);
  }
  EXPECT_EQ(toUtf16("Réponses"), L"R\u00e9ponses");
  // Every two-byte sequence, and the malformed ones the system replaces as it always does.
  EXPECT_EQ(toUtf16("\u0080\u00ff\u07ff"), L"\u0080\u00ff\u07ff");
  for (const std::string malformed : {"a\xc3", "\xc3(", "\xc0\xaf", "\xc1\xbf", "\xe9t\xe9"}) {
    const std::wstring converted = toUtf16(malformed);
    EXPECT_EQ(converted.size(), utf16Length(malformed)) << malformed;
    EXPECT_NE(converted.find(L'\ufffd'), std::wstring::npos) << malformed;
  }
}

TEST(Utf16, IntoABufferOnlyWhatFits) {
  char narrow[4];
  EXPECT_EQ(toUtf8Into(L"abcd", narrow, sizeof narrow), 4u);
  EXPECT_EQ(std::string(narrow, 4), "abcd");
  EXPECT_EQ(toUtf8Into(L"abcde", narrow, sizeof narrow), 0u);
  EXPECT_EQ(toUtf8Into(L"\u00e9\u00e9", narrow, sizeof narrow), 4u);  // two units each
  EXPECT_EQ(toUtf8Into(L"\u00e9\u00e9\u00e9", narrow, sizeof narrow), 0u);
  struct Case {
    std::string utf8;
    std::wstring written;  // empty: it does not fit
  };
  // Three units of room: text that fits by its bytes, by its units only, and neither.
  for (const Case& c :
       {Case{"été", L"\u00e9t\u00e9"}, Case{"abc", L"abc"}, Case{"abcd", L""}, Case{"ééé", L"\u00e9\u00e9\u00e9"},
        Case{"éééé", L""}, Case{"aéé", L"a\u00e9\u00e9"}, Case{"€", L"\u20ac"}, Case{"€€€", L"\u20ac\u20ac\u20ac"},
        Case{"€€€€", L""}, Case{"éé€", L"\u00e9\u00e9\u20ac"}, Case{"ééé€", L""}}) {
    wchar_t wide[3];
    const size_t units = toUtf16Into(c.utf8, wide, 3);
    EXPECT_EQ(std::wstring(wide, units), c.written) << c.utf8;
    EXPECT_EQ(units, c.written.size()) << c.utf8;
  }
}

TEST(Utf16, AShortNameOfAnyLengthOrScript) {
  struct Case {
    const wchar_t* name;
    std::string utf8;
  };
  const std::wstring longAscii(200, L'n');
  const std::wstring longAccented = std::wstring(70, L'n') + L"\u00c9";
  for (const Case& c : {Case{L"ErreurGenerale", "ErreurGenerale"}, Case{L"", ""}, Case{nullptr, ""},
                        Case{L"R\u00e9sultat", "Résultat"}, Case{longAscii.c_str(), std::string(200, 'n')},
                        Case{longAccented.c_str(), std::string(70, 'n') + "É"}, Case{L"\u00e9t\u00e9", "été"}}) {
    EXPECT_EQ(ShortUtf8(c.name).view(), c.utf8);
  }
  // Exactly as long as the stack buffer, and one longer.
  const std::wstring sixtyFour(64, L'a'), sixtyFive(65, L'a');
  EXPECT_EQ(ShortUtf8(sixtyFour.c_str()).view(), std::string(64, 'a'));
  EXPECT_EQ(ShortUtf8(sixtyFive.c_str()).view(), std::string(65, 'a'));
}

}  // namespace
