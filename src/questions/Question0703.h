#pragma once
// Question0703: exercise 703 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0703 : public Question {
 public:
  explicit Question0703(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
