#pragma once
// Question0708: track changes switched on in "Bénévoles.doc". Prepare hides the
// reviewing toolbar; right when the active document tracks its revisions.
// Letter "A" otherwise. The default folder of the word processor's dialogs is
// the parent of the working folder.

#include "questions/Question.h"

namespace k58627 {

class Question0708 : public Question {
 public:
  explicit Question0708(std::shared_ptr<Platform> platform);

  // The common Prepare, then the reviewing toolbar hidden, failures ignored.
  void Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) override;

 protected:
  // The working folder up to the separator before its last character, that
  // separator included: the parent folder, with or without a final separator
  // on the working folder; "" when there is no such separator.
  void DefinitPathDossierParDefaut() override;
  void PrepareExercice() override;
  void TesteExercice() override;

 private:
  void CacheBarreRevision();
};

}  // namespace k58627
