#pragma once
// Question0704: exercise 704 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0704 : public Question {
 public:
  explicit Question0704(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
