#include "questions/Question0701.h"

namespace k58627 {

Question0701::Question0701(std::shared_ptr<Platform> platform)
    : Question("Question0701",
               {
      {"15862701.doc", "Association.doc", false},
      {"05862701.doc", "Réponses.doc", false},
               },
               std::move(platform)) {}

}  // namespace k58627
