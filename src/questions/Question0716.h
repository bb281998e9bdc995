#pragma once
// Question0716: exercise 716 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0716 : public Question {
 public:
  explicit Question0716(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
