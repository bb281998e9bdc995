#pragma once
// Question0712: exactly two saved versions in the active document.
// Letter "A": fewer or more than two.

#include "questions/Question.h"

namespace k58627 {

class Question0712 : public Question {
 public:
  explicit Question0712(std::shared_ptr<Platform> platform);

  // Starts with a new, empty complement list, then the common start, then
  // opens and activates "Bénévoles.doc"; any failure goes through RemonteErreur.
  void Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) override;

 protected:
  void PrepareExercice() override;
  void TesteExercice() override;
};

}  // namespace k58627
