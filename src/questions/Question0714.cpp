#include "questions/Question0714.h"

#include "automation/Text.h"
#include "host/RemonteErreur.h"

namespace k58627 {

namespace {
constexpr const char* kDossierGroupe = "Éléments pour le groupe";
constexpr int32_t kCheminModelesGroupe = 3;  // DefaultFilePath kind: workgroup templates
}  // namespace

Question0714::Question0714(std::shared_ptr<Platform> platform)
    : Question("Question0714",
               {
                   {"05862714.dot", "Formulaire.dot", true},
               },
               std::move(platform)) {}

void Question0714::Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) {
  try {
    PathDossier_ = isPathDossier;
    PathModele_ = isPathModele.isMissing() ? std::string() : isPathModele.toString();
    DefinitPathDossierParDefaut();
    // Whether the folder already exists or cannot be made does not matter here.
    platform().MakeSureDirectoryPathExists(PathDossier_ + kDossierGroupe + std::string(kPathSeparator));
    ApplicationWord_ = iApplication;
    Word().get("Documents").call("Open", PathModele_ + "Formulaire.dot");
    Word().get("Documents").get("Item", "Formulaire.dot").call("Activate");
    DossierGroupeSauve_ = Word().get("Options").get("DefaultFilePath", kCheminModelesGroupe).str();
    Word().get("Options").put("DefaultFilePath", kCheminModelesGroupe, "");
  } catch (const AutomationError& e) {
    RemonteErreur(e, className(), "Prepare");
  }
}

std::string Question0714::DossierGroupeAttendu() const { return PathDossier_ + kDossierGroupe; }

void Question0714::TesteExercice() {
  const std::string dossier = Word().get("Options").get("DefaultFilePath", kCheminModelesGroupe).str();
  if (lowerText(dossier) != lowerText(DossierGroupeAttendu())) SignaleCause("A");
}

void Question0714::Fermer() {
  if (DossierGroupeSauve_) {
    const std::string dossier = std::move(*DossierGroupeSauve_);
    DossierGroupeSauve_.reset();
    Word().get("Options").put("DefaultFilePath", kCheminModelesGroupe, dossier);
  }
  LibereObjets();
}

}  // namespace k58627
