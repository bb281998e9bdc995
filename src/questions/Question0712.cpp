#include "questions/Question0712.h"

#include "host/RemonteErreur.h"

namespace k58627 {

namespace {
constexpr int32_t kVersionsAttendues = 2;
}

Question0712::Question0712(std::shared_ptr<Platform> platform)
    : Question("Question0712",
               {
                   {"05862712.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

void Question0712::Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) {
  try {
    NouveauComplementInfo();
    DebutPrepare(iApplication, isPathDossier, isPathModele);
    PrepareExercice();
  } catch (const AutomationError& e) {
    RemonteErreur(e, className(), "Prepare");
  }
}

void Question0712::PrepareExercice() { OuvreDocument(PathDossier_, "Bénévoles.doc"); }

void Question0712::TesteExercice() {
  if (Word().get("ActiveDocument").get("Versions").get("Count").toInt() != kVersionsAttendues) SignaleCause("A");
}

}  // namespace k58627
