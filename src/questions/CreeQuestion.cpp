// The registration table: exercise number n makes the class whose name ends in n.

#include "questions/Question.h"

#include "questions/Question0701.h"
#include "questions/Question0702.h"
#include "questions/Question0703.h"
#include "questions/Question0704.h"
#include "questions/Question0705.h"
#include "questions/Question0706.h"
#include "questions/Question0707.h"
#include "questions/Question0708.h"
#include "questions/Question0709.h"
#include "questions/Question0710.h"
#include "questions/Question0711.h"
#include "questions/Question0712.h"
#include "questions/Question0713.h"
#include "questions/Question0714.h"
#include "questions/Question0715.h"
#include "questions/Question0716.h"

namespace k58627 {

std::shared_ptr<Question> CreeQuestion(int32_t numero, std::shared_ptr<Platform> platform) {
  switch (numero) {
    case 701:
      return std::make_shared<Question0701>(std::move(platform));
    case 702:
      return std::make_shared<Question0702>(std::move(platform));
    case 703:
      return std::make_shared<Question0703>(std::move(platform));
    case 704:
      return std::make_shared<Question0704>(std::move(platform));
    case 705:
      return std::make_shared<Question0705>(std::move(platform));
    case 706:
      return std::make_shared<Question0706>(std::move(platform));
    case 707:
      return std::make_shared<Question0707>(std::move(platform));
    case 708:
      return std::make_shared<Question0708>(std::move(platform));
    case 709:
      return std::make_shared<Question0709>(std::move(platform));
    case 710:
      return std::make_shared<Question0710>(std::move(platform));
    case 711:
      return std::make_shared<Question0711>(std::move(platform));
    case 712:
      return std::make_shared<Question0712>(std::move(platform));
    case 713:
      return std::make_shared<Question0713>(std::move(platform));
    case 714:
      return std::make_shared<Question0714>(std::move(platform));
    case 715:
      return std::make_shared<Question0715>(std::move(platform));
    case 716:
      return std::make_shared<Question0716>(std::move(platform));
    default:
      return nullptr;
  }
}

}  // namespace k58627
