#pragma once
// Question0714: the workgroup templates location. Prepare makes the folder
// "Éléments pour le groupe" in the working folder, opens the template
// "Formulaire.dot" from the models folder and clears the word processor's
// workgroup templates location; the learner points it at that folder.
// Letter "A": the location is another folder, or empty (compared as text,
// ignoring case, with no final separator).
//
// The location is an application-wide setting of the user's: Prepare keeps
// the value it clears and Fermer puts it back.

#include <optional>

#include "questions/Question.h"

namespace k58627 {

class Question0714 : public Question {
 public:
  explicit Question0714(std::shared_ptr<Platform> platform);

  // Paths, the folder, the word processor, the template, then the cleared
  // location; any failure goes through RemonteErreur (what was done stays done).
  void Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) override;
  // Puts the user's location back (when Prepare had cleared it), then
  // releases the common objects. Failures reach the caller as they are.
  void Fermer() override;

 protected:
  void TesteExercice() override;

 private:
  // The folder the learner is to choose, as the test expects its text.
  std::string DossierGroupeAttendu() const;
  // The user's workgroup templates location, as Prepare found it.
  std::optional<std::string> DossierGroupeSauve_;
};

}  // namespace k58627
