#pragma once
// Question0713: a password to open the active document. Only the truth of
// HasPassword is read; the password itself is never read or kept.
// Letter "A": no password.

#include "questions/Question.h"

namespace k58627 {

class Question0713 : public Question {
 public:
  explicit Question0713(std::shared_ptr<Platform> platform);

 protected:
  // Opens and activates "Bénévoles.doc" from the working folder.
  void PrepareExercice() override;
  void TesteExercice() override;
};

}  // namespace k58627
