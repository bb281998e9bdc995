#pragma once
// Question0709: exercise 709 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0709 : public Question {
 public:
  explicit Question0709(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
