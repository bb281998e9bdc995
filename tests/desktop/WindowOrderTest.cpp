// Window order, owners, children, finding windows and reading their texts.
#include <string>
#include <vector>

#include "DesktopFixture.h"

namespace k58627::standin::testing {
namespace {

using WindowOrderTest = DesktopTest;

TEST_F(WindowOrderTest, NewWindowsGoOnTopAndDialogsLieAboveTheirOwner) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  WindowHandle dialogBox = dialog(word, "Options");
  WindowHandle excel = topWindow("XLMAIN", "Microsoft Excel");

  EXPECT_EQ(desktop_->windowOrder(), (std::vector<WindowHandle>{excel, dialogBox, word}));
  EXPECT_EQ(desktop_->GetWindow(word, win::kGwHwndPrev), dialogBox);
  EXPECT_EQ(desktop_->GetWindow(dialogBox, win::kGwHwndPrev), excel);
  EXPECT_EQ(desktop_->GetWindow(excel, win::kGwHwndPrev), 0u);
  EXPECT_EQ(desktop_->GetParent(dialogBox), word);
  EXPECT_EQ(desktop_->GetParent(word), 0u);

  // Bringing the owner forward brings its dialog along, still above it.
  EXPECT_EQ(desktop_->SetForegroundWindow(word), 1);
  EXPECT_EQ(desktop_->windowOrder(), (std::vector<WindowHandle>{dialogBox, word, excel}));
}

TEST_F(WindowOrderTest, WalkingUpFromTheOwnerFindsItsVisibleModalDialogsInnermostLast) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  WindowHandle untitled = dialog(word, "");
  WindowHandle other = dialog(topWindow("XLMAIN", "Microsoft Excel"), "Excel options");
  WindowHandle outer = dialog(word, "Options");
  WindowHandle inner = dialog(outer, "Modify style");
  WindowHandle hidden = topWindow("bosa_sdm_Microsoft Word 11.0", "Hidden", word, win::kWsExDlgModalFrame, false);

  // The walk a caller makes to find the dialogs owned by a window.
  auto dialogsAbove = [&](WindowHandle owner) {
    std::vector<WindowHandle> found;
    for (WindowHandle w = desktop_->GetWindow(owner, win::kGwHwndPrev); w != 0;
         w = desktop_->GetWindow(w, win::kGwHwndPrev)) {
      std::string text;
      if (desktop_->GetWindowTextA(w, text, win::kTextBufferSize) == 0) continue;
      if (desktop_->IsWindowVisible(w) != 0 &&
          (desktop_->GetWindowLongA(w, win::kGwlExStyle) & win::kWsExDlgModalFrame) != 0 &&
          desktop_->GetParent(w) == owner) {
        found.push_back(w);
      }
    }
    return found;
  };
  EXPECT_EQ(dialogsAbove(word), std::vector<WindowHandle>{outer});
  EXPECT_EQ(dialogsAbove(outer), std::vector<WindowHandle>{inner});
  EXPECT_EQ(desktop_->openModalDialog(word), inner);
  (void)untitled;
  (void)other;
  (void)hidden;
}

TEST_F(WindowOrderTest, FindWindowTakesTheFirstMatchInTheOrderHiddenWindowsIncluded) {
  WindowHandle hiddenWord = topWindow("OPUSAPP", "Microsoft Word", 0, 0, false);
  WindowHandle visibleWord = topWindow("OPUSAPP", "Réponses.doc - Microsoft Word");
  topWindow("XLMAIN", "Microsoft Excel");

  EXPECT_EQ(desktop_->FindWindowA("OPUSAPP", std::nullopt), visibleWord);
  EXPECT_EQ(desktop_->FindWindowA("opusapp", "Microsoft Word"), hiddenWord);
  EXPECT_EQ(desktop_->FindWindowA("OPUSAPP", "RÉPONSES.DOC - Microsoft Word"), visibleWord);
  EXPECT_EQ(desktop_->FindWindowA(std::nullopt, "Microsoft Word"), hiddenWord);
  EXPECT_EQ(desktop_->FindWindowA("OPUSAPP", "Association.doc - Microsoft Word"), 0u);
  EXPECT_EQ(desktop_->FindWindowA("MSOBALLOON", std::nullopt), 0u);
}

TEST_F(WindowOrderTest, ChildWindowsAreFoundThroughTheirParentOnly) {
  WindowHandle balloon = topWindow("MSOBALLOON", "");
  WindowHandle button = childWindow(balloon, "Button");
  WindowHandle text = childWindow(balloon, "Static");
  WindowHandle grandchild = childWindow(button, "Static");

  EXPECT_EQ(desktop_->FindWindowExA(balloon, 0, std::nullopt, std::nullopt), button);
  EXPECT_EQ(desktop_->FindWindowExA(balloon, button, std::nullopt, std::nullopt), text);
  EXPECT_EQ(desktop_->FindWindowExA(balloon, text, std::nullopt, std::nullopt), 0u);
  EXPECT_EQ(desktop_->FindWindowExA(balloon, 0, "static", std::nullopt), text);
  EXPECT_EQ(desktop_->FindWindowExA(button, 0, std::nullopt, std::nullopt), grandchild);
  EXPECT_EQ(desktop_->GetParent(grandchild), button);
  EXPECT_EQ(desktop_->FindWindowA("Static", std::nullopt), 0u);
  EXPECT_EQ(desktop_->windowOrder(), std::vector<WindowHandle>{balloon});
  // A child is visible only while every parent above it is.
  desktop_->ShowWindow(balloon, 0);
  EXPECT_EQ(desktop_->IsWindowVisible(grandchild), 0);
}

TEST_F(WindowOrderTest, TextsAreReadIntoABoundedBuffer) {
  std::string longCaption(300, 'a');
  WindowHandle word = topWindow("OPUSAPP", longCaption);
  std::string text;
  EXPECT_EQ(desktop_->GetWindowTextA(word, text, win::kTextBufferSize), 254);
  EXPECT_EQ(text, std::string(254, 'a'));

  desktop_->setCaption(word, "Réponses.doc - Microsoft Word");
  EXPECT_EQ(desktop_->GetWindowTextA(word, text, win::kTextBufferSize), 29);
  EXPECT_EQ(text, "Réponses.doc - Microsoft Word");
  EXPECT_EQ(desktop_->GetWindowTextA(word, text, 3), 2);
  EXPECT_EQ(text, "Ré");

  std::string className;
  EXPECT_EQ(desktop_->GetClassNameA(word, className, win::kTextBufferSize), 7);
  EXPECT_EQ(className, "OPUSAPP");
}

TEST_F(WindowOrderTest, HandlesOfDestroyedWindowsNameNothingAndAreNotReused) {
  WindowHandle first = topWindow("OPUSAPP", "Microsoft Word");
  desktop_->destroyWindow(first);
  WindowHandle second = topWindow("OPUSAPP", "Microsoft Word");

  EXPECT_NE(first, 0u);
  EXPECT_NE(second, first);
  std::string className = "stale";
  EXPECT_EQ(desktop_->GetClassNameA(first, className, win::kTextBufferSize), 0);
  EXPECT_EQ(className, "");
  EXPECT_EQ(desktop_->IsWindowVisible(first), 0);
  EXPECT_EQ(desktop_->GetWindow(first, win::kGwHwndPrev), 0u);
  EXPECT_EQ(desktop_->SetForegroundWindow(first), 0);
  EXPECT_EQ(desktop_->FindWindowA("OPUSAPP", std::nullopt), second);
}

TEST_F(WindowOrderTest, ShowCommandsSetVisibilityAndWindowState) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  struct Case {
    int32_t command;
    int32_t visibleAfter;
    int32_t iconicAfter;
    WindowState stateAfter;
  };
  const Case cases[] = {
      {win::kSwShowMinimized, 1, 1, WindowState::Minimized},
      {0, 0, 1, WindowState::Minimized},
      {5, 1, 1, WindowState::Minimized},
      {win::kSwShowMaximized, 1, 0, WindowState::Maximized},
      {1, 1, 0, WindowState::Normal},
  };
  int32_t wasVisible = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(desktop_->ShowWindow(word, c.command), wasVisible);
    EXPECT_EQ(desktop_->IsWindowVisible(word), c.visibleAfter);
    EXPECT_EQ(desktop_->IsIconic(word), c.iconicAfter);
    EXPECT_EQ(desktop_->window(word)->state, c.stateAfter);
    wasVisible = c.visibleAfter;
  }
}

}  // namespace
}  // namespace k58627::standin::testing
