#include "standin/StandIn.h"

#include "automation/Text.h"
#include "standin/excel/ExcelApplication.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin {

namespace {

// A workbook inserted in a document as an object: read by the spreadsheet's
// reader, so that a file that is no workbook is refused as the spreadsheet
// would refuse it; the copy an embedded worksheet keeps is the workbook as read.
std::string workbookToEmbed(const std::string& path) {
  try {
    return excel::serializeWorkbook(excel::readWorkbookFile(path));
  } catch (const excel::WorkbookFileError& error) {
    throw wordError(word::errnum::Unreadable,
                    std::string("Word cannot insert this object: the workbook cannot be read. (") + error.what() + ")");
  }
}

}  // namespace

std::shared_ptr<Desktop> makeStandIn(std::string rootFolder) {
  std::shared_ptr<Desktop> desktop = Desktop::create(rootFolder);
  std::weak_ptr<Desktop> weak = desktop;
  auto started = std::make_shared<int>(0);
  desktop->registerClass(word::kWordClassName, [weak, started, rootFolder]() -> DispatchPtr {
    std::shared_ptr<Desktop> host = weak.lock();
    if (!host) return nullptr;
    std::string home = rootFolder + std::string(kPathSeparator) + "Word " + std::to_string(++*started);
    std::shared_ptr<word::WordApplication> app = word::WordApplication::start(host, home);
    app->setObjectFileReader("Excel.Sheet.8", workbookToEmbed);
    return app;
  });
  desktop->registerClass(excel::kExcelClassName, [weak]() -> DispatchPtr {
    std::shared_ptr<Desktop> host = weak.lock();
    if (!host) return nullptr;
    return excel::ExcelApplication::start(host);
  });
  return desktop;
}

}  // namespace k58627::standin
