#pragma once
// The current time as the documents record it (revisions, versions).

#include <string>

namespace k58627::standin::word {

// Now, as ISO 8601 text in UTC: "2026-12-18T17:30:00Z".
std::string utcNowText();

}  // namespace k58627::standin::word
