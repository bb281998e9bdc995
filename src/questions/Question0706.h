#pragma once
// Question0706: the web page "Association.mht" made into a frames page. Right
// when the frameset of the document shown in the active window can be read and
// holds at least one frame. Letter "A" otherwise; a failure while reading is a
// wrong answer, never an error.

#include "questions/Question.h"

namespace k58627 {

class Question0706 : public Question {
 public:
  explicit Question0706(std::shared_ptr<Platform> platform);

  // The new complement list (failures reported), then the frameset read with
  // failures giving "A".
  void TestePoint() override;

 protected:
  void PrepareExercice() override;
};

}  // namespace k58627
