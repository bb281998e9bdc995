#pragma once
// Question0701: exercise 701 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0701 : public Question {
 public:
  explicit Question0701(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
