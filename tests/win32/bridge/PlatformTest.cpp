// The Platform on Win32: windows found, read, shown and closed through
// user32; files with the automation runtime's numbers; object activation by
// class name; the registry.

#include "win32/platform/Win32Platform.h"

#include "automation/AutomationError.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "support/Failures.h"
#include "win32/ComApartment.h"
#include "win32/automation/Utf16.h"

using namespace k58627;
using namespace k58627::win32;
using k58627::testing::errorOf;

namespace {

// A top-level window of the word processor's class, made by this test.
class WordLikeWindow {
 public:
  WordLikeWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"OPUSAPP";
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, L"OPUSAPP", L"Réponses.doc - Microsoft Word", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                             nullptr, nullptr, windowClass.hInstance, nullptr);
  }
  ~WordLikeWindow() {
    if (IsWindow(window)) DestroyWindow(window);
  }
  WindowHandle handle() const { return static_cast<WindowHandle>(reinterpret_cast<uintptr_t>(window)); }
  HWND window;
};

class Files : public ::testing::Test {
 protected:
  Win32Platform platform;
  std::filesystem::path folder;
  void SetUp() override {
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    folder = std::filesystem::path(temporary) / (L"k58627-platform-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(folder, ignored);
  }
  std::string path(const std::wstring& name) const { return toUtf8((folder / name).wstring()); }
  void write(const std::wstring& name) { std::ofstream(folder / name) << "text"; }
};

TEST(Win32Windows, AWindowIsFoundReadShownAndClosed) {
  Win32Platform platform;
  WordLikeWindow word;
  ASSERT_NE(word.handle(), 0u);
  EXPECT_EQ(platform.FindWindowA(std::string("OPUSAPP"), std::nullopt), word.handle()) << "hidden windows too";
  EXPECT_EQ(platform.FindWindowA(std::nullopt, std::string("Réponses.doc - Microsoft Word")), word.handle());
  std::string text;
  EXPECT_EQ(platform.GetWindowTextA(word.handle(), text, 255), 29);
  EXPECT_EQ(text, "Réponses.doc - Microsoft Word");
  EXPECT_EQ(platform.GetWindowTextA(word.handle(), text, 9), 8) << "at most maxCount - 1 characters";
  EXPECT_EQ(text, "Réponses");
  EXPECT_EQ(platform.GetClassNameA(word.handle(), text, 255), 7);
  EXPECT_EQ(text, "OPUSAPP");
  EXPECT_EQ(platform.IsWindowVisible(word.handle()), 0);
  platform.ShowWindow(word.handle(), SW_SHOWNORMAL);
  EXPECT_NE(platform.IsWindowVisible(word.handle()), 0);
  EXPECT_NE(platform.LockWindowUpdate(word.handle()), 0);
  EXPECT_NE(platform.LockWindowUpdate(0), 0);
  platform.SendMessageA(word.handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(platform.FindWindowA(std::string("OPUSAPP"), std::nullopt), 0u);
  EXPECT_EQ(platform.GetClassNameA(word.handle(), text, 255), 0);
}

// A 32-bit handle names the window it names in a 32-bit process: a 64-bit
// process widens it with its sign. HWND_MESSAGE (-3), the parent of every
// message-only window, shows it: zero-extended it would name no window.
TEST(Win32Windows, HandlesWithTheHighBitSetAreWidenedWithTheirSign) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"K58627.MessageOnly";
  RegisterClassW(&windowClass);
  HWND messageOnly = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr);
  ASSERT_NE(messageOnly, nullptr);
  Win32Platform platform;
  const auto messageParent = static_cast<WindowHandle>(reinterpret_cast<intptr_t>(HWND_MESSAGE));
  EXPECT_EQ(messageParent, 0xFFFFFFFDu);
  EXPECT_EQ(platform.FindWindowExA(messageParent, 0, std::string("K58627.MessageOnly"), std::nullopt),
            static_cast<WindowHandle>(reinterpret_cast<intptr_t>(messageOnly)));
  DestroyWindow(messageOnly);
}

TEST(Win32Keys, NamedKeysAreSentAndUnknownOnesRefused) {
  Win32Platform platform;
  EXPECT_EQ(errorOf([&] { platform.SendKeys("{ESC}", true); }), 0);
  EXPECT_EQ(errorOf([&] { platform.SendKeys("{NOSUCHKEY}", true); }), errc::InvalidProcedureCall);
  EXPECT_EQ(errorOf([&] { platform.SendKeys("{ESC", true); }), errc::InvalidProcedureCall);
}

TEST_F(Files, FailuresHaveTheRuntimesNumbers) {
  EXPECT_EQ(errorOf([&] { platform.Kill(path(L"absent.doc")); }), errc::FileNotFound);
  EXPECT_EQ(errorOf([&] { platform.SetAttr(path(L"absent.doc"), 0); }), errc::FileNotFound);
  EXPECT_EQ(errorOf([&] { platform.Name(path(L"absent.doc"), path(L"other.doc")); }), errc::FileNotFound);
  write(L"source.doc");
  write(L"taken.doc");
  EXPECT_EQ(errorOf([&] { platform.Name(path(L"source.doc"), path(L"taken.doc")); }), errc::FileAlreadyExists);
  SetFileAttributesW((folder / L"taken.doc").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(errorOf([&] { platform.Kill(path(L"taken.doc")); }), errc::PathFileAccess);
}

// SetAttr and Kill given resumeNext give back the number the raising form
// raises, and leave the file as it does: each case is made twice, once for
// each form.
TEST_F(Files, TheFormThatGivesBackItsErrorReportsWhatTheRaisingFormRaises) {
  enum class Step { Normal, ReadOnly, Kill };
  struct Case {
    const wchar_t* what;
    Step step;
    DWORD attributes;  // of the file made, or none made
    bool folder;
    std::wstring target;  // the name, under the case's folder
    int32_t expected;
  };
  constexpr DWORD kNone = INVALID_FILE_ATTRIBUTES;
  const Case cases[] = {
      {L"missing file", Step::Kill, kNone, false, L"Réponses.doc", errc::FileNotFound},
      {L"missing file", Step::Normal, kNone, false, L"Réponses.doc", errc::FileNotFound},
      {L"missing folder", Step::Kill, kNone, false, L"absent\\Réponses.doc", errc::FileNotFound},
      {L"missing folder", Step::ReadOnly, kNone, false, L"absent\\Réponses.doc", errc::FileNotFound},
      {L"file in another case", Step::Kill, FILE_ATTRIBUTE_NORMAL, false, L"RéPONSES.DOC", 0},
      {L"read-only file", Step::Kill, FILE_ATTRIBUTE_READONLY, false, L"Réponses.doc", errc::PathFileAccess},
      {L"read-only file", Step::Normal, FILE_ATTRIBUTE_READONLY, false, L"Réponses.doc", 0},
      {L"writable file", Step::ReadOnly, FILE_ATTRIBUTE_NORMAL, false, L"Réponses.doc", 0},
      {L"folder", Step::Kill, kNone, true, L"Réponses.doc", errc::PathFileAccess},
  };
  const auto stateOf = [](const std::filesystem::path& at) {
    const DWORD attributes = GetFileAttributesW(at.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::wstring(L"missing");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return std::wstring(L"folder");
    return std::wstring(attributes & FILE_ATTRIBUTE_READONLY ? L"read-only file" : L"file");
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.what));
    const std::wstring raising = L"raising" + std::to_wstring(++number),
                       givingBack = L"giving" + std::to_wstring(number);
    for (const std::wstring& sub : {raising, givingBack}) {
      std::filesystem::create_directories(folder / sub);
      if (c.folder) std::filesystem::create_directories(folder / sub / L"Réponses.doc");
      if (c.attributes != kNone) {
        write(sub + L"\\Réponses.doc");
        SetFileAttributesW((folder / sub / L"Réponses.doc").c_str(), c.attributes);
      }
    }
    const std::string raisingPath = path(raising + L"\\" + c.target), givingPath = path(givingBack + L"\\" + c.target);
    int32_t raised = 0, givenBack = 0;
    switch (c.step) {
      case Step::Normal:
        raised = errorOf([&] { platform.SetAttr(raisingPath, win::kAttributeNormal); });
        givenBack = platform.SetAttr(givingPath, win::kAttributeNormal, resumeNext);
        break;
      case Step::ReadOnly:
        raised = errorOf([&] { platform.SetAttr(raisingPath, FILE_ATTRIBUTE_READONLY); });
        givenBack = platform.SetAttr(givingPath, FILE_ATTRIBUTE_READONLY, resumeNext);
        break;
      case Step::Kill:
        raised = errorOf([&] { platform.Kill(raisingPath); });
        givenBack = platform.Kill(givingPath, resumeNext);
        break;
    }
    EXPECT_EQ(raised, c.expected);
    EXPECT_EQ(givenBack, raised);
    EXPECT_EQ(stateOf(folder / givingBack / L"Réponses.doc"), stateOf(folder / raising / L"Réponses.doc"));
  }
}

TEST_F(Files, RenamesDeletesAndMakesFoldersWithAccentedNames) {
  write(L"Modèle.dot");
  platform.SetAttr(path(L"Modèle.dot"), win::kAttributeNormal);
  platform.Name(path(L"Modèle.dot"), path(L"Réponses.doc"));
  EXPECT_TRUE(std::filesystem::exists(folder / L"Réponses.doc"));
  EXPECT_FALSE(std::filesystem::exists(folder / L"Modèle.dot"));
  platform.Kill(path(L"Réponses.doc"));
  EXPECT_FALSE(std::filesystem::exists(folder / L"Réponses.doc"));
  EXPECT_EQ(platform.MakeSureDirectoryPathExists(path(L"Tavo Modèles\\Groupe\\")), 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder / L"Tavo Modèles" / L"Groupe"));
}

TEST(Win32Activation, AClassThatCannotBeReachedIs429) {
  Win32Platform platform;
  EXPECT_EQ(errorOf([&] { platform.GetRunningObject("K58627.NoSuchClass"); }), errc::CannotCreateObject);
  EXPECT_EQ(errorOf([&] { platform.CreateObject("K58627.NoSuchClass"); }), errc::CannotCreateObject);
  EXPECT_EQ(errorOf([&] { platform.GetRunningObject("Scripting.Dictionary"); }), errc::CannotCreateObject)
      << "no instance is running";
  // The form that gives back its error: the same number, and the reference left as it was.
  DispatchPtr reference = platform.CreateObject("Scripting.Dictionary");
  const DispatchPtr earlier = reference;
  EXPECT_EQ(platform.GetRunningObject("K58627.NoSuchClass", reference, resumeNext), errc::CannotCreateObject);
  EXPECT_EQ(platform.GetRunningObject("Scripting.Dictionary", reference, resumeNext), errc::CannotCreateObject);
  EXPECT_EQ(reference, earlier);
  EXPECT_TRUE(platform.CreateObject("Scripting.Dictionary"));
}

TEST(Win32Registry, ValuesAreWrittenReadListedAndDeletedWithTheirKeys) {
  Win32Platform registry;
  const std::string root = "K58627PlatformTest";
  registry.SetRegistryValue(root + "\\Clsid", "", "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}");
  registry.SetRegistryValue(root + "\\InprocServer32", "ThreadingModel", "Apartment");
  EXPECT_EQ(registry.QueryRegistryValue(root + "\\clsid", ""), "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}");
  EXPECT_EQ(registry.QueryRegistryValue(root + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(registry.QueryRegistryValue(root + "\\InprocServer32", "Absent"), std::nullopt);
  EXPECT_EQ(registry.RegEnumKeys(root).size(), 2u);
  registry.DeleteRegistryTree(root);
  EXPECT_FALSE(registry.RegKeyExists(root));
  registry.DeleteRegistryTree(root);  // no effect when absent
}

}  // namespace
