#include "questions/Question0703.h"

namespace k58627 {

Question0703::Question0703(std::shared_ptr<Platform> platform)
    : Question("Question0703",
               {
      {"05862703.doc", "Association.doc", false},
      {"05862703.xls", "Historique.xls", false},
               },
               std::move(platform)) {}

}  // namespace k58627
