#pragma once
// Question0707: the theme "Coin" on both frames of a frames page. Prepare makes
// "Cadre.mht" a frames page with a table-of-contents frame, in web layout view.
// Right when the documents of the first and of the second frame both show the
// theme "Coin". Letter "A" otherwise.

#include "questions/Question.h"

namespace k58627 {

class Question0707 : public Question {
 public:
  explicit Question0707(std::shared_ptr<Platform> platform);

 protected:
  void PrepareExercice() override;
  // Activates the first frame, then the second, reading the theme of each;
  // the frame activated last stays active.
  void TesteExercice() override;
};

}  // namespace k58627
