#pragma once
// Question0706: exercise 706 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0706 : public Question {
 public:
  explicit Question0706(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
