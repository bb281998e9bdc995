#include "questions/Question0705.h"

#include "automation/IgnoreFailure.h"
#include "automation/Text.h"
#include "host/RemonteErreur.h"

namespace k58627 {

Question0705::Question0705(std::shared_ptr<Platform> platform)
    : Question("Question0705",
               {
                   {"05862705.doc", "Association.doc", false},
                   {"", "Association.mht", false},
               },
               std::move(platform)) {}

void Question0705::PrepareExercice() { OuvreDocument(PathDossier_, "Association.doc"); }

void Question0705::TestePoint() {
  try {
    NouveauComplementInfo();
  } catch (const AutomationError& e) {
    RemonteErreur(e, className(), "TestePoint");
  }

  // Whatever stops the reading of the active document is a wrong answer.
  std::string cause = "A";
  ignoreFailure([&] { cause = VerdictDocumentActif(); });
  if (!cause.empty()) CauseErreur_ = cause;
}

std::string Question0705::VerdictDocumentActif() const {
  if (!Word().get("ActiveDocument").get("Saved").toBool()) return "A";
  // Path has no final separator; the working folder has one.
  const std::string dossier = Word().get("ActiveDocument").get("Path").str() + std::string(kPathSeparator);
  if (lowerText(PathDossier_) != lowerText(dossier)) return "B";
  if (lowerText(Word().get("ActiveDocument").get("Name").str()) != "association.mht") return "C";
  return {};
}

void Question0705::Fermer() {
  ignoreFailure([&] { FermeTousLesDocuments(); });
  LibereObjets();
}

void Question0705::FermeTousLesDocuments() {
  if (Word().get("Documents").get("Count").toInt() == 0) return;
  const int32_t n = Word().get("Documents").get("Count").toInt();
  for (int32_t k = 1; k <= n; ++k) {
    Word().get("Documents").get("Item", int16_t(1)).call("Close");
  }
}

}  // namespace k58627
