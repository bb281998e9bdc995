#pragma once
// Question0709: the two check boxes of the protected form "Bénévoles.doc".
// Right when the first box is clear and the second checked. Letters: "A"
// neither checked, "B" the first checked. After a letter, the document that
// was active before the test is activated again; after a right answer,
// "Bénévoles.doc" stays active.

#include "questions/Question.h"

namespace k58627 {

class Question0709 : public Question {
 public:
  explicit Question0709(std::shared_ptr<Platform> platform);

 protected:
  void PrepareExercice() override;
  void TesteExercice() override;

 private:
  // The Value of the check box of form field `position` of the active document.
  bool CaseCochee(int16_t position) const;
  // Documents(nom).Activate
  void ActiveLeDocument(const std::string& nom) const;
};

}  // namespace k58627
