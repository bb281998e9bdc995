// The stand-in word processor served by k58627-standin.exe, reached as a host
// reaches the real one: CreateObject starts a server process, GetObject finds
// its instance, objects keep their identity across the process boundary, its
// main window is found from here, an open dialog refuses calls, a name has one
// identifier across the server's objects, and a quit or killed server answers
// 462.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "win32/automation/ComError.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/automation/ServerNames.h"
#include "win32/automation/SharedNames.h"
#include "win32/automation/Utf16.h"
#include "win32/player/ServerTrace.h"
#include "win32/player/StandInServers.h"
#include "win32/standin/ServerClasses.h"
#include "win32/standin/ServerRegistration.h"

#include "win32/ComApartment.h"

namespace k58627::win32 {
namespace {

// The object's COM identity.
IUnknown* identityOf(const DispatchPtr& object) {
  auto remote = std::dynamic_pointer_cast<RemoteDispatch>(object);
  if (!remote) return nullptr;
  IUnknown* identity = nullptr;
  remote->comObject()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  identity->Release();  // the proxy stays alive with the object held
  return identity;
}

int32_t errorNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const AutomationError& e) {
    return e.number();
  }
  return 0;
}

class ServerOverComTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    keepStandardHandlesFromChildren();
    // The same registration as scripts/wine.sh makes: the built server.
    ASSERT_TRUE(registerServer(toUtf16(K58627_STANDIN_EXE)));
  }
  // Nothing stays behind: other checks of the prefix need no word processor
  // registered, nor a server started ahead waiting for an instance.
  static void TearDownTestSuite() {
    unregisterServer();
    retireWaitingServers();
  }

  void SetUp() override {
    ComPtr<IDispatch> word;
    ASSERT_EQ(CoCreateInstance(kWordClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(word.GetAddressOf())),
              S_OK);
    word_ = RemoteDispatch::of(word.Get());
    process_ = serverProcessOf(word.Get());
    ASSERT_NE(process_, 0u);
  }

  void TearDown() override {
    word_.reset();
    killServer(process_);
  }

  DispatchPtr word_;
  DWORD process_ = 0;
};

TEST_F(ServerOverComTest, AServerProcessOfItsOwnServesTheApplication) {
  EXPECT_NE(process_, GetCurrentProcessId());
  EXPECT_EQ(Auto(word_).get("Name").str(), "Microsoft Word");
  EXPECT_FALSE(Auto(word_).get("Visible").toBool()) << "automation starts the word processor hidden";
}

TEST_F(ServerOverComTest, GetObjectFindsTheRunningInstanceAndObjectsKeepTheirIdentity) {
  ComPtr<IUnknown> active;
  ASSERT_EQ(GetActiveObject(kWordClass.clsid, nullptr, active.GetAddressOf()), S_OK);
  IUnknown* activeIdentity = nullptr;
  active->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&activeIdentity));
  activeIdentity->Release();
  EXPECT_EQ(activeIdentity, identityOf(word_));
  DispatchPtr documents = Auto(word_).get("Documents").object();
  EXPECT_EQ(identityOf(Auto(word_).get("Documents").object()), identityOf(documents));
  EXPECT_EQ(identityOf(Auto(documents).get("Application").object()), identityOf(word_));
}

// A walk from the application to the same sub-object, again and again, makes
// no new proxy and resolves no name again: the sub-object stays alive here.
TEST_F(ServerOverComTest, ASubObjectUsedLastOutlivesItsCallers) {
  std::weak_ptr<Dispatch> documents = Auto(word_).get("Documents").object();
  EXPECT_EQ(Auto(word_).get("Documents").get("Count").toInt(), 0);
  ASSERT_FALSE(documents.expired());
  EXPECT_EQ(Auto(word_).get("Documents").object(), documents.lock());
}

DISPID idOfName(IDispatch* object, const wchar_t* name, HRESULT* result = nullptr) {
  std::wstring text(name);
  LPOLESTR names[] = {text.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT outcome = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (result) *result = outcome;
  return id;
}

HRESULT invokeGet(IDispatch* object, DISPID id, VARIANT* value) {
  DISPPARAMS none{};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

IDispatch* comOf(const DispatchPtr& object) { return std::dynamic_pointer_cast<RemoteDispatch>(object)->comObject(); }

// The server gives a name one identifier on all its objects, whatever their
// class, and each object answers it with its own member.
TEST_F(ServerOverComTest, ANameHasOneIdentifierOnEveryObjectOfTheServer) {
  DispatchPtr document = Auto(word_).get("Documents").call("Add").object();
  IDispatch* application = comOf(word_);
  EXPECT_EQ(idOfName(application, shared_names::kAnnouncement), shared_names::kAnnouncementId);
  const DISPID name = idOfName(application, L"Name");
  EXPECT_TRUE(shared_names::isShared(name));
  EXPECT_EQ(idOfName(comOf(document), L"nAmE"), name);

  ComVariant value;
  ASSERT_EQ(invokeGet(comOf(document), name, value.get()), S_OK);
  EXPECT_STREQ(V_BSTR(value.get()), L"Document1");
  HRESULT unknown = S_OK;
  EXPECT_EQ(idOfName(application, L"NoSuchMember", &unknown), DISPID_UNKNOWN);
  EXPECT_EQ(unknown, DISP_E_UNKNOWNNAME);
}

// An object lacking the member of a shared identifier refuses it before
// anything runs; a caller then gets 438, as when the name does not resolve.
TEST_F(ServerOverComTest, AnObjectWithoutTheMemberOfASharedIdentifierAnswers438) {
  DispatchPtr documents = Auto(word_).get("Documents").object();
  const DISPID visible = idOfName(comOf(word_), L"Visible");
  ComVariant value;
  EXPECT_EQ(invokeGet(comOf(documents), visible, value.get()), DISP_E_MEMBERNOTFOUND);
  Auto(word_).get("Visible");
  EXPECT_EQ(errorNumberOf([&] { Auto(documents).get("Visible"); }), errc::NoSuchMember);
}

// A name resolved on one object of the server is known for all the others:
// no call to the server, as a killed one shows (every call answers 462).
TEST_F(ServerOverComTest, ANameResolvedOnOneObjectNeedsNoCallForTheOthers) {
  DispatchPtr first = Auto(word_).get("Documents").call("Add").object();
  DispatchPtr second = Auto(word_).get("Documents").call("Add").object();
  const DispId name = first->idOfName("Name");
  killServer(process_);
  EXPECT_EQ(second->idOfName("NAME"), name);
  EXPECT_EQ(errorNumberOf([&] { second->idOfName("FullName"); }), errc::ServerUnavailable);
}

// A shared identifier the server process has not given (as after a new
// process took the apartment's identity) refuses the call before it runs; the
// caller resolves the name on the object and calls again.
TEST_F(ServerOverComTest, ASharedIdentifierTheServerHasNotGivenIsResolvedAgain) {
  DispatchPtr document = Auto(word_).get("Documents").call("Add").object();
  const DISPID fullName = shared_names::identifierFor("FullName", 0);
  ComVariant value;
  EXPECT_EQ(invokeGet(comOf(document), fullName, value.get()), DISP_E_MEMBERNOTFOUND);
  ServerNames::of(comOf(document))->learn("fullname", fullName);
  EXPECT_EQ(Auto(document).get("FullName").str(), "Document1");
}

TEST_F(ServerOverComTest, TheServersTraceIsFetchedFromItsProcess) {
  ServerTrace trace;
  Auto(word_).get("Name");
  trace.setTracing(true);
  EXPECT_TRUE(trace.take().empty()) << "nothing from before tracing";
  Auto(word_).get("Name");
  Auto(word_).put("Visible", Variant(true));
  EXPECT_EQ(trace.take(), (std::vector<std::string>{"Application.Name() -> ok", "Application.Visible =(True) -> ok"}));
  EXPECT_TRUE(trace.take().empty()) << "each line is taken once";
  trace.setTracing(false);
  Auto(word_).get("Name");
  EXPECT_TRUE(trace.take().empty());
}

TEST_F(ServerOverComTest, TheMainWindowIsFoundFromAnotherProcessWithTheActiveDocumentsName) {
  Auto(word_).put("Visible", Variant(true));
  HWND main = FindWindowA("OPUSAPP", "Microsoft Word");
  ASSERT_NE(main, nullptr);
  DWORD owner = 0;
  GetWindowThreadProcessId(main, &owner);
  EXPECT_EQ(owner, process_);
  EXPECT_TRUE(IsWindowVisible(main));
  Auto(word_).get("Documents").call("Add");
  EXPECT_EQ(FindWindowA("OPUSAPP", "Document1 - Microsoft Word"), main);
}

TEST_F(ServerOverComTest, AnOpenDialogRefusesCallsUntilItIsClosed) {
  Auto(word_).put("Visible", Variant(true));
  ASSERT_TRUE(sendServerCommand(process_, "dialog Police"));
  EXPECT_EQ(errorNumberOf([&] { Auto(word_).get("Name"); }), errc::CallRejected);
  HWND dialog = FindWindowA("bosa_sdm_Microsoft Office Word 11.0", "Police");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetParent(dialog), FindWindowA("OPUSAPP", nullptr));
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(Auto(word_).get("Name").str(), "Microsoft Word");
}

// An open document's file is held as the real word processor holds it: no
// other process deletes it or renames a file over it, while the server itself
// still saves over it; once the document is closed the file can go.
TEST_F(ServerOverComTest, AnOpenDocumentsFileCannotBeDeletedOrReplacedFromAnotherProcess) {
  wchar_t folder[MAX_PATH] = {};
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring file = std::wstring(folder) + L"k58627-held-" + std::to_wstring(GetCurrentProcessId()) + L".doc";
  const std::wstring other = file + L".other";
  DispatchPtr document = Auto(word_).get("Documents").call("Add").object();
  Auto(document).call("SaveAs", Variant(toUtf8(file)));
  Auto(document).call("Save");  // the holder rewrites its own file
  HANDLE made = CreateFileW(other.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);

  EXPECT_FALSE(DeleteFileW(file.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(MoveFileExW(other.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING));

  Auto(document).call("Close", Variant(int32_t(0)));
  EXPECT_TRUE(DeleteFileW(file.c_str()));
  DeleteFileW(other.c_str());
}

TEST_F(ServerOverComTest, AfterQuitTheServerIsGoneAndCallsAnswer462) {
  DispatchPtr documents = Auto(word_).get("Documents").object();
  Auto(word_).call("Quit", Variant(int32_t(0)));
  HANDLE server = OpenProcess(SYNCHRONIZE, FALSE, process_);
  if (server != nullptr) {
    EXPECT_EQ(WaitForSingleObject(server, 5000), WAIT_OBJECT_0);
    CloseHandle(server);
  }
  EXPECT_EQ(errorNumberOf([&] { Auto(word_).get("Name"); }), errc::ServerUnavailable);
  EXPECT_EQ(errorNumberOf([&] { Auto(documents).get("Count"); }), errc::ServerUnavailable);
  ComPtr<IUnknown> active;
  EXPECT_EQ(GetActiveObject(kWordClass.clsid, nullptr, active.GetAddressOf()), MK_E_UNAVAILABLE);
}

// Right after Quit the server still answers for a moment (so that the reply
// to Quit leaves): a name asked for then gets 462 too, not "unknown name".
TEST_F(ServerOverComTest, ANameAskedRightAfterQuitAnswers462) {
  Auto(word_).call("Quit", Variant(int32_t(0)));
  HRESULT result = S_OK;
  idOfName(comOf(word_), L"Name", &result);
  EXPECT_EQ(k58627::win32::errorNumberOf(result), errc::ServerUnavailable);
}

TEST_F(ServerOverComTest, AKilledServerAnswers462) {
  killServer(process_);
  EXPECT_EQ(errorNumberOf([&] { Auto(word_).get("Name"); }), errc::ServerUnavailable);
}

}  // namespace
}  // namespace k58627::win32
