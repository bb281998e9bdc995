#include "host/RemonteErreur.h"

namespace k58627 {

std::string SourceRemontee(std::string_view classe, std::string_view service, std::string_view objet) {
  std::string source = "DLL K58627 - CLASSE ";
  source += classe;
  source += "\n\r - SERVICE ";
  source += service;
  source += " - OBJET ";
  source += objet;
  return source;
}

void RemonteErreur(const AutomationError& pending, std::string_view classe, std::string_view service) {
  throw pending.withSource(SourceRemontee(classe, service, pending.source()));
}

}  // namespace k58627
