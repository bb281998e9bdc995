#pragma once
// Question0710: six tracked revisions by two reviewers in "Bénévoles.doc".
// The first six revisions of the document's list must carry, position by
// position, the expected reviewer and the expected text; "Bénévoles 2.doc" is
// put beside it for the learner and never opened. Letter "A": fewer than six
// revisions, or one of the first six differs.

#include "questions/Question.h"

namespace k58627 {

class Question0710 : public Question {
 public:
  explicit Question0710(std::shared_ptr<Platform> platform);

 protected:
  // Opens and activates "Bénévoles.doc" from the working folder.
  void PrepareExercice() override;
  // Reads the twelve values (six authors, then six texts) before comparing any.
  void TesteExercice() override;
};

}  // namespace k58627
