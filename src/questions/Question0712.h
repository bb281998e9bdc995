#pragma once
// Question0712: exercise 712 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0712 : public Question {
 public:
  explicit Question0712(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
