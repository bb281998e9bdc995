// The Platform on Win32: windows found, read, shown and closed through
// user32; files with the automation runtime's numbers; object activation by
// class name; the registry.

#include "win32/platform/Win32Platform.h"

#include "automation/AutomationError.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/automation/Utf16.h"

using namespace k58627;
using namespace k58627::win32;

namespace {

int32_t errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const AutomationError& e) {
    return e.number();
  }
  return 0;
}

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
  EXPECT_EQ(errorOf([&] { platform.GetObject("K58627.NoSuchClass"); }), errc::CannotCreateObject);
  EXPECT_EQ(errorOf([&] { platform.CreateObject("K58627.NoSuchClass"); }), errc::CannotCreateObject);
  EXPECT_EQ(errorOf([&] { platform.GetObject("Scripting.Dictionary"); }), errc::CannotCreateObject)
      << "no instance is running";
  EXPECT_TRUE(platform.CreateObject("Scripting.Dictionary"));
}

TEST(Win32Registry, ValuesAreWrittenReadListedAndDeletedWithTheirKeys) {
  Win32Platform registry;
  const std::string root = "K58627PlatformTest";
  registry.RegSetValue(root + "\\Clsid", "", "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}");
  registry.RegSetValue(root + "\\InprocServer32", "ThreadingModel", "Apartment");
  EXPECT_EQ(registry.RegQueryValue(root + "\\clsid", ""), "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}");
  EXPECT_EQ(registry.RegQueryValue(root + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(registry.RegQueryValue(root + "\\InprocServer32", "Absent"), std::nullopt);
  EXPECT_EQ(registry.RegEnumKeys(root).size(), 2u);
  registry.RegDeleteTree(root);
  EXPECT_FALSE(registry.RegKeyExists(root));
  registry.RegDeleteTree(root);  // no effect when absent
}

}  // namespace
