#include "standin/StandIn.h"

#include "automation/Text.h"
#include "standin/excel/ExcelApplication.h"
#include "standin/word/WordApplication.h"

namespace k58627::standin {

std::shared_ptr<Desktop> makeStandIn(std::string rootFolder) {
  std::shared_ptr<Desktop> desktop = Desktop::create(rootFolder);
  std::weak_ptr<Desktop> weak = desktop;
  auto started = std::make_shared<int>(0);
  desktop->registerClass(word::kWordClassName, [weak, started, rootFolder]() -> DispatchPtr {
    std::shared_ptr<Desktop> host = weak.lock();
    if (!host) return nullptr;
    std::string home = rootFolder + std::string(kPathSeparator) + "Word " + std::to_string(++*started);
    return word::WordApplication::start(host, home);
  });
  desktop->registerClass(excel::kExcelClassName, [weak]() -> DispatchPtr {
    std::shared_ptr<Desktop> host = weak.lock();
    if (!host) return nullptr;
    return excel::ExcelApplication::start(host);
  });
  return desktop;
}

}  // namespace k58627::standin
