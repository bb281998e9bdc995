#include "automation/Variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"
#include "automation/Text.h"

namespace k58627 {

namespace {

[[noreturn]] void fail(int32_t number) { throw AutomationError::standard(number); }

// A string read as a number the way automation converts it: optional blanks,
// a decimal number; anything else is a type mismatch.
double parseNumber(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) fail(errc::TypeMismatch);
  std::string_view digits(text.data() + first, last - first + 1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) fail(errc::TypeMismatch);
  return value;
}

// Banker's rounding, as automation rounds a double to an integer.
int64_t roundHalfEven(double value) {
  if (!std::isfinite(value)) fail(errc::Overflow);
  double rounded = std::nearbyint(value);
  if (rounded > 9.2e18 || rounded < -9.2e18) fail(errc::Overflow);
  return static_cast<int64_t>(rounded);
}

std::string formatDouble(double value) {
  if (std::floor(value) == value && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<int64_t>(value));
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

const Variant& Record::field(std::string_view name) const {
  for (const auto& [fieldName, value] : fields) {
    if (equalsIgnoringCase(fieldName, name)) return value;
  }
  throw AutomationError::standard(errc::NoSuchMember);
}

Record makeRecord(std::string typeName, std::vector<std::pair<std::string, Variant>> fields) {
  return Record{std::move(typeName), std::move(fields)};
}

Variant Variant::missing() {
  Variant v;
  v.value_ = MissingTag{};
  return v;
}

Variant Variant::sharing(SharedText text) {
  Variant v;
  if (text) {
    v.value_ = std::move(text);
  } else {
    v.value_ = std::string();
  }
  return v;
}

const std::string& Variant::stringValue() const {
  if (const SharedText* shared = std::get_if<SharedText>(&value_)) return **shared;
  return std::get<std::string>(value_);
}

bool Variant::isNothing() const { return isObject() && !std::get<DispatchPtr>(value_); }

bool Variant::isNumeric() const {
  switch (kind()) {
    case Kind::Boolean:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Double:
      return true;
    default:
      return false;
  }
}

Variant Variant::defaultValue() const {
  const DispatchPtr& object = std::get<DispatchPtr>(value_);
  if (!object) fail(errc::ObjectVariableNotSet);
  std::vector<Arg> none;
  return object->invoke(kDispIdValue, CallKind::Get, none);
}

std::string Variant::toString() const {
  switch (kind()) {
    case Kind::Empty:
      return {};
    case Kind::Boolean:
      return std::get<bool>(value_) ? "True" : "False";
    case Kind::Int16:
      return std::to_string(std::get<int16_t>(value_));
    case Kind::Int32:
      return std::to_string(std::get<int32_t>(value_));
    case Kind::Double:
      return formatDouble(std::get<double>(value_));
    case Kind::String:
      return stringValue();
    case Kind::Object:
      return defaultValue().toString();
    default:
      fail(errc::TypeMismatch);
  }
}

const std::string& Variant::text() const {
  if (kind() != Kind::String) fail(errc::TypeMismatch);
  return stringValue();
}

bool Variant::toBool() const {
  switch (kind()) {
    case Kind::Empty:
      return false;
    case Kind::Boolean:
      return std::get<bool>(value_);
    case Kind::Int16:
      return std::get<int16_t>(value_) != 0;
    case Kind::Int32:
      return std::get<int32_t>(value_) != 0;
    case Kind::Double:
      return std::get<double>(value_) != 0.0;
    case Kind::String: {
      const std::string& text = stringValue();
      if (equalsIgnoringCase(text, "true")) return true;
      if (equalsIgnoringCase(text, "false")) return false;
      return parseNumber(text) != 0.0;
    }
    case Kind::Object:
      return defaultValue().toBool();
    default:
      fail(errc::TypeMismatch);
  }
}

double Variant::toDouble() const {
  switch (kind()) {
    case Kind::Empty:
      return 0;
    case Kind::Boolean:
      return std::get<bool>(value_) ? -1 : 0;
    case Kind::Int16:
      return std::get<int16_t>(value_);
    case Kind::Int32:
      return std::get<int32_t>(value_);
    case Kind::Double:
      return std::get<double>(value_);
    case Kind::String:
      return parseNumber(stringValue());
    case Kind::Object:
      return defaultValue().toDouble();
    default:
      fail(errc::TypeMismatch);
  }
}

int32_t Variant::toInt32() const {
  switch (kind()) {
    case Kind::Empty:
      return 0;
    case Kind::Boolean:
      return std::get<bool>(value_) ? -1 : 0;
    case Kind::Int16:
      return std::get<int16_t>(value_);
    case Kind::Int32:
      return std::get<int32_t>(value_);
    default:
      break;
  }
  int64_t value = roundHalfEven(toDouble());
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
    fail(errc::Overflow);
  }
  return static_cast<int32_t>(value);
}

int16_t Variant::toInt16() const {
  int32_t value = toInt32();
  if (value > std::numeric_limits<int16_t>::max() || value < std::numeric_limits<int16_t>::min()) {
    fail(errc::Overflow);
  }
  return static_cast<int16_t>(value);
}

DispatchPtr Variant::toObject() const {
  if (!isObject()) fail(errc::ObjectRequired);
  return std::get<DispatchPtr>(value_);
}

const Record& Variant::toRecord() const {
  if (kind() != Kind::Record) fail(errc::TypeMismatch);
  return *std::get<std::shared_ptr<const Record>>(value_);
}

std::string Variant::debugString() const {
  switch (kind()) {
    case Kind::Empty:
      return "Empty";
    case Kind::Missing:
      return "Missing";
    case Kind::String:
      return "\"" + stringValue() + "\"";
    case Kind::Object: {
      const DispatchPtr& object = std::get<DispatchPtr>(value_);
      return object ? "<" + object->className() + ">" : "Nothing";
    }
    case Kind::Record: {
      const Record& record = toRecord();
      std::string text = "{" + record.typeName;
      for (const auto& [name, value] : record.fields) text += " " + name + "=" + value.debugString();
      return text + "}";
    }
    default:
      return toString();
  }
}

bool sameValue(const Variant& a, const Variant& b) {
  if (a.kind() != b.kind()) return false;
  if (a.kind() == Variant::Kind::String) return a.stringValue() == b.stringValue();  // owned or shared alike
  if (a.kind() == Variant::Kind::Record) {
    const Record& left = a.toRecord();
    const Record& right = b.toRecord();
    if (left.typeName != right.typeName || left.fields.size() != right.fields.size()) return false;
    for (size_t i = 0; i < left.fields.size(); ++i) {
      if (left.fields[i].first != right.fields[i].first) return false;
      if (!sameValue(left.fields[i].second, right.fields[i].second)) return false;
    }
    return true;
  }
  return a.value_ == b.value_;
}

}  // namespace k58627
