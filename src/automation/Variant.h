#pragma once
// Variant: the value that crosses every automation call.
//
// Kinds: empty, missing (an omitted optional argument), Boolean, 16- and 32-bit
// integers, double, string (UTF-8), object reference (nullable: "Nothing"), and
// record (a user-defined type such as Fichier, held by value). A string either
// owns its text or shares text that does not change with whoever holds it (a
// list's item handed out again and again is not copied each time); the two
// behave alike in every respect.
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
// Text that does not change, shared by the values that hand it out.
using SharedText = std::shared_ptr<const std::string>;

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
  // A string value that shares text instead of copying it (null: the empty string).
  static Variant sharing(SharedText text);
  static Variant nothing() { return Variant(nullptr); }

  Kind kind() const {
    const size_t index = value_.index();
    return index == kSharedTextIndex ? Kind::String : static_cast<Kind>(index);
  }
  bool isEmpty() const { return kind() == Kind::Empty; }
  bool isMissing() const { return kind() == Kind::Missing; }
  bool isObject() const { return kind() == Kind::Object; }
  // An object reference that refers to nothing.
  bool isNothing() const;
  bool isNumeric() const;

  // Automation conversions; each fails with error 13 (type mismatch) where the
  // value has no such form, error 6 (overflow) when a number does not fit.
  std::string toString() const;
  // A String value's text, without a copy; error 13 for any other kind.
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
  // The alternatives in the order of Kind, then shared text (a String too).
  using Storage = std::variant<std::monostate, MissingTag, bool, int16_t, int32_t, double, std::string, DispatchPtr,
                               std::shared_ptr<const Record>, SharedText>;
  static constexpr size_t kSharedTextIndex = 9;
  static_assert(std::is_same_v<std::variant_alternative_t<kSharedTextIndex, Storage>, SharedText>);
  Storage value_;

  // The text of a String value, owned or shared.
  const std::string& stringValue() const;

  // The default member of an object (error 91 through Nothing).
  Variant defaultValue() const;
};

// A record field setter helper: builds a Record from name/value pairs.
Record makeRecord(std::string typeName, std::vector<std::pair<std::string, Variant>> fields);

}  // namespace k58627
