#pragma once
// ErrorSource: reads back the source text of a failure that passed reporting
// handlers: "DLL K58627 - CLASSE <class>" LF CR " - SERVICE <service> - OBJET "
// and then the previous source text, once per handler passed, outermost first.

#include <string>
#include <vector>

namespace k58627::testing {

struct ReportingLevel {
  std::string className;
  std::string service;
};

struct ReadSource {
  std::vector<ReportingLevel> levels;  // the handlers passed, outermost first
  std::string origin;                  // the source text of the failure as first raised
  bool wellFormed = true;              // false when a level starts but does not follow the format
};

ReadSource readSource(const std::string& source);

// Whether the class reports failures under that service name.
bool isReportingService(const std::string& className, const std::string& service);

}  // namespace k58627::testing
