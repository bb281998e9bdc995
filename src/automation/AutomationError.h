#pragma once
// The one failure type of the automation layer: what an automation call that
// fails carries back to its caller (number, source, description, help).

#include <cstdint>
#include <exception>
#include <string>

namespace k58627 {

// Error numbers used across the system, by their automation meaning.
namespace errc {
inline constexpr int32_t InvalidProcedureCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t FileAlreadyExists = 58;
inline constexpr int32_t PathFileAccess = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectVariableNotSet = 91;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t CannotCreateObject = 429;
inline constexpr int32_t ForeignFailure = 440;  // "Automation error": a failure of another kind
inline constexpr int32_t NoSuchMember = 438;
inline constexpr int32_t NamedArgumentNotFound = 448;
inline constexpr int32_t ArgumentNotOptional = 449;
inline constexpr int32_t WrongArgumentCount = 450;
inline constexpr int32_t ServerUnavailable = 462;
inline constexpr int32_t UnsupportedType = 458;       // a value of a kind automation cannot carry
inline constexpr int32_t CallRejected = -2147418111;  // the callee is busy (a modal dialog is open)
}  // namespace errc

// The standard description of a well-known error number ("" for others).
std::string standardDescription(int32_t number);

class AutomationError : public std::exception {
 public:
  AutomationError(int32_t number, std::string source, std::string description, std::string helpFile = {},
                  int32_t helpContext = 0);
  ~AutomationError() override;

  // A well-known error with its standard description.
  static AutomationError standard(int32_t number, std::string source = {});

  int32_t number() const noexcept { return number_; }
  const std::string& source() const noexcept { return source_; }
  const std::string& description() const noexcept { return description_; }
  const std::string& helpFile() const noexcept { return helpFile_; }
  int32_t helpContext() const noexcept { return helpContext_; }

  // The same failure with another source text: number, description and help kept.
  AutomationError withSource(std::string source) const;
  // The same failure with another number (the rest kept).
  AutomationError withNumber(int32_t number) const;

  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  std::string helpFile_;
  int32_t helpContext_;
  std::string what_;
};

// What an exception stands for at a boundary that lets only AutomationError
// through: an AutomationError as it is; std::bad_alloc as 7 "Out of memory";
// any other exception as 440 with its what() text (or "Automation error").
// The two made here carry the given source.
AutomationError automationErrorFrom(std::exception_ptr failure, const std::string& source);

}  // namespace k58627
