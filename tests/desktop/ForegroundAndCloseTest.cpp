// Close requests, the foreground window, Escape on dialogs and the drawing lock.
#include <string>
#include <vector>

#include "DesktopFixture.h"

namespace k58627::standin::testing {
namespace {

using ForegroundAndCloseTest = DesktopTest;

std::vector<std::string> eventsText(const std::vector<DesktopEvent>& events) {
  std::vector<std::string> texts;
  for (const DesktopEvent& event : events) texts.push_back(event.toString());
  return texts;
}

TEST_F(ForegroundAndCloseTest, CloseRequestGoesToTheHandlerOfTheOwningApplication) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  std::vector<WindowHandle> asked;
  desktop_->setCloseHandler(word, [&](WindowHandle w) { asked.push_back(w); });

  EXPECT_EQ(desktop_->SendMessageA(word, win::kWmClose, 0, 0), 0);
  EXPECT_EQ(asked, std::vector<WindowHandle>{word});
  EXPECT_TRUE(desktop_->windowExists(word));  // the application decided to stay open

  // A handler that closes its window, as a dialog does.
  WindowHandle box = dialog(word, "Options");
  desktop_->setCloseHandler(box, [this](WindowHandle w) { desktop_->destroyWindow(w); });
  desktop_->SendMessageA(box, win::kWmClose, 0, 0);
  EXPECT_FALSE(desktop_->windowExists(box));
  EXPECT_EQ(desktop_->SendMessageA(box, win::kWmClose, 0, 0), 0);
  EXPECT_EQ(desktop_->log(DesktopEvent::Kind::CloseRequest).size(), 2u);
}

TEST_F(ForegroundAndCloseTest, CloseRequestsAreCountedAndALimitStopsAWindowAskedAgainAndAgain) {
  WindowHandle stubborn = topWindow("Bouton", "");
  desktop_->setCloseHandler(stubborn, [](WindowHandle) {});
  for (int i = 0; i < 3; ++i) desktop_->SendMessageA(stubborn, win::kWmClose, 0, 0);
  EXPECT_EQ(desktop_->closeRequests(stubborn), 3u) << "no limit by default";

  desktop_->limitCloseRequests(4);
  desktop_->SendMessageA(stubborn, win::kWmClose, 0, 0);
  try {
    desktop_->SendMessageA(stubborn, win::kWmClose, 0, 0);
    ADD_FAILURE() << "the fifth request went through";
  } catch (const RepeatedCloseRequests& e) {
    EXPECT_EQ(std::string(e.what()), "window " + std::to_string(stubborn) +
                                         " (Bouton) was asked to close 5 times: something asks again and again");
  }
  EXPECT_EQ(desktop_->closeRequests(stubborn), 4u);
  EXPECT_EQ(desktop_->log(DesktopEvent::Kind::CloseRequest).size(), 4u) << "the refused request is not delivered";
  EXPECT_EQ(desktop_->closeRequests(topWindow("Autre", "")), 0u);
}

TEST_F(ForegroundAndCloseTest, WithoutHandlerACloseRequestDestroysTheWindowWithItsChildrenDeepestFirst) {
  WindowHandle balloon = topWindow("MSOBALLOON", "");
  WindowHandle button = childWindow(balloon, "Button");
  WindowHandle label = childWindow(button, "Static");
  WindowHandle tip = topWindow("tooltips_class32", "", balloon);
  desktop_->clearLog();

  desktop_->SendMessageA(balloon, win::kWmClose, 0, 0);

  for (WindowHandle w : {balloon, button, label, tip}) EXPECT_FALSE(desktop_->windowExists(w));
  EXPECT_EQ(eventsText(desktop_->log()),
            (std::vector<std::string>{"CloseRequest " + std::to_string(balloon),
                                      "WindowDestroyed " + std::to_string(label) + " Static",
                                      "WindowDestroyed " + std::to_string(button) + " Button",
                                      "WindowDestroyed " + std::to_string(tip) + " tooltips_class32",
                                      "WindowDestroyed " + std::to_string(balloon) + " MSOBALLOON"}));
  EXPECT_TRUE(desktop_->windowOrder().empty());
}

TEST_F(ForegroundAndCloseTest, ForegroundGoesToTheInnermostOpenModalDialog) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  WindowHandle palette = topWindow("MsoCommandBar", "Drawing", word);  // owned, not a dialog
  EXPECT_EQ(desktop_->SetForegroundWindow(word), 1);
  EXPECT_EQ(desktop_->foregroundWindow(), word);

  WindowHandle outer = dialog(word, "Options");
  WindowHandle inner = dialog(outer, "Modify style");
  topWindow("XLMAIN", "Microsoft Excel");
  EXPECT_EQ(desktop_->SetForegroundWindow(word), 1);
  EXPECT_EQ(desktop_->foregroundWindow(), inner);

  // A hidden dialog is not open: the foreground stops at the visible one.
  desktop_->setVisible(inner, false);
  desktop_->SetForegroundWindow(word);
  EXPECT_EQ(desktop_->foregroundWindow(), outer);
  EXPECT_EQ(desktop_->log(DesktopEvent::Kind::Foreground).back().window, outer);
  (void)palette;
}

TEST_F(ForegroundAndCloseTest, EscapeClosesTheForegroundDialogOneAtATime) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  WindowHandle outer = dialog(word, "Options");
  WindowHandle inner = dialog(outer, "Modify style");
  desktop_->SetForegroundWindow(word);

  desktop_->SendKeys("{ESC}", true);
  EXPECT_FALSE(desktop_->windowExists(inner));
  EXPECT_EQ(desktop_->foregroundWindow(), outer);  // focus goes back to the dialog's owner

  desktop_->SendKeys("{ESC}", true);
  EXPECT_FALSE(desktop_->windowExists(outer));
  EXPECT_EQ(desktop_->foregroundWindow(), word);

  // Escape on a window that is not a dialog closes nothing.
  desktop_->SendKeys("{ESC}", true);
  EXPECT_TRUE(desktop_->windowExists(word));
  EXPECT_EQ(desktop_->keystrokes(), (std::vector<std::string>{"{ESC}", "{ESC}", "{ESC}"}));
  std::vector<DesktopEvent> keys = desktop_->log(DesktopEvent::Kind::Keystroke);
  EXPECT_EQ(keys[0].window, inner);
  EXPECT_EQ(keys[2].window, word);
}

TEST_F(ForegroundAndCloseTest, EscapeGoesThroughTheDialogsCloseHandler) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  WindowHandle box = dialog(word, "Save As");
  int requests = 0;
  desktop_->setCloseHandler(box, [&](WindowHandle) { ++requests; });
  desktop_->SetForegroundWindow(word);

  desktop_->SendKeys("{ESC}", false);
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(desktop_->windowExists(box));  // the application kept it open
}

TEST_F(ForegroundAndCloseTest, OneWindowAtATimeIsLockedAgainstDrawing) {
  WindowHandle word = topWindow("OPUSAPP", "Microsoft Word");
  WindowHandle excel = topWindow("XLMAIN", "Microsoft Excel");

  EXPECT_EQ(desktop_->LockWindowUpdate(word), 1);
  EXPECT_EQ(desktop_->LockWindowUpdate(excel), 0);
  EXPECT_EQ(desktop_->LockWindowUpdate(word), 0);
  EXPECT_EQ(desktop_->lockedWindow(), word);
  EXPECT_EQ(desktop_->LockWindowUpdate(0), 1);
  EXPECT_EQ(desktop_->lockedWindow(), 0u);
  EXPECT_EQ(desktop_->LockWindowUpdate(0), 0);  // nothing left to release
  EXPECT_EQ(desktop_->LockWindowUpdate(excel), 1);
  EXPECT_EQ(desktop_->LockWindowUpdate(9999), 0);

  // The lock ends with its window.
  desktop_->destroyWindow(excel);
  EXPECT_EQ(desktop_->lockedWindow(), 0u);

  std::vector<std::string> locks;
  for (const DesktopEvent& event : desktop_->log()) {
    if (event.kind == DesktopEvent::Kind::Lock || event.kind == DesktopEvent::Kind::LockRefused ||
        event.kind == DesktopEvent::Kind::Unlock) {
      locks.push_back(event.toString());
    }
  }
  const std::string w = std::to_string(word), x = std::to_string(excel);
  EXPECT_EQ(locks, (std::vector<std::string>{"Lock " + w, "LockRefused " + x, "LockRefused " + w, "Unlock " + w,
                                             "Lock " + x, "Unlock " + x}));
}

TEST_F(ForegroundAndCloseTest, PausesAreRecordedWithoutWaiting) {
  desktop_->Sleep(100);
  desktop_->Sleep(3600000);  // an hour: the test would time out if it waited
  EXPECT_EQ(desktop_->pauses(), (std::vector<uint32_t>{100, 3600000}));
  EXPECT_EQ(desktop_->totalPause(), 3600100u);
  EXPECT_EQ(desktop_->log(DesktopEvent::Kind::Pause).front().detail, "100");
}

TEST_F(ForegroundAndCloseTest, ALongSessionKeepsOnlyTheMostRecentEventsAndPauses) {
  const uint32_t count = 3 * Desktop::kKeptRecords + 5;
  uint64_t sum = 0;
  for (uint32_t i = 1; i <= count; ++i) {
    desktop_->Sleep(i);
    sum += i;
  }
  EXPECT_GE(desktop_->log().size(), Desktop::kKeptRecords);
  EXPECT_LT(desktop_->log().size(), 2 * Desktop::kKeptRecords);
  EXPECT_EQ(desktop_->log().back().detail, std::to_string(count));
  EXPECT_GE(desktop_->pauses().size(), Desktop::kKeptRecords);
  EXPECT_LT(desktop_->pauses().size(), 2 * Desktop::kKeptRecords);
  EXPECT_EQ(desktop_->pauses().back(), count);
  EXPECT_EQ(desktop_->pauses().front(), count - desktop_->pauses().size() + 1) << "in order, none missing";
  EXPECT_EQ(desktop_->totalPause(), sum);
}

}  // namespace
}  // namespace k58627::standin::testing
