#include "questions/Question0702.h"

namespace k58627 {

Question0702::Question0702(std::shared_ptr<Platform> platform)
    : Question("Question0702",
               {
      {"05862702.doc", "Association.doc", false},
      {"05862702.xls", "Bureau.xls", false},
               },
               std::move(platform)) {}

}  // namespace k58627
