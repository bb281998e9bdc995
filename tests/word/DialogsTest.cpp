// Modal dialogs of the word processor: they block automation until closed.
#include "WordFixture.h"

#include "standin/desktop/Desktop.h"

namespace k58627::testing {
namespace {

// Opens dialogs and balloons on the session's desktop and checks whether automation calls still
// get through while they stand. The tests open windows through wordObject, call the application
// through word, and close the windows with keys or WM_CLOSE sent by session.desktop. While a
// dialog is open a call fails with this number, 0x80010001 as a signed 32-bit value, known in COM
// as RPC_E_CALL_REJECTED.
constexpr int32_t kCallRejected = -2147418111;

TEST_F(WordTest, AnOpenDialogRejectsCallsUntilEscapeClosesIt) {
  word.put("Visible", true);
  standin::Desktop& desktop = *session.desktop;
  WindowHandle dialog = wordObject->openDialog("Options");
  EXPECT_EQ(desktop.GetParent(dialog), wordObject->mainWindow());
  EXPECT_NE(desktop.GetWindowLongA(dialog, win::kGwlExStyle) & win::kWsExDlgModalFrame, 0);
  EXPECT_NE(desktop.IsWindowVisible(dialog), 0);
  std::string title;
  desktop.GetWindowTextA(dialog, title, 255);
  EXPECT_EQ(title, "Options");

  AutomationError rejected = expectFailure([&] { word.get("Windows").get("Count"); });
  EXPECT_EQ(rejected.number(), kCallRejected);
  desktop.SetForegroundWindow(dialog);
  desktop.SendKeys("{ESC}", true);
  EXPECT_FALSE(desktop.windowExists(dialog));
  EXPECT_EQ(word.get("Windows").get("Count").toInt(), 0);
}

TEST_F(WordTest, NestedDialogsAreOwnedInTurnAndTheInnerClosesFirst) {
  standin::Desktop& desktop = *session.desktop;
  WindowHandle outer = wordObject->openDialog("Options");
  WindowHandle inner = wordObject->openDialog("Modifier l'emplacement");
  EXPECT_EQ(desktop.GetParent(inner), outer);
  desktop.SendMessageA(inner, win::kWmClose, 0, 0);
  EXPECT_FALSE(desktop.windowExists(inner));
  EXPECT_EQ(errorOf([&] { word.get("Visible"); }), kCallRejected);
  desktop.SendMessageA(outer, win::kWmClose, 0, 0);
  EXPECT_EQ(errorOf([&] { word.get("Visible"); }), 0);
}

TEST_F(WordTest, DialogDisplayOpensTheDialogAndReturnsAtOnce) {
  word.get("Documents").call("Add");
  word.get("Dialogs").get("Item", 80).call("Display");
  WindowHandle dialog = session.desktop->openModalDialog(wordObject->mainWindow());
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(errorOf([&] { word.get("ActiveDocument"); }), kCallRejected);
  session.desktop->SendMessageA(dialog, win::kWmClose, 0, 0);
  EXPECT_EQ(word.get("ActiveDocument").get("Name").str(), "Document1");
}

TEST_F(WordTest, ABalloonAndItsChildCloseOnRequest) {
  standin::Desktop& desktop = *session.desktop;
  WindowHandle balloon = wordObject->showBalloon("Astuce");
  EXPECT_EQ(desktop.FindWindowA("MSOBALLOON", std::nullopt), balloon);
  WindowHandle child = desktop.FindWindowExA(balloon, 0, std::nullopt, std::nullopt);
  ASSERT_NE(child, 0u);
  desktop.SendMessageA(child, win::kWmClose, 0, 0);
  desktop.SendMessageA(balloon, win::kWmClose, 0, 0);
  EXPECT_EQ(desktop.FindWindowA("MSOBALLOON", std::nullopt), 0u);
  EXPECT_EQ(errorOf([&] { word.get("Visible"); }), 0);  // a balloon blocks nothing
}

}  // namespace
}  // namespace k58627::testing
