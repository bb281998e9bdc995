#include "automation/AutomationError.h"

#include <new>
#include <utility>

namespace k58627 {

std::string standardDescription(int32_t number) {
  switch (number) {
    case errc::InvalidProcedureCall:
      return "Invalid procedure call or argument";
    case errc::Overflow:
      return "Overflow";
    case errc::OutOfMemory:
      return "Out of memory";
    case errc::SubscriptOutOfRange:
      return "Subscript out of range";
    case errc::TypeMismatch:
      return "Type mismatch";
    case errc::FileNotFound:
      return "File not found";
    case errc::FileAlreadyExists:
      return "File already exists";
    case errc::PathFileAccess:
      return "Path/File access error";
    case errc::PathNotFound:
      return "Path not found";
    case errc::ObjectVariableNotSet:
      return "Object variable or With block variable not set";
    case errc::ObjectRequired:
      return "Object required";
    case errc::CannotCreateObject:
      return "ActiveX component can't create object";
    case errc::ForeignFailure:
      return "Automation error";
    case errc::UnsupportedType:
      return "Variable uses an Automation type not supported in Visual Basic";
    case errc::NoSuchMember:
      return "Object doesn't support this property or method";
    case errc::NamedArgumentNotFound:
      return "Named argument not found";
    case errc::ArgumentNotOptional:
      return "Argument not optional";
    case errc::WrongArgumentCount:
      return "Wrong number of arguments or invalid property assignment";
    case errc::ServerUnavailable:
      return "The remote server machine does not exist or is unavailable";
    case errc::CallRejected:
      return "Call was rejected by callee.";
    default:
      return {};
  }
}

AutomationError::AutomationError(int32_t number, std::string source, std::string description, std::string helpFile,
                                 int32_t helpContext)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      helpFile_(std::move(helpFile)),
      helpContext_(helpContext),
      what_("error " + std::to_string(number_) + " (" + source_ + "): " + description_) {}

AutomationError::~AutomationError() = default;

AutomationError AutomationError::standard(int32_t number, std::string source) {
  return AutomationError(number, std::move(source), standardDescription(number));
}

AutomationError AutomationError::withSource(std::string source) const {
  return AutomationError(number_, std::move(source), description_, helpFile_, helpContext_);
}

AutomationError AutomationError::withNumber(int32_t number) const {
  return AutomationError(number, source_, description_, helpFile_, helpContext_);
}

AutomationError automationErrorFrom(std::exception_ptr failure, const std::string& source) {
  try {
    std::rethrow_exception(failure);
  } catch (const AutomationError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return AutomationError::standard(errc::OutOfMemory, source);
  } catch (const std::exception& e) {
    return AutomationError(errc::ForeignFailure, source, e.what());
  } catch (...) {
    return AutomationError::standard(errc::ForeignFailure, source);
  }
}

}  // namespace k58627
