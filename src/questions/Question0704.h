#pragma once
// Question0704: a hyperlink in the passage marked by the bookmark "s01" of
// "Association.doc" to the place "_Croissance_constatée" of the same document.
// Right when at least one hyperlink of the bookmark's range has that
// sub-address. Letters: "A" no hyperlink in the range, "B" none to that place.

#include "questions/Question.h"

namespace k58627 {

class Question0704 : public Question {
 public:
  explicit Question0704(std::shared_ptr<Platform> platform);

 protected:
  void PrepareExercice() override;
  void TesteExercice() override;
};

}  // namespace k58627
