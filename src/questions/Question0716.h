#pragma once
// Question0716: the template "Formulaire.dot" protected for form filling.
// Graded on the active document. Letters: "A" the active document is no
// template (or there is none), "B" the template is not protected for forms.
// Fermer closes every document and deletes the template from the models folder.

#include <optional>

#include "questions/Question.h"

namespace k58627 {

class Question0716 : public Question {
 public:
  explicit Question0716(std::shared_ptr<Platform> platform);

  // Closes every open document (a failure stops the closing only), then
  // deletes models folder & "Formulaire.dot" and releases the common objects.
  // A failed deletion is raised unchanged and the objects stay held.
  void Fermer() override;

 protected:
  // Opens and activates "Formulaire.dot" from the models folder.
  void PrepareExercice() override;
  void TesteExercice() override;

 private:
  // The active document's Type; nothing when it cannot be read (no document).
  std::optional<int32_t> TypeDuDocumentActif() const;
  // Closes Documents(1) as many times as there were documents; stops at the first failure.
  void FermeTousLesDocuments();
};

}  // namespace k58627
