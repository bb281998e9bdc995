// The user's settings that an exercise changes: saved at every InitQuestion,
// written back by the close-down. Held in memory only.

#include "host/RemonteErreur.h"
#include "module/Module.h"

namespace k58627 {

namespace {
constexpr const char* kClasse = "Module";
// Path kinds of DefaultFilePath.
constexpr int32_t kDocumentsPath = 0;
constexpr int32_t kUserTemplatesPath = 2;
constexpr int32_t kCurrentFolderPath = 14;
}  // namespace

void Module::SaveParamUser() {
  try {
    DossierCourantSauve_ = Word().get("Options").get("DefaultFilePath", kCurrentFolderPath).str();
    DossierModelesSauve_ = Word().get("Options").get("DefaultFilePath", kUserTemplatesPath).str();
    DossierDocumentsSauve_ = Word().get("Options").get("DefaultFilePath", kDocumentsPath).str();
    DisplayTooltipsSauve_ = Word().get("CommandBars").get("DisplayTooltips").toBool();
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "SaveParamUser");
  }
}

void Module::RestaureParamUser() {
  try {
    ChangeDir(DossierCourantSauve_);
    Word().get("Options").put("DefaultFilePath", kDocumentsPath, DossierDocumentsSauve_);
    Word().get("Options").put("DefaultFilePath", kUserTemplatesPath, DossierModelesSauve_);
    Word().get("CommandBars").put("DisplayTooltips", DisplayTooltipsSauve_);
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "RestaureParamUser");
  }
}

}  // namespace k58627
