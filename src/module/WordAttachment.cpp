// Attachment to the word processor and control of its windows: find or start
// it, keep the reference usable, bring its main window forward, clear the
// dialog boxes and balloons that would block automation.

#include "automation/IgnoreFailure.h"
#include "host/RemonteErreur.h"
#include "module/Module.h"

namespace k58627 {

namespace {
constexpr const char* kClasse = "Module";
constexpr int32_t kWindowStateMaximize = 1;
}  // namespace

void Module::GetApplication() {
  // The running instance when its window is visible (or none is known); a failure there,
  // or a hidden instance, falls back to a new instance.
  if (platform().IsWindowVisible(HandleWord_) != 0 || HandleWord_ == 0) {
    const bool attache = ignoreFailure([&] {
      ApplicationWord_ = platform().GetRunningObject(kClasseWord);
      PrepareWordObtenu();
    });
    if (attache) return;
  }
  try {
    ApplicationWord_ = platform().CreateObject(kClasseWord);
    PrepareWordObtenu();
  } catch (const AutomationError& e) {
    ApplicationWord_.reset();
    RemonteErreur(e, kClasse, "GetApplication");
  }
}

void Module::PrepareWordObtenu() {
  Word().get("Application").put("Visible", true);
  if (Word().get("Application").get("Documents").get("Count").toInt() == 0) {
    HandleWord_ = platform().FindWindowA(kClasseFenetreWord, kTitreWord);
  } else {
    HandleWord_ =
        platform().FindWindowA(kClasseFenetreWord, Word().get("ActiveDocument").get("Name").str() + " - " + kTitreWord);
  }
  Word().get("Application").get("Documents").call("Add");
  ShowStartupDialogSauve_ = Word().get("ShowStartupDialog").toBool() ? -1 : 0;
  // Every open document is closed; the word processor asks about unsaved changes itself.
  Word().get("Application").get("Documents").call("Close");
  // A drawing lock left in place would freeze the window: ours is released at once. A lock
  // someone else holds is left alone, and without a window nothing is asked (a lock on
  // no window would release theirs).
  if (HandleWord_ != 0 && platform().LockWindowUpdate(HandleWord_) != 0) platform().LockWindowUpdate(0);
}

void Module::OleAccessible(bool rapporteTout) {
  auto sonde = [&] { Word().get("Application").get("Windows").get("Count"); };
  AutomationError echec(0, {}, {});
  try {
    sonde();
    return;
  } catch (const AutomationError& e) {
    echec = e;
  }
  if (!rapporteTout) {
    // An Escape may close whatever keeps the word processor busy; a server that has
    // gone is replaced by a new attachment.
    EnvoieEchap(HandleWord_);
    if (echec.number() == errc::ServerUnavailable) {
      RattacheWord();
      echec = echec.withNumber(0);
    }
    try {
      sonde();
      return;
    } catch (const AutomationError& e) {
      echec = e;
    }
  }
  if (echec.number() == errc::ServerUnavailable) {
    RattacheWord();
    echec = echec.withNumber(0);
  }
  RemonteErreur(echec, kClasse, "OleAccessible");
}

void Module::RattacheWord() {
  HandleWord_ = platform().FindWindowA(kClasseFenetreWord, std::nullopt);
  GetApplication();
  AfficheWord();
}

bool Module::AfficheWord() {
  if (platform().FindWindowA(kClasseFenetreWord, std::nullopt) == 0) return false;
  ignoreFailure([&] { Word().put("WindowState", int32_t(kWindowStateMaximize)); });
  if (platform().IsIconic(HandleWord_) == 1) platform().ShowWindow(HandleWord_, win::kSwShowMaximized);
  platform().SetForegroundWindow(HandleWord_);
  return true;
}

void Module::EnvoieEchap(WindowHandle fenetre) {
  platform().SetForegroundWindow(fenetre);
  platform().SendKeys("{ESC}", true);
}

WindowHandle Module::DialogueOuvert(WindowHandle proprietaire) {
  for (WindowHandle w = platform().GetWindow(proprietaire, win::kGwHwndPrev); w != 0;
       w = platform().GetWindow(w, win::kGwHwndPrev)) {
    std::string titre;
    platform().GetWindowTextA(w, titre, win::kTextBufferSize);
    if (titre.empty()) continue;
    if (platform().IsWindowVisible(w) != 0 &&
        (platform().GetWindowLongA(w, win::kGwlExStyle) & win::kWsExDlgModalFrame) != 0 &&
        platform().GetParent(w) == proprietaire) {
      return w;
    }
  }
  return 0;
}

void Module::FermeDialogues(WindowHandle proprietaire) {
  // Never fails: a failure ends the service.
  ignoreFailure([&] {
    WindowHandle dialogue = DialogueOuvert(proprietaire);
    if (dialogue == 0) return;
    FermeDialogues(dialogue);  // the dialog's own dialogs first
    platform().SendMessageA(dialogue, win::kWmClose, 0, 0);
  });
}

void Module::FermeFenetre(WindowHandle fenetre) {
  // Never fails: a failure ends the service.
  ignoreFailure([&] {
    WindowHandle enfant = platform().FindWindowExA(fenetre, 0, std::nullopt, std::nullopt);
    while (enfant != 0) {
      FermeFenetre(enfant);
      WindowHandle suivant = platform().FindWindowExA(fenetre, 0, std::nullopt, std::nullopt);
      // A child that survives its close request would come back for ever: stop there.
      if (suivant == enfant) break;
      enfant = suivant;
    }
    platform().SendMessageA(fenetre, win::kWmClose, 0, 0);
  });
}

}  // namespace k58627
