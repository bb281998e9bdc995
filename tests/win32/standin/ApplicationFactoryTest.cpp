// The stand-in server's class object: CreateInstance hands out the server's
// application behind the COM boundary guard, QueryInterface is the one
// IUnknown's (quiet: the thread's error object stays).
#include <string>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/EarlierErrorObject.h"
#include "win32/automation/ComObject.h"
#include "win32/automation/Utf16.h"
#include "win32/standin/ApplicationFactory.h"
#include "win32/standin/ServerClasses.h"
#include "win32/standin/StandInServer.h"

namespace k58627::win32 {
namespace {

std::string temporaryRoot() {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  const std::string root = toUtf8(temporary) + "k58627-application-factory";
  CreateDirectoryW(toUtf16(root).c_str(), nullptr);
  return root;
}

TEST(ApplicationFactory, HandsOutTheServersApplicationBehindTheGuard) {
  const ServerClass* word = serverClassOfKind(L"word");
  ASSERT_NE(word, nullptr);
  StandInServer server(*word, temporaryRoot());
  ComPtr<ApplicationFactory> factory = makeComObject<ApplicationFactory>(server);

  const ComPtr<IErrorInfo> earlier = testing::setEarlierErrorObject();
  ComPtr<IClassFactory> asFactory;
  EXPECT_EQ(factory->QueryInterface(IID_PPV_ARGS(&asFactory)), S_OK);
  ComPtr<IDispatch> notOne;
  EXPECT_EQ(factory->QueryInterface(IID_PPV_ARGS(&notOne)), E_NOINTERFACE);
  EXPECT_TRUE(testing::errorObjectIs(earlier));

  void* object = &server;
  ComPtr<IUnknown> outer;
  ASSERT_EQ(factory->QueryInterface(IID_PPV_ARGS(&outer)), S_OK);
  EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IDispatch, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, nullptr), E_POINTER);

  ComPtr<IDispatch> application;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&application)), S_OK);
  LPOLESTR name[] = {const_cast<LPOLESTR>(L"Documents")};
  DISPID id = DISPID_UNKNOWN;
  EXPECT_EQ(application->GetIDsOfNames(IID_NULL, name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  ComPtr<IClassFactory> wrong;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&wrong)), E_NOINTERFACE);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
}

}  // namespace
}  // namespace k58627::win32
