// The stand-in desktop's windows as real windows: what other processes see of
// them (class, caption, owner, order, extended style, visibility) follows the
// desktop, and a close request or Escape reaching a real window goes back to it.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "automation/Utf8Path.h"
#include "standin/desktop/Desktop.h"
#include "win32/standin/WindowMirror.h"

#include "win32/ComApartment.h"

namespace k58627::win32 {
namespace {

namespace fs = std::filesystem;

std::wstring captionOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

class WindowMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("k58627-mirror-" + std::to_string(GetCurrentProcessId()));
    desktop_ = standin::Desktop::create(utf8FromPath(folder_));
    mirror_ = std::make_unique<WindowMirror>(desktop_);
    desktop_->watchWindows([this] { mirror_->sync(); });
    main_ = window("OPUSAPP", "Microsoft Word");
  }
  void TearDown() override {
    desktop_->watchWindows(nullptr);
    mirror_.reset();
    desktop_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  WindowHandle window(const char* className, const char* caption, WindowHandle owner = 0, int32_t exStyle = 0) {
    standin::WindowSpec wanted;
    wanted.className = className;
    wanted.caption = caption;
    wanted.owner = owner;
    wanted.exStyle = exStyle;
    return desktop_->createWindow(wanted);
  }
  WindowHandle dialog(const char* caption) {
    return window("bosa_sdm_Microsoft Office Word 11.0", caption, main_, WS_EX_DLGMODALFRAME);
  }
  HWND real(WindowHandle window) const { return mirror_->realWindow(window); }

  fs::path folder_;
  std::shared_ptr<standin::Desktop> desktop_;
  std::unique_ptr<WindowMirror> mirror_;
  WindowHandle main_ = 0;
};

TEST_F(WindowMirrorTest, EachDesktopWindowIsARealWindowFoundByClassAndCaption) {
  WindowHandle box = dialog("Police");
  ASSERT_NE(real(main_), nullptr);
  EXPECT_EQ(FindWindowW(L"OPUSAPP", L"Microsoft Word"), real(main_));
  EXPECT_EQ(FindWindowW(L"bosa_sdm_Microsoft Office Word 11.0", L"Police"), real(box));
  EXPECT_EQ(GetWindow(real(box), GW_OWNER), real(main_));
  EXPECT_EQ(GetParent(real(box)), real(main_));
  EXPECT_NE(GetWindowLongW(real(box), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
  EXPECT_TRUE(IsWindowVisible(real(box)));
}

TEST_F(WindowMirrorTest, ADialogLiesAboveItsOwnerInTheWindowOrder) {
  WindowHandle box = dialog("Police");
  HWND above = GetWindow(real(main_), GW_HWNDPREV);
  while (above != nullptr && above != real(box)) above = GetWindow(above, GW_HWNDPREV);
  EXPECT_EQ(above, real(box));
}

TEST_F(WindowMirrorTest, CaptionAndVisibilityFollowTheDesktop) {
  desktop_->setCaption(main_, "Réponses.doc - Microsoft Word");
  EXPECT_EQ(captionOf(real(main_)), L"R\u00e9ponses.doc - Microsoft Word");
  desktop_->setVisible(main_, false);
  EXPECT_FALSE(IsWindowVisible(real(main_)));
  EXPECT_EQ(FindWindowW(L"OPUSAPP", L"R\u00e9ponses.doc - Microsoft Word"), real(main_)) << "hidden windows are found";
}

TEST_F(WindowMirrorTest, ADestroyedDesktopWindowLeavesNoRealWindow) {
  WindowHandle box = dialog("Police");
  HWND boxWindow = real(box);
  desktop_->destroyWindow(box);
  EXPECT_FALSE(IsWindow(boxWindow));
  EXPECT_EQ(real(box), nullptr);
}

TEST_F(WindowMirrorTest, ACloseRequestToTheRealDialogClosesTheDesktopDialog) {
  WindowHandle box = dialog("Police");
  HWND boxWindow = real(box);
  SendMessageW(boxWindow, WM_CLOSE, 0, 0);
  EXPECT_FALSE(desktop_->windowExists(box));
  EXPECT_FALSE(IsWindow(boxWindow));
  EXPECT_TRUE(IsWindow(real(main_)));
}

TEST_F(WindowMirrorTest, EscapeOnTheRealDialogClosesTheInnermostDialog) {
  WindowHandle outer = dialog("Police");
  WindowHandle inner = window("bosa_sdm_Microsoft Office Word 11.0", "Couleurs", outer, WS_EX_DLGMODALFRAME);
  SendMessageW(real(inner), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(desktop_->windowExists(inner));
  EXPECT_TRUE(desktop_->windowExists(outer));
  EXPECT_EQ(desktop_->keystrokes(), std::vector<std::string>{"{ESC}"});
}

TEST_F(WindowMirrorTest, TheDesktopsWindowStateIsShownForReal) {
  desktop_->setWindowState(main_, standin::WindowState::Minimized);
  EXPECT_TRUE(IsIconic(real(main_)));
  desktop_->setWindowState(main_, standin::WindowState::Maximized);
  EXPECT_FALSE(IsIconic(real(main_)));
  EXPECT_TRUE(IsZoomed(real(main_)));
  desktop_->setWindowState(main_, standin::WindowState::Normal);
  EXPECT_FALSE(IsIconic(real(main_)));
  EXPECT_FALSE(IsZoomed(real(main_)));
}

TEST_F(WindowMirrorTest, ARealWindowMinimisedOrMaximisedFromOutsideIsSoOnTheDesktop) {
  ShowWindow(real(main_), SW_SHOWMINIMIZED);
  EXPECT_EQ(desktop_->window(main_)->state, standin::WindowState::Minimized);
  EXPECT_EQ(desktop_->IsIconic(main_), 1);
  ShowWindow(real(main_), SW_SHOWMAXIMIZED);
  EXPECT_EQ(desktop_->window(main_)->state, standin::WindowState::Maximized);
  ShowWindow(real(main_), SW_RESTORE);
  EXPECT_EQ(desktop_->window(main_)->state, standin::WindowState::Normal);
  EXPECT_TRUE(desktop_->window(main_)->visible);
}

// The owner of an open modal dialog takes no keystrokes: Escape reaching the
// main window (the real foreground lagging behind) still closes the dialog.
TEST_F(WindowMirrorTest, EscapeOnTheOwnerOfAnOpenDialogClosesTheDialog) {
  WindowHandle box = dialog("Ouvrir");
  SendMessageW(real(main_), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(desktop_->windowExists(box));
  EXPECT_TRUE(desktop_->windowExists(main_));
}

}  // namespace
}  // namespace k58627::win32
