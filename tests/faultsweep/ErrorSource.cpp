#include "ErrorSource.h"

#include <algorithm>
#include <regex>

namespace k58627::testing {

namespace {
const std::string kClassPrefix = "DLL K58627 - CLASSE ";
const std::string kServicePrefix = "\n\r - SERVICE ";
const std::string kObjectPrefix = " - OBJET ";
}  // namespace

ReadSource readSource(const std::string& source) {
  ReadSource read;
  std::string rest = source;
  while (rest.rfind(kClassPrefix, 0) == 0) {
    const size_t service = rest.find(kServicePrefix, kClassPrefix.size());
    const size_t object = service == std::string::npos ? service : rest.find(kObjectPrefix, service);
    if (object == std::string::npos) {
      read.wellFormed = false;
      break;
    }
    read.levels.push_back({rest.substr(kClassPrefix.size(), service - kClassPrefix.size()),
                           rest.substr(service + kServicePrefix.size(), object - service - kServicePrefix.size())});
    rest = rest.substr(object + kObjectPrefix.size());
  }
  read.origin = rest;
  return read;
}

bool isReportingService(const std::string& className, const std::string& service) {
  static const std::vector<std::string> moduleServices = {
      "InitQuestion",      "Quitter",   "GetApplication", "OleAccessible", "SaveParamUser",
      "RestaureParamUser", "ChangeDir", "InitCommandBar", "Nettoyage",     "Renomme"};
  if (className == "Module") {
    return std::find(moduleServices.begin(), moduleServices.end(), service) != moduleServices.end();
  }
  static const std::regex question("Question07(0[1-9]|1[0-6])");
  return std::regex_match(className, question) && (service == "Prepare" || service == "TestePoint");
}

}  // namespace k58627::testing
