#pragma once
// Call helpers: a chain of automation calls written like the macro line it
// stands for.
//
//   Auto word(application);
//   word.get("ActiveDocument").get("FormFields", int16_t(2)).get("CheckBox").get("Value").toBool();
//   word.get("Selection").call("GoTo", named("What", -1), named("Name", "t01"));
//   word.get("Options").put("DefaultFilePath", int32_t(3), "");     // DefaultFilePath(3) = ""
//   question.call("Prepare", byRef(app), byRef(folder), byRef(models));
//
// The rule for what is a property and what is a method: `get` reads a property
// (with its index arguments, if any), `call` calls a method, `put` assigns a
// property (index arguments first, the value last). Automation lets a property
// be called and a method be read, so either works where the object allows it;
// module code uses the one the macro line uses. Arguments: any value that
// converts to a Variant is positional; named(...) passes a named argument;
// byRef(variable) passes a variable that the callee may change (written back
// after the call); Variant::missing() stands for an omitted argument.
// Every helper packs its arguments and hands off to Dispatch::invokeByName.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace k58627 {

struct NamedArg {
  std::string name;
  Variant value;
};
inline NamedArg named(std::string name, Variant value) { return NamedArg{std::move(name), std::move(value)}; }

struct RefArg {
  Variant* target;
};
inline RefArg byRef(Variant& target) { return RefArg{&target}; }

namespace detail {
inline Arg toArg(NamedArg named) { return Arg{std::move(named.value), nullptr, std::move(named.name)}; }
inline Arg toArg(RefArg ref) { return Arg{*ref.target, ref.target, {}}; }
inline Arg toArg(Variant value) { return Arg{std::move(value), nullptr, {}}; }

template <class... A>
std::vector<Arg> pack(A&&... args) {
  std::vector<Arg> packed;
  packed.reserve(sizeof...(A));
  (packed.push_back(toArg(std::forward<A>(args))), ...);
  return packed;
}
}  // namespace detail

// A value in a chain of calls: wraps a Variant; calls go to the object it holds.
class Auto {
 public:
  Auto() = default;
  Auto(Variant value) : value_(std::move(value)) {}
  template <class T, class = std::enable_if_t<std::is_convertible_v<T*, Dispatch*>>>
  Auto(std::shared_ptr<T> object) : value_(std::move(object)) {}

  template <class... A>
  Auto get(std::string_view member, A&&... args) const {
    auto packed = detail::pack(std::forward<A>(args)...);
    return Auto(invokeOn(object(), member, CallKind::Get, packed));
  }
  template <class... A>
  Auto call(std::string_view member, A&&... args) const {
    auto packed = detail::pack(std::forward<A>(args)...);
    return Auto(invokeOn(object(), member, CallKind::Method, packed));
  }
  // put("Visible", true); put("DefaultFilePath", int32_t(2), folder): the last argument is the value.
  template <class... A>
  void put(std::string_view member, A&&... indexesThenValue) const {
    auto packed = detail::pack(std::forward<A>(indexesThenValue)...);
    invokeOn(object(), member, CallKind::Put, packed);
  }

  const Variant& value() const { return value_; }
  operator const Variant&() const { return value_; }
  // The object held (Nothing allowed); error 424 when the value is no object.
  DispatchPtr object() const { return value_.toObject(); }
  bool isNothing() const { return value_.isNothing(); }

  std::string str() const { return value_.toString(); }
  bool toBool() const { return value_.toBool(); }
  int32_t toInt() const { return value_.toInt32(); }
  int16_t toInt16() const { return value_.toInt16(); }
  // The field of a record value (Item(1).NomDest).
  Auto field(std::string_view name) const { return Auto(value_.toRecord().field(name)); }

 private:
  Variant value_;
};

}  // namespace k58627
