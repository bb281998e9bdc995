#pragma once
// Variant: the value that crosses every automation call.
//
// Kinds: empty, missing (an omitted optional argument), Boolean, 16- and 32-bit
// integers, double, string (UTF-8), object reference (nullable: "Nothing"), and
// record (a user-defined type such as Fichier, held by value).
// Conversions follow the automation rules: true converts to the integer -1,
// a string that is no number does not convert to one (error 13), an object
// converted to a value gives its default member.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace k58627 {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;
class Variant;

// A record value: a named type with named fields in declaration order.
struct Record {
  std::string typeName;
  std::vector<std::pair<std::string, Variant>> fields;

  // The field of that name (case ignored); error 438 when there is none.
  const Variant& field(std::string_view name) const;
};

class Variant {
 public:
  enum class Kind : uint8_t { Empty, Missing, Boolean, Int16, Int32, Double, String, Object, Record };

  Variant() = default;
  Variant(bool value) : value_(value) {}
  Variant(int16_t value) : value_(value) {}
  Variant(int32_t value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(const char* value) : value_(std::string(value)) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(std::string_view value) : value_(std::string(value)) {}
  Variant(std::nullptr_t) : value_(DispatchPtr()) {}
  template <class T, class = std::enable_if_t<std::is_convertible_v<T*, Dispatch*>>>
  Variant(std::shared_ptr<T> object) : value_(DispatchPtr(std::move(object))) {}
  Variant(Record record) : value_(std::make_shared<const Record>(std::move(record))) {}

  static Variant missing();
  static Variant nothing() { return Variant(nullptr); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isEmpty() const { return kind() == Kind::Empty; }
  bool isMissing() const { return kind() == Kind::Missing; }
  bool isObject() const { return kind() == Kind::Object; }
  // An object reference that refers to nothing.
  bool isNothing() const;
  bool isNumeric() const;

  // Automation conversions; each fails with error 13 (type mismatch) where the
  // value has no such form, error 6 (overflow) when a number does not fit.
  std::string toString() const;
  // A String value's own text, without a copy; error 13 for any other kind.
  const std::string& text() const;
  bool toBool() const;
  int32_t toInt32() const;
  int16_t toInt16() const;
  double toDouble() const;
  // The object reference (possibly Nothing); error 424 for a value that is no object.
  DispatchPtr toObject() const;
  const Record& toRecord() const;

  // A short readable form for traces and messages: "Empty", "Missing", "True",
  // "12", "\"text\"", "<Document>", "Nothing", "{Fichier ...}".
  std::string debugString() const;

  // Reference identity for objects, value equality of the same kind otherwise.
  friend bool sameValue(const Variant& a, const Variant& b);

 private:
  struct MissingTag {
    bool operator==(const MissingTag&) const = default;
  };
  using Storage = std::variant<std::monostate, MissingTag, bool, int16_t, int32_t, double, std::string,
                               DispatchPtr, std::shared_ptr<const Record>>;
  Storage value_;

  // The default member of an object (error 91 through Nothing).
  Variant defaultValue() const;
};

// A record field setter helper: builds a Record from name/value pairs.
Record makeRecord(std::string typeName, std::vector<std::pair<std::string, Variant>> fields);

}  // namespace k58627
