#pragma once
// DispatchObject: the base of every object that answers automation calls (the
// stand-in applications' objects and the module's own classes).
//
// A class declares its members once, in a static MemberTable built with
// Members<T>: each member has a name, an optional fixed dispatch identifier,
// its parameter names (so that named arguments find their place) and a getter
// or method body, plus a setter for a writable property.
//
// Every call goes through invoke(), which
//   1. resolves the member (438 when absent or when the kind is not supported),
//   2. lets the object refuse the call (beforeCall: a busy or ended server),
//   3. applies a fault its CallObserver asks for,
//   4. maps the arguments onto the parameters (448 unknown name, 450 too many),
//   5. runs the body, and tells the observer of the call and its outcome.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/CallObserver.h"
#include "automation/Dispatch.h"

namespace k58627 {

class DispatchObject;

// The arguments of one call, mapped onto the member's parameters. The slots of
// the usual few parameters live in the object itself (no allocation per call).
class Params {
 public:
  // Slots for that many parameters, all empty; assigned is a put's value.
  Params(size_t parameters, Arg* assigned);
  Params(const Params&) = delete;
  Params& operator=(const Params&) = delete;

  size_t size() const { return size_; }
  // The argument at parameter position i; Variant::missing() when not given.
  const Variant& operator[](size_t i) const;
  // Whether an argument was given there (and is not an explicit Missing).
  bool has(size_t i) const;
  // The argument at i, or a fallback when it was omitted.
  Variant get(size_t i, Variant fallback) const { return has(i) ? (*this)[i] : std::move(fallback); }
  // Required argument: error 449 when it is omitted.
  const Variant& required(size_t i) const;
  // Sets the value of a by-reference argument (no effect when it was omitted).
  void setOut(size_t i, Variant value);
  // The value assigned by a property put.
  const Variant& value() const;

  // The argument bound to parameter position i (i < size()).
  Arg*& slot(size_t i) { return slots_[i]; }
  // One more slot at the end (a variadic member's extra argument).
  void addSlot();

 private:
  static constexpr size_t kInlineSlots = 8;
  Arg* inline_[kInlineSlots] = {};
  std::vector<Arg*> spilled_;
  Arg** slots_ = inline_;
  size_t size_ = 0;
  Arg* assigned_;
};

class MemberTable {
 public:
  using Body = std::function<Variant(DispatchObject&, Params&)>;
  using Setter = std::function<void(DispatchObject&, Params&)>;

  struct Member {
    std::string name;
    DispId id = 0;
    std::vector<std::string> params;
    bool variadic = false;  // accepts any number of positional arguments
    bool method = false;    // declared as a method (else a property, perhaps with parameters)
    Body get;               // property get or method body
    Setter put;             // property put; empty for read-only members
  };

  // Adds a member. id 0 picks the next free identifier (from 1 upwards).
  MemberTable& add(Member member);
  // Makes the named member answer for kDispIdValue too.
  MemberTable& setDefault(std::string_view name);

  const Member* find(DispId id) const;
  std::optional<DispId> idOf(std::string_view name) const;
  const std::vector<Member>& members() const { return members_; }

  MemberTable() = default;
  MemberTable(MemberTable&& other) noexcept;
  MemberTable& operator=(MemberTable&&) = delete;

 private:
  static constexpr size_t kNone = ~size_t(0);
  // Identifiers below this are found by position in a vector.
  static constexpr DispId kDenseIds = 1024;

  std::vector<Member> members_;
  // Slots in members_ by name as declared, by lowered name and by identifier
  // (the first member wins). Most calls spell a name as it was declared,
  // which is found without lowering it.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName_;
  std::unordered_map<std::string, size_t> byLowerName_;
  std::vector<size_t> bySmallId_;  // kNone where no member has the id
  std::unordered_map<DispId, size_t> byLargeId_;
  // The slot the last name was found in: a caller tends to ask one object for
  // the same member again and again, and comparing one name is cheaper than
  // hashing it. Checked before it is believed; shared by every thread.
  mutable std::atomic<size_t> lastFound_{kNone};
  std::optional<size_t> default_;
  DispId nextId_ = 1;
};

// Typed builder: member bodies take the concrete object.
template <class T>
class Members {
 public:
  using Body = std::function<Variant(T&, Params&)>;
  using Setter = std::function<void(T&, Params&)>;

  // A property that can be read, and written when put is given.
  Members& prop(std::string name, Body get, Setter put = {}, DispId id = 0) {
    return param(std::move(name), {}, std::move(get), std::move(put), id);
  }
  // A property with parameters (Item(index), DefaultFilePath(kind)).
  Members& param(std::string name, std::vector<std::string> params, Body get, Setter put = {}, DispId id = 0) {
    table_.add(wrap(std::move(name), std::move(params), std::move(get), std::move(put), id));
    return *this;
  }
  // A method with named parameters.
  Members& method(std::string name, std::vector<std::string> params, Body call, DispId id = 0) {
    MemberTable::Member member = wrap(std::move(name), std::move(params), std::move(call), {}, id);
    member.method = true;
    table_.add(std::move(member));
    return *this;
  }
  // A method taking any number of positional arguments.
  Members& variadic(std::string name, Body call, DispId id = 0) {
    MemberTable::Member member = wrap(std::move(name), {}, std::move(call), {}, id);
    member.variadic = true;
    member.method = true;
    table_.add(std::move(member));
    return *this;
  }
  Members& byDefault(std::string_view name) {
    table_.setDefault(name);
    return *this;
  }
  MemberTable build() { return std::move(table_); }

 private:
  static MemberTable::Member wrap(std::string name, std::vector<std::string> params, Body get, Setter put, DispId id) {
    MemberTable::Member member;
    member.name = std::move(name);
    member.id = id;
    member.params = std::move(params);
    if (get) member.get = [get](DispatchObject& o, Params& p) { return get(static_cast<T&>(o), p); };
    if (put) member.put = [put](DispatchObject& o, Params& p) { put(static_cast<T&>(o), p); };
    return member;
  }
  MemberTable table_;
};

class DispatchObject : public Dispatch {
 public:
  explicit DispatchObject(std::shared_ptr<CallObserver> observer = {}) : observer_(std::move(observer)) {}

  DispId idOfName(std::string_view name) override;
  Variant invoke(DispId id, CallKind kind, std::vector<Arg>& args) override;
  bool answers(DispId id, CallKind kind) override;
  bool hasParameter(DispId id, std::string_view name) override;

  const std::shared_ptr<CallObserver>& observer() const { return observer_; }

 protected:
  // The member table of the concrete class (usually a function-local static).
  virtual const MemberTable& members() const = 0;
  // Called before every call; may refuse it by throwing (a busy or ended server).
  virtual void beforeCall(const MemberTable::Member& member, CallKind kind);
  // The source text of the errors this layer raises for the object (438, 448, 450).
  virtual std::string errorSource() const { return {}; }

  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 private:
  Variant run(const MemberTable::Member& member, CallKind kind, std::vector<Arg>& args);
  std::shared_ptr<CallObserver> observer_;
};

}  // namespace k58627
