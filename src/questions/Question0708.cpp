#include "questions/Question0708.h"

#include "automation/IgnoreFailure.h"
#include "automation/Text.h"

namespace k58627 {

Question0708::Question0708(std::shared_ptr<Platform> platform)
    : Question("Question0708",
               {
                   {"05862708.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

void Question0708::Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) {
  Question::Prepare(iApplication, isPathDossier, isPathModele);
  ignoreFailure([&] { CacheBarreRevision(); });
}

void Question0708::DefinitPathDossierParDefaut() {
  // The search starts at the next-to-last character, so the working folder's
  // own final separator is passed over.
  PathDossierParDefaut_.clear();
  if (PathDossier_.size() < 2) return;
  const size_t separateur = PathDossier_.rfind(kPathSeparatorChar, PathDossier_.size() - 2);
  if (separateur != std::string::npos) PathDossierParDefaut_ = PathDossier_.substr(0, separateur + 1);
}

void Question0708::PrepareExercice() { OuvreDocument(PathDossier_, "Bénévoles.doc"); }

void Question0708::CacheBarreRevision() { Word().get("CommandBars").get("Item", "reviewing").put("Visible", false); }

void Question0708::TesteExercice() {
  // Assigned from a string: GCC 12 misreports a lone literal assignment here (-Wrestrict).
  if (!Word().get("ActiveDocument").get("TrackRevisions").toBool()) CauseErreur_ = std::string("A");
}

}  // namespace k58627
