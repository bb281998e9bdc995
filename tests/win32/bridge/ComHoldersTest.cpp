// The COM holders: a BSTR received from an out-parameter, the descriptions a
// type information lends (handed back when the holder goes), and ComObject's
// IUnknown (one count, the interfaces listed, a quiet QueryInterface).

#include "win32/automation/ComHolders.h"

#include <gtest/gtest.h>

#include <objidl.h>

#include "win32/ComApartment.h"
#include "win32/EarlierErrorObject.h"
#include "win32/automation/ComObject.h"

using namespace k58627::win32;

namespace {

HRESULT giveName(BSTR* out) {
  *out = SysAllocString(L"\u00e9t\u00e9");
  return S_OK;
}

TEST(ComHolders, ABstrReceivesAnOutParameterAndFreesWhatItHeldBefore) {
  Bstr name("old");
  ASSERT_EQ(giveName(name.receive()), S_OK);
  EXPECT_EQ(name.utf8(), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(Bstr().utf8(), "");
}

TEST(ComHolders, TypeDescriptionsAreHandedBackToTheirTypeInformation) {
  ComPtr<ITypeLib> library;
  ASSERT_EQ(LoadTypeLibEx(L"stdole2.tlb", REGKIND_NONE, &library), S_OK);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(library->GetTypeInfoOfGuid(IID_IDispatch, &info), S_OK);
  TypeAttr attributes;
  ASSERT_EQ(info->GetTypeAttr(attributes.receive(info.Get())), S_OK);
  EXPECT_EQ(attributes->guid, IID_IDispatch);
  ASSERT_GT(attributes->cFuncs, 0);
  FuncDesc function;
  for (WORD i = 0; i < attributes->cFuncs; ++i) ASSERT_EQ(info->GetFuncDesc(i, function.receive(info.Get())), S_OK);
  EXPECT_TRUE(function);
  // The holder keeps its type information alive until it hands the description back.
  info.Reset();
  EXPECT_EQ(attributes->guid, IID_IDispatch);
}

class Filter final : public ComObject<IMessageFilter, IClassFactory> {
 public:
  explicit Filter(bool& gone) : gone_(gone) {}
  ~Filter() override { gone_ = true; }
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override { return 0; }
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override { return 0; }
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return 0; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  bool& gone_;
};

TEST(ComObject, AnswersItsInterfacesWithOneIdentityAndOneCount) {
  bool gone = false;
  {
    ComPtr<Filter> filter = makeComObject<Filter>(gone);
    ComPtr<IUnknown> viaFilter, viaFactory;
    ComPtr<IMessageFilter> messageFilter;
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(filter->QueryInterface(IID_PPV_ARGS(&messageFilter)), S_OK);
    ASSERT_EQ(filter->QueryInterface(IID_PPV_ARGS(&factory)), S_OK);
    ASSERT_EQ(messageFilter->QueryInterface(IID_PPV_ARGS(&viaFilter)), S_OK);
    ASSERT_EQ(factory->QueryInterface(IID_PPV_ARGS(&viaFactory)), S_OK);
    EXPECT_EQ(viaFilter, viaFactory);
    EXPECT_EQ(static_cast<void*>(messageFilter.Get()), static_cast<IMessageFilter*>(filter.Get()));
    EXPECT_EQ(static_cast<void*>(factory.Get()), static_cast<IClassFactory*>(filter.Get()));

    void* none = &gone;
    EXPECT_EQ(filter->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(filter->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_FALSE(gone);
  }
  EXPECT_TRUE(gone);
}

TEST(ComObject, QueryInterfaceNeverTouchesTheThreadsErrorObject) {
  const ComPtr<IErrorInfo> earlier = k58627::testing::setEarlierErrorObject();
  bool gone = false;
  ComPtr<Filter> filter = makeComObject<Filter>(gone);
  ComPtr<IDispatch> none;
  EXPECT_EQ(filter->QueryInterface(IID_PPV_ARGS(&none)), E_NOINTERFACE);
  EXPECT_TRUE(k58627::testing::errorObjectIs(earlier));
}

}  // namespace
