#include "questions/Question0704.h"

namespace k58627 {

Question0704::Question0704(std::shared_ptr<Platform> platform)
    : Question("Question0704",
               {
      {"05862704.doc", "Association.doc", false},
               },
               std::move(platform)) {}

}  // namespace k58627
