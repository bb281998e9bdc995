#pragma once
// The failures of the stand-in applications, with the numbers the real
// applications give for them. Each maker returns an AutomationError whose
// source is the application's name ("Microsoft Word", "Microsoft Excel").

#include <cstdint>
#include <string>

#include "automation/AutomationError.h"

namespace k58627::standin {

inline constexpr const char* kWordSource = "Microsoft Word";
inline constexpr const char* kExcelSource = "Microsoft Excel";

namespace word::errnum {
inline constexpr int32_t NoDocumentOpen = 4248;  // ActiveDocument, ActiveWindow with no document
inline constexpr int32_t CommandFailed = 4198;   // a prompt answered by Cancel
inline constexpr int32_t NotAvailable = 4605;    // a member that does not apply to this object
inline constexpr int32_t ValueOutOfRange = 4608;
inline constexpr int32_t BadFileName = 5152;     // an empty or malformed file name
inline constexpr int32_t SameNameAsOpen = 5153;  // SaveAs onto a document that is open
inline constexpr int32_t FileNotFound = 5174;
inline constexpr int32_t BadFolder = 5157;        // a folder that does not exist
inline constexpr int32_t BookmarkMissing = 5101;  // GoTo a bookmark that does not exist
inline constexpr int32_t WrongPassword = 5408;    // open with a wrong or missing password
inline constexpr int32_t WrongProtectPassword = 5485;
inline constexpr int32_t AlreadyProtected = 5484;
inline constexpr int32_t Protected = 6124;   // an edit refused by the document's protection
inline constexpr int32_t Unreadable = 5792;  // a file that is not a document of this format
inline constexpr int32_t SaveFailed = 5096;
inline constexpr int32_t ReadOnlyFile = 5155;  // a save over a read-only file
inline constexpr int32_t NoSuchMember = 5941;  // a collection member that does not exist
inline constexpr int32_t NotAFramesPage = 5892;
inline constexpr int32_t BadTheme = 5971;
inline constexpr int32_t BadBookmarkName = 5828;
inline constexpr int32_t ObjectDeleted = 5825;  // an item that an edit or a close removed
}  // namespace word::errnum

// A failure raised by the word processor.
AutomationError wordError(int32_t number, std::string description);
// A failure raised by the spreadsheet application.
AutomationError excelError(int32_t number, std::string description);

namespace word {
// Error 5941: the requested member of the collection does not exist.
AutomationError noSuchMember();
// Error 5174 for a file that is not there, naming it.
AutomationError fileNotFound(const std::string& path);
}  // namespace word

}  // namespace k58627::standin
