#pragma once
// Question0714: exercise 714 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0714 : public Question {
 public:
  explicit Question0714(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
