#pragma once
// Question0707: exercise 707 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0707 : public Question {
 public:
  explicit Question0707(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
