#pragma once
// Question0711: exercise 711 of the chapter.

#include "questions/Question.h"

namespace k58627 {

class Question0711 : public Question {
 public:
  explicit Question0711(std::shared_ptr<Platform> platform);
};

}  // namespace k58627
