#pragma once
// The whole stand-in platform: a desktop on which the word processor
// ("Word.application.11") and the spreadsheet application
// ("Excel.application.11") can be started by class name.

#include <memory>
#include <string>

#include "standin/desktop/Desktop.h"

namespace k58627::standin {

// A desktop rooted at rootFolder with both classes registered and nothing
// running. Each word processor started on it gets a home folder of its own
// under the root ("Word 1", "Word 2"...) for its default folders.
std::shared_ptr<Desktop> makeStandIn(std::string rootFolder);

}  // namespace k58627::standin
