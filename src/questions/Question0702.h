#pragma once
// Question0702: exercise 702 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0702 : public Question {
 public:
  explicit Question0702(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
