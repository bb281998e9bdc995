#include "win32/automation/ComError.h"

#include <oleauto.h>
#include <winerror.h>

#include <new>
#include <utility>

#include "component/abi/FailureCode.h"
#include "win32/automation/ComHolders.h"

namespace k58627::win32 {

namespace {

constexpr uint32_t kAutomationFacility = 0x800A0000u;
// HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE): the server process is gone.
constexpr HRESULT kServerUnavailable = static_cast<HRESULT>(0x800706BAu);
// A call to a server process that is ending fails with one of these before
// the proxy reports the server gone: the same failure for its caller.
constexpr HRESULT kCallFailed = static_cast<HRESULT>(0x800706BEu);
constexpr HRESULT kCallFailedDidNotExecute = static_cast<HRESULT>(0x800706BFu);

// Takes the strings out of an EXCEPINFO (freeing them) into an AutomationError.
AutomationError takeException(EXCEPINFO& info, const std::string& source) {
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  const int32_t number = info.wCode ? static_cast<int32_t>(info.wCode) : errorNumberOf(info.scode);
  const Bstr givenSource = Bstr::adopt(std::exchange(info.bstrSource, nullptr));
  const Bstr givenDescription = Bstr::adopt(std::exchange(info.bstrDescription, nullptr));
  const Bstr givenHelpFile = Bstr::adopt(std::exchange(info.bstrHelpFile, nullptr));
  std::string errorSource = givenSource.get() ? givenSource.utf8() : source;
  std::string description = givenDescription.utf8();
  std::string helpFile = givenHelpFile.utf8();
  if (description.empty()) description = standardDescription(number);
  return AutomationError(number, std::move(errorSource), std::move(description), std::move(helpFile),
                         static_cast<int32_t>(info.dwHelpContext));
}

void setThreadErrorObject(const AutomationError& error, REFGUID iid) {
  ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(&create))) return;
  create->SetGUID(iid);
  create->SetSource(Bstr(error.source()).get());
  create->SetDescription(Bstr(error.description()).get());
  create->SetHelpFile(Bstr(error.helpFile()).get());
  create->SetHelpContext(static_cast<DWORD>(error.helpContext()));
  ComPtr<IErrorInfo> info;
  if (SUCCEEDED(create.As(&info))) SetErrorInfo(0, info.Get());
}

}  // namespace

int32_t errorNumberOf(HRESULT result) {
  const auto code = static_cast<uint32_t>(result);
  if ((code & 0xFFFF0000u) == kAutomationFacility) return static_cast<int32_t>(code & 0xFFFFu);
  switch (result) {
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND:
      return errc::NoSuchMember;
    case DISP_E_TYPEMISMATCH:
      return errc::TypeMismatch;
    case DISP_E_OVERFLOW:
      return errc::Overflow;
    case DISP_E_PARAMNOTFOUND:
      return errc::NamedArgumentNotFound;
    case DISP_E_PARAMNOTOPTIONAL:
      return errc::ArgumentNotOptional;
    case DISP_E_BADPARAMCOUNT:
      return errc::WrongArgumentCount;
    case DISP_E_BADVARTYPE:
      return errc::UnsupportedType;
    case E_OUTOFMEMORY:
      return errc::OutOfMemory;
    case kServerUnavailable:
    case kCallFailed:
    case kCallFailedDidNotExecute:
    case RPC_E_DISCONNECTED:
    case RPC_E_SERVER_DIED:
    case RPC_E_SERVER_DIED_DNE:
    case CO_E_OBJNOTCONNECTED:
      return errc::ServerUnavailable;
    default:
      return static_cast<int32_t>(result);
  }
}

AutomationError errorOfResult(HRESULT result, EXCEPINFO* exception, const std::string& source) {
  if (result == DISP_E_EXCEPTION && exception) return takeException(*exception, source);
  return AutomationError::standard(errorNumberOf(result), source);
}

HRESULT quietResultOf(const std::exception_ptr& failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT resultOf(const AutomationError& error) { return com::failureCode(error.number()); }

AutomationError failureWithSource(const std::exception_ptr& failure, const std::string& source) {
  AutomationError error = automationErrorFrom(failure, source);
  return error.source().empty() ? error.withSource(source) : error;
}

HRESULT reportFailure(const AutomationError& error, EXCEPINFO* exception, REFGUID iid) {
  setThreadErrorObject(error, iid);
  if (!exception) return resultOf(error);
  *exception = EXCEPINFO{};
  exception->scode = resultOf(error);
  exception->bstrSource = Bstr(error.source()).release();
  exception->bstrDescription = Bstr(error.description()).release();
  exception->bstrHelpFile = Bstr(error.helpFile()).release();
  exception->dwHelpContext = static_cast<DWORD>(error.helpContext());
  return DISP_E_EXCEPTION;
}

}  // namespace k58627::win32
