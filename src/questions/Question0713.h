#pragma once
// Question0713: exercise 713 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0713 : public Question {
 public:
  explicit Question0713(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
