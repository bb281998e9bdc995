#include "questions/Question0708.h"

namespace k58627 {

Question0708::Question0708(std::shared_ptr<Platform> platform)
    : Question("Question0708",
               {
      {"05862708.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

}  // namespace k58627
