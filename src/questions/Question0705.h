#pragma once
// Question0705: exercise 705 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0705 : public Question {
 public:
  explicit Question0705(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
