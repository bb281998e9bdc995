#pragma once
// The two classes the stand-in server serves, with the identifiers of the word
// processor and the spreadsheet application of version 11, and the names under
// which they are registered.

#include <windows.h>

#include <string>

namespace k58627::win32 {

struct ServerClass {
  const wchar_t* kind;  // the server's command-line word for it: "word", "excel"
  CLSID clsid;
  const wchar_t* clsidText;
  const wchar_t* progId;         // "Word.Application.11"
  const wchar_t* independentId;  // "Word.Application"
  const wchar_t* description;
  const char* standInClass;  // the stand-in's class name for CreateObject
};

// {000209FF-0000-0000-C000-000000000046}
inline const ServerClass kWordClass{L"word",
                                    {0x000209FF, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
                                    L"{000209FF-0000-0000-C000-000000000046}",
                                    L"Word.Application.11",
                                    L"Word.Application",
                                    L"Microsoft Word Application",
                                    "Word.application.11"};

// {00024500-0000-0000-C000-000000000046}
inline const ServerClass kExcelClass{L"excel",
                                     {0x00024500, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
                                     L"{00024500-0000-0000-C000-000000000046}",
                                     L"Excel.Application.11",
                                     L"Excel.Application",
                                     L"Microsoft Excel Application",
                                     "Excel.application.11"};

inline const ServerClass* const kServerClasses[] = {&kWordClass, &kExcelClass};

// The class whose kind is that word (case ignored); nullptr for none.
const ServerClass* serverClassOfKind(const std::wstring& kind);

// The full path of the running server's executable.
std::wstring thisExecutable();

}  // namespace k58627::win32
