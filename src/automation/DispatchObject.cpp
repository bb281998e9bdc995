#include "automation/DispatchObject.h"

#include "automation/AutomationError.h"
#include "automation/Text.h"

namespace k58627 {

namespace {

// One shared static value lets the Params accessors return a reference even for an empty slot.
const Variant& missingValue() {
  static const Variant missing = Variant::missing();
  return missing;
}

// Whether a parameter or member is a password ("Password", "WritePassword",
// "PasswordTemplate", ...): its value never goes into a trace in the clear.
bool namesPassword(std::string_view name) { return lowerText(name).find("password") != std::string::npos; }

// The parameter an argument binds to: its own name when named, the member's
// parameter at its position otherwise, the member itself for an assigned value.
std::string_view boundParameter(const MemberTable::Member& member, CallKind kind, const std::vector<Arg>& args,
                                size_t index) {
  if (!args[index].name.empty()) return args[index].name;
  // The assigned value has no parameter of its own, so it takes the member's name; that is how a
  // put to a "Password" property gets masked.
  if (kind == CallKind::Put && index + 1 == args.size()) return member.name;
  return index < member.params.size() ? std::string_view(member.params[index]) : std::string_view();
}

// An argument as a trace shows it: "Name:=value", a password as "***".
std::string describe(const Arg& arg, std::string_view parameter) {
  std::string text = arg.name.empty() ? std::string() : arg.name + ":=";
  if (!arg.value.isMissing() && namesPassword(parameter)) return text + "\"***\"";
  return text + arg.value.debugString();
}

}  // namespace

Params::Params(size_t parameters, Arg* assigned) : assigned_(assigned) {
  if (parameters > kInlineSlots) {
    spilled_.assign(parameters, nullptr);
    slots_ = spilled_.data();
  }
  size_ = parameters;
}

// With 8 slots in use, the ninth copies the inline ones into the vector first. slots_ is set again
// after each push because growth may move the vector's storage.
void Params::addSlot() {
  if (size_ < kInlineSlots) {
    slots_[size_++] = nullptr;
    return;
  }
  if (spilled_.empty()) spilled_.assign(inline_, inline_ + size_);
  spilled_.push_back(nullptr);
  slots_ = spilled_.data();
  ++size_;
}

const Variant& Params::operator[](size_t i) const {
  if (i >= size_ || !slots_[i]) return missingValue();
  return slots_[i]->value;
}

bool Params::has(size_t i) const { return !(*this)[i].isMissing(); }

const Variant& Params::required(size_t i) const {
  if (!has(i)) throw AutomationError::standard(errc::ArgumentNotOptional);
  return (*this)[i];
}

void Params::setOut(size_t i, Variant value) {
  // This changes only the call's argument; the caller's variable gets the value from the
  // write-back after invoke, and only if the argument has a ref.
  if (i < size_ && slots_[i]) slots_[i]->value = std::move(value);
}

const Variant& Params::value() const { return assigned_ ? assigned_->value : missingValue(); }

// Written by hand because an atomic cannot be moved. The indexes hold positions, not pointers, so
// they stay valid for the moved vector.
MemberTable::MemberTable(MemberTable&& other) noexcept
    : members_(std::move(other.members_)),
      byName_(std::move(other.byName_)),
      byLowerName_(std::move(other.byLowerName_)),
      bySmallId_(std::move(other.bySmallId_)),
      byLargeId_(std::move(other.byLargeId_)),
      lastFound_(other.lastFound_.load()),
      default_(other.default_),
      nextId_(other.nextId_) {}

MemberTable& MemberTable::add(Member member) {
  if (member.id == 0) member.id = nextId_;
  // Automatic numbering continues after the highest fixed identifier below 0x10000: after a member
  // with id 100, the next one added with id 0 gets 101. Larger and negative identifiers leave the
  // counter alone.
  if (member.id >= nextId_ && member.id < 0x10000) nextId_ = member.id + 1;
  const size_t slot = members_.size();
  // emplace keeps an existing entry, so a later member with the same name does not replace the
  // first.
  byName_.emplace(member.name, slot);
  byLowerName_.emplace(lowerText(member.name), slot);
  if (member.id > 0 && member.id < kDenseIds) {
    if (bySmallId_.size() <= size_t(member.id)) bySmallId_.resize(size_t(member.id) + 1, kNone);
    if (bySmallId_[size_t(member.id)] == kNone) bySmallId_[size_t(member.id)] = slot;
  } else {
    byLargeId_.emplace(member.id, slot);
  }
  members_.push_back(std::move(member));
  return *this;
}

MemberTable& MemberTable::setDefault(std::string_view name) {
  // The member must have been added before; an unknown name leaves the default unchanged.
  auto found = byLowerName_.find(lowerText(name));
  if (found != byLowerName_.end()) default_ = found->second;
  return *this;
}

// The pointer returned is into members_, so a later add may invalidate it. Negative identifiers
// are looked up in the map together with the large ones.
const MemberTable::Member* MemberTable::find(DispId id) const {
  if (id == kDispIdValue) return default_ ? &members_[*default_] : nullptr;
  if (id > 0 && id < kDenseIds) {
    const size_t slot = size_t(id) < bySmallId_.size() ? bySmallId_[size_t(id)] : kNone;
    return slot == kNone ? nullptr : &members_[slot];
  }
  auto found = byLargeId_.find(id);
  return found == byLargeId_.end() ? nullptr : &members_[found->second];
}

std::optional<DispId> MemberTable::idOf(std::string_view name) const {
  // Relaxed order is enough because the slot is only a hint, checked by comparing the name. The
  // hint matches only the declared spelling, so "ITEM" for a member "Item" takes the lowered
  // lookup each time.
  const size_t last = lastFound_.load(std::memory_order_relaxed);
  if (last != kNone && members_[last].name == name) return members_[last].id;
  size_t slot = kNone;
  if (auto exact = byName_.find(name); exact != byName_.end()) {
    slot = exact->second;
  } else if (auto folded = byLowerName_.find(lowerText(name)); folded != byLowerName_.end()) {
    slot = folded->second;
  } else {
    return std::nullopt;
  }
  lastFound_.store(slot, std::memory_order_relaxed);
  return members_[slot].id;
}

void DispatchObject::beforeCall(const MemberTable::Member&, CallKind) {}

DispId DispatchObject::idOfName(std::string_view name) {
  if (auto id = members().idOf(name)) return *id;
  throw AutomationError::standard(errc::NoSuchMember, errorSource());
}

bool DispatchObject::answers(DispId id, CallKind kind) {
  const MemberTable::Member* member = members().find(id);
  return member && (kind == CallKind::Put ? bool(member->put) : bool(member->get));
}

bool DispatchObject::hasParameter(DispId id, std::string_view name) {
  const MemberTable::Member* member = members().find(id);
  if (!member) return false;
  for (const std::string& parameter : member->params) {
    if (equalsIgnoringCase(parameter, name)) return true;
  }
  return false;
}

Variant DispatchObject::invoke(DispId id, CallKind kind, std::vector<Arg>& args) {
  const MemberTable::Member* member = members().find(id);
  if (!member) throw AutomationError::standard(errc::NoSuchMember, errorSource());
  // The record of the call is only made while the observer keeps records: most
  // calls are merely counted, and describing one costs more than the call.
  if (!observer_ || !observer_->recording()) return run(*member, kind, args);
  CallRecord record{className(), member->name, kind, {}, false, 0};
  for (size_t i = 0; i < args.size(); ++i)
    record.args.push_back(describe(args[i], boundParameter(*member, kind, args, i)));
  try {
    Variant result = run(*member, kind, args);
    observer_->record(std::move(record));
    return result;
  } catch (const AutomationError& error) {
    record.failed = true;
    record.errorNumber = error.number();
    observer_->record(std::move(record));
    throw;
  }
}

Variant DispatchObject::run(const MemberTable::Member& member, CallKind kind, std::vector<Arg>& args) {
  bool isPut = kind == CallKind::Put;
  // Get and Method share the one getter body; a put to a member without a setter is refused with
  // 438.
  if (isPut ? !member.put : !member.get) throw AutomationError::standard(errc::NoSuchMember, errorSource());
  // The refusal comes before the fault query, so a refused call does not use up a one-shot fault.
  // The fault in turn comes before argument checks and wins over a 448 or 450.
  beforeCall(member, kind);
  if (observer_) {
    if (auto fault = observer_->takeFault(*this, member.name)) throw *fault;
  }
  Arg* assigned = nullptr;
  size_t count = args.size();
  if (isPut) {
    if (args.empty()) throw AutomationError::standard(errc::WrongArgumentCount, errorSource());
    // For DefaultFilePath(2) = folder, args holds two entries: the last becomes the assigned
    // value, count drops to 1, and 2 goes to parameter 0.
    assigned = &args.back();
    --count;
  }
  Params params(member.params.size(), assigned);
  size_t positional = 0;
  for (size_t i = 0; i < count; ++i) {
    Arg& arg = args[i];
    if (arg.name.empty()) {
      // A third positional argument to a member with two parameters is error 450, unless the
      // member is variadic and grows a slot for it.
      if (positional >= params.size()) {
        if (!member.variadic) throw AutomationError::standard(errc::WrongArgumentCount, errorSource());
        params.addSlot();
      }
      params.slot(positional++) = &arg;
      continue;
    }
    size_t j = 0;
    while (j < member.params.size() && !equalsIgnoringCase(member.params[j], arg.name)) ++j;
    // With parameters What and Name, passing -1 by position and then What:=2 finds slot 0 taken,
    // which gives 448 just like an unknown name. The search covers declared parameters only, as
    // added slots have no name.
    if (j == member.params.size() || params.slot(j)) {
      throw AutomationError::standard(errc::NamedArgumentNotFound, errorSource());
    }
    params.slot(j) = &arg;
  }
  if (isPut) {
    member.put(*this, params);
    return {};
  }
  // Omitted parameters are not checked here; the body gets 449 when it asks for one through
  // required().
  return member.get(*this, params);
}

}  // namespace k58627
