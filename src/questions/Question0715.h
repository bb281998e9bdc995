#pragma once
// Question0715: exercise 715 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0715 : public Question {
 public:
  explicit Question0715(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
