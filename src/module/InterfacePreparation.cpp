// The word processor's interface as an exercise expects it: the file-open
// folder and the task pane.

#include "host/RemonteErreur.h"
#include "module/Module.h"

namespace k58627 {

namespace {
constexpr const char* kClasse = "Module";
constexpr int32_t kBarPositionRight = 2;
}  // namespace

void Module::ChangeDir(const std::string& dossier) {
  try {
    Word().get("Application").call("ChangeFileOpenDirectory", dossier);
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "ChangeDir");
  }
}

void Module::InitCommandBar() {
  try {
    Auto taskPane = Word().get("CommandBars").get("Item", "Task Pane");
    if (!taskPane.get("Enabled").toBool()) return;  // a disabled pane is left as it is
    taskPane.put("Position", kBarPositionRight);
    taskPane.put("Visible", TaskPaneVisibleSauve_ != 0);
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "InitCommandBar");
  }
}

}  // namespace k58627
