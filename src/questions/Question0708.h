#pragma once
// Question0708: exercise 708 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0708 : public Question {
 public:
  explicit Question0708(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
