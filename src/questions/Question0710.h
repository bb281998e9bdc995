#pragma once
// Question0710: exercise 710 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0710 : public Question {
 public:
  explicit Question0710(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
